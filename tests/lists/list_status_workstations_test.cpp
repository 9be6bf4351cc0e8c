// Re-activation and archiving of one record pressed on two and three workstations at once, each a
// process of its own with the record shown and chosen before they meet: the record's status
// changes once, as one workstation alone would have changed it, and nothing else; every other
// workstation is told the record changed meanwhile, and none meets an error. Which workstation
// wins is the race's; the interleaving itself is held at a seam in the tests of a unit open
// elsewhere (suite_list_rows_test.cpp, list_archive_meanwhile_test.cpp).
#include "suite_rows.h"

#include "core/engine_open.h"
#include "lists/archive_dialog.h"
#include "sql/database_functions.h"
#include "support/changed_meanwhile.h"
#include "support/test_users.h"
#include "support/workstation_processes.h"

#include <QSqlDatabase>
#include <algorithm>
#include <functional>

namespace {

constexpr const char* PressTest = "ListStatusWorkstation.DISABLED_Presses";
// Which case of the table the workstations play, told through their environment.
constexpr const char* CaseVariable = "VELMARIS_LIST_STATUS_CASE";
const QString StatusToday = QStringLiteral("1394/06/01");

struct Written {
    QString sql;
    QVariantList values;
};

struct StatusCase {
    const char* what;
    int list;
    bool archive;  // through the archive dialog on the active list; else re-activate from the archive view
    Connection* connection;
    const char* before;  // puts the fixture's records in the state the list shows them in
    const char* whole;   // the table, every column
    // What workstation `ws` alone writes to the chosen record, the last one listed.
    std::function<Written(int ws)> written;
};

// Each workstation archives with a reason of its own where the list offers enough of them, and
// always with a note of its own.
int reasonOf(int ws, int reasons)
{
    return (ws - 1) % reasons;
}

QString noteOf(int ws)
{
    return QStringLiteral("ws") + QString::number(ws);
}

class ListStatusWorkstations : public SuiteRows {
public:
    // The cases, the same in the test and in the workstations it starts.
    static const std::vector<StatusCase>& statusCases()
    {
        static const std::vector<StatusCase> cases = {
            {"aid file re-activated", 10, false, &Con_H,
             "UPDATE M_Norel SET BGN = 2, BGM = 4", "SELECT * FROM M_Norel",
             [](int) { return Written{QStringLiteral("UPDATE M_Norel SET BGN = 1, BGM = 1 WHERE Code_M = 8"), {}}; }},
            {"general benefactor re-activated", 40, false, &Con_H,
             "UPDATE K_Velmar SET BGN = 2, Matn = 'قبلي'", "SELECT * FROM K_Velmar",
             [](int) { return Written{QStringLiteral("UPDATE K_Velmar SET BGN = 1 WHERE Code_K = 8"), {}}; }},
            {"user re-activated", 98, false, &Con,
             "UPDATE PUser SET BGN = 2 WHERE Code_U IN (20, 21)", "SELECT * FROM PUser",
             [](int) { return Written{QStringLiteral("UPDATE PUser SET BGN = 1 WHERE Code_U = 21"), {}}; }},
            // A benefactor's reason, of three, gives his status (2 + its position); the note follows his own.
            {"general benefactor archived", 40, true, &Con_H, "UPDATE K_Velmar SET BGN = 1, Matn = 'قبلي'",
             "SELECT * FROM K_Velmar",
             [](int ws) {
                 return Written{QStringLiteral("UPDATE K_Velmar SET BGN = ?, Matn = ? WHERE Code_K = 8"),
                                {2 + reasonOf(ws, 3), QStringLiteral("قبلي-") + noteOf(ws)}};
             }},
            {"user archived", 98, true, &Con, "UPDATE PUser SET BGN = 1, BMT = NULL WHERE Code_U IN (20, 21)",
             "SELECT * FROM PUser",
             [](int ws) {
                 return Written{QStringLiteral("UPDATE PUser SET BGN = 2, Date_BGN = ?, ID_BGN = ?, BMT = ? WHERE Code_U = 21"),
                                {StatusToday, reasonOf(ws, 2), noteOf(ws)}};
             }},
        };
        return cases;
    }

protected:
    void SetUp() override
    {
        SuiteRows::SetUp();
        if (HasFatalFailure())
            return;
        addFile(7, QStringLiteral("زهرا"), 1);
        addFile(8, QStringLiteral("مينا"), 30);
        addBenefactor(7, QStringLiteral("مريم"));
        addBenefactor(8, QStringLiteral("علي"));
        addUser({.code = 20});
        addUser({.code = 21});
    }

