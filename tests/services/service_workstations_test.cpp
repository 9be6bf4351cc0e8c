// Service orders and order payments written by two and three workstations at once, each a process
// of its own, on both engines, and a workstation killed in the middle of a save.
#include "services_database.h"

#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "sql/database_functions.h"
#include "support/changed_meanwhile.h"
#include "support/workstation_processes.h"

namespace {

constexpr const char* SaveOrderTest = "ServiceOrderWorkstation.DISABLED_SavesOneOrder";
constexpr const char* PaymentTest = "ServiceOrderWorkstation.DISABLED_SavesAPayment";
constexpr const char* KilledTest = "ServiceOrderWorkstation.DISABLED_StopsInsideASave";

class ServiceOrderWorkstations : public ServicesDatabase {
protected:
    void SetUp() override
    {
        ServicesDatabase::SetUp();
        insert("KT_Khadamat", {{"Code_KTH", 1}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1},
                               {"Code_K", General}, {"BGN", 1}});
        for (const int line : {1, 2})
            insert("KT_Khadamat_Dtl", {{"Code_KTH", 1}, {"Code_KTHS", 1}, {"Sharh", QStringLiteral("قبلي")}, {"Price", 10 * line},
                                       {"num", 1}});
        exec(QStringLiteral("CREATE TABLE Asked (Station INTEGER, Times INTEGER)"));
        exec(QStringLiteral("CREATE TABLE Outcome (Station INTEGER, Saved INTEGER, Told VARCHAR(200))"));
    }
};

// Every workstation reads one order and only then do they all write their own line set over it:
// afterwards the order holds exactly one of them, whole (its count and only its descriptions),
// and each of the other saves was refused with the message.
TEST_P(ServiceOrderWorkstations, OneOrderSavedTogether)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM Outcome"));
        runWorkstations(SaveOrderTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Outcome WHERE Saved = 1")).toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Outcome WHERE Saved = 0 AND Told = ?"), {ChangedMeanwhileText}).toInt(),
                  stations - 1);
        const QStringList sets = rows(QStringLiteral("SELECT Sharh, COUNT(*) FROM KT_Khadamat_Dtl GROUP BY Sharh"));
        ASSERT_EQ(sets.size(), 1) << sets.join(QLatin1Char(' ')).toStdString();
        const int station = sets.first().section(QLatin1Char('|'), 0, 0).section(QLatin1Char(' '), 1).toInt();
        EXPECT_EQ(sets.first().section(QLatin1Char('|'), 1).toInt(), station + 2);
    }
}

// New payments under one proposed code: one is saved with it, the others are asked and saved
// with the next free codes.
TEST_P(ServiceOrderWorkstations, PaymentsProposingOneCode)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM KTH_Pardakht"));
        exec(QStringLiteral("DELETE FROM Asked"));
        runWorkstations(PaymentTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KTH_Pardakht")).toInt(), stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(Code_TPH) FROM KTH_Pardakht")).toInt(), stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Price) FROM KTH_Pardakht")).toInt(), stations);
        EXPECT_GE(scalar(QStringLiteral("SELECT SUM(Times) FROM Asked")).toInt(), stations - 1);
    }
}

// A workstation killed once its header and lines are written, before the unit commits, leaves
// the order exactly as it was.
TEST_P(ServiceOrderWorkstations, KilledHalfWayLeavesTheOrderAsBefore)
{
    const QStringList before = rows(QStringLiteral("SELECT ID_KK, Sharh, Price FROM KT_Khadamat_Dtl ORDER BY ID_KK"));
    ASSERT_TRUE(killWorkstationHalfWay(KilledTest));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_KK, Sharh, Price FROM KT_Khadamat_Dtl ORDER BY ID_KK")), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT Babat FROM KT_Khadamat")), QStringList{QString()});
}

VELMARIS_ON_EVERY_ENGINE(ServiceOrderWorkstations);

// --- One workstation, in a process of its own ----------------------------------------------

// Order 1 opened and its lines replaced by this workstation's own set: number + 2 lines.
void replaceLines(ServiceDocument& window, int number)
{
    window.show();
    window.lines().clear();
    window.cmdSNew_Click();
    for (int line = 0; line < number + 2; ++line)
        ServicesDatabase::typeLine(window, 1, QStringLiteral("ايستگاه ") + QString::number(number),
                                   100 + line + 10 * workstationCount(), 1);  // never the set a run before left
    window.lineDialog()->cmdExit_Click();
}

TEST(ServiceOrderWorkstation, DISABLED_SavesOneOrder)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ServiceOrderWorkstations.OneOrderSavedTogether only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    prompter.everyAnswer = MsgAnswer::Yes;
    g_Edit_KH_Khadamat = 1;
    frm_KH_Khadamat window;
    replaceLines(window, number);
    ASSERT_TRUE(meetAt("read", workstationCount())) << "the others did not read the order";
    // Saved, or refused whole because another workstation saved the order after this one read
    // it: never half of either.
    window.CmdSave_Click();
    exec(QStringLiteral("INSERT INTO Outcome (Station, Saved, Told) VALUES (?, ?, ?)"),
         {number, window.cmdSave->isEnabled() ? 0 : 1, prompter.texts().join(QLatin1Char('|'))});
}

TEST(ServiceOrderWorkstation, DISABLED_SavesAPayment)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ServiceOrderWorkstations.PaymentsProposingOneCode only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError"});
    g_Edit_KH_Pardakht = 0;
    g_Edit_KH_Khadamat = 1;
    frm_KH_Pardakht window;
    window.show();
    window.TxT[0]->setText(QStringLiteral("1"));
    window.Z_Price[0]->setPrice(1000 + number);
    window.Z_SH[1]->setZ_ID(3);
    int tries = 0;
    while (window.cmdSave->isEnabled() && ++tries < 10)
        window.CmdSave_Click();
    ASSERT_LT(tries, 10);
    for (const QString& text : prompter.texts())
        EXPECT_EQ(text, QStringLiteral("كد رسيد تكراري است آيا كد جديد وارد مي نمائيد؟"));
    exec(QStringLiteral("INSERT INTO Asked (Station, Times) VALUES (?, ?)"), {number, prompter.texts().size()});
}

// Stops for good once the header and the new lines are written, before the unit commits.
class HaltingOrder : public frm_KH_Khadamat {
protected:
    bool writeDetails(qint64) override { holdHalfWay(); }
};

TEST(ServiceOrderWorkstation, DISABLED_StopsInsideASave)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ServiceOrderWorkstations.KilledHalfWayLeavesTheOrderAsBefore only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    g_Edit_KH_Khadamat = 1;
    HaltingOrder window;
    replaceLines(window, 5);
    window.TxT[1]->setText(QStringLiteral("نيمه كاره"));
    window.CmdSave_Click();
    ADD_FAILURE() << "the save went on past its lines";
}

}
