#include "report_engine/report_data.h"

#include "core/data_helpers.h"
#include "core/read_rows.h"
#include "db/value_kind.h"
#include "forms_common/row_order.h"
#include "report_engine/report_reader.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
namespace ReportDataTexts {
const QString BadName = QStringLiteral("نام «%1» در داده هاي گزارش درست نيست");
const QString BadTerm = QStringLiteral("شرط گزارش روي ستون «%1» درست نيست");
}

bool isName(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return name.match(text).hasMatch();
}

bool isStatement(const QString& text)
{
    static const QRegularExpression select(QStringLiteral("^\\s*(select|with)\\s"), QRegularExpression::CaseInsensitiveOption);
    return select.match(text).hasMatch();
}

QString comparison(ReportOperator op)
{
    switch (op) {
    case ReportOperator::Equal: return QStringLiteral(" = ?");
    case ReportOperator::NotEqual: return QStringLiteral(" <> ?");
    case ReportOperator::Less: return QStringLiteral(" < ?");
    case ReportOperator::LessOrEqual: return QStringLiteral(" <= ?");
    case ReportOperator::Greater: return QStringLiteral(" > ?");
    case ReportOperator::GreaterOrEqual: return QStringLiteral(" >= ?");
    case ReportOperator::Between: return QStringLiteral(" BETWEEN ? AND ?");
    case ReportOperator::In: break;
    }
    return {};
}

bool termSql(const ReportTerm& term, QString& sql, QVariantList& values)
{
    if (!isName(term.column))
        return false;
    if (term.op == ReportOperator::In) {
        if (term.values.isEmpty()) {
            sql = QStringLiteral("1 = 0");
            return true;
        }
        QStringList marks;
        marks.fill(QStringLiteral("?"), term.values.size());
        sql = term.column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        const qsizetype needed = term.op == ReportOperator::Between ? 2 : 1;
        if (term.values.size() != needed)
            return false;
        sql = term.column + comparison(term.op);
    }
    values += term.values;
    return true;
}

QString malformed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return {};
}

}

ReportRows::ReportRows(QStringList columns, QList<QVariantList> rows)
    : ReportRows(std::move(columns), std::make_shared<const ListedRows>(std::move(rows)))
{
}

// The rows are read from one thread at a time: the SQLite store remembers the row it read last.
ReportRows::ReportRows(QStringList columns, std::shared_ptr<const ReadRows> read)
    : columns(std::move(columns))
    , m_read(std::move(read))
{
}

int ReportRows::count() const
{
    return m_read ? m_read->count() : 0;
}

QVariant ReportRows::value(int row, int column) const
{
    if (!m_read || column < 0 || column >= columns.size())
        return {};
    return m_read->value(m_order.empty() ? row : m_order[size_t(row)], column);
}

namespace {

// Rows mostly come in the order asked (a key's): comparing neighbours finds that without ranking
// every cell. Only where the keys are numbers or nulls: texts would need their collation.
bool numbersInOrder(const ReportRows& rows, const QList<int>& columns)
{
    const auto number = [](const QVariant& value) {
        const ValueKind kind = MDL_Value_Kind(value);
        return kind != ValueKind::Text && kind != ValueKind::Bytes;
    };
    for (int row = 1; row < rows.count(); ++row) {
        for (const int column : columns) {
            const QVariant before = rows.value(row - 1, column);
            const QVariant after = rows.value(row, column);
            if (!number(before) || !number(after))
                return false;
            const int order = MDL_Compare_Cells(before, after);
            if (order < 0)
                break;
            if (order > 0)
                return false;
        }
    }
    return true;
}

}

// The common case of numbersInOrder, rows keyed by whole numbers, read from the rows as kept.
// False as soon as a key is not a whole number or the rows are out of order: the general check
// then decides.
bool ReportRows::wholeNumbersInOrder(const QList<int>& columns) const
{
    if (!m_read || !m_order.empty())
        return false;
    std::vector<qint64> before(size_t(columns.size()));
    for (int row = 0; row < count(); ++row) {
        bool decided = row == 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            qint64 number = 0;
            if (!m_read->wholeNumber(row, columns[i], number))
                return false;
            if (!decided && number != before[size_t(i)]) {
                if (number < before[size_t(i)])
                    return false;
                decided = true;
            }
            before[size_t(i)] = number;
        }
    }
    return true;
}

void ReportRows::sort(const QList<int>& columns)
{
    if (columns.isEmpty() || count() == 0 || wholeNumbersInOrder(columns) || numbersInOrder(*this, columns))
        return;
    std::vector<int> order = MDL_Row_Order(count(), [this](int row, int column) { return value(row, column); }, columns);
    if (std::is_sorted(order.begin(), order.end()))
        return;
    if (!m_order.empty()) {
        for (int& row : order)
            row = m_order[size_t(row)];
    }
    m_order = std::move(order);
}

int ReportRows::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

