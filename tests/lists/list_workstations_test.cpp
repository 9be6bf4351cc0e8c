// Deleting and archiving from the list of general benefactors on two and three workstations at
// once, each a process of its own: every deletion is whole with its log row, every archiving is
// written, and no workstation is refused for another's unit of work.
#include "core/engine_open.h"
#include "lists/archive_dialog.h"
#include "list_fixture.h"
#include "shell/usage_log.h"
#include "support/workstation_processes.h"

namespace {

constexpr const char* WorkstationTest = "ListWorkstation.DISABLED_DeletesAndArchives";
constexpr int Benefactors = 24;
constexpr int LastDeleted = 12;

class ListWorkstations : public ListFixture {};
VELMARIS_ON_EVERY_ENGINE(ListWorkstations);

// The benefactors a workstation handles: deleted up to LastDeleted, archived after it.
bool handles(int code, int workstation, int workstations)
{
    return code % workstations == workstation;
}

}

TEST_P(ListWorkstations, DeleteAndArchiveTogether)
{
    for (const int workstations : {2, 3}) {
        SCOPED_TRACE(workstations);
        exec(QStringLiteral("DELETE FROM K_Velmar"));
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        for (int code = 1; code <= Benefactors; ++code)
            addBenefactor(code, QStringLiteral("خير"));
        runWorkstations(WorkstationTest, workstations);
        QStringList archived;
        QStringList logged;
        for (int code = LastDeleted + 1; code <= Benefactors; ++code)
            archived << QString::number(code) + QStringLiteral("|2|-ws") + QString::number(code % workstations);
        for (int code = 1; code <= LastDeleted; ++code)
            logged << QString::number(code) + QStringLiteral("|3");
        archived.sort();
        logged.sort();
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, BGN, Matn FROM K_Velmar")), archived);
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_SU, Noe_SU FROM User_Opr"), Con), logged);
    }
}

// One workstation of the test above; runs only in the processes that test starts.
TEST(ListWorkstation, DISABLED_DeletesAndArchives)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ListWorkstations.DeleteAndArchiveTogether only";
    const int workstation = number - 1;
    const int workstations = workstationCount();
    const QString name = QString::number(workstation);
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    MDL_Install_Lists();
    g_ID_U = MDL_Find_Data(Con, QStringLiteral("SELECT ID_U FROM PUser WHERE Code_U = 12")).toInt();  // ListFixture's user
    g_Is_Login = true;
    g_EN_Delete = g_EN_Archive = true;
    g_Name_Com = QStringLiteral("WS-") + name;

    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.windows[QStringLiteral("Frm_Z_BGN")] = [&](QDialog* dialog) {
        auto* archive = static_cast<Frm_Z_BGN*>(dialog);
        archive->TxT[0]->setText(QStringLiteral("ws") + name);
        archive->CmdSave_Click();
        return 1;
    };
    frm_Z_SH window(40, false, {});

    for (int code = 1; code <= Benefactors; ++code) {
        if (!handles(code, workstation, workstations))
            continue;
        window.Combox[0]->setCurrentIndex(0);
        window.TxT[0]->setText(QString::number(code));
        window.cmdFind_Click();
        ASSERT_EQ(window.gridRowCount(), 2) << code;
        if (code <= LastDeleted)
            window.cmdDelete_Click();
        else
            window.cmdBGN_Click();
    }
    for (const auto& shown : prompter.messages)
        EXPECT_FALSE(shown.kind == MsgKind::Notice || shown.kind == MsgKind::Stop) << shown.text.toStdString();
}
