/*
 * Checks the report of cash donations at three depths on a small set of donors and receipts. The
 * lowest calls MDL_Make_Naghd_View with a population (1 general, 2 participating, 3 both) and
 * conditions, then reads V_tmp_Naghd back. Next, a window is asked for the layout and chart kind
 * of each run mode, without printing. Last, the window is driven by keys or by its button, and the
 * audience rows or the PDF text are compared with the same receipts. The globals g_Noe_Velmar,
 * g_KNX1 and g_Today are set before a window is built, as its captions, dates and population are
 * expected to follow them.
 */
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/first_rows.h"
#include "support/scripted_prompter.h"

#include "controls/z_date.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "reports/report_printing.h"
#include "reports/cash_report.h"
#include "reports/frm_k_g_naghd.h"
#include "sms/sms_audience.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTest>

namespace {

using report_test::fa;

// Two general benefactors (1, 2) and two participating ones (1, 2), one of each archived, and
// their cash donations: receipts 11 and 12 of the general ones, 21 and 22 of the participating,
// with bank slips of digits, of letters and none.
class CashReport : public EngineTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the databases are opened before any insert. The order
        // of the inserts matters too: the street, group and cashier stand before the benefactors
        // and donations that name them by number.
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        ensureFirstRows({{"K_Jop", "ID_K_Jop"}, {"AD_Mantaghe", "ID_AM"}});
        ensureFirstRow("K_SetN", "ID_K_SetN", {{"Name_K_SetN", fa("كمكهاي مردمي")}});
        // The street has two different numbers, ID_AK 7 and ID_AKx 21, and the benefactors below
        // refer to it by 21. A lookup by the wrong column would therefore find no street.
        insert("AD_Koche", {{"ID_AK", 7}, {"ID_AKx", 21}, {"ID_AM", 1}, {"Name_AK", fa("خيابان يك")}});
        insert("G_Groh", {{"ID_G_Groh", 5}, {"Code_GB", 1}, {"Name_G", fa("گروه")}, {"Code_GC", QStringLiteral("1-5")}});
        insert("B_Kelvash", {{"Code_SN", 3}, {"Name_SN", fa("مريم")}, {"Fame_SN", fa("صندوقي")}, {"BGN", 1}});
        // The code is repeated in the surname, in the archive state and in the last digit of the
        // mobile. Both tables use codes 1 and 2, so a donor's kind shows in the first name and the
        // mobile (09121... or 09122...), not in the code.
        for (const int code : {1, 2}) {
            insert("K_Velmar", {{"Code_K", code}, {"Name_K", fa("پرويز")}, {"Fame_K", QString::number(code)},
                                {"BGN", code}, {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"ID_K_Jop", 1},
                                {"Mobile", QStringLiteral("0912100000") + QString::number(code)}});
            insert("K_Velmar_M", {{"Code_KM", code}, {"Name_KM", fa("نسرين")}, {"Fame_KM", QString::number(code)},
                                  {"BGN", code}, {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"ID_K_Jop", 1},
                                  {"Mobile", QStringLiteral("0912200000") + QString::number(code)}});
        }
        // A null that still carries an integer type, bound for the benefactor column a donation
        // does not use.
        const QVariant none(QMetaType::fromType<qint64>());
        // In this table 0 stands for no benefactor of that kind. The prices add up to 3000 for the
        // general receipts, 7000 for the participating ones and 10000 together, totals the
        // printing test relies on.
        const struct {
            int receipt, general, participating;
            qint64 price;
            const char* date;
            const char* slip;
        } donations[] = {
            {11, 1, 0, 1000, "1394/01/10", "44"}, {12, 2, 0, 2000, "1394/02/10", "100"},
            {21, 0, 1, 3000, "1394/03/10", "5"},  {22, 0, 2, 4000, "1394/04/10", "abc"},
        };
        // Exactly one of Code_K and Code_KM is filled for each donation, and the 0 of the other
        // becomes a null. That is what places the receipt in one population.
        for (const auto& d : donations)
            insert("B_Naghd", {{"Code_N", d.receipt}, {"Date_N", QString::fromLatin1(d.date)}, {"ID_K_SetN", 1},
                               {"Code_K", d.general ? QVariant(d.general) : none},
                               {"Code_KM", d.participating ? QVariant(d.participating) : none}, {"Price", d.price},
                               {"Code_SN", 3}, {"Matn", QStringLiteral("x")}, {"BGN", 1},
                               {"Fish", QString::fromLatin1(d.slip)}, {"Noe_BG", 0}});
    }

    // Reads the view as the last MDL_Make_Naghd_View call left it, so a view has to be made first.
    static QStringList listed() { return rows(QStringLiteral("SELECT Code_N FROM V_tmp_Naghd ORDER BY Code_N")); }

    // The report's own conditions with the given rows ticked, by tick box index.
    static ChartCondition own(const QHash<int, FilterRowInput>& byCheck)
    {
        // One input goes in for each row of the report, in the rows' own order, because inputs are
        // matched to definitions by position. A row missing from the hash gets a default input,
        // which counts as not ticked.
        QList<FilterRowInput> inputs;
        for (const ReportRow& row : MDL_Cash_Report_Rows())
            inputs << byCheck.value(row.filter.check);
        return MDL_Filter_Conditions(MDL_Filter_Defs(MDL_Cash_Report_Rows()), inputs).where;
    }
};

