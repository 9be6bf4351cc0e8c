/*
 * Turns key values into a tree of groups and presents that tree as a flat proxy model.
 * MDL_Group_Rows sorts row numbers by rank and cuts the sorted run into nested groups, listed
 * outer before inner. GroupRowsModel keeps that tree unchanged and derives from it and the fold
 * flags the list of shown rows, along with the reverse map from source rows; both are replaced
 * together in setShown. When the source changes in a way that makes the tree stale, the model only
 * emits sourceRowsChanged and leaves it to its owner to build a new one.
 */
#include "controls/group_rows.h"

#include "forms_common/row_order.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

// With keys {7,5,7,5} and {1,1,2,1}, both ascending, rows become 1,3,0,2 and the groups are 5,
// 5/1, 7, 7/1, 7/2. Group 7 has index 2, rowBegin 2, rowEnd 4 and subtreeEnd 5. Every key list
// must be as long as the first; no lists give an empty tree.
GroupTree MDL_Group_Rows(const QList<QVariantList>& keys, const QList<Qt::SortOrder>& orders)
{
    GroupTree tree;
    tree.levels = int(keys.size());
    const int rowCount = keys.isEmpty() ? 0 : int(keys.first().size());
    std::vector<std::vector<int>> ranks;
    for (int level = 0; level < tree.levels; ++level) {
        std::vector<int> rank = MDL_Cell_Ranks(keys[level]);
        // Negating the ranks reverses the order of different values but leaves equal ones equal,
        // so their rows still keep the source's order. A level without an entry in orders counts
        // as ascending.
        if (orders.value(level) == Qt::DescendingOrder)
            std::transform(rank.begin(), rank.end(), rank.begin(), [](int r) { return -r; });
        ranks.push_back(std::move(rank));
    }
    tree.rows.resize(rowCount);
    std::iota(tree.rows.begin(), tree.rows.end(), 0);
    std::stable_sort(tree.rows.begin(), tree.rows.end(), [&](int a, int b) {
        for (const std::vector<int>& rank : ranks) {
            if (rank[a] != rank[b])
                return rank[a] < rank[b];
        }
        return false;
    });

    // Walking the sorted rows, a change at a level closes the open groups from that level in
    // and opens new ones.
    std::vector<int> open(tree.levels, -1);
    // Has to run before new groups are added: the size of the list is then the index of the next
    // group, which is what subtreeEnd means.
    const auto close = [&](int fromLevel, int end) {
        for (int level = fromLevel; level < tree.levels; ++level) {
            if (open[level] >= 0) {
                tree.groups[open[level]].rowEnd = end;
                tree.groups[open[level]].subtreeEnd = int(tree.groups.size());
                open[level] = -1;
            }
        }
    };
    for (int place = 0; place < rowCount; ++place) {
        const int row = tree.rows[place];
        // Stays at the number of levels when the row has the same keys as the one before, and then
        // nothing is closed or opened.
        int changed = tree.levels;
        for (int level = 0; level < tree.levels; ++level) {
            if (place == 0 || ranks[level][row] != ranks[level][tree.rows[place - 1]]) {
                changed = level;
                break;
            }
        }
        close(changed, place);
        for (int level = changed; level < tree.levels; ++level) {
            GroupTree::Group group;
            group.level = level;
            // The outer group is either still open or was opened in the previous turn of this
            // loop, so its index is known.
            group.parent = level > 0 ? open[level - 1] : -1;
            group.rowBegin = place;
            group.value = keys[level][row];
            open[level] = int(tree.groups.size());
            tree.groups.push_back(std::move(group));
        }
    }
    close(0, rowCount);
    return tree;
}

GroupRowsModel::GroupRowsModel(QAbstractItemModel* source, QList<GroupLevel> levels, GroupTree tree, QObject* parent)
    : QAbstractProxyModel(parent)
    , m_levels(std::move(levels))
    , m_tree(std::move(tree))
    , m_folded(m_tree.groups.size(), false)
{
    // Called by its qualified name, as virtual calls do not reach derived classes from a
    // constructor. The first list is set without row signals, since nothing can be attached yet.
    QAbstractProxyModel::setSourceModel(source);
    setShown(shownRows());
    watchSource();
}

void GroupRowsModel::watchSource()
{
    QAbstractItemModel* source = sourceModel();
    if (!source)
        return;
    // The tree stores source row numbers, so changes to rows or columns can leave it pointing at
    // the wrong cells.
    const auto changed = [this] { emit sourceRowsChanged(); };
    connect(source, &QAbstractItemModel::modelReset, this, changed);
    connect(source, &QAbstractItemModel::layoutChanged, this, changed);
    connect(source, &QAbstractItemModel::rowsInserted, this, changed);
    connect(source, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(source, &QAbstractItemModel::rowsMoved, this, changed);
    connect(source, &QAbstractItemModel::columnsInserted, this, changed);
    connect(source, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        for (const GroupLevel& level : m_levels) {
            // A changed span of columns 2 to 4 touches a grouping on column 3, so rows may belong
            // elsewhere now. Other changes only need a repaint, of all shown rows because
            // neighbours in the source may be scattered here.
            if (level.column >= from.column() && level.column <= to.column()) {
                emit sourceRowsChanged();
                return;
            }
        }
        if (rowCount() > 0)
            emit dataChanged(index(0, from.column()), index(rowCount() - 1, to.column()));
    });
}

