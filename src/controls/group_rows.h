// Rows grouped by the values of some columns, outermost first: the groups of a source's rows
// worked out from their key values alone (so that the work can run away from the window), and
// the model that shows them to a table view as one list of group rows, each followed by what
// it holds, with groups that fold and unfold.
#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QVariant>
#include <QVariantList>
#include <vector>

// One level of grouping: the source column and the order its groups come in.
struct GroupLevel {
    int column = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool operator==(const GroupLevel&) const = default;
};

// The groups of a set of rows. Groups are kept in the order they are shown, each before the
// groups inside it; every group's rows are one run of `rows`.
struct GroupTree {
    struct Group {
        int level = 0;       // 0: outermost
        int parent = -1;     // the group it lies in; -1 at the outermost level
        int subtreeEnd = 0;  // the first group after it that does not lie inside it
        int rowBegin = 0;    // its rows: rows[rowBegin] .. rows[rowEnd - 1]
        int rowEnd = 0;
        QVariant value;      // the value its rows share in the level's column
        int count() const { return rowEnd - rowBegin; }
    };
    int levels = 0;
    std::vector<Group> groups;
    std::vector<int> rows;  // source rows in the order shown: by the groups' values, then as they came
};

// Groups rows by their values: keys[l][r] is the value of row r in the column of level l, in
// the program's order of cells (nulls first, numbers by value, text in Persian order). Rows
// with equal values keep their order. Pure: safe on any thread.
GroupTree MDL_Group_Rows(const QList<QVariantList>& keys, const QList<Qt::SortOrder>& orders);

// The grouped rows of a flat source as a flat list for a table view: a group row, then its
// inner groups or its own rows. Data rows show the source's cells; group rows have none of
// their own and are drawn by the view from the roles below. Folding a group hides what it holds.
class GroupRowsModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    // On a group row (any column): the group's level, its value, its row count, whether it is
    // folded and the source column it groups by.
    enum Role { GroupLevelRole = Qt::UserRole + 100, GroupValueRole, GroupCountRole, GroupFoldedRole, GroupColumnRole };

    GroupRowsModel(QAbstractItemModel* source, QList<GroupLevel> levels, GroupTree tree, QObject* parent = nullptr);

    const QList<GroupLevel>& levels() const { return m_levels; }
    const GroupTree& tree() const { return m_tree; }

    bool isGroupRow(int row) const;
    // The group a row shows; -1 for a data row.
    int groupAt(int row) const;
    // The row showing the group; -1 when it is folded inside another.
    int rowOfGroup(int group) const;
    void setFolded(int group, bool folded);
    bool isFolded(int group) const { return m_folded[group]; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    // Sorts the source; the rows within each group follow its order once grouped again.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // The source's rows changed in a way the groups cannot follow: they must be worked out again.
    void sourceRowsChanged();

private:
    // The rows shown with the groups folded as they are now.
    std::vector<int> shownRows() const;
    void setShown(std::vector<int> shown);
    void watchSource();

    QList<GroupLevel> m_levels;
    GroupTree m_tree;
    std::vector<bool> m_folded;
    // What each shown row is: a position in m_tree.rows (0 and up) or a group (-1 - group).
    std::vector<int> m_shown;
    std::vector<int> m_shownRowOfSource;  // -1 for a row folded away
};
