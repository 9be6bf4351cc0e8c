/*
 * Adds a tick column to the grid model, keeping the ticks apart from the grid's rows in a vector
 * indexed by row position. Ticking one row adjusts the running count and sum, while ticking all
 * rebuilds them, and both end in ticksChanged. A sort must carry the ticks along through
 * rowsSorted, or they would land on other rows; the count and sum do not depend on the order.
 */
#include "forms_common/tick_list_model.h"

TickListModel::TickListModel(QStringList headers, QList<QVariantList> rows, Columns columns, GridLook look,
                             QObject* parent)
    : GridModel(std::move(headers), std::move(rows), std::move(look), parent)
    , m_ticks(size_t(totalRows()), 0)
    , m_columns(columns)
{
}

QVariant TickListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != m_columns.tick)
        return GridModel::data(index, role);
    if (role == Qt::CheckStateRole)
        return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole)
        return Qt::AlignCenter;
    // No display text, so the cell shows just its check box.
    return {};
}

bool TickListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != m_columns.tick || role != Qt::CheckStateRole)
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TickListModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = GridModel::flags(index);
    return index.isValid() && index.column() == m_columns.tick ? flags | Qt::ItemIsUserCheckable : flags;
}

bool TickListModel::isTicked(int row) const
{
    return row >= 0 && size_t(row) < m_ticks.size() && m_ticks[size_t(row)] != 0;
}

qint64 TickListModel::amountOf(int row) const
{
    // Without an amount column the sum stays 0.
    return m_columns.amount < 0 ? 0 : rawValue(row, m_columns.amount).toLongLong();
}

void TickListModel::setTicked(int row, bool ticked)
{
    // Skipping an unchanged tick matters for the totals: ticking a row twice would otherwise add
    // its amount twice.
    if (row < 0 || size_t(row) >= m_ticks.size() || isTicked(row) == ticked)
        return;
    m_ticks[size_t(row)] = ticked ? 1 : 0;
    m_tickedCount += ticked ? 1 : -1;
    m_tickedSum += ticked ? amountOf(row) : -amountOf(row);
    // Ticks cover totalRows(), so a row beyond rowCount() can be ticked but has no cell to
    // announce.
    if (row < rowCount()) {
        const QModelIndex cell = index(row, m_columns.tick);
        emit dataChanged(cell, cell, {Qt::CheckStateRole});
    }
    emit ticksChanged();
}

void TickListModel::setAllTicked(bool ticked)
{
    // Counting restarts from zero because some rows may already be in the totals.
    m_tickedCount = 0;
    m_tickedSum = 0;
    for (size_t row = 0; row < m_ticks.size(); ++row) {
        m_ticks[row] = ticked ? 1 : 0;
        if (ticked) {
            ++m_tickedCount;
            m_tickedSum += amountOf(int(row));
        }
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, m_columns.tick), index(rowCount() - 1, m_columns.tick), {Qt::CheckStateRole});
    emit ticksChanged();
}

QList<qint64> TickListModel::tickedKeys() const
{
    QList<qint64> keys;
    keys.reserve(m_tickedCount);
    for (size_t row = 0; row < m_ticks.size(); ++row) {
        if (m_ticks[row])
            keys << rawValue(int(row), m_columns.key).toLongLong();
    }
    return keys;
}

void TickListModel::rowsSorted(const std::vector<int>& sorted)
{
    std::vector<char> ticks(m_ticks.size());
    // sorted[i] is the old position of the row now at i: with ticks {1, 0, 0}, an order of {2, 0,
    // 1} gives {0, 1, 0}.
    for (size_t i = 0; i < sorted.size(); ++i)
        ticks[i] = m_ticks[size_t(sorted[i])];
    m_ticks = std::move(ticks);
}