std::vector<int> GroupRowsModel::shownRows() const
{
    std::vector<int> shown;
    shown.reserve(m_tree.rows.size() + m_tree.groups.size());
    const int innermost = m_tree.levels - 1;
    for (int group = 0; group < int(m_tree.groups.size());) {
        const GroupTree::Group& g = m_tree.groups[group];
        // Group 0 is stored as -1 and group 3 as -4, so that group 0 cannot be confused with place
        // 0.
        shown.push_back(-1 - group);
        if (m_folded[group]) {
            // Jumps over the inner groups and thereby their rows. Their own fold flags stay, and
            // count again when this group is unfolded.
            group = g.subtreeEnd;
            continue;
        }
        // Outer groups span the same rows as their inner ones, so adding rows at other levels
        // would show them twice.
        if (g.level == innermost) {
            for (int place = g.rowBegin; place < g.rowEnd; ++place)
                shown.push_back(place);
        }
        ++group;
    }
    return shown;
}

void GroupRowsModel::setShown(std::vector<int> shown)
{
    m_shown = std::move(shown);
    // The tree's rows are the numbers from 0 up, each once, so its size also fits a table indexed
    // by source row.
    m_shownRowOfSource.assign(m_tree.rows.size(), -1);
    for (int row = 0; row < int(m_shown.size()); ++row) {
        if (m_shown[row] >= 0)
            m_shownRowOfSource[m_tree.rows[m_shown[row]]] = row;
    }
}

bool GroupRowsModel::isGroupRow(int row) const
{
    return row >= 0 && row < int(m_shown.size()) && m_shown[row] < 0;
}

int GroupRowsModel::groupAt(int row) const
{
    return isGroupRow(row) ? -1 - m_shown[row] : -1;
}

int GroupRowsModel::rowOfGroup(int group) const
{
    const auto found = std::find(m_shown.begin(), m_shown.end(), -1 - group);
    return found == m_shown.end() ? -1 : int(found - m_shown.begin());
}

// What a group holds is the run of rows right after it, so folding removes that run and
// unfolding puts it back, and the view keeps its place.
void GroupRowsModel::setFolded(int group, bool folded)
{
    if (group < 0 || group >= int(m_folded.size()) || m_folded[group] == folded)
        return;
    const int row = rowOfGroup(group);
    // The flag is kept even when the group is hidden inside a folded one; it then takes effect
    // once the outer group unfolds.
    m_folded[group] = folded;
    if (row < 0)
        return;
    std::vector<int> after = shownRows();
    const int before = int(m_shown.size());
    // Counts what really appears or vanishes: a group with two unfolded inner groups of three rows
    // each loses 8 rows, but only 2 if both are folded.
    const int changed = std::abs(int(after.size()) - before);
    if (changed > 0) {
        if (folded)
            beginRemoveRows({}, row + 1, row + changed);
        else
            beginInsertRows({}, row + 1, row + changed);
        // The list must change between the begin and end calls, since views rely on the old row
        // count before and the new one after.
        setShown(std::move(after));
        if (folded)
            endRemoveRows();
        else
            endInsertRows();
    }
    // The group's own row stays, but its arrow has to be drawn again.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QModelIndex GroupRowsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GroupRowsModel::parent(const QModelIndex&) const
{
    return {};
}

int GroupRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int GroupRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool GroupRowsModel::hasChildren(const QModelIndex& parent) const
{
    // The base class would ask the source; the rows that count here are the shown ones.
    return !parent.isValid() && !m_shown.empty();
}

QModelIndex GroupRowsModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.row() >= int(m_shown.size()))
        return {};
    const int place = m_shown[proxyIndex.row()];
    return place < 0 ? QModelIndex() : sourceModel()->index(m_tree.rows[place], proxyIndex.column());
}

QModelIndex GroupRowsModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    // Rows the source gained after the grouping lie beyond the table and have no place here yet.
    if (!sourceIndex.isValid() || sourceIndex.row() >= int(m_shownRowOfSource.size()))
        return {};
    const int row = m_shownRowOfSource[sourceIndex.row()];
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

QVariant GroupRowsModel::data(const QModelIndex& index, int role) const
{
    const int group = index.isValid() ? groupAt(index.row()) : -1;
    if (group < 0)
        return QAbstractProxyModel::data(index, role);
    const GroupTree::Group& g = m_tree.groups[group];
    switch (role) {
    case GroupLevelRole:
        return g.level;
    case GroupValueRole:
        return g.value;
    case GroupCountRole:
        return g.count();
    case GroupFoldedRole:
        return bool(m_folded[group]);
    case GroupColumnRole:
        return m_levels.value(g.level).column;
    // Text and other display roles are empty on a group row, so the cells under the painted
    // caption stay blank.
    default:
        return {};
    }
}

QVariant GroupRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class finds the source column through row 0, which is a group row here and maps to
    // nothing, so the source is asked directly.
    if (orientation == Qt::Horizontal && sourceModel())
        return sourceModel()->headerData(section, orientation, role);
    return QAbstractProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags GroupRowsModel::flags(const QModelIndex& index) const
{
    if (index.isValid() && isGroupRow(index.row()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return QAbstractProxyModel::flags(index);
}

void GroupRowsModel::sort(int column, Qt::SortOrder order)
{
    // The order of the groups still comes from their levels. The new row order shows once the
    // source reports its change and the rows are grouped again.
    if (sourceModel())
        sourceModel()->sort(column, order);
}
