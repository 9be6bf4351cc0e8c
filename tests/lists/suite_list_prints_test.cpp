// Every layout the suite lists print, printed from its list with the chosen row and print kind
// and written to PDF; the key values of the record read back from the file.
#include "suite_rows.h"

#include "forms_common/report_support.h"
#include "report_engine/report_preview.h"

#include <QDir>
#include <QFile>

namespace {

QStringList written;
QString pdfFolder;

class SuiteListPrints : public SuiteRows {
protected:
    void SetUp() override
    {
        SuiteRows::SetUp();
        if (HasFatalFailure())
            return;
        written.clear();
        pdfFolder = home->file(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(pdfFolder));
        const QDir shipped(report_test::shippedLayouts());
        ASSERT_TRUE(QDir().mkpath(home->file(QStringLiteral("Report"))));
        for (const QString& name : shipped.entryList({QStringLiteral("*.html")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), home->file(QStringLiteral("Report/") + name))) << name.toStdString();
        // The preview writes what it shows to a PDF file of its own.
        report_test::writePreviewsTo(prompter, pdfFolder, &written);
        // Lists 2 and 70 print through the printer dialog.
        prompter.windows[QStringLiteral("frmPrint")] = [](QDialog* dialog) {
            QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
            return int(QDialog::Accepted);
        };
        prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
            ADD_FAILURE() << g_Error_Text.toStdString();
            return ScriptedPrompter::rejected(dialog);
        };
    }
};
VELMARIS_ON_EVERY_ENGINE(SuiteListPrints);

struct Print {
    int list;
    int kind;
    QStringList shown;  // as report_test::squeezed writes them
};

}

TEST_P(SuiteListPrints, EveryLayoutPrintsItsRecord)
{
    oneOfEach();
    exec(QStringLiteral("UPDATE A_Faktor SET Matn = ?, Date_F = ?"), {QStringLiteral("برنج عيد"), QStringLiteral("1394/05/05")});
    exec(QStringLiteral("UPDATE M_Darkhast SET Matn = ?"), {QStringLiteral("هزينه درمان")});
    const std::vector<Print> prints = {
        {2, 0, {"5,000", "پنجهزار"}},
        {2, 1, {"5,000", "امضايامينصندوق"}},
        {21, 0, {"برنجعيد", "100"}},
        {21, 1, {"برنجعيد", "100"}},
        {21, 2, {"برنجعيد", "انباردار"}},
        {28, 0, {"556677", "40,000"}},
        {31, 0, {"زهراكريمي", "سرماخوردگي", "دكتراحمدي"}},
        {14, 0, {"زهراكريمي", "60,000"}},
        {70, 0, {"سارا", "امين"}},
        {29, 0, {"هزينهدرمان", "120,000"}},
        {29, 1, {"هزينهدرمان", "120,000"}},
        {29, 2, {"مصوبهدرخواست", "120,000"}},
        {32, 0, {"1394/07/01"}},
        {32, 1, {"1394/07/01"}},
    };
    for (const Print& print : prints) {
        SCOPED_TRACE(testing::Message() << print.list << " kind " << print.kind);
        auto window = openList(print.list);
        ASSERT_FALSE(window->cmdPrint->isHidden());
        if (print.kind > 0)
            window->Combox[2]->setCurrentIndex(print.kind);
        window->setGridCurrentRow(1);
        const QString page = report_test::printedPage([&] { window->cmdPrint_Click(); }, written);
        ASSERT_FALSE(page.isEmpty());
        for (const QString& shown : print.shown)
            EXPECT_TRUE(page.contains(shown)) << shown.toStdString() << " not in " << page.toStdString();
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// A print needs a chosen row: with none nothing prints and nothing is said.
TEST_P(SuiteListPrints, NothingPrintsWithoutARow)
{
    auto window = openList(28);
    window->cmdPrint_Click();
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(prompter.messages.empty());
}