// Each case rebuilds the view and lists its receipts. The hub's condition names the table of its
// population, K_Velmar or K_Velmar_M, but the alias K when both are shown, so that one text fits
// both halves.
TEST_P(CashReport, ViewHoldsThePopulationsDonationsUnderBothConditions)
{
    const ChartCondition none;
    // Two cases traced: under state 1 receipts 11 and 21 remain, and amounts from 1500 to 5000
    // then drop 11 with its 1000. Slips from 40 to 100 let 44 and 100 through as numbers, whereas
    // as text "40" sorts after "100" and the range would be empty.
    const struct {
        const char* what;
        qint16 population;
        ChartCondition hub;
        QHash<int, FilterRowInput> rows;
        QStringList receipts;
    } cases[] = {
        {"general", 1, none, {}, {"11", "12"}},
        {"participating", 2, none, {}, {"21", "22"}},
        {"both", 3, none, {}, {"11", "12", "21", "22"}},
        {"the general hub's codes", 1, {QStringLiteral(" And K_Velmar.Code_K Between ? AND ?"), {2, 2}}, {}, {"12"}},
        {"the participating hub's archive state", 2, {QStringLiteral(" And K_Velmar_M.BGN = ?"), {1}}, {}, {"21"}},
        {"both halves under the hub's K", 3, {QStringLiteral(" And K.BGN = ?"), {2}}, {}, {"12", "22"}},
        {"both halves under the hub's and the own",
         3, {QStringLiteral(" And K.BGN = ?"), {1}}, {{1, {true, "1500", "5000"}}}, {"21"}},
        {"empty receipt boxes keep receipt 0 only", 3, none, {{0, {true, "", ""}}}, {}},
        {"reversed amounts", 3, none, {{1, {true, "4000", "1000"}}}, {}},
        {"dates", 3, none, {{2, {true, "1394/02/01", "1394/03/31"}}}, {"12", "21"}},
        {"slips compared as numbers", 3, none, {{6, {true, "40", "100"}}}, {"11", "12"}},
        {"a slip of letters never", 3, none, {{6, {true, "0", "999999"}}}, {"11", "12", "21"}},
        {"cashier", 3, none, {{4, {true, 3, 3}}}, {"11", "12", "21", "22"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Naghd_View(c.population, c.hub, own(c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.receipts) << c.what;
    }
    // Both populations told apart, each with its own name and archive state.
    ASSERT_TRUE(MDL_Make_Naghd_View(3, none, none));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Noe_Velmar, K_BGN, Name_S, Mobile FROM V_tmp_Naghd ORDER BY Code_N")),
              (QStringList{fa("11|ولمارين عمومي|1|پرويز 1|09121000001"), fa("12|ولمارين عمومي|2|پرويز 2|09121000002"),
                           fa("21|ولمارين مشاركتي|1|نسرين 1|09122000001"),
                           fa("22|ولمارين مشاركتي|2|نسرين 2|09122000002")}));
    // A population no hub gives makes no view and is no failure.
    EXPECT_TRUE(MDL_Make_Naghd_View(0, none, none));
}

// The view writes the address into its statement: for every population it is what Get_Add gives
// the donor, with the rest of the address and without.
TEST_P(CashReport, AddressIsTheFunctionsForEveryPopulation)
{
    // One donor of each kind gets a rest of address, those of receipts 11 and 22. The other two
    // keep none, so both forms are compared in each population.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar SET P_ADD = ? WHERE Code_K = 1"), {fa("كوچه 3")}));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar_M SET P_ADD = ? WHERE Code_KM = 2"), {fa("پلاك 9")}));
    // The expected addresses come from calling Get_Add directly on the donors. A donation matches
    // one of the two joins, and COALESCE takes the columns from the side that was found.
    const QStringList donors = rows(QStringLiteral(
        "SELECT N.Code_N, Get_Add(COALESCE(K.ID_AKx, M.ID_AKx), COALESCE(K.P_ADD, M.P_ADD)) FROM B_Naghd N "
        "LEFT JOIN K_Velmar K ON K.Code_K = N.Code_K LEFT JOIN K_Velmar_M M ON M.Code_KM = N.Code_KM ORDER BY N.Code_N"));
    ASSERT_EQ(donors.size(), 4);
    const struct {
        // Receipts sort as 11, 12, 21, 22, so the first two lines belong to the general population
        // and the last two to the participating one.
        qint16 population;
        QStringList expected;
    } cases[] = {{1, donors.mid(0, 2)}, {2, donors.mid(2, 2)}, {3, donors}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Naghd_View(c.population, {}, {})) << c.population << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, P_ADD FROM V_tmp_Naghd ORDER BY Code_N")), c.expected) << c.population;
    }
    // Comparing the view with the function would also pass if both dropped the rest of the
    // address, so its text is looked for once on its own.
    EXPECT_TRUE(donors.at(0).endsWith(fa(" - كوچه 3"))) << donors.at(0).toStdString();
}

// What each run mode prints, charts or hands to its layout, by population.
TEST_P(CashReport, RoutesPerPopulation)
{
    g_KNX1 = fa("سري");
    frm_K_G_Naghd window;
    // Mode 3 uses KT_Naghd_Fish for the three populations, and the sort column still changes to
    // Code_KM for the participating one. Mode 4 has no layout, and population 0 falls back to
    // K_Naghd with chart kind 0.
    const struct {
        qint16 population;
        int mode;
        const char* layout;
        bool extraCaption;
        const char* codeSort;
        qint16 chart;
    } cases[] = {
        {1, 0, "K_Naghd", false, "Code_K", 14},   {1, 1, "K_Naghd2", true, "Code_K", 14},
        {1, 2, "K_Naghd_Mah", true, "Code_K", 14}, {1, 3, "KT_Naghd_Fish", true, "Code_K", 14},
        {2, 0, "KM_Naghd", false, "Code_KM", 16},  {2, 2, "KM_Naghd_Mah", true, "Code_KM", 16},
        {2, 3, "KT_Naghd_Fish", true, "Code_KM", 16}, {3, 0, "KT_Naghd", false, "Code_K", 20},
        {3, 1, "KT_Naghd2", true, "Code_K", 20},   {3, 3, "KT_Naghd_Fish", true, "Code_K", 20},
        {1, 4, "", false, "Code_K", 14},           {0, 0, "K_Naghd", false, "Code_K", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.population << "/" << c.mode);
        const ReportRequest request = window.layout(c.mode, c.population);
        EXPECT_EQ(request.name, QLatin1String(c.layout));
        EXPECT_EQ(window.chartKind(c.population), c.chart);
        // The chart kind has been checked by now. Without a layout name there is no caption or
        // sort order to compare.
        if (request.name.isEmpty())
            continue;
        EXPECT_EQ(request.values.contains(ReportFormula{QStringLiteral("Rezerv"), fa("سري")}), c.extraCaption);
        EXPECT_EQ(request.data.sort, QStringList{QLatin1String(c.codeSort)});
    }
}

// Opened over the participating benefactors: the office's caption on the extra code row, Enter
// down the rows to the sort list and the button; digits only in the amount boxes; the payers of
// the donations the amounts leave as the audience.
TEST_P(CashReport, WindowDrivenByItsKeys)
{
    MDL_Set_Modal_Showing(false);
    g_Today = QStringLiteral("1394/06/27");
    g_KNX1 = fa("سري");
    g_Noe_Velmar = 2;
    ScriptedPrompter prompter;
    frm_K_G_Naghd window;
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus checks need an active window, because focusWidget reports the focus of the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), fa("گزارش كل كمكهاي نقدي از ولمارين"));
    EXPECT_EQ(window.CheBox[5]->text(), fa("سري"));
    EXPECT_EQ(window.Z_Date[0]->Text(), QStringLiteral("1387/01/01"));
    EXPECT_EQ(window.Z_Date[1]->Text(), QStringLiteral("1394/06/27"));

    window.CheBox[6]->setFocus();
    QTest::keyClick(window.CheBox[6], Qt::Key_Return);
    // The sort list reached by Enter opens its items.
    EXPECT_TRUE(window.Combox[0]->view()->isVisible());
    // Closes the list again before the test moves the focus to another row.
    window.Combox[0]->hidePopup();
    window.CheBox[1]->setFocus();
    // Space ticks row 1, the amounts, and Enter then leads into its first box. TxT[2] is the lower
    // bound and TxT[3] the upper.
    QTest::keyClick(window.CheBox[1], Qt::Key_Space);
    QTest::keyClick(window.CheBox[1], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window.TxT[2]);
    // The letter is refused while typing and the digits around it stay, which leaves 3000.
    QTest::keyClicks(window.TxT[2], QStringLiteral("3x000"));
    EXPECT_EQ(window.TxT[2]->text(), QStringLiteral("3000"));
    QTest::keyClick(window.TxT[2], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window.TxT[3]);
    QTest::keyClicks(window.TxT[3], QStringLiteral("9000"));

    // Amounts from 3000 to 9000 keep both participating donations, 3000 and 4000. The same call is
    // expected to leave the audience and V_tmp_Naghd filled, so both are read afterwards.
    ASSERT_TRUE(window.S_Data(-2)) << g_Error_Text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Price, Mobile FROM ") + MdlSMS_Audience_View()),
              (QStringList{QStringLiteral("21|3000|09122000001"), QStringLiteral("22|4000|09122000002")}));
    EXPECT_EQ(listed(), (QStringList{"21", "22"}));
}

