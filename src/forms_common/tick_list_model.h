// The rows of the receipt list with a tick column: the grid's rows (read-only, drawn and sorted
// as every grid's), and for each row its tick. The count and the sum of the amounts of the
// ticked rows are kept up to date with every tick, so that tens of thousands of rows tick,
// untick and sort at once.
#pragma once

#include "forms_common/grid.h"

#include <QList>
#include <vector>

class TickListModel : public GridModel {
    Q_OBJECT
public:
    // Which columns hold the row's key, its amount and its tick.
    struct Columns {
        int key = 0;
        int amount = -1;
        int tick = -1;
    };

    // Every row unticked.
    TickListModel(QStringList headers, QList<QVariantList> rows, Columns columns, GridLook look, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);

    int tickedCount() const { return m_tickedCount; }
    qint64 tickedSum() const { return m_tickedSum; }
    // The keys of the ticked rows, in the list's order.
    QList<qint64> tickedKeys() const;

Q_SIGNALS:
    // The ticked rows, their count or their sum changed.
    void ticksChanged();

protected:
    void rowsSorted(const std::vector<int>& sorted) override;

private:
    qint64 amountOf(int row) const;

    std::vector<char> m_ticks;
    Columns m_columns;
    int m_tickedCount = 0;
    qint64 m_tickedSum = 0;
};
