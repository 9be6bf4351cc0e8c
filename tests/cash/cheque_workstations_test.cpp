// Cheque receipts and numbers marked together by two and three workstations, each a process of
// its own, on both engines, and a workstation killed in the middle of a cheque receipt's save.
#include "cash_database.h"

#include "cash/frm_k_check.h"
#include "cash/frm_k_check_dtl.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "documents/payer_choice.h"
#include "receipt_common/commitments.h"
#include "sql/database_functions.h"
#include "support/workstation_processes.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr const char* SaveTest = "ChequeWorkstation.DISABLED_SavesAReceipt";
constexpr const char* MarkTest = "ChequeWorkstation.DISABLED_MarksCommitments";
constexpr const char* ChequeKilledTest = "ChequeWorkstation.DISABLED_StopsInsideASave";
constexpr int CommitmentCount = 60;

class ChequeWorkstations : public CashDatabase {
protected:
    void SetUp() override
    {
        CashDatabase::SetUp();
        ensureFirstRow("K_NBedehi", "ID_K_NBedehi", {{"Name_K_NBedehi", QStringLiteral("ساخت مدرسه")}});
        exec(QStringLiteral("CREATE TABLE Asked (Station INTEGER, Times INTEGER)"));
        exec(QStringLiteral("CREATE TABLE Marked (Station INTEGER, Marked INTEGER)"));
    }
};

// New receipts under one proposed code: one is saved with it, the others are asked and saved
// with the next codes, each receipt's cheques under its own header and never under another's.
TEST_P(ChequeWorkstations, ReceiptsProposingOneCode)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM K_Check"));
        exec(QStringLiteral("DELETE FROM Asked"));
        runWorkstations(SaveTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Check")).toInt(), stations);
        // Station n typed n + 1 cheques numbered 100n, 100n + 1, ...; each header holds one station's.
        const QStringList owners = rows(QStringLiteral(
            "SELECT COUNT(*), MIN(SN_Ch), COUNT(DISTINCT CAST(SN_Ch AS INTEGER) / 100) FROM K_Check_Dtl GROUP BY Code_Ch"));
        ASSERT_EQ(owners.size(), stations);
        for (const QString& owner : owners) {
            const QStringList parts = owner.split(QLatin1Char('|'));
            EXPECT_EQ(parts[2], QStringLiteral("1"));
            EXPECT_EQ(parts[0].toInt(), parts[1].toInt() / 100 + 1);
        }
        EXPECT_GE(scalar(QStringLiteral("SELECT SUM(Times) FROM Asked")).toInt(), stations - 1);
    }
}

// Overlapping lists of commitments marked at once: each commitment changes state once, and the
// counts the workstations report add up to the commitments that were open.
TEST_P(ChequeWorkstations, OverlappingListsMarkEachCommitmentOnce)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM K_Bedehi"));
        exec(QStringLiteral("DELETE FROM Marked"));
        for (int code = 1; code <= CommitmentCount; ++code)
            insert("K_Bedehi", {{"Code_B", code}, {"Date_B", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", General},
                                {"Price", 1000}, {"ID_K_NBedehi", 1}, {"Matn", QStringLiteral("تعهد")}, {"ID_SH", 100},
                                {"BGN", code % 2 + 1}, {"ID_U", 12}});
        runWorkstations(MarkTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Marked) FROM Marked")).toInt(), CommitmentCount);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Bedehi WHERE BGN IN (9, 10)")).toInt(), CommitmentCount);
        // The state a commitment has is the one of the workstation that says it marked it.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Date_V) FROM K_Bedehi")).toInt(),
                  scalar(QStringLiteral("SELECT COUNT(*) FROM Marked WHERE Marked > 0")).toInt());
    }
}

// A workstation killed once header and lines are written, before the unit commits, leaves the
// receipt exactly as it was.
TEST_P(ChequeWorkstations, KilledHalfWayLeavesTheReceiptAsBefore)
{
    insert("K_Check", {{"Code_Ch", 1}, {"Date_Ch", QStringLiteral("1394/05/01")}, {"Code_K", General}, {"Code_SN", Cashier},
                       {"Matn", QStringLiteral("قبلي")}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}, {"Noe_BG", 0}});
    for (const int line : {1, 2})
        insert("K_Check_Dtl", {{"Code_Ch", 1}, {"Price", 1000 * line}, {"ID_K_Setn", 1}, {"SN_Ch", QString::number(line)},
                               {"Date_SC", QStringLiteral("1394/06/01")}, {"Hesab_Ch", QStringLiteral("11")},
                               {"Bank_Ch", QStringLiteral("ملت")}, {"Matn", QStringLiteral("قسط")}, {"Horof", QStringLiteral("-")}});
    const QStringList before = rows(QStringLiteral("SELECT ID_Check, SN_Ch, Price FROM K_Check_Dtl ORDER BY ID_Check"));
    ASSERT_TRUE(killWorkstationHalfWay(ChequeKilledTest));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_Check, SN_Ch, Price FROM K_Check_Dtl ORDER BY ID_Check")), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT Matn FROM K_Check")), QStringList{QStringLiteral("قبلي")});
}

