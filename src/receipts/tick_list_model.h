// The rows of the receipt list with a tick column: each row keeps its tick, and the count and
// the sum of the amounts of the ticked rows are kept up to date with every tick, so that tens of
// thousands of rows tick, untick and sort at once. Cells other than the tick are read-only;
// amounts, colours and fonts are drawn by the grid's delegate from the same GridLook.
#pragma once

#include "forms_common/grid.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <vector>

class TickListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Which columns hold the row's key, its amount and its tick.
    struct Columns {
        int key = 0;
        int amount = -1;
        int tick = -1;
    };

    explicit TickListModel(QObject* parent = nullptr);

    // Replaces the rows (each as wide as `headers`); every row unticked.
    void setRows(QStringList headers, QList<QVariantList> rows, Columns columns, GridLook look);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Sorts the rows with their ticks by the column (forms_common/row_order.h); the tick column
    // sorts the ticked rows last, ascending.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);

    int tickedCount() const { return m_tickedCount; }
    qint64 tickedSum() const { return m_tickedSum; }
    // The keys of the ticked rows, in the list's order.
    QList<qint64> tickedKeys() const;
    QVariant rawValue(int row, int column) const;
    const GridLook& look() const { return m_look; }

Q_SIGNALS:
    // The ticked rows, their count or their sum changed.
    void ticksChanged();

private:
    qint64 amountOf(int row) const;

    QStringList m_headers;
    QList<QVariantList> m_rows;
    std::vector<char> m_ticks;
    Columns m_columns;
    GridLook m_look;
    int m_tickedCount = 0;
    qint64 m_tickedSum = 0;
};
