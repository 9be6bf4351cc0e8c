// Workstations acting on the same receipts at once, each a process of its own, on both engines:
// every receipt ends as the actions that chose it leave it when done one after the other, with
// exactly their log rows and messages; a collection killed half-way changes nothing.
#include "collection_database.h"

#include "receipts/receipt_issue.h"
#include "receipts/receipt_marking.h"
#include "support/server_session.h"
#include "support/workstation_processes.h"

#include <QHash>
#include <algorithm>

namespace {

constexpr const char* ActTest = "CollectionWorkstation.DISABLED_Acts";
constexpr const char* KilledTest = "CollectionWorkstation.DISABLED_StopsHalfWay";
constexpr const char* CollectAllTest = "CollectionWorkstation.DISABLED_CollectsEveryReceipt";
constexpr const char* ScenarioVariable = "VELMARIS_COLLECTION_SCENARIO";
// The first receipt's number: a workstation chooses by position from it, not from the receipts it
// finds, of which another may have deleted some already.
constexpr const char* FirstVariable = "VELMARIS_COLLECTION_FIRST";
constexpr qint32 Receipts = 3000;
constexpr qint32 SharedEvery = 5;  // receipts every workstation chooses

// CollectBackwards ticks the receipts in the opposite order, last first.
enum class Action { Collect, CollectBackwards, Revisit, NotPaid, Delete, Reactivate };

// Workstations started together, each with its action on its share of the receipts, which all
// start in one state. Re-activation goes one receipt at a time, as the window does it.
struct Scenario {
    const char* name;
    qint32 startState;
    QList<Action> actions;  // workstation 1, 2, ...
    // Row locks are the server's: SQLite's one writer at a time never takes them.
    bool serverOnly = false;
};
const Scenario Scenarios[] = {
    {"collect, not paid", ReceiptState::Issued, {Action::Collect, Action::NotPaid}},
    {"revisit, collect", ReceiptState::Issued, {Action::Revisit, Action::Collect}},
    {"collect twice, delete", ReceiptState::Issued, {Action::Collect, Action::Collect, Action::Delete}},
    {"re-activate, collect, re-activate", ReceiptState::Collected,
     {Action::Reactivate, Action::Collect, Action::Reactivate}},
    // Locks taken in opposite orders deadlock unless the collection orders them itself.
    {"collect, collect backwards", ReceiptState::Issued, {Action::Collect, Action::CollectBackwards}, true},
};

// Re-activating one receipt at a time, a workstation takes its share of the first receipts only.
constexpr qint64 ReactivatedUpTo = 1000;

bool chosenBy(const Scenario& scenario, int number, qint64 position)
{
    if (scenario.actions.at(number - 1) == Action::Reactivate && position > ReactivatedUpTo)
        return false;
    const int stations = int(scenario.actions.size());
    return position % stations == number - 1 || position % SharedEvery == 0;
}

// One receipt as the actions leave it: whether it is there, its state and voucher, its log rows
// ("kind|computer", sorted) and how many messages were queued for it.
struct Outcome {
    bool exists = true;
    qint32 state = 0;
    qint64 voucher = 0;
    QStringList log;
    int messages = 0;

    bool operator==(const Outcome&) const = default;