VELMARIS_ON_EVERY_ENGINE(ChequeWorkstations);

// --- One workstation, in a process of its own ----------------------------------------------

// A new receipt of `number` + 1 cheques numbered 100 * number on, typed in and saved until it
// is stored, answering Yes to every taken-code question.
void typeReceipt(frm_K_Check& window, int number)
{
    window.show();
    if (!window.cmdSave->isEnabled())
        window.cmdNew_Click();
    // The code every workstation's New proposed on an empty table.
    window.TxT[0]->setText(QStringLiteral("1"));
    window.payer().choose(true);
    window.Z_SH[0]->setZ_ID(25);
    window.Z_SH[2]->setZ_ID(3);
    window.cmdSNew_Click();
    frm_K_Check_Dtl* dialog = window.lineDialog();
    for (int line = 0; line <= number; ++line) {
        dialog->TxT[0]->setText(QString::number(100 * number + line));
        dialog->Z_Price[0]->setPrice(1000 + line);
        dialog->Z_Select[0]->setZ_ID(1);
        dialog->TxT[1]->setText(QStringLiteral("1"));
        dialog->CmdSave_Click();
    }
    dialog->cmdExit_Click();
}

TEST(ChequeWorkstation, DISABLED_SavesAReceipt)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ChequeWorkstations.ReceiptsProposingOneCode only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError"});
    g_Edit_K_Check = 0;
    frm_K_Check window;
    typeReceipt(window, number);
    int tries = 0;
    while (window.cmdSave->isEnabled() && ++tries < 10)
        window.CmdSave_Click();
    ASSERT_LT(tries, 10);
    for (const QString& text : prompter.texts())
        EXPECT_EQ(text, QStringLiteral("كد رسيد تكراري است آيا كد جديد وارد مي نمائيد؟"));
    exec(QStringLiteral("INSERT INTO Asked (Station, Times) VALUES (?, ?)"), {number, prompter.texts().size()});
}

// Every workstation marks all the commitments, each with a date of its own.
TEST(ChequeWorkstation, DISABLED_MarksCommitments)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ChequeWorkstations.OverlappingListsMarkEachCommitmentOnce only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    QList<qint64> codes;
    for (int code = CommitmentCount; code >= 1; --code)
        codes.append(code);
    qint64 marked = 0;
    ASSERT_TRUE(MDL_Mark_Commitments(codes, number % 2 ? CommitmentState::Collected : CommitmentState::NotPaid,
                                     QStringLiteral("1394/06/0") + QString::number(number), marked));
    exec(QStringLiteral("INSERT INTO Marked (Station, Marked) VALUES (?, ?)"), {number, marked});
}

// Stops for good once the header and the new lines are written, before the unit commits.
class HaltingReceipt : public frm_K_Check {
protected:
    bool writeDetails(qint64) override { holdHalfWay(); }
};

TEST(ChequeWorkstation, DISABLED_StopsInsideASave)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ChequeWorkstations.KilledHalfWayLeavesTheReceiptAsBefore only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    g_Edit_K_Check = 1;
    HaltingReceipt window;
    window.show();
    window.lines().clear();
    window.TxT[1]->setText(QStringLiteral("نيمه كاره"));
    window.cmdSNew_Click();
    for (int line = 0; line < 5; ++line) {
        window.lineDialog()->TxT[0]->setText(QString::number(900 + line));
        window.lineDialog()->Z_Price[0]->setPrice(5);
        window.lineDialog()->Z_Select[0]->setZ_ID(1);
        window.lineDialog()->TxT[1]->setText(QStringLiteral("9"));
        window.lineDialog()->CmdSave_Click();
    }
    window.lineDialog()->cmdExit_Click();
    window.CmdSave_Click();
    ADD_FAILURE() << "the save went on past its lines";
}

}
