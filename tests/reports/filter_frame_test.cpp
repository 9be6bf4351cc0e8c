/*
 * Checks how ticked filter rows become SQL conditions with bound values. Each test pairs row
 * definitions with inputs by position, passes them to MDL_Filter_Conditions, and looks at the text
 * and values it returns. The conditions are then run against the five rows of table Fr, so that a
 * text that looks right but selects the wrong rows is noticed as well. Conditions on rows and on
 * groups come back apart, as where and having, and each carries its own values.
 */
#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include "core/recordset.h"
#include "reports/filter_frame.h"

#include <QSqlQuery>

namespace {


// The conditions against a small table of rows on each engine: what text they write, with what
// values, and which rows they let through.
class ReportFrame : public EngineTest {
protected:
    void SetUp() override
    {
        // The connection has to be open before Fr is created, and the table is filled afresh for
        // each test.
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Fr (Code INT NOT NULL, D VARCHAR(10) NOT NULL, "
                                        "Txt VARCHAR(50) NOT NULL, Code_GC VARCHAR(50) NOT NULL, BGN INT NOT NULL)")));
        // The rows are made to be confused with each other: "50%" would match "500" and "a_b"
        // would match "axb" if the characters worked as patterns. Group "1-10" begins like "1-1",
        // and two dates share month 06 in different years.
        const QVariantList rows[] = {
            {1, "1393/01/05", "a'b", "1-5", 1},
            {2, "1394/06/01", "50%", "1-9-3", 2},
            {3, "1394/12/29", "500", "1-9-4", 1},
            {4, "1395/03/10", "a_b", "1-10", 3},
            {5, "1395/06/15", "axb", "1-9", 1},
        };
        for (const QVariantList& row : rows)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Fr VALUES (?, ?, ?, ?, ?)"), row));
    }

    // The codes of the rows the conditions let through, in order.
    QList<int> selected(const FilterConditions& conditions)
    {
        QSqlQuery query(Con_H.database());
        // The condition text begins with " And", so the statement needs a condition before it.
        // Code > 0 holds for all five rows and removes none.
        const QString sql = QStringLiteral("SELECT Code FROM Fr WHERE Code > 0") + conditions.where.text
            + QStringLiteral(" ORDER BY Code");
        // The values are bound to the question marks in order, so the text and the list of values
        // must come from the same FilterConditions.
        EXPECT_TRUE(MDL_Run_Statement(query, sql, conditions.where.values)) << sql.toStdString();
        QList<int> codes;
        while (query.next())
            codes << query.value(0).toInt();
        return codes;
    }
};

// One row for each kind tested here, with its number equal to its place in the list. The helper
// below relies on that when it sets an input by row number.
const QList<FilterRowDef> kRows = {
    {0, FilterKind::CodeRange, QStringLiteral("Fr.Code")},
    {1, FilterKind::DateRange, QStringLiteral("Fr.D")},
    {2, FilterKind::TextRange, QStringLiteral("Fr.Txt")},
    {3, FilterKind::GroupSubtree, QStringLiteral("Fr.Code_GC")},
    {4, FilterKind::Choice, QStringLiteral("Fr.BGN")},
    {5, FilterKind::NumberRange, QStringLiteral("Fr.Code")},
    {6, FilterKind::MonthDayRange, QStringLiteral("Fr.D")},
    {7, FilterKind::Lookup, QStringLiteral("Fr.Code")},
};

// Gives all rows a default input, which counts as not ticked, and replaces that of one row. A
// condition in the result can then come from that row alone.
QList<FilterRowInput> only(int row, FilterRowInput input)
{
    QList<FilterRowInput> inputs(kRows.size());
    inputs[row] = input;
    return inputs;
}

