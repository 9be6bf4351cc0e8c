/*
 * Turns the ticked rows of a report window into condition text and a matching list of bound
 * values. MDL_Filter_Conditions pairs definitions with inputs by position, passes the inputs
 * through Dialect::conditionValue, and lets addRow append to either the where or the having part.
 * Text and values must grow together and in the same order, because each "?" takes its value by
 * position. The leading " And " means the text can only follow a condition that is already there.
 */
#include "reports/filter_frame.h"

#include "core/connection.h"
#include "db/dialect.h"

namespace {

// A value that does not convert to a whole number, such as an empty box, is bound as 0.
QVariant codeOf(const QVariant& value)
{
    bool ok = false;
    const qint64 code = value.toLongLong(&ok);
    return ok ? code : qint64(0);
}

// The bound values of a range row, by its kind.
QVariantList rangeValues(FilterKind kind, const FilterRowInput& input)
{
    switch (kind) {
    case FilterKind::CodeRange:
        return {codeOf(input.from), codeOf(input.to)};
    case FilterKind::NumberRange:
        return {MDL_Filter_Number(input.from.toString()), MDL_Filter_Number(input.to.toString())};
    case FilterKind::NumberTextRange:
        return {QString::number(MDL_Filter_Number(input.from.toString())),
                QString::number(MDL_Filter_Number(input.to.toString()))};
    case FilterKind::MonthDayRange:
        return {MDL_Filter_Month_Day(input.from.toString()), MDL_Filter_Month_Day(input.to.toString())};
    default:
        return {input.from.toString(), input.to.toString()};
    }
}

void addRow(const FilterRowDef& row, const FilterRowInput& input, ChartCondition& into)
{
    const QString head = QStringLiteral(" And ");
    switch (row.kind) {
    case FilterKind::Lookup:
        into.text += head + row.expression + QStringLiteral(" = ?");
        into.values << codeOf(input.from);
        return;
    case FilterKind::Choice: {
        const int index = input.from.toInt();
        into.text += head + row.expression + QStringLiteral(" = ?");
        // Without listed values, index 2 binds 3. With them, an index outside the list gives an
        // invalid QVariant instead of reading past the end.
        into.values << (row.choiceValues.isEmpty() ? QVariant(qint64(index) + 1) : row.choiceValues.value(index));
        return;
    }
    case FilterKind::GroupSubtree: {
        // The length comes from the from-path the group box holds, never from typed text.
        // No group chosen is an empty path, which every group's path begins with, never NULL.
        const QString from = input.from.toString().isNull() ? QStringLiteral("") : input.from.toString();
        // Only the length enters the text; both paths are bound. From "01" to "03" a group "0207"
        // is cut to "02" and is taken. An empty from-path cuts every path to an empty text.
        into.text += head + QStringLiteral("substr(") + row.expression + QStringLiteral(", 1, ")
            + QString::number(from.size()) + QStringLiteral(") Between ? AND ?");
        into.values << from << (input.to.toString().isNull() ? QStringLiteral("") : input.to.toString());
        return;
    }
    case FilterKind::TextContains:
        into.text += head + Con_H.dialect().textMatch(row.expression);
        into.values << QLatin1Char('%') + Dialect::likeLiteral(input.from.toString().trimmed()) + QLatin1Char('%');
        return;
    case FilterKind::Flag:
        into.text += head + row.expression + QStringLiteral(" > 0");
        return;
    case FilterKind::MonthDayRange: {
        const QVariantList bounds = rangeValues(row.kind, input);
        // SQL counts characters from 1 and QString from 0, so this is the slice
        // MDL_Filter_Month_Day takes with mid(5, 5).
        const QString day = QStringLiteral("substr(") + row.expression + QStringLiteral(", 6, 5)");
        // A range across the year's end (Esfand to Farvardin) takes the end of one year and the
        // start of the next.
        const bool wraps = bounds.at(0).toString() > bounds.at(1).toString();
        // From "12/20" to "01/10" the start is the greater text, so the two ends are tested with
        // OR. The parentheses keep that OR from loosening the other conditions joined by And.
        into.text += head
            + (wraps ? QStringLiteral("(") + day + QStringLiteral(" >= ? OR ") + day + QStringLiteral(" <= ?)")
                     : day + QStringLiteral(" Between ? AND ?"));
        into.values << bounds;
        return;
    }
    default:
        into.text += head + row.expression + QStringLiteral(" Between ? AND ?");
        into.values << rangeValues(row.kind, input);
        return;
    }
}

}  // namespace

FilterConditions MDL_Filter_Conditions(const QList<FilterRowDef>& rows, const QList<FilterRowInput>& inputs)
{
    FilterConditions conditions;
    for (qsizetype i = 0; i < rows.size() && i < inputs.size(); ++i) {
        if (!inputs.at(i).on)
            continue;
        const FilterRowDef& row = rows.at(i);
        const FilterRowInput typed{.on = true,
                                   .from = Dialect::conditionValue(inputs.at(i).from),
                                   .to = Dialect::conditionValue(inputs.at(i).to)};
        addRow(row, typed, row.place == FilterPlace::Having ? conditions.having : conditions.where);
    }
    return conditions;
}

QList<FilterRowDef> MDL_Filter_Defs(const QList<ReportRow>& rows)
{
    QList<FilterRowDef> defs;
    for (const ReportRow& row : rows)
        defs << row.filter;
    return defs;
}

qint64 MDL_Filter_Number(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    // Any number of 18 digits fits in a qint64, so the conversion below cannot overflow; a longer
    // text counts as 0.
    if (trimmed.isEmpty() || trimmed.size() > 18)
        return 0;
    // toLongLong alone would accept a sign; this check makes "-5" give 0, like any other text with
    // a character outside 0 to 9.
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    return trimmed.toLongLong();
}

QString MDL_Filter_Month_Day(const QString& date)
{
    return date.size() >= 10 ? date.mid(5, 5) : QString();
}

// These two are shared by the whole program, so a hub's values stay until they are overwritten or
// reset.
ChartCondition g_Where_Report;
qint16 g_Noe_Velmar = 0;

void MDL_Reset_Report_Frame_State()
{
    g_Where_Report = {};
    g_Noe_Velmar = 0;
}
