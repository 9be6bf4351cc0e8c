/*
 * Checks the view that joins cash receipts, cheques, sacrifice orders and participation receipts
 * into one list of donations, for general benefactors (population 1), participating ones (2) or
 * both (3). The fixture seeds a few records with telling prices. The tests then build V_tmp_Kol
 * through MDL_Make_Kol_View and read it back directly or through the message audience, which takes
 * its rows from that view, so the view has to be built first. The window tests set g_Noe_Velmar
 * before they create the window, then check which layout it picks and what it prints.
 */
#include "reports/benefactor_reports.h"

#include "core/globals.h"
#include "reports/frm_k_g_kol.h"
#include "sms/sms_audience.h"

#include <QComboBox>

namespace {

using report_test::fa;

// Of general benefactor 1: cash receipt 523 and cheque receipt 31 with three cheques; of general
// benefactor 2: sacrifice order 61 of 1,000,000 a kilo for 12.5 kilos; of participating
// benefactor 1: cash receipt 524 of his own, one collected and one issued participation receipt.
class AidReport : public BenefactorReportTest {
protected:
    void SetUp() override
    {
        BenefactorReportTest::SetUp();
        ensureFirstRows({{"BB_Noe", "ID_BB_Noe"}});
        // A typed null, so that the benefactor column a record does not use holds NULL and not 0.
        const QVariant none(QMetaType::fromType<qint64>());
        for (const auto& [receipt, general, participating] : {std::tuple{523, 1, 0}, std::tuple{524, 0, 1}})
            insert("B_Naghd", {{"Code_N", receipt}, {"Date_N", QStringLiteral("1394/01/10")}, {"ID_K_SetN", 1},
                               {"Code_K", general ? QVariant(general) : none},
                               {"Code_KM", participating ? QVariant(participating) : none}, {"Price", 1000}, {"Code_SN", 3},
                               {"Matn", QStringLiteral("x")}, {"BGN", 1}, {"Fish", QStringLiteral("0")}, {"Noe_BG", 0}});
        insert("K_Check", {{"Code_Ch", 31}, {"Date_Ch", QStringLiteral("1394/02/01")}, {"Code_K", 1}, {"Code_KM", none},
                           {"Code_SN", 3}, {"Matn", QStringLiteral("x")}, {"ID_SH", 1}, {"BGN", 1}, {"ID_U", 1}});
        // The three lines share Code_Ch 31 and differ in price, so the view's row per cheque shows
        // as 100, 200 and 300, not as one row of 600.
        for (const qint64 price : {100, 200, 300})
            insert("K_Check_Dtl", {{"Code_Ch", 31}, {"Price", price}, {"ID_K_Setn", 1}, {"SN_Ch", QStringLiteral("9")},
                                   {"Date_SC", QStringLiteral("1394/05/01")}, {"Hesab_Ch", QStringLiteral("1")},
                                   {"Bank_Ch", QStringLiteral("b")}, {"Matn", QStringLiteral("z")}, {"Horof", QStringLiteral("-")}});
        // Price is per kilo here: the view has to give 1,000,000 * 12.5 = 12,500,000.
        insert("BB_Sefartvk", {{"Code_BB", 61}, {"Date_BB", QStringLiteral("1394/03/01")}, {"ID_K_SetN", 1}, {"Code_K", 2},
                               {"Code_KM", none}, {"ID_BB_Noe", 1}, {"Vazn", 12.5}, {"Price", 1000000}, {"Niat", QStringLiteral("-")},
                               {"Sefartvk", QStringLiteral("-")}, {"IS_Jigar", 0}, {"IS_Kale", 0}, {"IS_Ran", 0},
                               {"IS_Shaghe", 0}, {"Gosht", 0}, {"Mohal", 1}, {"ADD_BB", QStringLiteral("-")},
                               {"Matn_BB", QStringLiteral("q")}, {"ID_U", 1}, {"ID_SH", 1}, {"BGN", 1}});
        // The state is added to the price, so the price alone tells which receipt was listed: 709
        // is the collected one (BGM 9), 701 the issued one, which must not appear.
        for (const int state : {9, 1})
            insert("K_KM_Ghabz", {{"Code_KM", 1}, {"Code_KT", 4}, {"Price", 700 + state}, {"Date_S", QStringLiteral("1394/01/01")},
                                  {"BGM", state}, {"Date_V", QStringLiteral("1394/04/01")}, {"BGN", 1}, {"ID_U", 1},
                                  {"ID_K_SetN", 1}, {"Babat", QStringLiteral("b")}});
    }