// For each case both the exact text and the selected codes are compared, since a wrong bound value
// would not show in the text.
TEST_P(ReportFrame, EachKindOfRowWritesItsConditionAndSelects)
{
    // In both group cases the first three characters are compared: "1-9-4" becomes "1-9" and is
    // inside, while "1-10" becomes "1-1" and falls below "1-5". The month and day range cuts
    // "06/01" out of "1394/06/01" and ignores the year, which finds rows 2 and 5. The letter x
    // counts as 0, so x to 1 finds code 1.
    const struct {
        const char* what;
        QList<FilterRowInput> inputs;
        QString text;
        QList<int> codes;
    } cases[] = {
        {"nothing ticked", {}, {}, {1, 2, 3, 4, 5}},
        {"switched-off row keeps its values and counts for nothing", only(0, {false, 2, 3}), {}, {1, 2, 3, 4, 5}},
        {"code range", only(0, {true, 2, 3}), " And Fr.Code Between ? AND ?", {2, 3}},
        {"reversed range selects nothing", only(0, {true, 4, 2}), " And Fr.Code Between ? AND ?", {}},
        {"date range", only(1, {true, "1394/01/01", "1394/12/29"}), " And Fr.D Between ? AND ?", {2, 3}},
        {"a quote matched as typed", only(2, {true, "a'b", "a'b"}), " And Fr.Txt Between ? AND ?", {1}},
        {"percent matched literally", only(2, {true, "50%", "50%"}), " And Fr.Txt Between ? AND ?", {2}},
        {"underscore matched literally", only(2, {true, "a_b", "a_b"}), " And Fr.Txt Between ? AND ?", {4}},
        {"SQL typed in a box is only text", only(2, {true, "' OR 1=1 --", "' OR 1=1 --"}),
         " And Fr.Txt Between ? AND ?", {}},
        {"group subtree 1-5 to 1-9-3 takes 1-9-4, not 1-10", only(3, {true, "1-5", "1-9-3"}),
         " And substr(Fr.Code_GC, 1, 3) Between ? AND ?", {1, 2, 3, 5}},
        {"one group as both ends takes its subtree", only(3, {true, "1-9", "1-9"}),
         " And substr(Fr.Code_GC, 1, 3) Between ? AND ?", {2, 3, 5}},
        {"choice is the list index + 1", only(4, {true, 0, {}}), " And Fr.BGN = ?", {1, 3, 5}},
        {"number range from digits", only(5, {true, "2", "4"}), " And Fr.Code Between ? AND ?", {2, 3, 4}},
        {"letters in a box of digits count as 0", only(5, {true, "x", "1"}), " And Fr.Code Between ? AND ?", {1}},
        {"month and day across years", only(6, {true, "1390/06/01", "1390/06/30"}),
         " And substr(Fr.D, 6, 5) Between ? AND ?", {2, 5}},
        {"empty look-up is code 0", only(7, {true, 0, {}}), " And Fr.Code = ?", {}},
        {"look-up", only(7, {true, 4, {}}), " And Fr.Code = ?", {4}},
    };
    for (const auto& c : cases) {
        const FilterConditions conditions = MDL_Filter_Conditions(kRows, c.inputs);
        EXPECT_EQ(conditions.where.text, c.text) << c.what;
        EXPECT_EQ(selected(conditions), c.codes) << c.what;
        // None of the rows in kRows is placed on the groups, so the HAVING part has to stay empty.
        EXPECT_TRUE(conditions.having.text.isEmpty()) << c.what;
    }
}

// Several ticked rows follow the rows' order, not the order they were ticked in; a row on the
// groups goes to the HAVING part with its own values.
TEST_P(ReportFrame, RowsInTheirOrderAndGroupConditionsApart)
{
    QList<FilterRowDef> rows = kRows;
    rows.append({8, FilterKind::NumberRange, QStringLiteral("Count(*)"), FilterPlace::Having});
    QList<FilterRowInput> inputs(rows.size());
    // Row 4 is filled in before row 0 on purpose: the text expected below still names the code
    // range first.
    inputs[4] = {true, 0, {}};
    inputs[0] = {true, 1, 4};
    inputs[8] = {true, "2", "9"};
    const FilterConditions conditions = MDL_Filter_Conditions(rows, inputs);
    EXPECT_EQ(conditions.where.text, QStringLiteral(" And Fr.Code Between ? AND ? And Fr.BGN = ?"));
    // The values stand in the order of their question marks: 1 and 4 for the codes, then 1 for the
    // choice, which is list index 0 plus 1.
    EXPECT_EQ(conditions.where.values, (QVariantList{qint64(1), qint64(4), qint64(1)}));
    EXPECT_EQ(conditions.having.text, QStringLiteral(" And Count(*) Between ? AND ?"));
    // Rows 1, 3 and 5 have BGN 1, but code 5 lies outside the range from 1 to 4.
    EXPECT_EQ(selected(conditions), (QList<int>{1, 3}));

    QSqlQuery query(Con_H.database());
    // Count(*) > 0 gives the " And" something to follow, as Code > 0 does for the rows. State 1
    // has three rows and states 2 and 3 one each, so a count from 2 to 9 leaves state 1 as the one
    // group.
    ASSERT_TRUE(MDL_Run_Statement(query,
                                  QStringLiteral("SELECT BGN FROM Fr WHERE Code > 0 GROUP BY BGN HAVING Count(*) > 0")
                                      + conditions.having.text,
                                  conditions.having.values));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
    EXPECT_FALSE(query.next());
}

