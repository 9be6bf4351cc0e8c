/*
 * Drives the two ways a list grid leaves the program, as an xlsx workbook and as a printed report,
 * and reads the results back. Each test fills the grid in memory, queues the file name and the
 * answers in the scripted prompter, and then calls the export or print function. Workbooks are
 * checked by unzipping the written file, reports by the HTML of their paginated pieces. The export
 * opener and the report hooks outlast a single test, so the fixture resets them.
 */
#include "report_support.h"

#include "core/globals.h"
#include "forms_common/grid.h"
#include "forms_common/grid_export.h"
#include "report_engine/grid_print.h"
#include "report_engine/report_launch.h"
#include "report_engine/report_preview.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include <QTableView>
#include <QVBoxLayout>

using namespace report_test;

namespace {

// A window with a list grid: a name column and an amount column, filled without a database.
class GridOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preview test expects this title as the caption of the printed grid.
        window.setWindowTitle(QStringLiteral("فهرست نيكوكاران"));
        (new QVBoxLayout(&window))->addWidget(grid);
        g_Name_Company = QStringLiteral("موسسه آزمايشي");
        // Records the path instead of starting a spreadsheet program.
        MDL_Set_Export_Opener([this](const QString& path) { opened << path; });
    }
    void TearDown() override
    {
        // The opener's lambda captures this fixture, so it has to go before the fixture is
        // destroyed.
        MDL_Set_Export_Opener({});
        reportHooks() = {};
    }

    // May be called again within a test: the grid then shows the new model, while the earlier one,
    // a child of the grid, lives until the grid is destroyed. Column 1 is the amount column
    // whatever headers are given.
    void fill(QList<QVariantList> rows, QStringList headers = {QStringLiteral("Name_K"), QStringLiteral("Price")})
    {
        GridLook look;
        look.firstAmountColumn = 1;
        grid->setModel(new GridModel(std::move(headers), std::move(rows), look, grid));
        grid->setItemDelegate(new GridDelegate(look, grid));
    }

    ProgramHome home;
    ScriptedPrompter prompter;
    QWidget window;
    // Owned by the window, which is declared first because this initialiser needs it as parent.
    QTableView* grid = new QTableView(&window);
    QStringList opened;
};

}

TEST_F(GridOutput, AThreeByTwoGridFillsA1ToB3)
{
    prompter.answers = {MsgAnswer::Yes};
    fill({{QStringLiteral("سارا & <مريم>"), qint64(1500000)}, {QStringLiteral("علي"), QVariant()}});
    const QString path = home.file(QStringLiteral("Export.xlsx"));
    prompter.files.push_back(path);
    MDL_Excell_Fill_Data(grid);

    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("عمليات با موفقيت انجام شد")});
    EXPECT_EQ(opened, QStringList{path});
    // Six cells are in range but five are expected, since the null amount leaves B3 out. The name
    // with & and < must come back unchanged, which shows that it was escaped in the XML.
    const QMap<QString, QString> cells = sheetCells(path);
    EXPECT_EQ(cells, (QMap<QString, QString>{{QStringLiteral("A1"), QStringLiteral("Name_K")},
                                             {QStringLiteral("B1"), QStringLiteral("Price")},
                                             {QStringLiteral("A2"), QStringLiteral("سارا & <مريم>")},
                                             {QStringLiteral("B2"), QStringLiteral("1500000")},
                                             {QStringLiteral("A3"), QStringLiteral("علي")}}));
    EXPECT_TRUE(sheetRightToLeft(path));
    // The amount is stored as the plain number 1500000, not as the grouped text 1,500,000, so a
    // spreadsheet can still calculate with it.
    EXPECT_TRUE(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<c r=\"B2\" s=\"2\"><v>1500000</v>"));
}

TEST_F(GridOutput, AnEmptyGridWritesAnEmptyWorkbookAndANameWithoutItsExtensionGetsIt)
{
    prompter.answers = {MsgAnswer::Yes};
    const QString path = home.file(QStringLiteral("Export"));
    prompter.files.push_back(path);
    // The grid has no model at all here, as fill() was not called.
    MDL_Excell_Fill_Data(grid);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("عمليات با موفقيت انجام شد")});
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".xlsx")));
    EXPECT_TRUE(sheetCells(path + QStringLiteral(".xlsx")).isEmpty());
}

