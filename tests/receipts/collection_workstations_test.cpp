// Workstations acting on the same receipts at once, each a process of its own, on both engines:
// every receipt ends in one state, with exactly the log rows and messages of the one action that
// moved it; a collection killed half-way changes nothing.
#include "collection_database.h"

#include "receipts/receipt_issue.h"
#include "receipts/receipt_marking.h"
#include "support/workstation_processes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QThread>
#include <QUuid>

namespace {

constexpr const char* ActTest = "CollectionWorkstation.DISABLED_Acts";
constexpr const char* KilledTest = "CollectionWorkstation.DISABLED_StopsHalfWay";
constexpr const char* StationsVariable = "VELMARIS_COLLECTION_STATIONS";
constexpr const char* MarkVariable = "VELMARIS_COLLECTION_MARK";
constexpr qint32 Receipts = 3000;
constexpr qint32 SharedEvery = 5;  // receipts every workstation chooses

enum class Action { Collect, NotPaid, Delete };

// What each workstation does: two stations collect and mark not paid; three collect twice over
// and delete.
Action actionOf(int stations, int number)
{
    if (stations == 2)
        return number == 1 ? Action::Collect : Action::NotPaid;
    return number == 3 ? Action::Delete : Action::Collect;
}

bool chosenBy(int stations, int number, qint64 receipt)
{
    return receipt % stations == number - 1 || receipt % SharedEvery == 0;
}

class CollectionWorkstations : public CollectionDatabase {
protected:
    void SetUp() override
    {
        CollectionDatabase::SetUp();
        add({.code = 1});
        exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = 1, SMS_Matn_KG = '@GHABZ' WHERE ID_SH = 100"));
        issueAll();
    }

    static void issueAll()
    {
        exec(QStringLiteral("DELETE FROM K_KM_Ghabz"));
        exec(QStringLiteral("DELETE FROM SMS_Send"));
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                                        "INSERT INTO K_KM_Ghabz (Code_KM, Code_KT, Price, Date_S, Babat, Fish, Resid, BGM, "
                                        "ID_SH, BGN, ID_K_SetN, ID_U, Noe_BG, Ghabz_Daste) "
                                        "SELECT 1, 7, 1000, '1394/06/01', '', 0, 0, 1, 100, 1, 1, 12, 0, 0 FROM n"),
                         {Receipts}));
    }

    static QHash<qint64, QStringList> logByReceipt()
    {
        QHash<qint64, QStringList> log;
        for (const QString& row : rows(QStringLiteral("SELECT Code_SU, Noe_SU, Name_Com FROM User_Opr WHERE Noe_SU IN (3, 5)"), Con)) {
            const QStringList parts = row.split(QLatin1Char('|'));
            log[parts[0].toLongLong()] << parts[1] + QLatin1Char('|') + parts[2];
        }
        return log;
    }
};

TEST_P(CollectionWorkstations, SharedReceiptsEndInOneStateEach)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        issueAll();
        const QList<qint64> numbers = [] {
            QList<qint64> all;
            for (const QString& row : rows(QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz")))
                all << row.toLongLong();
            std::sort(all.begin(), all.end());
            return all;
        }();
        qputenv(StationsVariable, QByteArray::number(stations));
        runWorkstations(ActTest, stations);
        qunsetenv(StationsVariable);

        QHash<qint64, QString> finalState;
        for (const QString& row : rows(QStringLiteral("SELECT ID_K_MG, BGM, Fish FROM K_KM_Ghabz"))) {
            const QStringList parts = row.split(QLatin1Char('|'));
            finalState[parts[0].toLongLong()] = parts[1] + QLatin1Char('|') + parts[2];
        }
        const QHash<qint64, QStringList> log = logByReceipt();
        QHash<qint64, int> messages;
        for (const QString& text : rows(QStringLiteral("SELECT Matn_SMS FROM SMS_Send")))
            ++messages[text.toLongLong()];
        int collected = 0;
        int deleted = 0;
        for (int i = 0; i < numbers.size(); ++i) {
            const qint64 number = numbers[i];
            // The receipts' positions choose them, as the workstations chose by position.
            const qint64 position = i + 1;
            SCOPED_TRACE(number);
            if (!finalState.contains(number)) {
                ++deleted;
                ASSERT_EQ(stations, 3);
                ASSERT_TRUE(chosenBy(stations, 3, position));
                EXPECT_EQ(log.value(number), QStringList{QStringLiteral("3|WS-3")});
                EXPECT_EQ(messages.value(number), 0);
                continue;
            }
            const QStringList state = finalState[number].split(QLatin1Char('|'));
            if (state[0] == QLatin1String("9")) {
                ++collected;
                const int station = state[1].toInt();
                ASSERT_TRUE(chosenBy(stations, station, position));
                EXPECT_EQ(actionOf(stations, station), Action::Collect);
                EXPECT_EQ(log.value(number), QStringList{QStringLiteral("5|WS-") + state[1]});
                EXPECT_EQ(messages.value(number), 1);
            } else {
                EXPECT_EQ(state[0], QStringLiteral("10"));
                EXPECT_TRUE(stations == 2 && chosenBy(stations, 2, position));
                EXPECT_TRUE(log.value(number).isEmpty());
                EXPECT_EQ(messages.value(number), 0);
            }
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU IN (3, 5)"), {}, Con).toInt(),
                  collected + deleted);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), collected);
        EXPECT_GT(collected, 0);
    }
}

