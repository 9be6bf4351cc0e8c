// Two and three workstations, each a process of its own and all started in the same second (one
// g_Start_Sec), copy the members of different aid files again and again and open list 11 on
// their copy: each lists its own file's members only, and no copy removes another's. Then each
// deletes its file's last member from its copy: only that copy loses it.
#include "core/engine_open.h"
#include "suite_rows.h"
#include "support/changed_meanwhile.h"
#include "support/workstation_processes.h"

namespace {

constexpr const char* SuiteListWorkstationTest = "SuiteListWorkstation.DISABLED_CopiesMembers";
constexpr qint32 SameSecond = 7777;
constexpr int Rounds = 15;

class SuiteListWorkstations : public SuiteRows {};
VELMARIS_ON_EVERY_ENGINE(SuiteListWorkstations);

// File n has n + 1 members, coded from 10 * n.
int members(int file)
{
    return file + 1;
}

}

TEST_P(SuiteListWorkstations, EachListsItsOwnFilesMembers)
{
    for (int file = 1; file <= 3; ++file) {
        addFile(file, QStringLiteral("سرپرست"), 10 * file);
        for (int member = 1; member < members(file); ++member)
            addMember(10 * file + member, file, QStringLiteral("عضو"));
    }
    for (const int workstations : {2, 3}) {
        SCOPED_TRACE(workstations);
        exec(QStringLiteral("DELETE FROM tmp_Afrad"));
        runWorkstations(SuiteListWorkstationTest, workstations);
        QStringList copies;
        for (int ws = 1; ws <= workstations; ++ws)
            copies << QStringLiteral("%1|%1|%2").arg(ws).arg(members(ws) - 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT ID_WS, MIN(Code_M), COUNT(*) FROM tmp_Afrad WHERE ID_SYS = %1 GROUP BY ID_WS")
                           .arg(SameSecond)),
                  copies);
    }
}

// One workstation of the test above; runs only in the processes that test starts.
TEST(SuiteListWorkstation, DISABLED_CopiesMembers)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by SuiteListWorkstations.EachListsItsOwnFilesMembers only";
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    MDL_Install_Lists();
    g_Start_Sec = SameSecond;
    g_ID_Sys = number;
    ScriptedPrompter prompter;
    for (int round = 0; round < Rounds; ++round) {
        ASSERT_TRUE(Ins_Afrad(number)) << round;
        frm_Z_SH window(11, false, {});
        ASSERT_EQ(window.gridRowCount(), members(number) + 1) << round;
        for (int row = 1; row < window.gridRowCount(); ++row)
            ASSERT_EQ(window.cellText(row, 10), QString::number(number)) << round;
    }
    g_EN_Delete = true;
    prompter.everyAnswer = MsgAnswer::Yes;
    frm_Z_SH window(11, false, {});
    window.setGridCurrentRow(window.gridRowCount() - 1);
    window.cmdDelete_Click();
    EXPECT_EQ(window.gridRowCount(), members(number));
    EXPECT_FALSE(prompter.texts().contains(ChangedMeanwhileText));
}
