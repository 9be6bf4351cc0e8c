#include "editor_database.h"

#include "benefactors/frm_k_velmar.h"
#include "core/engine_open.h"
#include "sql/database_functions.h"
#include "support/workstation_processes.h"

#include <QLineEdit>

namespace {

constexpr const char* WorkstationTest = "BenefactorWorkstation.DISABLED_SavesNewBenefactors";
constexpr int Saves = 3;  // benefactors each workstation enters

class BenefactorWorkstations : public EditorDatabase {};

// Workstations that propose their codes at the same moment and save together: each code is
// given once, a workstation refused a taken code takes New's next proposal and saves again, and
// every benefactor is written whole with its log row.
TEST_P(BenefactorWorkstations, NewBenefactorsSavedTogetherGetDistinctCodes)
{
    int expected = 0;
    for (const int workstations : {2, 3}) {
        runWorkstations(WorkstationTest, workstations);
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
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by BenefactorWorkstations.NewBenefactorsSavedTogetherGetDistinctCodes only";
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    g_Today = QStringLiteral("1394/06/01");
    g_Name_Com = QStringLiteral("WS");
    g_Code_U = 12;
    MDL_Register_Rights_Check();
    g_ID_U = scalar(QStringLiteral("SELECT ID_U FROM PUser WHERE Code_U = 12"), {}, Con).toInt();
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
    const QString family = QStringLiteral("ايستگاه ") + QString::number(number) + QStringLiteral(" از ")
                           + scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar")).toString();
    const auto fill = [&editor, &family](int n) {
        editor.cmdSNew_Click();
        editor.TxT[2]->setText(family + QLatin1Char('-') + QString::number(n));
    };
    fill(0);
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
