// A grid's row header that takes rows added at the end all at once. A long list learns its length
// after its first screen (the row count read aside), and the grid then takes every row up to it
// in one step; the header Qt gives a table takes such rows one section at a time, several times
// slower than through its own initialisation of the sections the model has beyond its own.
// Rows inserted anywhere else go the usual way.
#pragma once

#include <QHeaderView>

class QAbstractItemModel;

class RowsTakenAtOnce : public QHeaderView {
    Q_OBJECT
public:
    // As a table view's own row header.
    explicit RowsTakenAtOnce(QWidget* parent);

    void setModel(QAbstractItemModel* model) override;

private:
    void rowsArrived(const QModelIndex& parent, int first, int last);
};