// Each layout printed from the window for each population using it, through the printer dialog
// and the preview to PDF: the population's donations with their amounts and totals, never the
// other population's.
TEST_P(CashReport, EveryLayoutPrintsThePopulationsDonations)
{
    // Three prefixes with three suffixes make nine layouts, and the slip layout is copied once for
    // all populations. They must lie in the program folder before the first print.
    for (const char* prefix : {"K", "KM", "KT"}) {
        for (const char* suffix : {"_Naghd", "_Naghd2", "_Naghd_Mah"})
            ASSERT_TRUE(report_test::copyLayouts(home->path(), {QLatin1String(prefix) + QLatin1String(suffix)}));
    }
    ASSERT_TRUE(report_test::copyLayouts(home->path(), {"KT_Naghd_Fish"}));
    g_KNX1 = fa("سري");
    report_test::PdfPrinter printer;
    // A reference, so that each new path assigned in the loop reaches the printer that writes the
    // file.
    QString& pdf = printer.pdf;
    ScriptedPrompter& prompter = printer.prompter;
    // The last amount of each list is the population's total, such as 1,000 + 2,000 = 3,000. The
    // absent name belongs to the other kind of donor and is left empty where both are printed.
    const struct {
        qint16 population;
        QStringList shown;
        QStringList absent;
        const char* month;
        const char* slip;
    } populations[] = {
        {1, {fa("پرويز1"), fa("پرويز2"), "1,000", "2,000", "3,000"}, {fa("نسرين")}, "1394/01", "44"},
        {2, {fa("نسرين1"), fa("نسرين2"), "3,000", "4,000", "7,000"}, {fa("پرويز")}, "1394/03", "abc"},
        {3, {fa("پرويز1"), fa("نسرين2"), "10,000"}, {}, "1394/04", "100"},
    };
    for (const auto& p : populations) {
        g_Noe_Velmar = p.population;
        frm_K_G_Naghd window;
        for (int layout = 0; layout < 4; ++layout) {
            SCOPED_TRACE(testing::Message() << p.population << "/" << layout);
            // Each population and layout has a file name of its own, so an earlier PDF cannot
            // satisfy the check that the file exists.
            pdf = home->file(QStringLiteral("cash-%1-%2.pdf").arg(p.population).arg(layout));
            window.Combox[1]->setCurrentIndex(layout);
            window.cmdSelect_Click();
            ASSERT_TRUE(QFile::exists(pdf));
            const QString text = printer.text();
            QStringList expected = p.shown;
            if (layout == 1 || layout == 2)
                expected << fa("سري");
            if (layout == 2)
                expected << fa("ماه") + QLatin1String(p.month);
            if (layout == 3)
                expected << QLatin1String(p.slip);
            for (const QString& shown : expected)
                EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
            for (const QString& absent : p.absent)
                EXPECT_FALSE(text.contains(absent)) << text.toStdString();
        }
    }
    // The prompter gathers the messages of all the prints above, so a single message from any of
    // them fails here.
    EXPECT_TRUE(prompter.messages.empty());
}

VELMARIS_ON_EVERY_ENGINE(CashReport);

}  // namespace
