// The cash desk's shared writes tried by two and three workstations at once, each a process of
// its own, on both engines: books saved together, one range handed over and settled together,
// donations proposing the same code, and a workstation killed while saving a large book.
#include "cash_database.h"

#include "cash/cash_donation.h"
#include "cash/frm_b_naghd.h"
#include "cash/frm_k_ghabz.h"
#include "cash/sheet_ranges.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "documents/payer_choice.h"
#include "receipt_common/sheet_label.h"
#include "sql/database_functions.h"
#include "support/pause_at.h"
#include "support/server_session.h"
#include "support/workstation_processes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

constexpr const char* BooksTest = "CashWorkstation.DISABLED_SavesBooks";
constexpr const char* RangeTest = "CashWorkstation.DISABLED_MovesOneRange";
constexpr const char* DonationTest = "CashWorkstation.DISABLED_SavesADonation";
constexpr const char* KilledTest = "CashWorkstation.DISABLED_StopsInsideALargeBook";
constexpr int BooksEach = 3;
constexpr qint64 RangeSheets = 2000;

class CashWorkstations : public CashDatabase {
protected:
    void SetUp() override
    {
        CashDatabase::SetUp();
        exec(QStringLiteral("CREATE TABLE Moved (Station INTEGER, Step INTEGER, Sheets INTEGER)"));
    }
};

// Books saved together get distinct numbers (a workstation refused a taken number takes the next
// one), and every book has exactly one sheet per serial of its range.
TEST_P(CashWorkstations, BooksSavedTogether)
{
    int expected = 0;
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        runWorkstations(BooksTest, stations);
        expected += stations * BooksEach;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_D_Ghabz")).toInt(), expected);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_D_Ghabz D WHERE (SELECT COUNT(*) FROM K_Ghabz G WHERE "
                                        "G.ID_K_D_Ghabz = D.ID_K_D_Ghabz) <> D.MX - D.MN + 1"))
                      .toInt(),
                  0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT ID_K_D_Ghabz, SN FROM K_Ghabz GROUP BY ID_K_D_Ghabz, SN "
                                        "HAVING COUNT(*) > 1) D"))
                      .toInt(),
                  0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Ghabz")).toInt(), expected * 100);
    }
}

// One range handed over by every workstation at once, then settled by every one at once: each
// sheet moves once (the sheets the workstations say they moved add up to the range), to one
// collector.
TEST_P(CashWorkstations, OneRangeMovedTogether)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM Moved"));
        exec(QStringLiteral("DELETE FROM K_D_Ghabz"));
        addBook(1, 1, RangeSheets);
        for (int station = 1; station <= stations; ++station)
            if (scalar(QStringLiteral("SELECT COUNT(*) FROM K_Tahsildar WHERE Code_KT = ?"), {100 + station}).toInt() == 0)
                insert("K_Tahsildar", {{"Code_KT", 100 + station}, {"Name_KT", QStringLiteral("ايستگاه")}, {"BGN", 1}});
        runWorkstations(RangeTest, stations);
        EXPECT_EQ(stateCounts(1), QStringList{QStringLiteral("5|") + QString::number(RangeSheets)});
        EXPECT_EQ(rows(QStringLiteral("SELECT Step, SUM(Sheets) FROM Moved GROUP BY Step")),
                  (QStringList{QStringLiteral("1|") + QString::number(RangeSheets),
                               QStringLiteral("2|") + QString::number(RangeSheets)}));
        // Each sheet was settled by the workstation that stamped it, with the price it wrote.
        EXPECT_EQ(rows(QStringLiteral("SELECT M.Station, M.Sheets - (SELECT COUNT(*) FROM K_Ghabz WHERE Price = M.Station) "
                                      "FROM Moved M WHERE M.Step = 2 ORDER BY M.Station"))
                      .filter(QRegularExpression(QStringLiteral("\\|[^0]"))),
                  QStringList{});
    }
}

// A move holds its book before it writes a sheet: held there, a workstation keeps another one that
// moves the same range waiting (without the book two moves meeting the sheets in different orders
// deadlock); the other then finds nothing left to hand over and settles what this one handed.
// SQLite's unit holds the write lock from its start.
TEST_P(CashWorkstations, MoveHoldsItsBookBeforeItWrites)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the book is a server's row lock";
    addBook(1, 1, RangeSheets);
    for (const qint32 collector : {101, 102})
        insert("K_Tahsildar", {{"Code_KT", collector}, {"Name_KT", QStringLiteral("ايستگاه")}, {"BGN", 1}});
    ServerSession server(pgDatabase);
    ASSERT_TRUE(server.isOpen()) << server.error().toStdString();
    QProcess other;
    bool otherWaited = false;
    const PauseAt held(PausePoint::SheetBookHeld, [&] {
        startWorkstation(other, RangeTest, 2);
        otherWaited = server.waitForLockWaiters(1, other);
    });
    qint64 moved = -1;
    EXPECT_TRUE(MDL_Run_In_Transaction(Con_H, QStringLiteral("test"), [&] {
        moved = MDL_Hand_Over_Sheets({1, 1, RangeSheets}, 101, g_Today, QStringLiteral("held"));
        return moved >= 0;
    })) << g_Last_Err_Text.toStdString();
    ASSERT_TRUE(processEnded(other));
    const std::string output = other.readAll().toStdString();
    EXPECT_TRUE(otherWaited) << "the other workstation moved the range while this one held its book: " << output;
    EXPECT_EQ(other.exitCode(), 0) << output;
    EXPECT_EQ(moved, RangeSheets);
    EXPECT_EQ(rows(QStringLiteral("SELECT Station, Step, Sheets FROM Moved ORDER BY Step")),
              (QStringList{QStringLiteral("2|1|0"), QStringLiteral("2|2|") + QString::number(RangeSheets)}));
}