// A workstation killed after its update, before its log rows and messages are written and the
// unit ends, leaves every receipt open, no log row, no message, and the database free for the
// next workstation.
TEST_P(CollectionWorkstations, CollectionKilledHalfWayChangesNothing)
{
    const QString mark = QDir::temp().filePath(QStringLiteral("velmaris_collection_") + QUuid::createUuid().toString(QUuid::Id128));
    qputenv(MarkVariable, mark.toUtf8());
    QProcess process;
    startWorkstation(process, KilledTest, 1);
    qunsetenv(MarkVariable);
    ASSERT_TRUE(process.waitForStarted());
    const QDeadlineTimer deadline(180000);
    while (!QFile::exists(mark) && !deadline.hasExpired() && process.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(mark)) << process.readAll().toStdString();
    process.kill();
    process.waitForFinished();
    QFile::remove(mark);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz WHERE BGM = 1 AND Date_V IS NULL")).toInt(), Receipts);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 5"), {}, Con).toInt(), 0);

    qint64 marked = 0;
    const qint64 first = scalar(QStringLiteral("SELECT MIN(ID_K_MG) FROM K_KM_Ghabz")).toLongLong();
    EXPECT_TRUE(MDL_Mark_Collected({first}, {.date = g_Today}, std::nullopt, QString(), marked));
    EXPECT_EQ(marked, 1);
}

VELMARIS_ON_EVERY_ENGINE(CollectionWorkstations);

// --- One workstation, in a process of its own ----------------------------------------------

QList<qint64> receiptsInOrder()
{
    QList<qint64> all;
    Recordset rs;
    rs.open(Con_H, QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz ORDER BY ID_K_MG"), {}, false, nullptr);
    for (; !rs.eof(); rs.moveNext())
        all << rs.value(0).toLongLong();
    return all;
}

TEST(CollectionWorkstation, DISABLED_Acts)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by CollectionWorkstations.SharedReceiptsEndInOneStateEach only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const int stations = qEnvironmentVariableIntValue(StationsVariable);
    const QList<qint64> all = receiptsInOrder();
    QList<qint64> chosen;
    for (int i = 0; i < all.size(); ++i) {
        if (chosenBy(stations, number, i + 1))
            chosen << all[i];
    }
    qint64 changed = 0;
    switch (actionOf(stations, number)) {
    case Action::Collect:
        ASSERT_TRUE(MDL_Mark_Collected(chosen, {.date = g_Today, .voucher = number}, MDL_Receipt_Sms().text, QString(),
                                       changed));
        break;
    case Action::NotPaid:
        ASSERT_TRUE(MDL_Mark_Receipts(chosen, ReceiptState::NotPaid, g_Today, changed));
        break;
    case Action::Delete:
        ASSERT_TRUE(MDL_Delete_Receipts(chosen, 0, QString(), changed));
        break;
    }
}

TEST(CollectionWorkstation, DISABLED_StopsHalfWay)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by CollectionWorkstations.CollectionKilledHalfWayChangesNothing only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const QString mark = qEnvironmentVariable(MarkVariable);
    const ReportProgress waitAfterTheUpdate = [&mark](qint64 done, qint64) {
        if (done == 2) {
            QFile(mark).open(QIODevice::WriteOnly);
            for (;;)
                QThread::sleep(1);
        }
        return true;
    };
    qint64 marked = 0;
    MDL_Mark_Collected(receiptsInOrder(), {.date = g_Today}, MDL_Receipt_Sms().text, QString(), marked, waitAfterTheUpdate);
    ADD_FAILURE() << "the collection went on past its update";
}

}
