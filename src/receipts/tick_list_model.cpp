/*
 * A table model that keeps the ticks beside the rows instead of in them. m_ticks runs parallel to
 * m_rows, and m_tickedCount and m_tickedSum are running totals over it, so whatever changes a tick
 * must change all three together. A click arrives through setData and goes on to setTicked, while
 * setAllTicked counts afresh. Sorting moves rows and ticks as pairs and leaves the totals alone.
 */
#include "receipts/tick_list_model.h"

#include "forms_common/row_order.h"

TickListModel::TickListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TickListModel::setRows(QStringList headers, QList<QVariantList> rows, Columns columns, GridLook look)
{
    beginResetModel();
    m_headers = std::move(headers);
    m_rows = std::move(rows);
    // One entry for each row, all unticked; the loops below index m_ticks by row without a check,
    // so the sizes must stay equal.
    m_ticks.assign(size_t(m_rows.size()), 0);
    m_columns = columns;
    m_look = std::move(look);
    m_tickedCount = 0;
    m_tickedSum = 0;
    endResetModel();
    // Sent after the reset has ended, so that a listener reads the new rows and the zeroed totals.
    emit ticksChanged();
}

int TickListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TickListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant TickListModel::rawValue(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // The tick comes from m_ticks, whatever value the row itself holds in that column.
    if (column == m_columns.tick)
        return isTicked(row);
    return m_rows.at(row).value(column);
}

QVariant TickListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool tick = index.column() == m_columns.tick;
    if (tick && role == Qt::CheckStateRole)
        return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    // The tick column gives no text, so that the view shows the check box alone.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return tick ? QVariant() : rawValue(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && tick)
        return Qt::AlignCenter;
    return {};
}

bool TickListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != m_columns.tick || role != Qt::CheckStateRole)
        return false;
    // Qt::Checked is 2, so the value must be a check state: a plain true converts to 1 and counts
    // as unticked.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant TickListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::BackgroundRole) {
        if (const auto colour = m_look.headerBackground(section, columnCount()))
            return *colour;
    }
    return {};
}

Qt::ItemFlags TickListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == m_columns.tick ? flags | Qt::ItemIsUserCheckable : flags;
}

bool TickListModel::isTicked(int row) const
{
    return row >= 0 && size_t(row) < m_ticks.size() && m_ticks[size_t(row)] != 0;
}

// Gives 0 where no amount column is set, so the sum stays 0. The row is not checked here; callers
// pass one that exists.
qint64 TickListModel::amountOf(int row) const
{
    return m_columns.amount < 0 ? 0 : m_rows.at(row).value(m_columns.amount).toLongLong();
}

void TickListModel::setTicked(int row, bool ticked)
{
    // A tick that would not change stops here, otherwise the row would be counted twice. Ticking a
    // row of 500 takes the totals from 0 and 0 to 1 and 500; ticking it again leaves them so.
    if (row < 0 || size_t(row) >= m_ticks.size() || isTicked(row) == ticked)
        return;
    m_ticks[size_t(row)] = ticked ? 1 : 0;
    m_tickedCount += ticked ? 1 : -1;
    m_tickedSum += ticked ? amountOf(row) : -amountOf(row);
    const QModelIndex cell = index(row, m_columns.tick);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
    emit ticksChanged();
}

void TickListModel::setAllTicked(bool ticked)
{
    m_tickedCount = 0;
    m_tickedSum = 0;
    for (int row = 0; row < m_rows.size(); ++row) {
        m_ticks[size_t(row)] = ticked ? 1 : 0;
        if (ticked) {
            ++m_tickedCount;
            m_tickedSum += amountOf(row);
        }
    }
    // One signal covers the whole column instead of one for each row. Without rows the range would
    // end at row -1, so none is sent.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, m_columns.tick), index(int(m_rows.size()) - 1, m_columns.tick), {Qt::CheckStateRole});
    emit ticksChanged();
}

QList<qint64> TickListModel::tickedKeys() const
{
    QList<qint64> keys;
    keys.reserve(m_tickedCount);
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_ticks[size_t(row)])
            keys << m_rows.at(row).value(m_columns.key).toLongLong();
    }
    return keys;
}

void TickListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    QList<QVariantList> keyed;
    // The ticks are not in the rows, so they are laid out as a one-column table of 0 and 1 for the
    // same ordering function.
    if (column == m_columns.tick) {
        keyed.reserve(m_rows.size());
        for (size_t row = 0; row < m_ticks.size(); ++row)
            keyed.append(QVariantList{int(m_ticks[row])});
    }
    const std::vector<int> sorted =
        column == m_columns.tick ? MDL_Row_Order(keyed, {0}, order) : MDL_Row_Order(m_rows, {column}, order);

    // The order is worked out before this point, while m_rows is still whole. Views use this
    // signal to save their positions as persistent indexes, so those are collected only after it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(sorted.size());
    QList<QVariantList> rows;
    rows.reserve(m_rows.size());
    std::vector<char> ticks(m_ticks.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        // sorted gives the old row for each new place, newRow the reverse. With sorted 2, 0, 1 the
        // old row 2 goes to 0, row 0 to 1 and row 1 to 2.
        newRow[size_t(sorted[i])] = int(i);
        rows.append(std::move(m_rows[sorted[i]]));
        ticks[i] = m_ticks[size_t(sorted[i])];
    }
    m_rows = std::move(rows);
    m_ticks = std::move(ticks);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Moves the saved positions, such as the selection, along with their rows; without this they
    // would point at whichever row now stands in the old place.
    for (const QModelIndex& index : before)
        after.append(createIndex(newRow[size_t(index.row())], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