// Donations proposing one code at once: one is saved with it, every other asks the taken-code
// question, takes the next code and is saved with that; each is saved once, whole.
TEST_P(CashWorkstations, DonationsProposingOneCode)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM B_Naghd"));
        runWorkstations(DonationTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Naghd")).toInt(), stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Price) FROM B_Naghd")).toInt(), stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(Code_N) FROM B_Naghd")).toInt(), stations);
        EXPECT_GE(scalar(QStringLiteral("SELECT SUM(Sheets) FROM Moved")).toInt(), stations - 1);
        exec(QStringLiteral("DELETE FROM Moved"));
    }
}

// A workstation killed while it saves a book of 10,000 sheets leaves no book and no sheet.
TEST_P(CashWorkstations, KilledInsideALargeBookLeavesNothing)
{
    ASSERT_TRUE(killWorkstationHalfWay(KilledTest));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_D_Ghabz")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Ghabz")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 4"), {}, Con).toInt(), 0);
}

VELMARIS_ON_EVERY_ENGINE(CashWorkstations);

// --- One workstation, in a process of its own ----------------------------------------------

TEST(CashWorkstation, DISABLED_SavesBooks)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by CashWorkstations.BooksSavedTogether only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError"});
    frm_K_Ghabz editor;
    editor.show();
    editor.cmdCancel_Click();  // each book below begins with New
    for (int book = 0; book < BooksEach; ++book) {
        int tries = 0;
        do {
            // Refused: the number was taken meanwhile. As the user would: Cancel, New, save again.
            if (tries > 0)
                editor.cmdCancel_Click();
            editor.cmdNew_Click();
            editor.TxT[1]->setText(QStringLiteral("دسته ايستگاه ") + QString::number(number));
            editor.Z_Select[0]->setZ_ID(1);
            const qint64 first = (number * 100 + book) * 1000;
            editor.TxT[2]->setText(QString::number(first));
            editor.TxT[3]->setText(QString::number(first + 99));
            editor.Z_SH[0]->setZ_ID(3);
            editor.CmdSave_Click();
        } while (editor.cmdSave->isEnabled() && ++tries < 50);
        ASSERT_LT(tries, 50);
    }
    for (const QString& text : prompter.texts())
        EXPECT_EQ(text, QStringLiteral("اين كد تكراري است"));
}

// Hands the whole range to its own collector, then settles it at its own price; says how many
// sheets each step moved.
TEST(CashWorkstation, DISABLED_MovesOneRange)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by CashWorkstations.OneRangeMovedTogether only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const SheetRange range{1, 1, RangeSheets};
    for (const int step : {1, 2}) {
        qint64 moved = -1;
        ASSERT_TRUE(MDL_Run_In_Transaction(Con_H, QStringLiteral("test"), [&] {
            moved = step == 1 ? MDL_Hand_Over_Sheets(range, 100 + number, g_Today, QStringLiteral("ws"))
                              : MDL_Settle_Sheets(range, 1, number, g_Today, QStringLiteral("ws"));
            return moved >= 0;
        })) << g_Last_Err_Text.toStdString();
        exec(QStringLiteral("INSERT INTO Moved (Station, Step, Sheets) VALUES (?, ?, ?)"), {number, step, moved});
    }
}

// Saves one donation with the code New proposed; a taken code is answered Yes and saved again.
// Says (as Sheets) how many times it was asked.
TEST(CashWorkstation, DISABLED_SavesADonation)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by CashWorkstations.DonationsProposingOneCode only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError", "frmRPT"});
    g_Edit_B_Naghd = 0;
    frm_B_Naghd window;
    window.show();
    window.codeBox()->setText(QStringLiteral("1"));
    window.Z_Select[0]->setZ_ID(1);
    window.payer().shownBox()->setZ_ID(25);
    window.Z_Price[0]->setPrice(1000 + number);
    window.Z_SH[2]->setZ_ID(3);
    int tries = 0;
    while (window.cmdSave->isEnabled() && ++tries < 10)
        window.CmdSave_Click();
    ASSERT_LT(tries, 10);
    const QStringList asked = prompter.texts();
    for (const QString& text : asked)
        EXPECT_EQ(text, QStringLiteral("كد رسيد تكراري است آيا كد جديد وارد مي نمائيد؟"));
    exec(QStringLiteral("INSERT INTO Moved (Station, Step, Sheets) VALUES (?, 3, ?)"), {number, asked.size()});
}

// Saves a book of 10,000 sheets and stops for good once its sheets are written, before the unit
// commits.
class HaltingBookEditor : public frm_K_Ghabz {
protected:
    bool writeDetails(qint32 code) override
    {
        if (frm_K_Ghabz::writeDetails(code))
            holdHalfWay();
        return false;
    }
};

TEST(CashWorkstation, DISABLED_StopsInsideALargeBook)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by CashWorkstations.KilledInsideALargeBookLeavesNothing only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    HaltingBookEditor editor;
    editor.show();
    editor.TxT[1]->setText(QStringLiteral("دسته بزرگ"));
    editor.Z_Select[0]->setZ_ID(1);
    editor.TxT[2]->setText(QStringLiteral("1"));
    editor.TxT[3]->setText(QStringLiteral("10000"));
    editor.Z_SH[0]->setZ_ID(3);
    editor.CmdSave_Click();
    ADD_FAILURE() << "the save went on past its sheets";
}

}
