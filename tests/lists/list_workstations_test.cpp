// Deleting and archiving from the list of general benefactors on two and three workstations at
// once, each a process of its own: every deletion is whole with its log row, every archiving is
// written, and no workstation is refused for another's unit of work.
#include "core/engine_open.h"
#include "lists/archive_dialog.h"
#include "list_fixture.h"
#include "shell/usage_log.h"
#include "support/test_processes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <thread>

namespace {

constexpr const char* WorkstationTest = "ListWorkstation.DISABLED_DeletesAndArchives";
// engine, server, data folder, user, password, common database, program database, user key,
// workstation index, workstation count
constexpr const char* WorkstationPlace = "VELMARIS_LIST_PLACE";
constexpr const char* WorkstationStart = "VELMARIS_LIST_START";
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
        const QString start = home->file(QStringLiteral("start_%1").arg(workstations));
        TestProcesses processes = startTestProcesses(WorkstationTest, workstations, [&](int i) {
            const QStringList place{g_Server_Engine, g_ServerName, g_Path_Data, g_Server_UID, g_Server_PWD, g_DBName,
                                    g_DBName_H, QString::number(userId), QString::number(i), QString::number(workstations)};
            return std::vector<std::pair<QString, QString>>{{WorkstationPlace, place.join(QChar(u'\x1F'))},
                                                            {WorkstationStart, start}};
        });
        QFile(start).open(QIODevice::WriteOnly);
        expectTestProcessesPass(processes, 180000);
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
    const QStringList place = qEnvironmentVariable(WorkstationPlace).split(QChar(u'\x1F'));
    if (place.size() != 10)
        GTEST_SKIP() << "run by ListWorkstations.DeleteAndArchiveTogether only";
    g_Server_Engine = place[0];
    g_ServerName = place[1];
    g_Path_Data = place[2];
    g_Server_UID = place[3];
    g_Server_PWD = place[4];
    g_DBName = place[5];
    g_DBName_H = place[6];
    const int workstation = place[8].toInt();
    const int workstations = place[9].toInt();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    MDL_Install_Lists();
    g_ID_U = place[7].toInt();
    g_Is_Login = true;
    g_EN_Delete = g_EN_Archive = true;
    g_Name_Com = QStringLiteral("WS-") + place[8];

    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.windows[QStringLiteral("Frm_Z_BGN")] = [&](QDialog* dialog) {
        auto* archive = static_cast<Frm_Z_BGN*>(dialog);
        archive->TxT[0]->setText(QStringLiteral("ws") + place[8]);
        archive->CmdSave_Click();
        return 1;
    };
    frm_Z_SH window(40, false, {});
    const QString start = qEnvironmentVariable(WorkstationStart);
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(start) && !deadline.hasExpired())
        std::this_thread::yield();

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
