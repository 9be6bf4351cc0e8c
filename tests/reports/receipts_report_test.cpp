/*
 * Checks the participating benefactors' receipts report from its view up to its printed pages,
 * over four receipts in the database. Three tests build V_tmp_Ghabz directly: one compares the
 * listed receipts under different conditions, and two go on to what is made from the view, the
 * totals by route and the SMS audience. Those later steps need the view built first, with the
 * receipts they are to count or address. The last test works through the window, printing each
 * layout and then the totals page alone.
 */
#include "reports/benefactor_reports.h"

#include "core/globals.h"
#include "reports/frm_km_g_ghabz.h"
#include "reports/route_totals.h"
#include "sms/sms_audience.h"

#include <QComboBox>

namespace {

using report_test::fa;

// Participating benefactor 1 pays yearly (period 12) on route "مسير شمال" and has three receipts:
// issued, collected and not paid; benefactor 2 pays every 7 months on route "مسير جنوب" and has
// one collected receipt.
class ReceiptsReport : public BenefactorReportTest {
protected:
    void SetUp() override
    {
        BenefactorReportTest::SetUp();
        insert("K_Mantaghe", {{"ID_K_M", 11}, {"Name_K_M", fa("مسير شمال")}});
        insert("K_Mantaghe", {{"ID_K_M", 12}, {"Name_K_M", fa("مسير جنوب")}});
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar_M SET Modat = 12, ID_K_M = 11 WHERE Code_KM = 1")));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar_M SET Modat = 7, ID_K_M = 12 WHERE Code_KM = 2")));
        // Each price occurs once, so a price is enough to tell which receipt was listed. The
        // voucher number, Fish, is the price divided by 1000, which gives 1 to 4.
        const struct {
            int benefactor, state;
            qint64 price;
        } receipts[] = {{1, 1, 1000}, {1, 9, 2000}, {1, 10, 3000}, {2, 9, 4000}};
        for (const auto& r : receipts)
            insert("K_KM_Ghabz", {{"Code_KM", r.benefactor}, {"Code_KT", 4}, {"Price", r.price},
                                  {"Date_S", QStringLiteral("1394/01/01")}, {"BGM", r.state},
                                  {"Date_V", QStringLiteral("1394/04/01")}, {"BGN", 1}, {"ID_U", 1}, {"ID_K_SetN", 1},
                                  {"Fish", r.price / 1000}});
    }

    static QStringList listed() { return rows(QStringLiteral("SELECT Price FROM V_tmp_Ghabz ORDER BY Price")); }
};

