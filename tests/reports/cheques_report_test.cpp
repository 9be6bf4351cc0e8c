/*
 * Checks the report of received cheques, where a receipt has a head row in K_Check and one row for
 * each cheque in K_Check_Dtl. The view tests build V_tmp_Check for a population and conditions and
 * compare the cheque numbers it lists. From that view the audience and the charts are then built,
 * so the view has to be made before either. The window tests reach the same data through keys and
 * through the PDF of each layout, with the population taken from g_Noe_Velmar.
 */
#include "reports/benefactor_reports.h"

#include "charts/chart_grouping.h"
#include "controls/z_date.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "reports/frm_k_g_checks.h"
#include "sms/sms_audience.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using report_test::fa;

// Receipt 31 of general benefactor 1 with three cheques (numbers 100, 1500 and 300), receipt 32
// of participating benefactor 2 with one; the account number of the second cheque holds a quote.
class ChequesReport : public BenefactorReportTest {
protected:
    void SetUp() override
    {
        // The base class enters the benefactors, cashier and income heading that the receipts
        // below refer to, so it has to run first.
        BenefactorReportTest::SetUp();
        const QVariant none(QMetaType::fromType<qint64>());
        insert("K_Check", {{"Code_Ch", 31}, {"Date_Ch", QStringLiteral("1394/02/01")}, {"Code_K", 1}, {"Code_KM", none},
                           {"Code_SN", 3}, {"Matn", QStringLiteral("x")}, {"ID_SH", 1}, {"BGN", 1}, {"ID_U", 1}});
        insert("K_Check", {{"Code_Ch", 32}, {"Date_Ch", QStringLiteral("1394/03/01")}, {"Code_K", none}, {"Code_KM", 2},
                           {"Code_SN", 3}, {"Matn", QStringLiteral("y")}, {"ID_SH", 1}, {"BGN", 1}, {"ID_U", 1}});
        // The numbers differ in length so that text order and number order disagree: 1500 lies
        // between 100 and 200 as text but not as a number. The prices add up to 6000 on receipt 31
        // and 4000 on receipt 32.
        const struct {
            int receipt;
            const char* number;
            const char* account;
            qint64 price;
        } cheques[] = {{31, "100", "111", 1000}, {31, "1500", "12'34", 2000}, {31, "300", "333", 3000}, {32, "250", "444", 4000}};
        for (const auto& c : cheques)
            insert("K_Check_Dtl", {{"Code_Ch", c.receipt}, {"Price", c.price}, {"ID_K_Setn", 1},
                                   {"SN_Ch", QLatin1String(c.number)}, {"Date_SC", QStringLiteral("1394/05/01")},
                                   {"Hesab_Ch", QString::fromLatin1(c.account)}, {"Bank_Ch", fa("ملي")},
                                   {"Matn", QStringLiteral("z")}, {"Horof", QStringLiteral("-")}});
    }

    // The cheque numbers listed, in text order.
    static QStringList listed() { return rows(QStringLiteral("SELECT SN_Ch FROM V_tmp_Check ORDER BY SN_Ch")); }
    static ChartCondition own(const QHash<int, FilterRowInput>& byCheck)
    {
        return report_test::ownConditions(MDL_Check_Report_Rows(), byCheck);
    }
};

// Each case rebuilds the view and reads the cheque numbers back in text order, so "1500" stands
// before "250" in the expected lists.
TEST_P(ChequesReport, ViewHoldsOneRowPerChequeOfThePopulation)
{
    const ChartCondition none;
    // The cheques share the due date 1394/05/01, so the case of registration dates can find 250
    // only through the date of receipt 32. That date, 1394/03/01, is also the lower bound, which
    // shows that the bounds are included.
    const struct {
        const char* what;
        qint16 population;
        ChartCondition hub;
        QHash<int, FilterRowInput> rows;
        QStringList numbers;
    } cases[] = {
        {"general: a receipt with three cheques gives three rows", 1, none, {}, {"100", "1500", "300"}},
        {"participating", 2, none, {}, {"250"}},
        {"both", 3, none, {}, {"100", "1500", "250", "300"}},
        {"the hub's state under K on both halves", 3, {QStringLiteral(" And K.BGN = ?"), {2}}, {}, {"250"}},
        {"empty receipt boxes: receipt 0", 3, none, {{0, {true, "", ""}}}, {}},
        {"reversed amounts", 3, none, {{1, {true, "3000", "1000"}}}, {}},
        {"cheque numbers compare as text", 3, none, {{2, {true, "100", "200"}}}, {"100", "1500"}},
        {"typed cheque numbers are taken as numbers", 3, none, {{2, {true, "0100", "0200"}}}, {"100", "1500"}},
        {"an account number with a quote, bound", 3, none, {{3, {true, "12'34", "12'34"}}}, {"1500"}},
        {"typed SQL is only text", 3, none, {{3, {true, "' OR 1=1 --", "' OR 1=1 --"}}}, {}},
        {"registration dates", 3, none, {{4, {true, "1394/03/01", "1394/03/31"}}}, {"250"}},
        {"cashier", 1, none, {{7, {true, 3, 3}}}, {"100", "1500", "300"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Check_View(c.population, c.hub, own(c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.numbers) << c.what;
    }
    ASSERT_TRUE(MDL_Make_Check_View(3, none, none));
    // Cheque 250 belongs to a participating benefactor, so its Code_K is null and COALESCE turns
    // it into 0 for the comparison.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_Ch, COALESCE(Code_K, 0), Code_KM, Noe_Velmar, K_BGN FROM V_tmp_Check "
                                  "WHERE SN_Ch = '250'")),
              QStringList{fa("32|0|2|ولمارين مشاركتي|2")});
}

