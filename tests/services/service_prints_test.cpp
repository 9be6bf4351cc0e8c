// The layouts the service and wreath payment lists print: each printed from its list for the
// chosen record, written to PDF and read back.
#include "services_database.h"

#include "forms_common/report_support.h"
#include "lists/list_window.h"
#include "report_engine/report_preview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

// Stores two service orders and one wreath payment with known amounts, then goes through a table
// of list numbers and print kinds: it opens the list window, selects a record, prints it and looks
// for the expected texts in the page. Set-up empties `written` and gives its address to the print
// hook, and the test passes the same list to `printedPage`, so it stands outside the fixture and
// has to be cleared for each run.
QStringList written;
QString pdfFolder;

class ServiceOrderPrints : public ServicesDatabase {
protected:
    void SetUp() override
    {
        ServicesDatabase::SetUp();
        // An ASSERT that fails in the base SetUp leaves that function alone, so without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The preview is shown modally, so that the scripted window below writes it out.
        MDL_Set_Modal_Showing(true);
        written.clear();
        pdfFolder = home->file(QStringLiteral("out"));
        report_test::printIntoFiles(prompter, home->file(QStringLiteral("Report")), pdfFolder, &written);
    }
};
VELMARIS_ON_EVERY_ENGINE(ServiceOrderPrints);

TEST_P(ServiceOrderPrints, EveryLayoutPrintsItsRecord)
{
    insert("KH_Khadamat", {{"Code_KH", 6}, {"Date_KH", QStringLiteral("1394/05/06")}, {"ID_K_SetN", 1}, {"Code_K", General},
                           {"Babat", QStringLiteral("تعمير مدرسه")}, {"BGN", 1}});
    insert("KT_Khadamat", {{"Code_KTH", 8}, {"Date_KTH", QStringLiteral("1394/05/08")}, {"ID_K_SetN", 1},
                           {"Code_KM", Participating}, {"Babat", QStringLiteral("نقاشي سالن")}, {"BGN", 1}});
    // Both orders get the same two lines, so both total 2 × 150,000 + 1 × 40,000 = 340,000.
    for (const auto& [table, key, code, kind] : {std::tuple{"KH_Khadamat_Dtl", "Code_KH", 6, "Code_KHS"},
                                                 std::tuple{"KT_Khadamat_Dtl", "Code_KTH", 8, "Code_KTHS"}}) {
        insert(table, {{key, code}, {kind, 1}, {"Sharh", QStringLiteral("ديوارها")}, {"Price", 150000}, {"num", 2}});
        insert(table, {{key, code}, {kind, 2}, {"Sharh", QStringLiteral("سيم كشي")}, {"Price", 40000}, {"num", 1}});
    }
    insert("KT_Pardakht", {{"Code_TP", 12}, {"Date_TP", QStringLiteral("1394/05/09")}, {"Price", 2500000}, {"Code_SN", Cashier},
                           {"Code_TJ", Wreath}, {"Matn", QStringLiteral("تاج گل")}, {"BGN", 1}});
    struct Print {
        int list;
        int kind;
        QStringList shown;
    };
    // Expected texts are written without blanks: `تعمير مدرسه` is stored, `تعميرمدرسه` is looked
    // for. The last one is the total in words.
    const QStringList received = {QStringLiteral("تعميرمدرسه"), QStringLiteral("عليرضايي"), QStringLiteral("ديوارها"),
                                  QStringLiteral("300,000"), QStringLiteral("340,000"), QStringLiteral("سيصدوچهلهزارريال")};
    const QStringList ordered = {QStringLiteral("نقاشيسالن"), QStringLiteral("زهراكريمي"), QStringLiteral("سيمكشي"),
                                 QStringLiteral("340,000"), QStringLiteral("سيصدوچهلهزارريال")};
    const std::vector<Print> prints = {
        {50, 0, received},
        {51, 0, ordered},
        {51, 1, ordered},
        {51, 2, ordered},
        {61, 0, {QStringLiteral("خانوادهاحمدي"), QStringLiteral("2,500,000"), QStringLiteral("دوميليونوپانصدهزارريال"),
                 QStringLiteral("مريمصندوقي")}},
    };
    for (const Print& print : prints) {
        SCOPED_TRACE(testing::Message() << print.list << " kind " << print.kind);
        auto window = std::make_unique<frm_Z_SH>(print.list, false, ListFilter{});
        // This loop does not show the window, and a child's isVisible() is false until its window
        // is shown; isHidden() tells whether the button itself was hidden.
        ASSERT_FALSE(window->cmdPrint->isHidden());
        // Kind 0 leaves the box as the window set it, so the default choice is printed too.
        if (print.kind > 0)
            window->Combox[2]->setCurrentIndex(print.kind);
        window->setGridCurrentRow(1);
        ASSERT_GT(window->gridRowCount(), 1);
        const QString page = report_test::printedPage([&] { window->cmdPrint_Click(); }, written);
        ASSERT_FALSE(page.isEmpty());
        for (const QString& shown : print.shown)
            EXPECT_TRUE(page.contains(shown)) << shown.toStdString() << " not in " << page.toStdString();
    }
}

}