    void TearDown() override
    {
        qunsetenv(CaseVariable);
        SuiteRows::TearDown();
    }

    // The whole table as workstation `ws` alone would leave it, written in a unit undone at once.
    static QStringList leftBy(const StatusCase& c, int ws)
    {
        QSqlDatabase database = c.connection->database();
        EXPECT_TRUE(database.transaction());
        const Written written = c.written(ws);
        exec(written.sql, written.values, *c.connection);
        const QStringList whole = rows(QString::fromUtf8(c.whole), *c.connection);
        EXPECT_TRUE(database.rollback());
        return whole;
    }
};
VELMARIS_ON_EVERY_ENGINE(ListStatusWorkstations);

}

TEST_P(ListStatusWorkstations, OneRecordPressedTogetherChangesOnce)
{
    for (std::size_t index = 0; index < statusCases().size(); ++index) {
        const StatusCase& c = statusCases()[index];
        SCOPED_TRACE(c.what);
        qputenv(CaseVariable, QByteArray::number(qulonglong(index)));
        for (const int workstations : {2, 3}) {
            SCOPED_TRACE(workstations);
            exec(QString::fromUtf8(c.before), {}, *c.connection);
            std::vector<QStringList> alone;
            for (int ws = 1; ws <= workstations; ++ws)
                alone.push_back(leftBy(c, ws));
            runWorkstations(PressTest, workstations);
            const QStringList left = rows(QString::fromUtf8(c.whole), *c.connection);
            EXPECT_NE(std::find(alone.begin(), alone.end(), left), alone.end())
                << "left: " << left.join(" / ").toStdString() << "\nas one alone leaves it: "
                << alone.front().join(" / ").toStdString();
        }
    }
}

// One workstation of the test above; runs only in the processes that test starts. Each shows the
// list, chooses the last record and waits for the others; then all press together, and exactly
// one of them was not told the record changed meanwhile.
TEST(ListStatusWorkstation, DISABLED_Presses)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ListStatusWorkstations.OneRecordPressedTogetherChangesOnce only";
    const StatusCase& c = ListStatusWorkstations::statusCases().at(qEnvironmentVariableIntValue(CaseVariable));
    const int workstations = workstationCount();
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    MDL_Install_Lists();
    g_ID_U = MDL_Find_Data(Con, QStringLiteral("SELECT ID_U FROM PUser WHERE Code_U = 12")).toInt();  // ListFixture's user
    g_Is_Login = true;
    g_EN_Archive = true;
    g_User_Noe_BG = 2;
    g_Today = StatusToday;
    g_Name_Com = QStringLiteral("WS-") + QString::number(number);

    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.windows[QStringLiteral("Frm_Z_BGN")] = [&](QDialog* dialog) {
        auto* archive = static_cast<Frm_Z_BGN*>(dialog);
        archive->Combox[0]->setCurrentIndex(reasonOf(number, archive->Combox[0]->count()));
        archive->TxT[0]->setText(noteOf(number));
        archive->CmdSave_Click();
        return 1;
    };
    // An error fails the workstation, told with what it said.
    prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
        ADD_FAILURE() << g_Error_Text.toStdString();
        return ScriptedPrompter::rejected(dialog);
    };
    frm_Z_SH window(c.list, false, {});
    if (!c.archive) {
        window.CheBox[0]->setChecked(true);
        window.CheBox_Click(0);
    }
    const int listed = window.gridRowCount();
    ASSERT_GE(listed, 3);
    window.setGridCurrentRow(listed - 1);
    ASSERT_TRUE(meetAt("chosen", workstations));

    if (c.archive)
        window.cmdBGN_Click();
    else
        window.cmdActive_Click();
    // The question, then the message for all but one.
    const QStringList said = prompter.texts().mid(1);
    const bool told = !said.isEmpty();
    EXPECT_EQ(said, told ? QStringList{ChangedMeanwhileText} : QStringList{}) << said.join(" / ").toStdString();
    EXPECT_TRUE(g_Last_Err_Text.isEmpty()) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(window.gridRowCount(), listed - 1) << "the list still shows the record";
    reach(told ? "told" : "wrote");
    ASSERT_TRUE(meetAt("pressed", workstations));
    EXPECT_EQ(reachedBy("wrote"), 1) << "workstations that wrote, not told the record changed meanwhile";
    EXPECT_EQ(reachedBy("told"), workstations - 1);
}
