#include "forms_common/row_header.h"

#include <QAbstractItemModel>

RowsTakenAtOnce::RowsTakenAtOnce(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

// The header's own handling of inserted rows is taken over where it can be found; where it cannot
// (another Qt), the header keeps it.
void RowsTakenAtOnce::setModel(QAbstractItemModel* model)
{
    QAbstractItemModel* previous = this->model();
    QHeaderView::setModel(model);
    if (model == previous)
        return;
    if (previous)
        disconnect(previous, &QAbstractItemModel::rowsInserted, this, &RowsTakenAtOnce::rowsArrived);
    if (model
        && disconnect(model, SIGNAL(rowsInserted(QModelIndex,int,int)), this, SLOT(sectionsInserted(QModelIndex,int,int))))
        connect(model, &QAbstractItemModel::rowsInserted, this, &RowsTakenAtOnce::rowsArrived);
}

void RowsTakenAtOnce::rowsArrived(const QModelIndex& parent, int first, int last)
{
    if (parent == rootIndex() && first == count())
        initializeSections();
    else
        sectionsInserted(parent, first, last);
}