    QString text() const
    {
        return exists ? QString::number(state) + QLatin1Char('/') + QString::number(voucher) + QLatin1Char('/')
                            + log.join(QLatin1Char(',')) + QLatin1Char('/') + QString::number(messages)
                      : QStringLiteral("deleted/") + log.join(QLatin1Char(','));
    }
};

// What workstation `station` doing `action` makes of the receipt: a state change and a deletion
// take only an open receipt, re-activation any receipt that is there and not issued already.
void apply(Outcome& receipt, Action action, int station)
{
    const bool open = receipt.exists && receipt.state < ReceiptState::Collected;
    const QString computer = QStringLiteral("|WS-") + QString::number(station);
    switch (action) {
    case Action::Collect:
    case Action::CollectBackwards:
        if (open) {
            receipt.state = ReceiptState::Collected;
            receipt.voucher = station;
            receipt.log << QStringLiteral("5") + computer;
            ++receipt.messages;
        }
        break;
    case Action::Revisit:
    case Action::NotPaid:
        if (open)
            receipt.state = action == Action::Revisit ? ReceiptState::Revisit : ReceiptState::NotPaid;
        break;
    case Action::Delete:
        if (open) {
            receipt = {.exists = false, .log = receipt.log};
            receipt.log << QStringLiteral("3") + computer;
        }
        break;
    case Action::Reactivate:
        if (receipt.exists && receipt.state != ReceiptState::Issued) {
            receipt.state = ReceiptState::Issued;
            receipt.log << QStringLiteral("5") + computer;
        }
        break;
    }
    receipt.log.sort();
}

// The outcomes of the stations' actions on one receipt, done one after the other in every order.
QList<Outcome> serialOutcomes(const Scenario& scenario, QList<int> stations)
{
    QList<Outcome> outcomes;
    std::sort(stations.begin(), stations.end());
    do {
        Outcome receipt{.state = scenario.startState};
        for (const int station : stations)
            apply(receipt, scenario.actions.at(station - 1), station);
        if (!outcomes.contains(receipt))
            outcomes << receipt;
    } while (std::next_permutation(stations.begin(), stations.end()));
    return outcomes;
}

class CollectionWorkstations : public CollectionDatabase {
protected:
    void SetUp() override
    {
        CollectionDatabase::SetUp();
        add({.code = 1});
        exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = 1, SMS_Matn_KG = '@GHABZ' WHERE ID_SH = 100"));
        issueAll(ReceiptState::Issued);
    }

    static void issueAll(qint32 state)
    {
        exec(QStringLiteral("DELETE FROM K_KM_Ghabz"));
        exec(QStringLiteral("DELETE FROM SMS_Send"));
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                                        "INSERT INTO K_KM_Ghabz (Code_KM, Code_KT, Price, Date_S, Babat, Fish, Resid, BGM, "
                                        "ID_SH, BGN, ID_K_SetN, ID_U, Noe_BG, Ghabz_Daste, Date_V) "
                                        "SELECT 1, 7, 1000, '1394/06/01', '', 0, 0, ?, 100, 1, 1, 12, 0, 0, ? FROM n"),
                         {Receipts, state, state == ReceiptState::Issued ? QVariant() : QVariant(QStringLiteral("1394/06/02"))}));
    }

    // What the database holds of every receipt, by number.
    static QHash<qint64, Outcome> outcomes()
    {
        QHash<qint64, Outcome> found;
        for (const QString& row : rows(QStringLiteral("SELECT ID_K_MG, BGM, Fish FROM K_KM_Ghabz"))) {
            const QStringList parts = row.split(QLatin1Char('|'));
            found[parts[0].toLongLong()] = {.state = parts[1].toInt(), .voucher = parts[2].toLongLong()};
        }
        for (const QString& row : rows(QStringLiteral("SELECT Code_SU, Noe_SU, Name_Com FROM User_Opr WHERE Noe_SU IN (3, 5)"), Con)) {
            const QStringList parts = row.split(QLatin1Char('|'));
            Outcome& receipt = found[parts[0].toLongLong()];
            if (receipt.state == 0)
                receipt.exists = false;
            receipt.log << parts[1] + QLatin1Char('|') + parts[2];
        }
        for (const QString& text : rows(QStringLiteral("SELECT Matn_SMS FROM SMS_Send")))
            ++found[text.toLongLong()].messages;
        for (Outcome& receipt : found)
            receipt.log.sort();
        return found;
    }
};

