#include "editor_database.h"

#include "benefactors/frm_k_velmar.h"
#include "controls/z_select.h"
#include "core/engine_open.h"
#include "sql/database_functions.h"

#include "support/workstation_processes.h"

#include <QLineEdit>

namespace {

// A workstation of the test below, in a process of its own: the parent's test binary run again
// on the one test that plays it, told by the environment where the databases are.
constexpr const char* WorkstationTest = "BenefactorWorkstation.DISABLED_SavesNewBenefactors";
constexpr const char* Place = "VELMARIS_BENEFACTOR_PLACE";  // engine, server, data, login, password, databases, user
constexpr const char* Start = "VELMARIS_BENEFACTOR_START";  // a file whose coming is the signal to save
constexpr const char* Name = "VELMARIS_BENEFACTOR_NAME";    // the family name the workstation enters
constexpr int Saves = 3;                                    // benefactors each workstation enters

class BenefactorWorkstations : public EditorDatabase {};

// Workstations that propose their codes at the same moment and save together: each code is
// given once, a workstation refused a taken code takes New's next proposal and saves again, and
// every benefactor is written whole with its log row.
TEST_P(BenefactorWorkstations, NewBenefactorsSavedTogetherGetDistinctCodes)
{
    const QStringList place{g_Server_Engine, g_ServerName, g_Path_Data, g_Server_UID, g_Server_PWD,
                            g_DBName, g_DBName_H, QString::number(g_ID_U)};
    int expected = 0;
    for (const int workstations : {2, 3}) {
        std::vector<QHash<QString, QString>> environments;
        for (int i = 0; i < workstations; ++i)
            environments.push_back({{QLatin1String(Place), place.join(QChar(u'\x1F'))},
                                    {QLatin1String(Start), home->file(QStringLiteral("start_%1").arg(workstations))},
                                    {QLatin1String(Name), QStringLiteral("ايستگاه %1-%2").arg(workstations).arg(i)}});
        runWorkstations(WorkstationTest, environments.front().value(QLatin1String(Start)), environments);
        expected += workstations * Saves;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar")).toInt(), expected);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Code_K) FROM K_Velmar")).toInt(), expected);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(Code_K) FROM K_Velmar")).toInt(), expected);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar WHERE Fame_K = '' OR ID_K_Jazb <> 1 OR "
                                        "ID_G_Groh <> 1 OR ID_U <> 12"))
                      .toInt(),
                  0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 4"), {}, Con).toInt(), expected);
    }
}

VELMARIS_ON_EVERY_ENGINE(BenefactorWorkstations);

}

// One workstation of the test above; runs only in the processes that test starts.
TEST(BenefactorWorkstation, DISABLED_SavesNewBenefactors)
{
    const QStringList place = qEnvironmentVariable(Place).split(QChar(u'\x1F'));
    if (place.size() != 8)
        GTEST_SKIP() << "run by BenefactorWorkstations.NewBenefactorsSavedTogetherGetDistinctCodes only";
    g_Server_Engine = place[0];
    g_ServerName = place[1];
    g_Path_Data = place[2];
    g_Server_UID = place[3];
    g_Server_PWD = place[4];
    g_DBName = place[5];
    g_DBName_H = place[6];
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    g_Today = QStringLiteral("1394/06/01");
    g_Name_Com = QStringLiteral("WS");
    g_Code_U = 12;
    MDL_Register_Rights_Check();
    g_ID_U = place[7].toInt();
    g_Is_Login = true;
    g_EN_Add = true;
    MDL_Set_Modal_Showing(false);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.windows[QStringLiteral("frmError")] = [](QDialog* window) {
        ADD_FAILURE() << g_Error_Text.toStdString();
        return ScriptedPrompter::rejected(window);
    };

    frm_K_Velmar editor;
    editor.show();
    const QString family = qEnvironmentVariable(Name);
    const auto fill = [&editor, &family](int n) {
        editor.cmdSNew_Click();
        editor.TxT[2]->setText(family + QLatin1Char('-') + QString::number(n));
    };
    fill(0);
    waitForStart(qEnvironmentVariable(Start));

    for (int n = 0; n < Saves; ++n) {
        int tries = 0;
        while (!editor.S_Data(editor.currentCode()) && ++tries < 50) {
            // Refused: the code was taken meanwhile. As the user would: Cancel, New, save again.
            editor.cmdCancel_Click();
            editor.cmdNew_Click();
            fill(n);
        }
        ASSERT_LT(tries, 50);
        editor.cmdNew_Click();
        fill(n + 1);
    }
    for (const QString& text : prompter.texts())
        EXPECT_EQ(text, QStringLiteral("اين كد تكراري است"));
}
