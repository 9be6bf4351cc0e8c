#include "chart_database.h"

#include "core/data_helpers.h"

#include <QSqlQuery>

using chart_test::fa;

namespace {

class ChartGrouping : public ChartDatabase {
protected:
    void SetUp() override
    {
        ChartDatabase::SetUp();
        createStandIns();
        g_SX1 = fa("كد ويژه");
        g_KMX1 = fa("كد مشاركتي");
    }

    bool group(qint16 kind, int position, const ChartCondition& condition = {})
    {
        return MDL_Chart_Group(kind, position, condition);
    }
};

// Every kind and every dimension it offers groups the report's rows without an error.
TEST_P(ChartGrouping, EveryKindAndDimensionGroups)
{
    for (const qint16 kind : MDL_Chart_Kinds()) {
        const QList<ChartDimension> dimensions = MDL_Chart_Dimensions(kind);
        for (int position = 0; position < dimensions.size(); ++position) {
            ASSERT_TRUE(group(kind, position)) << "kind " << kind << " position " << position << ": "
                                               << g_Error_Text.toStdString();
            EXPECT_FALSE(groupsOf(g_ID_Sys).isEmpty()) << "kind " << kind << " position " << position;
        }
    }
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(QLatin1Char('\n')).toStdString();
}

// The labels, values and date keys each family of dimensions makes.
TEST_P(ChartGrouping, LabelsOfEachFamily)
{
    const struct {
        qint16 kind;
        int position;
        QStringList groups;
    } cases[] = {
        // Month: "(yyyy/mm) " and the month's name with its year; a date '' makes "() " first.
        {4, 4, {fa("() |1|1|"), fa("(1393/01) فروردين1393|1|1|1393/01"), fa("(1394/07) مهر1394|2|2|1394/07")}},
        // Title: the code without a salutation (5) forms no group.
        {4, 1, {fa("جناب آقاي|1|1|"), fa("سركار خانم|2|2|")}},
        {4, 2, {fa("انصراف|1|1|"), fa("فعال|2|2|"), fa("فوت|1|1|")}},
        {4, 6, {fa("جذب دو|1|1|"), fa("جذب يك|3|3|")}},
        // Period: 13 unspecified, others their months.
        {8, 6, {fa("1ماهه|1|1|"), fa("6ماهه|1|1|"), fa("نامشخص|1|1|")}},
        // Amount: the first ten digits; a sum beyond 32 bits stays whole.
        {23, 7, {fa("0ريالي|0|1|"), fa("3000000000ريالي|3000000000|1|"), fa("500000ريالي|500000|1|")}},
        {23, 0, {fa("كارمند|3000500000|3|")}},
        // Month of an end date: a null date forms no group, '' the first.
        {8, 9, {fa("() |1|1|"), fa("(1395/01) فروردين1395|1|1|1395/01")}},
        // Age: this year less the birth year; a birth date '' counts as the year 0; null none.
        {18, 7, {fa("ساله1394|1|1|"), fa("ساله24|1|1|"), fa("ساله34|1|1|")}},
        // A group whose amounts are all null sums to 0.
        {19, 4, {fa("چك|2500|1|"), fa("كالا|0|1|"), fa("نقدي|3000001000|2|")}},
        {15, 5, {fa("تحويل تحصيلدار|1|1|"), fa("تسويه شده|1|1|")}},
        {15, 2, {fa("علي صندوقي|2|2|")}},
        {15, 3, {fa("تحصيلدار يك|1|1|")}},
        {14, 9, {fa("ويژه|1000|1|")}},
        {16, 9, {fa("ويژه م|2000|1|")}},
        {22, 8, {fa("علي|300|1|")}},
        {10, 5, {fa("6ماهه|6000|1|"), fa("نامشخص|5000|1|")}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(group(c.kind, c.position)) << "kind " << c.kind << " position " << c.position << ": "
                                               << g_Error_Text.toStdString();
        EXPECT_EQ(groupsOf(g_ID_Sys), c.groups) << "kind " << c.kind << " position " << c.position;
    }
}

// The printed-receipt view has no recruiter or group: joined on them, as first written, every
// chart of printed receipts failed; without those joins each of its dimensions groups.
TEST_P(ChartGrouping, PrintedReceiptsGroupWithoutRecruiterOrGroup)
{
    QSqlQuery first(Con_H.database());
    EXPECT_FALSE(first.exec(QStringLiteral("SELECT COUNT(*) FROM V_tmp_K_Ghabz Inner Join K_Jazb On "
                                           "V_tmp_K_Ghabz.ID_K_Jazb = K_Jazb.ID_K_Jazb")));
    EXPECT_EQ(MDL_Chart_Dimensions(15).size(), 6);
    for (int position = 0; position < 6; ++position)
        EXPECT_TRUE(group(15, position)) << position << ": " << g_Error_Text.toStdString();
    EXPECT_FALSE(MDL_Chart_Kind(15)->source.contains(QStringLiteral("K_Jazb")));
}

// The report's condition narrows the rows; its values are bound, a quote or "%" included.
TEST_P(ChartGrouping, ConditionValuesAreBound)
{
    exec(QStringLiteral("UPDATE K_Velmar SET Name_K = ? WHERE Code_K = 2"), {QStringLiteral("O'Brien %")});
    ASSERT_TRUE(group(4, 6, {QStringLiteral(" And K_Velmar.Name_K = ?"), {QStringLiteral("O'Brien %")}}));
    EXPECT_EQ(groupsOf(g_ID_Sys), QStringList{fa("جذب دو|1|1|")});
    ASSERT_TRUE(group(4, 6, {QStringLiteral(" And K_Velmar.Name_K LIKE ?"), {QStringLiteral("%")}}));
    EXPECT_EQ(groupsOf(g_ID_Sys), (QStringList{fa("جذب دو|1|1|"), fa("جذب يك|3|3|")}));
}

// A grouping that fails keeps the workstation's groups: its delete and insert are one unit.
// Labels are cut to the column's 50 characters instead of failing the grouping.
TEST_P(ChartGrouping, FailedGroupingKeepsTheGroupsAndLongLabelsAreCut)
{
    ASSERT_TRUE(group(4, 6));
    const QStringList before = groupsOf(g_ID_Sys);
    exec(QStringLiteral("DROP VIEW V_tmp_Kol"));
    prompter.windows.insert(QStringLiteral("frmError"), ScriptedPrompter::rejected);
    EXPECT_FALSE(group(9, 0));
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmError")});
    EXPECT_EQ(groupsOf(g_ID_Sys), before);

    // A cashier's name and family name of 30 letters each make a label of 61.
    const QString name(30, QChar(0x0628));
    const QString family(30, QChar(0x067E));
    exec(QStringLiteral("UPDATE B_Kelvash SET Name_SN = ?, Fame_SN = ? WHERE Code_SN = 1"), {name, family});
    ASSERT_TRUE(group(15, 2)) << g_Error_Text.toStdString();
    EXPECT_EQ(groupsOf(g_ID_Sys), QStringList{(name + QLatin1Char(' ') + family).left(50) + QStringLiteral("|2|2|")});

    // Without an entry nothing runs and the groups stay.
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(group(27, 0));
    EXPECT_EQ(prompter.lastText(), fa("براي اين گزارش آماري چنين دسته بندي تعريف نشده است"));
    EXPECT_EQ(groupsOf(g_ID_Sys).size(), 1);
}

// Groups are written a batch of statements at a time: every group of a dimension with hundreds
// of them is kept, with its own value.
TEST_P(ChartGrouping, HundredsOfGroupsAreAllKept)
{
    constexpr int Added = 250;
    for (int code = 10; code < 10 + Added; ++code)
        insert("K_Velmar_M", {{"Code_KM", code}, {"Name_KM", fa("نام")}, {"Fame_KM", fa("خانواده")}, {"Jens", 2},
                              {"Date_S", QStringLiteral("1394/07/01")}, {"ID_AKx", 21}, {"ID_K_Jop", 2}, {"ID_K_SetN", 2},
                              {"Price", code * 1000}, {"Modat", 1}, {"BGN", 1}, {"ID_K_M", 1}, {"ID_K_Jazb", 1},
                              {"ID_G_Groh", 1}, {"ID_KM_X1", 1}});
    ASSERT_TRUE(group(23, 7)) << g_Error_Text.toStdString();
    const QStringList groups = groupsOf(g_ID_Sys);
    EXPECT_EQ(groups.size(), 3 + Added);
    EXPECT_EQ(groups.count(fa("10000ريالي|10000|1|")), 1);
    EXPECT_EQ(groups.count(fa("259000ريالي|259000|1|")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Jame) FROM Chart WHERE ID_Sys = ?"), {g_ID_Sys}, Con).toLongLong(),
              3000500000LL + 1000LL * (10 + 259) * Added / 2);
}

// Groups are read back by date key, then by label in Persian order, then by value; other
// workstations' rows are neither read, replaced nor deleted.
TEST_P(ChartGrouping, ReadBackInOrderAndOnlyThisWorkstation)
{
    exec(QStringLiteral("INSERT INTO Chart (Onvan, Jame, CJame, CDate, Vahed, ID_Sys) VALUES (?, 9, 9, '', ?, 8)"),
         {fa("ديگري"), fa(" نفر")}, Con);
    const struct {
        const char* label;
        int value;
    } rows[] = {{"ي", 1}, {"پ", 2}, {"ب", 3}, {"آ", 4}, {"گ", 5}, {"ك", 6}, {"ب", 1}};
    for (const auto& r : rows)
        exec(QStringLiteral("INSERT INTO Chart (Onvan, Jame, CJame, CDate, Vahed, ID_Sys) VALUES (?, ?, 1, '', ?, 7)"),
             {fa(r.label), r.value, fa(" نفر")}, Con);
    EXPECT_EQ(groupsOf(7), (QStringList{fa("آ|4|1|"), fa("ب|1|1|"), fa("ب|3|1|"), fa("پ|2|1|"), fa("ك|6|1|"), fa("گ|5|1|"),
                                        fa("ي|1|1|")}));
    ASSERT_TRUE(group(4, 1));
    ASSERT_TRUE(group(4, 1));  // the same entry twice stores its groups once
    EXPECT_EQ(groupsOf(7), (QStringList{fa("جناب آقاي|1|1|"), fa("سركار خانم|2|2|")}));
    EXPECT_EQ(groupsOf(8), QStringList{fa("ديگري|9|9|")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Chart WHERE Vahed = ?"), {fa(" نفر")}, Con).toInt(), 3);
}

VELMARIS_ON_EVERY_ENGINE(ChartGrouping);

}
