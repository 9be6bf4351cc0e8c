#include "charts/chart_grouping.h"

#include "charts/chart_kinds.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "core/msgbox.h"
#include "db/dialect.h"
#include "forms_common/row_order.h"

#include <algorithm>

namespace {

namespace ChartGroupingTexts {
const QString Sender = QStringLiteral("GfrmChart");
const QString NoDimension = QStringLiteral("براي اين گزارش آماري چنين دسته بندي تعريف نشده است");
const QString Title = QStringLiteral("گزارش آماري");
// Words the label expressions add to a value.
const QString Years = QStringLiteral("ساله");
const QString Months = QStringLiteral("ماهه");
const QString Unspecified = QStringLiteral("نامشخص");
const QString RialAmount = QStringLiteral("ريالي");
}

constexpr int LabelLength = 50;
constexpr int UnspecifiedPeriod = 13;

QString quoted(const QString& word)
{
    return QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The first `length` characters of a value as text.
QString leftText(const QString& expression, int length)
{
    return QStringLiteral("substr(CAST(%1 AS VARCHAR(40)), 1, %2)").arg(expression).arg(length);
}

struct Label {
    QString expression;
    QString dateKey;  // empty: the dimension has none
    bool bindsYear = false;
    // The group's label made from its row label, once per group; empty: the row label itself.
    QString ofGroup = {};
    // The row label is the date key, a text shorter than the label column: the rows are grouped
    // by it once, with no cast or cut per row.
    bool isDateKey = false;
};

Label labelOf(const ChartDimension& dimension)
{
    const QString& c = dimension.column;
    switch (dimension.family) {
    case ChartFamily::Column:
        return {c, {}};
    case ChartFamily::Title:
        return {QStringLiteral("Jens(%1)").arg(c), {}};
    case ChartFamily::Status:
        return {QStringLiteral("Get_BGN(%1)").arg(c), {}};
    case ChartFamily::Month:
        // The rows are grouped by their month; its name is looked up once per group, from the
        // year and month it holds.
        return {QStringLiteral("substr(%1, 1, 7)").arg(c), QStringLiteral("substr(%1, 1, 7)").arg(c), false,
                QStringLiteral("'(' || chart_label || ') ' || Get_Mah(chart_label)"), true};
    case ChartFamily::Age:
        // A date without its year counts as the year 0, as the original's conversion of '' did:
        // the row is as old as the current year's number.
        return {quoted(ChartGroupingTexts::Years) + QStringLiteral(" || ")
                    + leftText(QStringLiteral("(CAST(? AS INTEGER) - CASE WHEN trim(substr(%1, 1, 4)) = '' THEN 0 "
                                              "ELSE CAST(substr(%1, 1, 4) AS INTEGER) END)")
                                   .arg(c),
                               15),
                {},
                true};
    case ChartFamily::Period:
        return {QStringLiteral("CASE WHEN %1 = %2 THEN %3 ELSE %4 || %5 END")
                    .arg(c)
                    .arg(UnspecifiedPeriod)
                    .arg(quoted(ChartGroupingTexts::Unspecified), leftText(c, 5), quoted(ChartGroupingTexts::Months)),
                {}};
    case ChartFamily::Amount:
        return {leftText(c, 10) + QStringLiteral(" || ") + quoted(ChartGroupingTexts::RialAmount), {}};
    case ChartFamily::SheetState:
        return {QStringLiteral("Noe_PGhabz(%1)").arg(c), {}};
    case ChartFamily::Cashier:
        return {MDL_Cashier_Name(QStringLiteral("B_Kelvash")), {}};
    }
    return {};
}

// A kind's source joins its look-ups to a report view that joins several tables itself: past
// eight tables PostgreSQL's planner orders the joins in pieces, and then looked each look-up of
// the benefactor up again for each of his receipts. Eleven is as many as it still orders by
// searching every order.
bool plannedWhole()
{
    if (Con_H.dialect().engine() != Engine::PostgreSQL)
        return true;
    return MDL_Command_Recordset(Con_H, QStringLiteral("SET LOCAL join_collapse_limit = 11"), true)
           && MDL_Command_Recordset(Con_H, QStringLiteral("SET LOCAL from_collapse_limit = 11"), true);
}

bool readGroups(const ChartStatement& select, QList<QVariantList>& groups)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, select.sql, RecordsetMode::Read, select.values))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList group;
        for (int column = 0; column < rs.fieldCount(); ++column)
            group << rs.value(column);
        groups << group;
    }
    return true;
}

// The groups in statements of a few hundred values each, well below either engine's limit of
// bound values.
bool insertGroups(const QString& table, const QList<QVariantList>& groups)
{
    constexpr qsizetype GroupsPerStatement = 100;
    const QString head = QStringLiteral("INSERT INTO %1 (Onvan, Jame, CJame, CDate, Vahed, ID_Sys) VALUES ").arg(table);
    const QString marks = QStringLiteral("(?, ?, ?, ?, ?, ?)");
    for (qsizetype first = 0; first < groups.size(); first += GroupsPerStatement) {
        QStringList rows;
        QVariantList values;
        for (qsizetype at = first; at < std::min(groups.size(), first + GroupsPerStatement); ++at) {
            rows << marks;
            values << groups.at(at);
        }
        if (!MDL_Command_Recordset(Con_H, head + rows.join(QStringLiteral(", ")), true, values))
            return false;
    }
    return true;
}

