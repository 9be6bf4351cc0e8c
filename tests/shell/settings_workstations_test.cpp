// The settings rows are shared by every workstation: two and three workstations that all read no
// row and then save at the same moment, each a process of its own: the row is added once, it
// holds one workstation's save whole, and every other is told the row changed meanwhile.
#include "pictures.h"
#include "shell_database.h"

#include "core/engine_open.h"
#include "forms_common/form_controls.h"
#include "shell/k_c_setting_window.h"
#include "shell/k_setting_window.h"
#include "support/changed_meanwhile.h"
#include "support/scripted_prompter.h"
#include "support/workstation_processes.h"

#include <QLineEdit>

namespace {

constexpr const char* Workstation = "SettingsWorkstation.DISABLED_SavesBothSettingsRows";

class SettingsWorkstations : public ShellDatabase {};

// What workstation n types: its number in every box, so a row mixed from two saves shows.
QString typed(int number, const char* what)
{
    return QLatin1String(what) + QString::number(number);
}

}

TEST_P(SettingsWorkstations, SavesStartedTogetherAddTheRowOnceAndKeepOneSaveWhole)
{
    for (const int workstations : {2, 3}) {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_Setting")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_C_Setting")));
        runWorkstations(Workstation, workstations);

        const QStringList settings = rows(QStringLiteral("SELECT TOP_Select, BackDir, SXM1, SX1, KMXM1, KMX1, KNX1 FROM K_Setting"));
        ASSERT_EQ(settings.size(), 1);
        const int number = settings[0].section(QLatin1Char('|'), 0, 0).toInt();
        ASSERT_TRUE(number >= 1 && number <= workstations) << settings[0].toStdString();
        EXPECT_EQ(settings[0], QStringList({QString::number(number), typed(number, "/b"), typed(number, "t"), typed(number, "s"),
                                            typed(number, "mt"), typed(number, "ms"), typed(number, "n")})
                                   .join(QLatin1Char('|')));

        const QStringList print = rows(QStringLiteral("SELECT Add_Company, Matn_R_Hadis, length(Pic_Logo), Size_Logo FROM K_C_Setting"));
        ASSERT_EQ(print.size(), 1);
        const int writer = print[0].section(QLatin1Char('|'), 0, 0).mid(1).toInt();
        const QString size = QString::number(5000 * writer);
        EXPECT_EQ(print[0], QStringList({typed(writer, "a"), typed(writer, "h"), size, size}).join(QLatin1Char('|')));
    }
}

VELMARIS_ON_EVERY_ENGINE(SettingsWorkstations);

// One workstation of the test above: saves the benefactor-side settings and the print settings
// with its own values; runs only in the processes that test starts.
TEST(SettingsWorkstation, DISABLED_SavesBothSettingsRows)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by SettingsWorkstations only";
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);

    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    const QStringList changed{ChangedMeanwhileText};

    Frm_K_Setting settings;
    frm_K_C_Setting print;
    ASSERT_TRUE(meetAt("read", workstationCount()));
    const QStringList texts{QString::number(number), typed(number, "/b"), typed(number, "t"), typed(number, "s"),
                            typed(number, "mt"), typed(number, "ms"), typed(number, "n")};
    for (int i = 0; i < texts.size(); ++i)
        settings.TxT[i]->setText(texts[i]);
    if (!settings.S_Data(g_ID_SH))
        EXPECT_EQ(prompter.texts(), changed);

    prompter.messages.clear();
    MDL_Set_Text(print.TxT[0], typed(number, "a"));
    MDL_Set_Text(print.TxT[5], typed(number, "h"));
    ASSERT_TRUE(print.PicI[0]->setPicture(pictureOfSize(5000 * number)));
    if (!print.S_Data())
        EXPECT_EQ(prompter.texts(), changed);
    Con_H.close();
}