// A list whose items stand for values of their own, such as periods in months.
TEST_P(ReportFrame, ChoiceWithItsValueMap)
{
    // With a list of values the index picks from it: index 0 gives 3, which only row 4 holds.
    // Without the list it would give 0 + 1 = 1 and select rows 1, 3 and 5.
    const QList<FilterRowDef> rows = {
        {0, FilterKind::Choice, QStringLiteral("Fr.BGN"), FilterPlace::Where, {qint64(3), qint64(2), qint64(1)}}};
    const FilterConditions conditions = MDL_Filter_Conditions(rows, {{true, 0, {}}});
    EXPECT_EQ(conditions.where.values, QVariantList{qint64(3)});
    EXPECT_EQ(selected(conditions), QList<int>{4});
}

// Whatever is typed into a text row is a bound value, alike on both engines: quotes, pattern
// characters, SQL and over-long texts find what they say, and a NUL anywhere counts for nothing
// (one engine's driver ended the statement at it, the other's pattern match ended the text there,
// and a lone NUL found every row). Contained anywhere and as both ends of a range.
TEST_P(ReportFrame, HostileTextsFindWhatTheySay)
{
    const QString nul(QChar(0));
    const QList<FilterRowDef> rows = {{0, FilterKind::TextContains, QStringLiteral("Fr.Txt")},
                                      {1, FilterKind::TextRange, QStringLiteral("Fr.Txt")}};
    const QList<int> every{1, 2, 3, 4, 5};
    // A text of nothing but NULs becomes empty: it is contained in every row, but as both ends of
    // a range it equals none. "5", NUL, "0" becomes "50", which is part of "50%" and "500" but
    // equal to neither.
    const struct {
        QString typed;
        QList<int> contains;
        QList<int> range;
    } cases[] = {
        {QStringLiteral("'"), {1}, {}},
        {QStringLiteral("a'b"), {1}, {1}},
        {QStringLiteral("%"), {2}, {}},
        {QStringLiteral("50%"), {2}, {2}},
        {QStringLiteral("_"), {4}, {}},
        {QStringLiteral("a_b"), {4}, {4}},
        {QString(50, QLatin1Char('x')), {}, {}},
        {QStringLiteral("' OR 1=1 --"), {}, {}},
        {QStringLiteral("'; DELETE FROM Fr; --"), {}, {}},
        {nul, every, {}},
        {nul + nul, every, {}},
        {QStringLiteral("a") + nul + QStringLiteral("'b"), {1}, {1}},
        {nul + QStringLiteral("50%") + nul, {2}, {2}},
        {QStringLiteral("5") + nul + QStringLiteral("0"), {2, 3}, {}},
    };
    for (const auto& c : cases) {
        // The NUL is written out as a visible mark so that a failing case can be told from its
        // neighbours.
        SCOPED_TRACE(QString(c.typed).replace(nul, QStringLiteral("<NUL>")).toStdString());
        // The same typed text is tried in both rows, one ticked at a time, because two ticked rows
        // would have to hold together.
        const FilterConditions contains = MDL_Filter_Conditions(rows, {{true, c.typed, {}}, {}});
        const FilterConditions range = MDL_Filter_Conditions(rows, {{}, {true, c.typed, c.typed}});
        for (const QVariant& value : contains.where.values + range.where.values)
            EXPECT_FALSE(value.toString().contains(nul));
        EXPECT_EQ(selected(contains), c.contains);
        EXPECT_EQ(selected(range), c.range);
    }
    // The typed DELETE must have stayed a plain value, so all five rows are still there after the
    // last case.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Fr")).toInt(), 5);
}

VELMARIS_ON_EVERY_ENGINE(ReportFrame);

}  // namespace