// Every receipt ends as the actions of the workstations that chose it leave it when done one
// after the other, in some order: with exactly the log rows and messages of the actions that
// moved it. An action that finds the receipt closed by another leaves it, unlogged.
TEST_P(CollectionWorkstations, SharedReceiptsEndAsTheActionsOneAfterTheOther)
{
    for (int scenario = 0; scenario < int(std::size(Scenarios)); ++scenario) {
        const Scenario& s = Scenarios[scenario];
        if (s.serverOnly && GetParam() == Engine::SQLite)
            continue;
        SCOPED_TRACE(s.name);
        issueAll(s.startState);
        QList<qint64> numbers;
        for (const QString& row : rows(QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz")))
            numbers << row.toLongLong();
        std::sort(numbers.begin(), numbers.end());
        const int stations = int(s.actions.size());
        ASSERT_EQ(numbers.last() - numbers.first() + 1, Receipts);
        qputenv(ScenarioVariable, QByteArray::number(scenario));
        qputenv(FirstVariable, QByteArray::number(numbers.first()));
        runWorkstations(ActTest, stations);
        qunsetenv(ScenarioVariable);
        qunsetenv(FirstVariable);

        const QHash<qint64, Outcome> found = outcomes();
        EXPECT_EQ(found.size(), numbers.size());
        for (int i = 0; i < numbers.size(); ++i) {
            // The receipts' positions choose them, as the workstations chose by position.
            QList<int> choosing;
            for (int station = 1; station <= stations; ++station) {
                if (chosenBy(s, station, i + 1))
                    choosing << station;
            }
            const Outcome receipt = found.value(numbers[i]);
            const QList<Outcome> possible = serialOutcomes(s, choosing);
            QStringList expected;
            for (const Outcome& outcome : possible)
                expected << outcome.text();
            EXPECT_TRUE(possible.contains(receipt))
                << "receipt " << numbers[i] << ": " << receipt.text().toStdString() << " is none of "
                << expected.join(QStringLiteral(" ; ")).toStdString();
        }
    }
}

// A workstation killed after its update, before its log rows and messages are written and the
// unit ends, leaves every receipt open, no log row, no message, and the database free for the
// next workstation.
TEST_P(CollectionWorkstations, CollectionKilledHalfWayChangesNothing)
{
    ASSERT_TRUE(killWorkstationHalfWay(KilledTest));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz WHERE BGM = 1 AND Date_V IS NULL")).toInt(), Receipts);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 5"), {}, Con).toInt(), 0);

    qint64 marked = 0;
    const qint64 first = scalar(QStringLiteral("SELECT MIN(ID_K_MG) FROM K_KM_Ghabz")).toLongLong();
    EXPECT_TRUE(MDL_Mark_Collected({first}, {.date = g_Today}, std::nullopt, QString(), marked));
    EXPECT_EQ(marked, 1);
}