    static QStringList listed()
    {
        // Reads whichever view was built last. Sorting by price within a kind keeps the order of
        // the cheques fixed.
        return rows(QStringLiteral("SELECT Noe, Price FROM V_tmp_Kol ORDER BY Noe, Price"));
    }
};

TEST_P(AidReport, ViewPerPopulation)
{
    const ChartCondition none;
    // The key is the filter row's number: 0 amount, 1 date, 2 kind, 3 user. An empty map adds no
    // condition.
    const auto own = [](const QHash<int, FilterRowInput>& byCheck) {
        return report_test::ownConditions(MDL_Aid_Report_Rows(), byCheck);
    };
    const QStringList general = {"1|1000", "4|100", "4|200", "4|300", "9|12500000"};
    // Some cases turn on the seeded values. All seeded records have BGN 1, so the hub's state 2
    // can only match the benefactor, and leaves benefactor 2's order. The kind is chosen by list
    // position, 8 giving kind 9. The date range matches the cheque's own Date_Ch, 1394/02/01, its
    // first day included, and not the lines' Date_SC in month 05.
    const struct {
        const char* what;
        qint16 population;
        ChartCondition hub;
        QHash<int, FilterRowInput> rows;
        QStringList listed;
    } cases[] = {
        {"general: no participation receipts, a row per cheque, price times weight", 1, none, {}, general},
        {"participating: matched on Code_KM, only the collected receipt", 2, none, {}, {"1|1000", "5|709"}},
        {"both", 3, none, {}, {"1|1000", "1|1000", "4|100", "4|200", "4|300", "5|709", "9|12500000"}},
        {"the hub's state on both halves", 3, {QStringLiteral(" And K.BGN = ?"), {2}}, {}, {"9|12500000"}},
        {"the kind sacrifice orders", 3, none, {{2, {true, 8, {}}}}, {"9|12500000"}},
        {"an empty amount range keeps only nothing", 3, none, {{0, {true, "", ""}}}, {}},
        {"dates", 1, none, {{1, {true, "1394/02/01", "1394/02/31"}}}, {"4|100", "4|200", "4|300"}},
        {"user 1", 1, none, {{3, {true, 1, {}}}}, general},
        {"user 2", 1, none, {{3, {true, 2, {}}}}, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Kol_View(c.population, c.hub, own(c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.listed) << c.what;
    }
    ASSERT_TRUE(MDL_Make_Kol_View(3, none, none));
    // Code_K is NULL for a participating benefactor, hence the COALESCE to 0. A single row also
    // shows that receipt 701 stayed out.
    EXPECT_EQ(rows(QStringLiteral("SELECT Noe_Komak, Noe_Velmar, COALESCE(Code_K, 0), Code_KM FROM V_tmp_Kol WHERE Noe = 5")),
              QStringList{fa("قبوض مشاركت|ولمارين مشاركتي|0|1")});
    EXPECT_TRUE(MDL_Make_Kol_View(0, none, none));
}

// One recipient per record, keyed by the kind's digit and the record's number.
TEST_P(AidReport, AudienceKeysJoinKindAndNumber)
{
    ASSERT_TRUE(MDL_Make_Kol_View(1, {}, {}));
    ASSERT_TRUE(MdlSMS_Build_Audience(MDL_Aid_Audience()));
    // Kind 4 and cheque receipt 31 give 431. The key is not unique: the three cheques of one
    // receipt share it and remain three recipients.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Price FROM ") + MdlSMS_Audience_View() + QStringLiteral(" ORDER BY Code_S, Price")),
              (QStringList{"1523|1000", "431|100", "431|200", "431|300", "961|12500000"}));
}

TEST_P(AidReport, LayoutsAndChartsByPopulation)
{
    // Modes 1 to 4 and 7 have a layout per population, by the prefix K, KM or KT. Mode 5 gives the
    // same layout for populations 2 and 3, and modes 0 and 8, just outside the range, give an
    // empty name.
    const struct {
        qint16 population;
        int mode;
        const char* layout;
    } cases[] = {
        {1, 1, "K_Kol"},          {2, 1, "KM_Kol"},         {3, 1, "KT_Kol"},     {2, 2, "KM_Kol_G"},
        {3, 3, "KT_Kol_GG"},      {1, 4, "K_Kol_Mah"},      {2, 5, "K_Kol_Bedehi"}, {3, 5, "K_Kol_Bedehi"},
        {1, 6, "KT_Kol_GK"},      {2, 7, "KM_Kol_User"},    {1, 0, ""},           {1, 8, ""},
    };
    g_Noe_Velmar = 1;
    frm_K_G_Kol window;
    for (const auto& c : cases)
        EXPECT_EQ(window.layout(c.mode, c.population).name, QLatin1String(c.layout)) << c.population << "/" << c.mode;
    EXPECT_EQ(window.chartKind(1), 9);
    EXPECT_EQ(window.chartKind(2), 17);
    EXPECT_EQ(window.chartKind(3), 19);
}

TEST_P(AidReport, EveryLayoutPrintsThePopulationsDonations)
{
    // The two names with Bedehi and GK are listed singly because they exist for one prefix only;
    // the loops below add the fifteen of prefix and suffix.
    QStringList layouts{"Grid_Page", "Style_Grid", "Kol_List", "Kol_Grouped", "Kol_Row", "K_Kol_Bedehi", "KT_Kol_GK"};
    for (const char* prefix : {"K", "KM", "KT"})
        for (const char* suffix : {"_Kol", "_Kol_G", "_Kol_GG", "_Kol_Mah", "_Kol_User"})
            layouts << QLatin1String(prefix) + QLatin1String(suffix);
    shipLayouts(layouts);
    // The last amount of each row is the population's total: 1,000 + 600 + 12,500,000 = 12,501,600
    // for general, 1,000 + 709 = 1,709 for participating, and their sum 12,503,309 for both. The
    // expected words are written without the spaces the view's texts have.
    const struct {
        qint16 population;
        QStringList shown;
        QStringList absent;
    } populations[] = {
        {1, {fa("پرويز1"), fa("سفارشقرباني"), "12,500,000", "12,501,600"}, {fa("نسرين")}},
        {2, {fa("نسرين1"), fa("قبوضمشاركت"), "1,709"}, {fa("پرويز")}},
        {3, {fa("پرويز2"), fa("نسرين1"), "12,503,309"}, {}},
    };
    for (const auto& p : populations) {
        SCOPED_TRACE(p.population);
        // Set before the window is created, with a new window for each population, since the
        // constructor is given none.
        g_Noe_Velmar = p.population;
        frm_K_G_Kol window;
        printEveryLayout(window, 1, p.shown, p.absent);
    }
}

VELMARIS_ON_EVERY_ENGINE(AidReport);

}  // namespace
