// The rows a printed report reads: a table, a view or a statement of the caller's, narrowed by
// structured conditions and sorted. Column names and statements come from code only; every
// value travels as a bound parameter.
#pragma once

#include "core/connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

enum class ReportOperator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Between, In };

// One condition on a column of the rows: "Code_K > 0" is {"Code_K", Greater, {0}}; Between takes
// two values (both ends included), In any number (none matches no row).
struct ReportTerm {
    QString column;
    ReportOperator op = ReportOperator::Equal;
    QVariantList values;
};

struct ReportData {
    Connection* connection = &Con_H;  // Con_H: the program database; Con: the common one
    QString source;                    // a table or view name, or a SELECT with "?" placeholders
    QVariantList params;               // bound to the placeholders of `source`
    QList<ReportTerm> where;           // all must hold
    QStringList sort;                  // column names, ascending, in order of precedence (forms_common/row_order.h)
    QStringList columns;               // the columns kept besides the sort's (a layout's fields); empty: every column
};

class ReadRows;

// A report's rows. Rows read from the database stay as the engine's library handed them over
// (one compact block for many rows, see core/read_rows.h) and each cell becomes a QVariant only
// when asked: a report of every receipt keeps millions of cells, and a heap block per row and
// per text cost more than reading them. A sort orders positions, never the rows themselves.
// Copies share the rows.
class ReportRows {
public:
    QStringList columns;

    ReportRows() = default;
    // Rows the program makes itself (a grid's lines); a row shorter than the columns reads null
    // past its end.
    ReportRows(QStringList columns, QList<QVariantList> rows);
    // Rows read, whose columns are `columns` in order.
    ReportRows(QStringList columns, std::shared_ptr<const ReadRows> read);

    int count() const;
    // The value of a column of a row; an invalid QVariant for a column out of range.
    QVariant value(int row, int column) const;

    // The column's index without regard to case (PostgreSQL folds names); -1 when none.
    int column(const QString& name) const;

    // Sorts the rows ascending by the columns, as MDL_Row_Order orders them.
    void sort(const QList<int>& columns);

private:
    bool wholeNumbersInOrder(const QList<int>& columns) const;

    std::shared_ptr<const ReadRows> m_read;
    std::vector<int> m_order;  // the rows' places among those read; empty while they keep the order read
};

// The statement and its values for `data`; empty, with `error` set, when a column name, the
// source or a term is malformed (a fault of the calling code). The rows are sorted after reading,
// so text follows Persian order whatever a column's type.
QString MDL_Report_Statement(const ReportData& data, QVariantList& values, QString* error);

// Reads the rows, sorted by `data.sort`, with the columns `data.columns` and `data.sort` name
// that the rows have (all of them when `data.columns` is empty). False when the statement is malformed or a sort
// column is not among the rows (`error` set), or the statement failed (reported by the data
// helpers).
bool MDL_Report_Read(const ReportData& data, ReportRows& rows, QString* error);
