// Goods notes written by two and three workstations at once, each a process of its own, on both
// engines: one note saved together keeps exactly one whole line set, and new notes under one
// proposed number end with distinct numbers and their own lines; a workstation killed in the
// middle of a save leaves the note as it was.
#include "warehouse_database.h"

#include "core/engine_open.h"
#include "support/changed_meanwhile.h"
#include "support/workstation_processes.h"

namespace {

constexpr const char* SameNoteTest = "GoodsNoteWorkstation.DISABLED_SavesNoteOne";
constexpr const char* NewNoteTest = "GoodsNoteWorkstation.DISABLED_SavesANewNote";
constexpr const char* KilledTest = "GoodsNoteWorkstation.DISABLED_StopsInsideASave";

class GoodsNoteWorkstations : public WarehouseDatabase {};

// Every workstation reads the note, and only then do they all save it: one save stands, and each
// of the others is refused with the message, its lines never replacing the saved ones.
TEST_P(GoodsNoteWorkstations, OneNoteSavedTogetherKeepsOneWholeLineSet)
{
    saveNote({{"0105001", "1", 1}, {"0105002", "1", 2}});
    exec(QStringLiteral("CREATE TABLE Outcome (Station INTEGER, Saved INTEGER, Told VARCHAR(200))"));
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM Outcome"));
        runWorkstations(SameNoteTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Outcome WHERE Saved = 1")).toInt(), 1)
            << rows(QStringLiteral("SELECT * FROM Outcome")).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Outcome WHERE Saved = 0 AND Told = ?"), {ChangedMeanwhileText}).toInt(),
                  stations - 1);
        // Each workstation writes number + 2 lines priced 1000 * its number (plus the number of
        // workstations: no run writes back the very set the run before left).
        const QStringList sets = rows(QStringLiteral("SELECT Price, COUNT(*) FROM A_FFaktor WHERE Code_F = 1 GROUP BY Price"));
        ASSERT_EQ(sets.size(), 1) << sets.join(QLatin1Char(' ')).toStdString();
        const int station = sets.first().section(QLatin1Char('|'), 0, 0).toInt() / 1000;
        EXPECT_EQ(sets.first().section(QLatin1Char('|'), 1).toInt(), station + 2);
    }
}

TEST_P(GoodsNoteWorkstations, NewNotesUnderOneProposedNumber)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM A_FFaktor"));
        exec(QStringLiteral("DELETE FROM A_Faktor"));
        runWorkstations(NewNoteTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Code_F) FROM A_Faktor")).toInt(), stations);
        // Every note holds the one line of the workstation that saved it, none mixed.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor FF INNER JOIN A_Faktor F ON F.Code_F = FF.Code_F "
                                        "WHERE CAST(F.Matn AS VARCHAR(10)) = CAST(FF.Price AS VARCHAR(10))"))
                      .toInt(),
                  stations);
    }
}

// A workstation killed once it has renumbered note 1 and written its header and new lines,
// before the unit commits: the note keeps its number, header and lines, and no note 7 appears.
TEST_P(GoodsNoteWorkstations, KilledHalfWayLeavesTheNoteAsBefore)
{
    saveNote({{"0105001", "1", 1}, {"0105002", "2", 2}});
    const QStringList header = rows(QStringLiteral("SELECT Code_F, Matn, Code_K FROM A_Faktor"));
    const QStringList lines = storedLines(1);
    const QStringList keys = storedKeys(1);
    ASSERT_EQ(lines.size(), 2);
    ASSERT_TRUE(killWorkstationHalfWay(KilledTest));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_F, Matn, Code_K FROM A_Faktor")), header);
    EXPECT_EQ(storedLines(1), lines);
    EXPECT_EQ(storedKeys(1), keys);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE Code_F <> 1")).toInt(), 0);
}

VELMARIS_ON_EVERY_ENGINE(GoodsNoteWorkstations);

// --- One workstation, in a process of its own ----------------------------------------------

// Workstation `number` on the databases, the catalogue on the program database, about to open
// note `note` (0 for a new one); the prompter answers Yes and closes error windows.
bool prepareWorkstation(int number, qint32 note, ScriptedPrompter& prompter)
{
    openAsWorkstation(number);
    g_DBName_Hesab = g_DBName_H;
    g_Dore = 0;
    g_User_Noe_BG = 2;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError"});
    g_Havale_Mode = HavaleKind::Donated;
    g_Edit_A_Havale = note;
    return MDL_Open_On_Engine(ConH, g_DBName_H, true).ok;
}

TEST(GoodsNoteWorkstation, DISABLED_SavesNoteOne)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by GoodsNoteWorkstations.OneNoteSavedTogetherKeepsOneWholeLineSet only";
    ScriptedPrompter prompter;
    ASSERT_TRUE(prepareWorkstation(number, 1, prompter));
    Frm_A_Havale window;
    window.show();
    window.lines().clear();
    window.cmdSNew_Click();
    for (int line = 0; line < number + 2; ++line)
        WarehouseDatabase::typeLine(window, QStringLiteral("0105001"), QStringLiteral("1"),
                                    1000 * number + workstationCount());  // never the set a run before left
    window.lineDialog()->cmdExit_Click();
    ASSERT_TRUE(meetAt("read", workstationCount())) << "the others did not read the note";
    window.CmdSave_Click();
    exec(QStringLiteral("INSERT INTO Outcome (Station, Saved, Told) VALUES (?, ?, ?)"),
         {number, window.cmdSave->isEnabled() ? 0 : 1, prompter.texts().join(QLatin1Char('|'))});
}

TEST(GoodsNoteWorkstation, DISABLED_SavesANewNote)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by GoodsNoteWorkstations.NewNotesUnderOneProposedNumber only";
    ScriptedPrompter prompter;
    ASSERT_TRUE(prepareWorkstation(number, 0, prompter));
    Frm_A_Havale window;
    window.show();
    window.TxT[0]->setText(QStringLiteral("1"));
    window.Z_SH[0]->setZ_ID(25);
    window.TxT[1]->setText(QString::number(100 + number));
    window.cmdSNew_Click();
    WarehouseDatabase::typeLine(window, QStringLiteral("0105001"), QStringLiteral("1"), 100 + number);
    window.lineDialog()->cmdExit_Click();
    int tries = 0;
    while (window.cmdSave->isEnabled() && ++tries < 10)
        window.CmdSave_Click();
    ASSERT_LT(tries, 10);
}

// Stops for good once the header and the new lines are written, before the unit commits.
class HaltingNote : public Frm_A_Havale {
protected:
    bool writeDetails(qint64) override { holdHalfWay(); }
};

TEST(GoodsNoteWorkstation, DISABLED_StopsInsideASave)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by GoodsNoteWorkstations.KilledHalfWayLeavesTheNoteAsBefore only";
    ScriptedPrompter prompter;
    ASSERT_TRUE(prepareWorkstation(number, 1, prompter));
    HaltingNote window;
    window.show();
    window.TxT[0]->setText(QStringLiteral("7"));
    window.TxT[1]->setText(QStringLiteral("نيمه كاره"));
    window.lines().clear();
    window.cmdSNew_Click();
    for (int line = 0; line < 4; ++line)
        WarehouseDatabase::typeLine(window, QStringLiteral("0201001"), QStringLiteral("3"), 900 + line);
    window.lineDialog()->cmdExit_Click();
    window.CmdSave_Click();
    ADD_FAILURE() << "the save went on past its lines";
}

}