// A collection takes its receipts' row locks in the order of their numbers, whatever order the
// rows lie in: waiting for the first of them, it holds none of the others, so two collections of
// overlapping receipts cannot deadlock. The first receipt is rewritten (it then lies after the
// others) and held by another session while the collection takes every receipt.
TEST_P(CollectionWorkstations, CollectionWaitingForItsFirstReceiptHoldsNoOther)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the locks are a server's rows; SQLite's unit holds the write lock from its start";
    const qint64 first = scalar(QStringLiteral("SELECT MIN(ID_K_MG) FROM K_KM_Ghabz")).toLongLong();
    ServerSession server(pgDatabase);
    ASSERT_TRUE(server.isOpen()) << server.error().toStdString();
    ASSERT_TRUE(server.exec(QStringLiteral("UPDATE K_KM_Ghabz SET Babat = Babat WHERE ID_K_MG = ?"), {first}));
    ASSERT_TRUE(server.meetRowsAsTheyLie()) << server.error().toStdString();
    ASSERT_TRUE(server.exec(QStringLiteral("ANALYZE K_KM_Ghabz"))) << server.error().toStdString();
    ASSERT_TRUE(server.begin()) << server.error().toStdString();
    ASSERT_TRUE(server.exec(QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz WHERE ID_K_MG = ? FOR UPDATE"), {first}))
        << server.error().toStdString();
    QProcess collection;
    startWorkstation(collection, CollectAllTest, 1);
    const bool waiting = server.waitForLockWaiters(1, collection);
    const bool othersFree =
        waiting && server.exec(QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz WHERE ID_K_MG > ? FOR UPDATE NOWAIT"), {first});
    const QString refused = server.error();
    server.rollback();
    ASSERT_TRUE(processEnded(collection));
    EXPECT_EQ(collection.exitCode(), 0) << collection.readAll().toStdString();
    EXPECT_TRUE(waiting) << "the collection never waited for the first receipt";
    EXPECT_TRUE(othersFree) << "the collection waiting for the first receipt held others: " << refused.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz WHERE BGM = 9")).toInt(), Receipts);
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
        GTEST_SKIP() << "run by CollectionWorkstations.SharedReceiptsEndAsTheActionsOneAfterTheOther only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const Scenario& scenario = Scenarios[qEnvironmentVariableIntValue(ScenarioVariable)];
    ASSERT_EQ(workstationCount(), scenario.actions.size());
    const qint64 first = qEnvironmentVariable(FirstVariable).toLongLong();
    QList<qint64> chosen;
    for (qint64 position = 1; position <= Receipts; ++position) {
        if (chosenBy(scenario, number, position))
            chosen << first + position - 1;
    }
    qint64 changed = 0;
    switch (scenario.actions.at(number - 1)) {
    case Action::CollectBackwards:
        std::reverse(chosen.begin(), chosen.end());
        [[fallthrough]];
    case Action::Collect:
        ASSERT_TRUE(againWhileLockedOut([&] {
            return MDL_Mark_Collected(chosen, {.date = g_Today, .voucher = number}, MDL_Receipt_Sms().text, QString(),
                                      changed);
        })) << g_Last_Err_Text.toStdString();
        break;
    case Action::Revisit:
        ASSERT_TRUE(againWhileLockedOut([&] { return MDL_Mark_Receipts(chosen, ReceiptState::Revisit, g_Today, changed); }))
            << g_Last_Err_Text.toStdString();
        break;
    case Action::NotPaid:
        ASSERT_TRUE(againWhileLockedOut([&] { return MDL_Mark_Receipts(chosen, ReceiptState::NotPaid, g_Today, changed); }))
            << g_Last_Err_Text.toStdString();
        break;
    case Action::Delete:
        ASSERT_TRUE(againWhileLockedOut([&] { return MDL_Delete_Receipts(chosen, 0, QString(), changed); }))
            << g_Last_Err_Text.toStdString();
        break;
    case Action::Reactivate:
        for (const qint64 receipt : chosen) {
            ReceiptWrite outcome = ReceiptWrite::Failed;
            againWhileLockedOut([&] {
                outcome = MDL_Reactivate_Receipt(receipt, QString());
                return outcome != ReceiptWrite::Failed;
            });
            ASSERT_TRUE(outcome == ReceiptWrite::Done || outcome == ReceiptWrite::AlreadyOpen)
                << receipt << ": " << g_Last_Err_Text.toStdString();
        }
        break;
    }
}

TEST(CollectionWorkstation, DISABLED_CollectsEveryReceipt)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by CollectionWorkstations.CollectionWaitingForItsFirstReceiptHoldsNoOther only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    qint64 marked = 0;
    ASSERT_TRUE(MDL_Mark_Collected(receiptsInOrder(), {.date = g_Today}, MDL_Receipt_Sms().text, QString(), marked))
        << g_Last_Err_Text.toStdString();
    EXPECT_EQ(marked, Receipts);
}

TEST(CollectionWorkstation, DISABLED_StopsHalfWay)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by CollectionWorkstations.CollectionKilledHalfWayChangesNothing only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const ReportProgress waitAfterTheUpdate = [](qint64 done, qint64) {
        if (done == 2)
            holdHalfWay();
        return true;
    };
    qint64 marked = 0;
    MDL_Mark_Collected(receiptsInOrder(), {.date = g_Today}, MDL_Receipt_Sms().text, QString(), marked, waitAfterTheUpdate);
    ADD_FAILURE() << "the collection went on past its update";
}

}