// The statement selecting `selection` ("*" or quoted column names) of the source's rows that
// meet the terms, ordered by `order` when it is not empty.
QString reportStatement(const ReportData& data, const QString& selection, QVariantList& values, QString* error,
                        const QString& order = {})
{
    values = data.params;
    QString base;
    if (isName(data.source))
        base = QStringLiteral("SELECT * FROM ") + data.source;
    else if (isStatement(data.source))
        base = data.source;
    else
        return malformed(error, ReportDataTexts::BadName.arg(data.source));
    for (const QString& column : data.sort) {
        if (!isName(column))
            return malformed(error, ReportDataTexts::BadName.arg(column));
    }
    if (data.where.isEmpty() && selection == QLatin1String("*"))
        return base;

    QStringList conditions;
    for (const ReportTerm& term : data.where) {
        QString sql;
        if (!termSql(term, sql, values))
            return malformed(error, ReportDataTexts::BadTerm.arg(term.column));
        conditions << sql;
    }
    QString sql = QStringLiteral("SELECT ") + selection + QStringLiteral(" FROM (") + base + QStringLiteral(") report_rows");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

// The columns kept: the layout's and the sort's; empty keeps every column.
QStringList keptNames(const ReportData& data)
{
    QStringList keep;
    if (!data.columns.isEmpty()) {
        keep = data.columns;
        for (const QString& name : data.sort)
            keep << name.section(QLatin1Char('.'), -1);
    }
    return keep;
}

QString quotedColumnName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

struct Narrowed {
    QString selection;  // the kept columns as a select list; empty: not narrowed
    QString order;      // an ORDER BY list giving the sort's order; empty: the program sorts
};

// The engine's ORDER BY over the sort columns, where it gives the order the program's sort
// would: whole numbers only (the program orders texts in Persian order, whatever the engine's
// collation). The rows then come sorted, the program's sort finds them so in one pass, and
// PostgreSQL may sort with several processes. Plain ascending, as the key's index is ordered:
// asked for nulls first, PostgreSQL (which puts them last) sorts a whole register rather than
// walk the index. A null that does come last there leaves the rows to the program's sort.
QString engineOrder(const QList<ReportColumn>& selected, const QStringList& sort)
{
    QStringList order;
    for (const QString& name : sort) {
        const QString bare = name.section(QLatin1Char('.'), -1);
        const auto column = std::find_if(selected.begin(), selected.end(), [&](const ReportColumn& c) {
            return c.name.section(QLatin1Char('.'), -1).compare(bare, Qt::CaseInsensitive) == 0;
        });
        if (column == selected.end() || !column->wholeNumber)
            return {};
        order << quotedColumnName(column->name);
    }
    return order.join(QStringLiteral(", "));
}

// The kept columns of the statement's result as a select list, in the result's order and
// spelled as the engine spells them, so that the engine computes no column the report drops
// (a view's address or a union's other columns). Not narrowed where the engine cannot say its
// columns, none is kept, or a kept name is the name of two of them (which a select list could
// not tell apart).
Narrowed narrowed(Connection& connection, const QString& sql, qsizetype valueCount, const QStringList& keep,
                  const QStringList& sort)
{
    const std::optional<QList<ReportColumn>> columns = MDL_Report_Columns(connection, sql, valueCount);
    if (!columns)
        return {};
    QList<ReportColumn> selected;
    QStringList seen;
    for (const ReportColumn& column : *columns) {
        const QString bare = column.name.section(QLatin1Char('.'), -1);
        if (seen.contains(bare, Qt::CaseInsensitive)) {
            if (keep.contains(bare, Qt::CaseInsensitive))
                return {};
            continue;
        }
        seen << bare;
        if (keep.contains(bare, Qt::CaseInsensitive))
            selected << column;
    }
    QStringList names;
    for (const ReportColumn& column : selected)
        names << quotedColumnName(column.name);
    return {names.join(QStringLiteral(", ")), names.isEmpty() ? QString() : engineOrder(selected, sort)};
}

}  // namespace

QString MDL_Report_Statement(const ReportData& data, QVariantList& values, QString* error)
{
    return reportStatement(data, QStringLiteral("*"), values, error);
}

namespace {

// The rows through the engine's own library where it can, else through Qt, which also reports
// a failure as every statement's is reported.
bool readRows(const ReportData& data, const QString& sql, const QVariantList& values, const QStringList& keep,
              ReportRows& rows)
{
    if (MDL_Read_Report_Rows(*data.connection, sql, values, keep, rows) == ReportReadResult::Read)
        return true;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, *data.connection, sql, RecordsetMode::Read, values))
        return false;
    // The names first: taking the rows closes the recordset, and an argument may be evaluated
    // after the one beside it.
    QStringList names = rs.fieldNames();
    rows = ReportRows(std::move(names), rs.takeRows());
    return true;
}

}

bool MDL_Report_Read(const ReportData& data, ReportRows& rows, QString* error)
{
    QVariantList values;
    QString sql = MDL_Report_Statement(data, values, error);
    if (sql.isEmpty() || !data.connection)
        return false;
    const QStringList keep = keptNames(data);
    if (!keep.isEmpty()) {
        const Narrowed kept = narrowed(*data.connection, sql, values.size(), keep, data.sort);
        if (!kept.selection.isEmpty())
            sql = reportStatement(data, kept.selection, values, error, kept.order);
    }
    if (!readRows(data, sql, values, keep, rows))
        return false;
    QList<int> sort;
    for (const QString& name : data.sort) {
        // A name qualified by its table is found by its column name.
        const int column = rows.column(name.section(QLatin1Char('.'), -1));
        if (column < 0) {
            malformed(error, ReportDataTexts::BadName.arg(name));
            return false;
        }
        sort << column;
    }
    rows.sort(sort);
    return true;
}
