/*
 * Checks the receipt books report at two levels, with the same five sheets in the database for
 * both. The first test calls the view builder directly with filter rows and reads the serials back
 * from V_tmp_K_Ghabz, then checks the names and the chart drawn from them. The second opens the
 * window, checks its starting values and how its rows are framed, and prints its layouts. The view
 * is shared state that each build replaces, so every reading must follow a build of its own.
 */
#include "reports/benefactor_reports.h"

#include "charts/chart_grouping.h"
#include "controls/z_date.h"
#include "core/globals.h"
#include "reports/frm_k_g_ghabz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using report_test::fa;

// Book 3 of cashier 3 with sheets 100 (at the institution), 120 (with collector 4), 150 and 1500
// (settled for 5,000 and 7,000); book 9 with sheet 200, at the institution.
class ReceiptBooksReport : public BenefactorReportTest {
protected:
    void SetUp() override
    {
        BenefactorReportTest::SetUp();
        ensureFirstRow("K_NG", "ID_K_NG", {{"Name_K_NG", fa("قبض عادي")}});
        // The two books differ only in number, name and date. The date takes the book's number as
        // its day, 1394/01/03 and 1394/01/09, which works for one-digit books only.
        for (const int book : {3, 9})
            insert("K_D_Ghabz", {{"ID_K_D_Ghabz", book}, {"Name_K_D_Ghabz", fa("دسته ") + QString::number(book)}, {"ID_K_NG", 1},
                                 {"Code_SN", 3}, {"Date_G", QStringLiteral("1394/01/0") + QString::number(book)},
                                 {"Matn", QStringLiteral("-")}, {"BGN", 1}, {"ID_SH", 1}, {"ID_U", 1}, {"MN", 1}, {"MX", 2000}});
        // A null that still carries its integer type, for the number columns of a row that has no
        // value there.
        const QVariant none(QMetaType::fromType<qint64>());
        const struct {
            int book, serial, state;
            qint64 price;
        } sheets[] = {{3, 100, 1, 0}, {3, 120, 2, 0}, {3, 150, 5, 5000}, {3, 1500, 5, 7000}, {9, 200, 1, 0}};
        // The remaining columns follow from the state. Above 1 a sheet has collector 4 and a
        // Date_T; only at 5 has it a Date_S and an ID_K_SetN as well. Sheet 120, at state 2,
        // therefore has a collector but no settlement date.
        for (const auto& s : sheets)
            insert("K_Ghabz", {{"ID_K_D_Ghabz", s.book}, {"SN", s.serial}, {"BGN", s.state}, {"Price", s.price},
                               {"Code_KT", s.state > 1 ? QVariant(4) : none},
                               {"Date_T", s.state > 1 ? QVariant(QStringLiteral("1394/02/01")) : QVariant()},
                               {"Date_S", s.state == 5 ? QVariant(QStringLiteral("1394/03/01")) : QVariant()},
                               {"ID_K_SetN", s.state == 5 ? QVariant(1) : QVariant()}, {"ID_U", 1}});
    }

    // The serials come back in the order of text, so 1500 stands before 200 in the expected lists.
    static QStringList listed() { return rows(QStringLiteral("SELECT SN FROM V_tmp_K_Ghabz ORDER BY SN")); }
};

