// The test runner itself: what a test did not script fails it instead of waiting on a window.
#include "core/globals.h"
#include "core/msgbox.h"
#include "support/scripted_prompter.h"
#include "support/test_runner.h"

#include <QDialog>
#include <QDir>
#include <gtest/gtest-spi.h>

TEST(TestRunner, AnUnscriptedMessageFailsTheTestAndIsCancelled)
{
    // Starts as Yes so that the Cancel expected below can only have come from the call.
    MsgAnswer answer = MsgAnswer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = MDL_Msgbox(QStringLiteral("?"), MsgKind::Question), "unscripted message box");
    EXPECT_EQ(answer, MsgAnswer::Cancel);

    ScriptedPrompter prompter;
    // One answer for two calls: the first uses it up, and the second must fail just as it does
    // with no prompter at all.
    prompter.answers = {MsgAnswer::No};
    EXPECT_EQ(MDL_Msgbox(QStringLiteral("?"), MsgKind::Question), MsgAnswer::No);
    EXPECT_NONFATAL_FAILURE(answer = MDL_Msgbox(QStringLiteral("?"), MsgKind::Question), "unscripted message box");
    EXPECT_EQ(answer, MsgAnswer::Cancel);
}

TEST(TestRunner, ARealModalLoopFailsTheTestAndIsEnded)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmLooping"));
    // Neither Accepted nor Rejected, so the final check proves that exec() returned.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "real modal loop for window frmLooping");
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(TestRunner, EveryTestStartsInAFolderOfItsOwnWithANewProcessState)
{
    // Static, so a repeated run in the same process compares its folder with that of the run
    // before; in the first run it is null and differs from any folder.
    static QString earlier;
    const QString folder = TestRunner::programFolder();
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_NE(folder, earlier);
    earlier = folder;
    EXPECT_EQ(qEnvironmentVariable("VELMARIS_HOME"), folder);
    EXPECT_EQ(g_Path_Error, folder + QStringLiteral("/Error/"));
    EXPECT_TRUE(g_Last_Err_Text.isEmpty());
    g_Last_Err_Text = QStringLiteral("left behind");
}

// Both tests expect an empty error text and leave one behind, so the check works in whichever
// order they run.
TEST(TestRunner, TheNextTestFindsNothingLeftBehind)
{
    EXPECT_TRUE(g_Last_Err_Text.isEmpty());
    g_Last_Err_Text = QStringLiteral("left behind");
}