// The typed bounds are taken as numbers (leading zeros vanish, an empty box is 0) and the stored
// cheque numbers compare with them as text, as the report has always listed them.
TEST_P(ChequesReport, ChequeNumbersAreTheNumbersTypedComparedAsText)
{
    // These numbers are added to receipt 32 because each sits at an edge of text order: a prefix
    // of a bound, a leading zero, or nothing but zeros.
    for (const char* number : {"150", "0120", "20", "00"})
        insert("K_Check_Dtl", {{"Code_Ch", 32}, {"Price", 10}, {"ID_K_Setn", 1}, {"SN_Ch", QLatin1String(number)},
                               {"Date_SC", QStringLiteral("1394/05/01")}, {"Hesab_Ch", QStringLiteral("1")},
                               {"Bank_Ch", QStringLiteral("b")}, {"Matn", QStringLiteral("z")}, {"Horof", QStringLiteral("-")}});
    // From 0100 to 0200 the bounds become "100" and "200". "20" is let in because it is a prefix
    // of "200", while "0120" sorts before "100" and "250" after "200". From 0 to 1, "00" and
    // "0120" fit but "100" sorts after "1". Two empty boxes mean "0" to "0", which "00" does not
    // equal.
    const struct {
        const char *from, *to;
        QStringList numbers;
    } cases[] = {
        {"0100", "0200", {"100", "150", "1500", "20"}},
        {"0", "1", {"00", "0120"}},
        {"", "", {}},
        {"200", "100", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Check_View(3, {}, own({{2, {true, c.from, c.to}}}))) << c.from << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.numbers) << c.from << " to " << c.to;
    }
}

// Every cheque of a receipt is a recipient row of its own with its amount; the charts of the
// three populations group the cheques' amounts.
TEST_P(ChequesReport, AudienceAndCharts)
{
    ASSERT_TRUE(MDL_Make_Check_View(1, {}, {}));
    ASSERT_TRUE(MdlSMS_Build_Audience(MDL_Check_Audience()));
    // The one donor appears three times, as the rows are not merged by benefactor. Date_S is the
    // registration date of the receipt, not the due date of the cheque.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Code_K, Price, Date_S, Mobile FROM ") + MdlSMS_Audience_View()
                   + QStringLiteral(" ORDER BY Price")),
              (QStringList{"31|1|1000|1394/02/01|09121000001", "31|1|2000|1394/02/01|09121000001",
                           "31|1|3000|1394/02/01|09121000001"}));
    for (const qint16 population : {1, 2, 3}) {
        SCOPED_TRACE(population);
        ASSERT_TRUE(MDL_Make_Check_View(population, {}, {}));
        // The chart kinds of this report follow the population: 28 for general, 29 for
        // participating and 30 for both.
        const qint16 kind = qint16(27 + population);
        ASSERT_TRUE(MDL_Chart_Group(kind, 0, {})) << g_Error_Text.toStdString();
        const qint64 total = population == 1 ? 6000 : population == 2 ? 4000 : 10000;
        // The sum covers whatever rows the Chart table holds for this g_ID_Sys. Each grouping must
        // therefore replace the rows of the round before, or population 2 would give 10000 instead
        // of 4000.
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Jame) FROM Chart WHERE ID_Sys = ?"), {g_ID_Sys}, Con).toLongLong(), total);
    }
}