TEST_P(ReceiptsReport, ViewUnderTheHubsAndItsOwnRows)
{
    const ChartCondition none;
    // Turns the ticked rows, keyed by the number of their tick box, into the conditions that the
    // view builder takes beside the hub's.
    const auto own = [](const QHash<int, FilterRowInput>& byCheck) {
        return report_test::ownConditions(MDL_Receipts_Report_Rows(), byCheck);
    };
    // The hub's condition is a piece of SQL that starts with "And", with its values bound in the
    // order of the question marks; 2 and 2 leave benefactor 2 alone. In the voucher case "x2"
    // counts as 0, so the range is 0 to 3 and takes in vouchers 1, 2 and 3.
    const struct {
        const char* what;
        ChartCondition hub;
        QHash<int, FilterRowInput> rows;
        QStringList prices;
    } cases[] = {
        {"every receipt", none, {}, {"1000", "2000", "3000", "4000"}},
        {"the hub's benefactor", {QStringLiteral(" And K_Velmar_M.Code_KM Between ? AND ?"), {2, 2}}, {}, {"4000"}},
        {"collected (the third item): state 9", none, {{9, {true, 2, {}}}}, {"2000", "4000"}},
        {"not paid (the fourth item): state 10", none, {{9, {true, 3, {}}}}, {"3000"}},
        {"receipt numbers 12 to an empty box select nothing", none, {{0, {true, "12", ""}}}, {}},
        {"amounts", none, {{1, {true, "2000", "3000"}}}, {"2000", "3000"}},
        {"vouchers as numbers", none, {{6, {true, "2", "3"}}}, {"2000", "3000"}},
        {"letters in a voucher box count as 0", none, {{6, {true, "x2", "3"}}}, {"1000", "2000", "3000"}},
        {"collection dates left at their start select nothing", none, {{3, {true, "1390/01/01", "1390/01/01"}}}, {}},
        {"collector", none, {{5, {true, 4, 4}}}, {"1000", "2000", "3000", "4000"}},
    };
    for (const auto& c : cases) {
        // Hub and row conditions go in separately and both narrow the same view, which is built
        // afresh for each case.
        ASSERT_TRUE(MDL_Make_Ghabz_View(2, c.hub, own(c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.prices) << c.what;
    }
}

// The totals by route and period count receipts: three of the yearly payer in period 12 and in
// the route's total, the one of a 7-month period only in its route's total.
TEST_P(ReceiptsReport, TotalsCountTheListedReceiptsByRouteAndPeriod)
{
    // No conditions here, so the totals cover all four receipts.
    ASSERT_TRUE(MDL_Make_Ghabz_View(2, {}, {}));
    ASSERT_TRUE(MDL_Build_Route_Totals(g_ID_Sys, QStringLiteral("V_tmp_Ghabz")));
    // Sorted by the number of receipts, the southern route with 1 comes before the northern with
    // 3, whose sum is 1000 + 2000 + 3000 = 6000. A period without receipts reads "-", not 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_GRP, Num_12, Price_12, Num_1, Num_J, Price_J FROM V_tmp_Velmar_M_GR ORDER BY Num_J")),
              (QStringList{fa("مسير جنوب|-|-|-|1|4000"), fa("مسير شمال|3|6000|-|3|6000")}));
}

// Three receipts of one benefactor are three recipients, each with its own payment identifier.
TEST_P(ReceiptsReport, EveryReceiptIsARecipient)
{
    ASSERT_TRUE(MDL_Make_Ghabz_View(2, {QStringLiteral(" And K_Velmar_M.Code_KM = ?"), {1}}, {}));
    // Must follow the build above, whose condition leaves only benefactor 1's three receipts to
    // become recipients.
    ASSERT_TRUE(MdlSMS_Build_Audience(MDL_Receipts_Audience()));
    const QStringList audience = rows(QStringLiteral("SELECT Code_S, Mobile, Price, Payment_ID_Meli FROM ") + MdlSMS_Audience_View()
                                      + QStringLiteral(" ORDER BY Price"));
    // Fatal on a wrong count, since the checks on each row would mean little after it.
    ASSERT_EQ(audience.size(), 3);
    QSet<QString> identifiers;
    for (const QString& row : audience) {
        const QStringList values = row.split(QLatin1Char('|'));
        // The mobile number is the same in all three rows, as they belong to one benefactor.
        EXPECT_EQ(values.at(1), QStringLiteral("09122000001"));
        EXPECT_TRUE(values.at(3).startsWith(QStringLiteral("12") + values.at(0))) << row.toStdString();
        identifiers.insert(values.at(3));
    }
    // A set drops duplicates, so a size of 3 shows that the identifiers differ; the prefix checked
    // in the loop would not show that.
    EXPECT_EQ(identifiers.size(), 3);
}

TEST_P(ReceiptsReport, EveryLayoutPrintsTheReceipts)
{
    shipLayouts({"Grid_Page", "Style_Grid", "Style_Form", "Ghabz_Row", "Ghabz_Grouped", "Ghabz_Resid", "KM_Ghabz", "KM_Ghabz_G", "KM_Ghabz2",
                 "KM_Ghabz_Fish", "KM_Ghabz_ResidT", "KM_Ghabz_ResidV", "KM_GRP", "KM_Ghabz_GC"});
    // Set before the window is made, so that it opens for the participating benefactors, the same
    // kind 2 the view is built with in the tests above.
    g_Noe_Velmar = 2;
    frm_KM_G_Ghabz window;
    EXPECT_EQ(window.layout(0, 2).name, QStringLiteral("KM_Ghabz"));
    EXPECT_EQ(window.chartKind(2), 10);
    // The text looked for is the price of benefactor 2's one receipt, with its thousands
    // separator.
    printEveryLayout(window, 1, {"4,000"});
    // Only the totals page keeps the preview's window.
    EXPECT_EQ(keptWindows, (QList<bool>{false, false, false, false, false, false, true, false}));
    // The totals page: the routes with their receipts.
    report_test::PdfPrinter printer;
    // The file is named before S_Data runs, as the page is printed during that call and its text
    // read back afterwards.
    printer.pdf = home->file(QStringLiteral("totals.pdf"));
    window.Combox[2]->setCurrentIndex(3);
    ASSERT_TRUE(window.S_Data(6));
    // The route's name is looked for without its space.
    EXPECT_TRUE(printer.text().contains(fa("مسيرشمال"))) << printer.text().toStdString();
}

VELMARIS_ON_EVERY_ENGINE(ReceiptsReport);

}  // namespace