TEST_P(ReceiptBooksReport, ViewOfTheSheetsUnderItsRows)
{
    // The keys are numbers of tick boxes; a row left out of the hash sets no condition.
    const auto own = [](const QHash<int, FilterRowInput>& byCheck) {
        return report_test::ownConditions(MDL_Receipt_Books_Rows(), byCheck);
    };
    // A row's input is whether it is ticked, then its from and to; for the state list the from is
    // the item's index, counted from 0. Empty amount boxes ask for 0 to 0, which the three
    // unsettled sheets meet with their price of 0.
    const struct {
        const char* what;
        QHash<int, FilterRowInput> rows;
        QStringList serials;
    } cases[] = {
        {"every sheet", {}, {"100", "120", "150", "1500", "200"}},
        {"books 3 to 7", {{0, {true, 3, 7}}}, {"100", "120", "150", "1500"}},
        {"serials compare as numbers", {{2, {true, "100", "150"}}}, {"100", "120", "150"}},
        {"a quote or letters in a serial box count as 0", {{2, {true, "1'00", "x"}}}, {}},
        {"empty amount boxes keep the sheets of no amount", {{9, {true, "", ""}}}, {"100", "120", "200"}},
        {"settled (the third item): state 5", {{10, {true, 2, {}}}}, {"150", "1500"}},
        {"with a collector (the second item): state 2", {{10, {true, 1, {}}}}, {"120"}},
        {"a collector leaves out the sheets at the institution", {{5, {true, 4, 4}}}, {"120", "150", "1500"}},
        {"the book's hand-over date", {{4, {true, "1394/01/09", "1394/01/09"}}}, {"200"}},
        {"the sheet's settlement date", {{8, {true, "1394/03/01", "1394/03/01"}}}, {"150", "1500"}},
    };
    for (const auto& c : cases) {
        // A failed build ends the test, as the reading after it could not be trusted to belong to
        // this case.
        ASSERT_TRUE(MDL_Make_K_Ghabz_View(0, {}, own(c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.serials) << c.what;
    }
    // The last case left only sheets 150 and 1500 in the view, so it is built again without
    // conditions.
    ASSERT_TRUE(MDL_Make_K_Ghabz_View(0, {}, {}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SN, Name_K_D_Ghabz, Noe, Code_SN, MX FROM V_tmp_K_Ghabz WHERE SN = 150")),
              QStringList{fa("150|دسته 3|تسويه شده|3|2000")});
    // The chart counts the sheets by their state.
    ASSERT_TRUE(MDL_Chart_Group(15, 5, {})) << g_Error_Text.toStdString();
    // The groups must add up to the five sheets of the fixture, so none is dropped or counted
    // twice; the condition on ID_Sys keeps to this system's chart rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Jame) FROM Chart WHERE ID_Sys = ?"), {g_ID_Sys}, Con).toLongLong(), 5);
}

TEST_P(ReceiptBooksReport, WindowPrintsItsLayout)
{
    shipLayouts({"Grid_Page", "Style_Grid", "K_P_Ghabz"});
    // Set before the window is made, because the second date box checked below starts at this day.
    g_Today = QStringLiteral("1394/06/27");
    frm_K_G_Ghabz window;
    EXPECT_EQ(window.windowTitle(), fa("گزارش قبوض چاپي"));
    EXPECT_TRUE(window.cmdSMS->isHidden());
    EXPECT_EQ(window.Z_Date[4]->Text(), QStringLiteral("1370/01/01"));
    EXPECT_EQ(window.Z_Date[5]->Text(), QStringLiteral("1394/06/27"));
    EXPECT_EQ(window.chartKind(0), 15);
    // The books, the hand-over and the settlement stand in their captioned frames, each row with
    // its own "از" and "تا"; the state row stands below them without either.
    const struct {
        const char* caption;
        QList<int> rows;
    } frames[] = {{"تعريف قبوض چاپي", {0, 1, 2, 3, 4}}, {"تحويل قبوض", {5, 6}}, {"تسويه قبوض", {7, 8, 9}}};
    for (const auto& frame : frames) {
        QGroupBox* box = nullptr;
        for (QGroupBox* candidate : window.findChildren<QGroupBox*>()) {
            if (candidate->title() == fa(frame.caption))
                box = candidate;
        }
        ASSERT_TRUE(box) << frame.caption;
        // Every row is tried against every frame, so a row in the wrong frame fails as well as one
        // missing from its own, and row 10 must be in none.
        for (int row = 0; row <= 10; ++row) {
            const bool inside = frame.rows.contains(row);
            EXPECT_EQ(box->isAncestorOf(window.CheBox[row]), inside) << frame.caption << " " << row;
            if (inside) {
                ASSERT_TRUE(window.lbl_AZ[row] && window.lbl_TA[row]) << row;
                EXPECT_TRUE(box->isAncestorOf(window.lbl_AZ[row]) && box->isAncestorOf(window.lbl_TA[row])) << row;
            }
        }
    }
    EXPECT_FALSE(window.lbl_AZ[10] || window.lbl_TA[10]);
    EXPECT_TRUE(window.SkinLabel1.elements().isEmpty() && window.SkinLabel2.elements().isEmpty());
    // With the state row on and its third item chosen, only the settled sheets are printed, hence
    // the expected sum of 5,000 + 7,000 = 12,000.
    window.CheBox[10]->setChecked(true);
    window.Combox[0]->setCurrentIndex(2);
    // The expected texts are written without spaces, "دسته3" for the book named "دسته 3".
    printEveryLayout(window, 2, {"1500", "12,000", fa("دسته3"), fa("تسويهشده")}, {fa("تحويلسورانه")});
}

VELMARIS_ON_EVERY_ENGINE(ReceiptBooksReport);

}  // namespace