// Opened by a hub: the office's caption on the extra code row; Enter runs down the rows, from the
// due date's upper bound on to the income heading's row, and from the sort list to the button.
TEST_P(ChequesReport, WindowDrivenByItsKeys)
{
    // These globals come before the window is built. The upper date is expected to show g_Today
    // and the caption of row 8 to show g_KNX1.
    MDL_Set_Modal_Showing(false);
    g_Today = QStringLiteral("1394/06/27");
    g_KNX1 = fa("سري");
    g_Noe_Velmar = 1;
    ScriptedPrompter prompter;
    frm_K_G_Checks window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), fa("گزارش چكهاي دريافتي از ولمارين"));
    EXPECT_EQ(window.CheBox[8]->text(), fa("سري"));
    EXPECT_EQ(window.Z_Date[0]->Text(), QStringLiteral("1387/01/01"));
    EXPECT_EQ(window.Z_Date[1]->Text(), QStringLiteral("1394/06/27"));

    window.CheBox[5]->setFocus();
    QTest::keyClick(window.CheBox[5], Qt::Key_Space);
    QTest::keyClick(window.CheBox[5], Qt::Key_Return);
    // The focus may rest on the date control itself or on a child widget inside it, and both count
    // as having reached the lower due date.
    ASSERT_EQ(QApplication::focusWidget()->parentWidget() == window.Z_Date[2] || QApplication::focusWidget() == window.Z_Date[2],
              true);
    window.Z_Date[3]->setFocus();
    // The key goes to the widget that really holds the focus, which may be a child of the date
    // control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QApplication::focusWidget() == window.CheBox[6]
                || QApplication::focusWidget()->parentWidget() == window.Z_Date[3]);
    // The due dates' row off again: its values stay, unused.
    QTest::keyClick(window.CheBox[5], Qt::Key_Space);
    // Unticking disables the date boxes, and from here on the amounts are the one ticked row.
    EXPECT_FALSE(window.Z_Date[2]->isEnabled());
    window.CheBox[1]->setFocus();
    QTest::keyClick(window.CheBox[1], Qt::Key_Space);
    QTest::keyClick(window.CheBox[1], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window.TxT[2]);
    QTest::keyClicks(window.TxT[2], QStringLiteral("2x000"));
    EXPECT_EQ(window.TxT[2]->text(), QStringLiteral("2000"));
    QTest::keyClick(window.TxT[2], Qt::Key_Return);
    // The range is now 2000 to 9000, which drops the cheque of 1000 and leaves those of 2000 and
    // 3000 for the audience below.
    QTest::keyClicks(window.TxT[3], QStringLiteral("9000"));
    window.Combox[0]->setFocus();
    QTest::keyClick(window.Combox[0], Qt::Key_Return);
    window.Combox[0]->hidePopup();
    EXPECT_EQ(QApplication::focusWidget(), window.cmdSelect);

    // The audience view is read only after S_Data has succeeded, since that call fills it from the
    // ticked rows.
    ASSERT_TRUE(window.S_Data(-2)) << g_Error_Text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM ") + MdlSMS_Audience_View() + QStringLiteral(" ORDER BY Price")),
              (QStringList{"2000", "3000"}));
}

// For general donors alone and for both kinds together, every entry of the window's layout list is
// printed and its text searched.
TEST_P(ChequesReport, EveryLayoutPrintsTheCheques)
{
    // The layouts are copied before a window prints. Both populations tried here use this same
    // set.
    shipLayouts({"Grid_Page", "Style_Grid", "Check_Row", "KT_Check", "KT_Check2", "KT_Check_Mah"});
    g_KNX1 = fa("سري");
    for (const qint16 population : {1, 3}) {
        SCOPED_TRACE(population);
        g_Noe_Velmar = population;
        frm_K_G_Checks window;
        // The amounts are printed with a thousands comma, so "1500" without one can be found only
        // as the cheque number.
        QStringList shown{fa("پرويز1"), "1,000", "2,000", "3,000", "1500"};
        if (population == 3)
            shown << fa("نسرين2") << "10,000";
        // The 1 is the index of the layout list in Combox. The participating donor's name must be
        // missing for population 1, while for population 3 nothing is required to be absent.
        printEveryLayout(window, 1, shown, population == 1 ? QStringList{fa("نسرين")} : QStringList{});
    }
}

VELMARIS_ON_EVERY_ENGINE(ChequesReport);

}  // namespace
