// The order of rows the program sorts itself (the grid's column sort, a report's sort and
// groups): nulls first, then numbers by value, then text in Persian order (db/text_order.h),
// the order the program's queries give text with Dialect::textOrder.
#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

// Negative, 0 or positive.
int MDL_Compare_Cells(const QVariant& a, const QVariant& b);

// The positions of `rows` in the order of `columns` (the first decides, each next one breaks the
// ties of those before), ascending or descending; rows equal in every column keep their order.
// A column a row lacks reads as null.
std::vector<int> MDL_Row_Order(const QList<QVariantList>& rows, const QList<int>& columns,
                               Qt::SortOrder order = Qt::AscendingOrder);

// The same for `count` rows kept otherwise, whose cells `value` gives.
using CellValue = std::function<QVariant(int row, int column)>;
std::vector<int> MDL_Row_Order(int count, const CellValue& value, const QList<int>& columns,
                               Qt::SortOrder order = Qt::AscendingOrder);

// Dense ranks of the cells in the order above: equal cells share a rank, the first rank is 0.
std::vector<int> MDL_Cell_Ranks(const QVariantList& cells);

// Sorts the rows ascending by the columns, as MDL_Row_Order orders them.
void MDL_Sort_Rows(QList<QVariantList>& rows, const QList<int>& columns);