TEST_F(GridOutput, ACancelledDialogWritesNothingAndSaysNothing)
{
    prompter.files.push_back(QString());  // cancelled
    fill({{QStringLiteral("علي"), 1}});
    MDL_Excell_Fill_Data(grid);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    // No file may be left behind either, not even an empty one.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(GridOutput, AFolderThatCannotBeWrittenIsReported)
{
    prompter.reject({"frmError"});
    fill({{QStringLiteral("علي"), 1}});
    // The parent folder does not exist, so the file cannot be created there.
    const QString path = home.file(QStringLiteral("no such folder/Export.xlsx"));
    prompter.files.push_back(path);
    MDL_Excell_Fill_Data(grid);
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmError")});
    EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("ErrSender : MDL_Excell_Fill_Data")));
    EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("«") + path + QStringLiteral("» نوشته نشد"))) << g_Error_Text.toStdString();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(opened.isEmpty());
}

// A workbook that fails half-way never replaces the file that was there.
TEST_F(GridOutput, AnExistingWorkbookIsReplacedOnlyByACompleteOne)
{
    const QString path = home.file(QStringLiteral("Export.xlsx"));
    fill({{QStringLiteral("قديم"), 1}});
    QString error;
    ASSERT_TRUE(MDL_Grid_Write_Xlsx(grid, path, &error)) << error.toStdString();
    fill({{QStringLiteral("تازه"), 2}});
    ASSERT_TRUE(MDL_Grid_Write_Xlsx(grid, path, &error)) << error.toStdString();
    EXPECT_EQ(sheetCells(path).value(QStringLiteral("A2")), QStringLiteral("تازه"));
    // Hidden files are listed too, so a temporary file left beside the workbook would fail the
    // test.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Export.xlsx")});
}

TEST_F(GridOutput, ThePrintedGridCarriesTheOrganisationTheCaptionAndThePageNumbers)
{
    // The third column is there only to be hidden; neither its heading nor a share of the width
    // may reach the page.
    fill({{QStringLiteral("سارا"), qint64(1500000), 1}, {QStringLiteral("علي"), 20, 2}},
         {QStringLiteral("نام"), QStringLiteral("مبلغ"), QStringLiteral("كد")});
    grid->setColumnHidden(2, true);
    auto document = MDL_Grid_Report(grid, QStringLiteral("فهرست"), true, 1);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->paginate());
    EXPECT_EQ(document->pageLayout().orientation(), QPageLayout::Landscape);
    const QStringList page = document->pageHtml(0);
    // One piece for the title and headings, one for each of the two rows, and one for the page
    // number.
    ASSERT_EQ(page.size(), 4);
    EXPECT_TRUE(page[0].contains(QStringLiteral("موسسه آزمايشي<br/>فهرست"))) << page[0].toStdString();
    // The columns stand in reverse order in the HTML so that the name, column 0, comes out
    // rightmost. Two visible columns leave the name 50% of the width; a counted hidden column
    // would change that.
    EXPECT_TRUE(page[0].contains(QStringLiteral(">مبلغ</th><th width=\"50%\" class=\"first\">نام</th>"))) << page[0].toStdString();
    EXPECT_FALSE(page[0].contains(QStringLiteral("كد")));
    // Unlike the workbook, the printed page groups the amount: 1500000 becomes 1,500,000.
    EXPECT_TRUE(page[1].contains(QStringLiteral(">1,500,000</td><td width=\"50%\" class=\"first\">سارا</td>"))) << page[1].toStdString();
    EXPECT_TRUE(page[3].contains(QStringLiteral("صفحه 1 از 1"))) << page[3].toStdString();

    // An empty caption prints the organisation and an empty second line.
    auto untitled = MDL_Grid_Report(grid, QString(), true, 1);
    ASSERT_TRUE(untitled && untitled->paginate());
    EXPECT_TRUE(untitled->pageHtml(0).first().contains(QStringLiteral("موسسه آزمايشي<br/></p>")));
}

TEST_F(GridOutput, ThePreviewIsTitledAfterTheWindowAndNeedsTheReportRight)
{
    fill({{QStringLiteral("سارا"), 1}});
    QString caption;
    QString shownTitle;
    // Notes the title while the dialog exists and returns at once, so no preview has to be closed
    // by hand.
    prompter.windows.insert(QStringLiteral("P_frm_MSH"), [&](QDialog* dialog) {
        shownTitle = dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    // Without the right the call ends before any window is opened.
    reportHooks().canReport = [] { return false; };
    MDL_Grid_Print(grid, caption);
    EXPECT_TRUE(prompter.windowsShown.isEmpty());

    // With no hook set the right counts as given, so the same call now reaches the preview.
    reportHooks().canReport = {};
    MDL_Grid_Print(grid, caption);
    // The caption was passed in empty and comes back holding the window's title, which also ends
    // the preview's own title.
    EXPECT_EQ(caption, QStringLiteral("فهرست نيكوكاران"));
    EXPECT_EQ(shownTitle, QStringLiteral("پيش نمايش چاپ فهرست نيكوكاران"));
}