bool lessGroup(const ChartGroup& a, const ChartGroup& b)
{
    if (const int byDate = a.CDate.compare(b.CDate); byDate != 0)
        return byDate < 0;
    if (const int byLabel = MDL_Compare_Cells(a.Onvan, b.Onvan); byLabel != 0)
        return byLabel < 0;
    return a.Jame < b.Jame;
}

}

ChartStatement MDL_Chart_Select(qint16 kind, int position, const ChartCondition& condition, const QString& today,
                                qint32 workstation)
{
    const ChartKind* entry = MDL_Chart_Kind(kind);
    if (!entry || position < 0 || position >= entry->dimensions.size())
        return {};
    const Label label = labelOf(entry->dimensions.at(position));
    // The rows are labelled first and grouped by their label, so that a label is written once and
    // a value bound in it is bound once; a label longer than the column is cut to it.
    const QString rowLabel = label.isDateKey
                                 ? label.expression
                                 : QStringLiteral("substr(CAST(%1 AS VARCHAR(255)), 1, %2)").arg(label.expression).arg(LabelLength);
    const QString rowDate = label.isDateKey ? QString()
                                            : QStringLiteral(", %1 AS chart_date")
                                                  .arg(label.dateKey.isEmpty() ? QStringLiteral("''") : label.dateKey);
    const QString date = label.isDateKey ? QStringLiteral("chart_label") : QStringLiteral("chart_date");
    const QString rows = QStringLiteral("SELECT %1 AS chart_label%2, %3 AS chart_amount FROM %4 %5")
                             .arg(rowLabel, rowDate,
                                  entry->counts() ? QStringLiteral("1") : QStringLiteral("CAST(%1 AS BIGINT)").arg(entry->amount),
                                  entry->source, condition.text);
    // PostgreSQL sums whole numbers as numeric: the total is read back as the whole number the
    // Chart table keeps.
    const QString measure = entry->counts() ? QStringLiteral("COUNT(*)")
                                            : QStringLiteral("CAST(COALESCE(SUM(chart_amount), 0) AS BIGINT)");
    ChartStatement statement;
    const QString groupLabel = label.ofGroup.isEmpty() ? QStringLiteral("chart_label")
                                                       : QStringLiteral("substr(%1, 1, %2)").arg(label.ofGroup).arg(LabelLength);
    statement.sql = QStringLiteral("SELECT %1, %2, COUNT(*), %3, CAST(? AS VARCHAR(50)), CAST(? AS SMALLINT) "
                                   "FROM (%4) chart_rows WHERE chart_label IS NOT NULL GROUP BY chart_label%5")
                        .arg(groupLabel, measure, date, rows,
                             label.isDateKey ? QString() : QStringLiteral(", chart_date"));
    statement.values << entry->unit << workstation;
    if (label.bindsYear)
        statement.values << today.left(4).toInt();
    statement.values << condition.values;
    return statement;
}

QString MDL_Chart_Table()
{
    const Dialect& dialect = Con_H.dialect();
    return dialect.qualified(dialect.schemaOf(g_DBName, false), QStringLiteral("Chart"));
}

bool MDL_Chart_Group(qint16 kind, int position, const ChartCondition& condition)
{
    const ChartStatement select = MDL_Chart_Select(kind, position, condition, g_Today, g_ID_Sys);
    if (select.sql.isEmpty()) {
        MDL_Msgbox(ChartGroupingTexts::NoDimension, MsgKind::Warning, ChartGroupingTexts::Title);
        return false;
    }
    const QString table = MDL_Chart_Table();
    // The groups are read by a plain SELECT and then written: PostgreSQL runs an INSERT ... SELECT
    // in one process, while the SELECT alone may group the rows with several.
    return MDL_Run_In_Transaction(Con_H, ChartGroupingTexts::Sender, [&] {
        QList<QVariantList> groups;
        return MDL_Command_Recordset(Con_H, QStringLiteral("DELETE FROM %1 WHERE ID_Sys = ?").arg(table), true, {g_ID_Sys})
               && plannedWhole() && readGroups(select, groups) && insertGroups(table, groups);
    });
}

bool MDL_Chart_Rows(qint32 workstation, QList<ChartGroup>& groups)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con, QStringLiteral("SELECT Onvan, Jame, CJame, CDate, Vahed FROM Chart WHERE ID_Sys = ?"),
                            RecordsetMode::Read, {workstation}))
        return false;
    groups.clear();
    for (; !rs.eof(); rs.moveNext())
        groups.append({rs.value(0).toString(), rs.value(1).toLongLong(), rs.value(2).toInt(), rs.value(3).toString(),
                       rs.value(4).toString()});
    std::stable_sort(groups.begin(), groups.end(), lessGroup);
    return true;
}

QString MDL_Chart_Number(qint64 value)
{
    if (value == 0)
        return {};
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString MDL_Chart_Legend(const ChartGroup& group)
{
    return group.Onvan + QStringLiteral(" : ") + MDL_Chart_Number(group.Jame) + group.Vahed;
}
