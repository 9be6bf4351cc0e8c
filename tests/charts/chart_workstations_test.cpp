/*
 * Lets several processes group, draw and print charts on one database at the same time, and checks
 * that each sees the rows of its own workstation number only. The parent test starts the
 * processes, which run the disabled test by its name, and afterwards reads the stored groups under
 * each number. Both sides compare with expectedGroups, whose counts differ by workstation so that
 * mixed-up rows are noticed.
 */
#include "chart_database.h"

#include "../forms_common/report_support.h"
#include "charts/gfrm_chart.h"
#include "core/engine_open.h"
#include "report_engine/report_preview.h"
#include "sql/database_functions.h"
#include "support/workstation_processes.h"

#include <QComboBox>

using chart_test::fa;
using chart_test::groupTexts;

namespace {

// Must stay equal to the suite and test name of the disabled test below, since the processes are
// started with it.
constexpr const char* WorkstationTest = "ChartWorkstation.DISABLED_GroupsDrawsAndPrints";
constexpr int Rounds = 15;

// What workstation n's report holds: the benefactors up to code n + 1, grouped by recruiter or
// by title.
QStringList expectedGroups(int number, int position)
{
    // Workstation 3 reads codes up to 4: one benefactor under the first recruiter and three under
    // the second.
    if (position == 6)
        return {fa("جذب دو|1|1|"), fa("جذب يك|%1|%1|").arg(number)};
    const int women = 2;
    // Workstation 1 stops at code 2 and has no man yet, so its list holds one group instead of
    // two.
    const int men = number >= 2 ? 1 : 0;
    QStringList groups;
    if (men)
        groups << fa("جناب آقاي|1|1|");
    groups << fa("سركار خانم|%1|%1|").arg(women);
    return groups;
}

class ChartWorkstations : public ChartDatabase {};

// Two and three workstations grouping at once: each reads, draws and prints only its own groups,
// and none is ever left without its rows.
TEST_P(ChartWorkstations, EachGroupsDrawsAndPrintsItsOwnRows)
{
    for (const int workstations : {2, 3}) {
        runWorkstations(WorkstationTest, workstations);
        // Position 6 is expected because each process ends by choosing it in the window.
        for (int number = 1; number <= workstations; ++number)
            EXPECT_EQ(groupTexts(number), expectedGroups(number, 6)) << "workstation " << number;
    }
}

VELMARIS_ON_EVERY_ENGINE(ChartWorkstations);

}

// One workstation of the test above; runs only in the processes that test starts.
TEST(ChartWorkstation, DISABLED_GroupsDrawsAndPrints)
{
    const int number = joinAsWorkstation();
    // Zero means the process was not started by the parent test, so there is no shared database to
    // join.
    if (number == 0)
        GTEST_SKIP() << "run by ChartWorkstations.EachGroupsDrawsAndPrintsItsOwnRows only";
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    // A plain TEST has no fixture to prepare these globals, so the process sets them itself.
    g_Today = QStringLiteral("1394/06/01");
    g_Name_Company = QStringLiteral("موسسه آزمايشي");
    g_ID_Sys = number;
    MDL_Set_Modal_Showing(false);
    chart_test::copyLayouts(ProgramHome().path());
    ScriptedPrompter prompter;
    // An error window becomes a test failure with its text, and is then closed.
    prompter.windows[QStringLiteral("frmError")] = [](QDialog* window) {
        ADD_FAILURE() << g_Error_Text.toStdString();
        return ScriptedPrompter::rejected(window);
    };

    const ChartCondition condition{QStringLiteral(" And K_Velmar.Code_K <= ?"), {number + 1}};
    for (int round = 0; round < Rounds; ++round) {
        // Alternating dimensions make every round replace the groups of the one before, so
        // leftovers would show in the comparison. Round 14, the last, groups by title.
        const int position = round % 2 == 0 ? 1 : 6;
        ASSERT_TRUE(MDL_Chart_Group(4, position, condition)) << "round " << round;
        EXPECT_EQ(groupTexts(number), expectedGroups(number, position)) << "round " << round;
    }

    // The window takes its kind from the global when it is opened, so this comes before its
    // construction.
    g_Noe_Chart = 4;
    g_Where_Chart = condition;
    GfrmChart window;
    window.show();
    window.Combox[0]->setCurrentIndex(6);
    window.Combox_Click(0);
    EXPECT_EQ(window.legendTexts(), (QStringList{fa("جذب دو : 1 نفر"), fa("جذب يك : %1 نفر").arg(number)}));
    const QString pdf = ProgramHome().file(QStringLiteral("chart.pdf"));
    prompter.windows[QStringLiteral("frmPrint")] = [](QDialog* dialog) {
        QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
        return int(QDialog::Accepted);
    };
    prompter.windows[QStringLiteral("frmRPT")] = [&](QDialog* dialog) {
        prompter.files.push_back(pdf);
        qobject_cast<ReportPreview*>(dialog)->cmdPDF_Click();
        return int(QDialog::Rejected);
    };
    MDL_Set_Modal_Showing(true);
    window.cmdPrint_Click();
    const QStringList pages = report_test::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString page = report_test::squeezed(pages[0]);
    EXPECT_TRUE(page.contains(fa("جذبيك"))) << pages[0].toStdString();
    // These words belong to the grouping by title from the rounds above; on this page they would
    // mean that old or foreign rows were printed.
    EXPECT_FALSE(page.contains(fa("جناب"))) << pages[0].toStdString();
    EXPECT_FALSE(page.contains(fa("سركار"))) << pages[0].toStdString();
}
