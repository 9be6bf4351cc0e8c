// The outgoing queue and the gateway are shared by every workstation: two workstations, each a
// process of its own, on one gateway that answers every request to every workstation it has
// heard from, each see a box for their own replies only; two and three workstations queueing
// at the same moment lose no row.
#include "fake_gateway.h"
#include "sms_database.h"

#include "core/engine_open.h"
#include "core/helper_object.h"
#include "sms/sms_gateway.h"
#include "sms/sms_module.h"
#include "sms/sms_queue.h"
#include "support/workstation_processes.h"

#include <QFile>
#include <QTest>

namespace {

// The DISABLED_ prefix keeps this test out of an ordinary run; runWorkstations is given the full
// name to start it in the child processes.
constexpr const char* SmsWorkstationTest = "SmsWorkstation.DISABLED_SendsAndQueues";
// Whether this variable is set decides if a child process talks to the gateway or goes straight to
// queueing.
constexpr const char* GatewayPortVariable = "VELMARIS_TEST_SMS_GATEWAY_PORT";
constexpr int Requests = 5;
constexpr int QueuedRows = 20;

class SmsWorkstations : public SmsDatabase {};

QString mobileOf(int workstation)
{
    // The number becomes the eleventh digit, as in 09120000001 for workstation 1, so the queued
    // rows can be grouped by sender.
    return QStringLiteral("0912000000") + QString::number(workstation);
}

}

TEST_P(SmsWorkstations, TwoOnOneGatewaySeeOnlyTheirRepliesAndQueueEveryRow)
{
    FakeGateway gateway;
    ASSERT_TRUE(gateway.start());
    gateway.answerEveryRequest('1', true);
    qputenv(GatewayPortVariable, QByteArray::number(gateway.port()));
    runWorkstations(SmsWorkstationTest, 2);
    // Removed again so that workstations started by a later test do not look for a gateway that is
    // gone.
    qunsetenv(GatewayPortVariable);
    // Two workstations with 5 requests each make 10 datagrams, and two further ones from each
    // bring the total to 14; only the 10 count as requests.
    EXPECT_TRUE(gateway.waitForDatagrams(2 * 2 + 2 * Requests));
    EXPECT_EQ(gateway.requests().size(), 2 * Requests);
    EXPECT_EQ(rows(QStringLiteral("SELECT Mobile, COUNT(*), MIN(BGN) FROM SMS_Send GROUP BY Mobile")),
              (QStringList{mobileOf(1) + QStringLiteral("|20|1"), mobileOf(2) + QStringLiteral("|20|1")}));
}

TEST_P(SmsWorkstations, ThreeQueueingTogetherLoseNoRow)
{
    // With no gateway port set, the three processes skip the sending part and go directly to their
    // 20 rows each.
    runWorkstations(SmsWorkstationTest, 3);
    EXPECT_EQ(rows(QStringLiteral("SELECT Mobile, COUNT(*) FROM SMS_Send GROUP BY Mobile")),
              (QStringList{mobileOf(1) + QStringLiteral("|20"), mobileOf(2) + QStringLiteral("|20"), mobileOf(3) + QStringLiteral("|20")}));
}

VELMARIS_ON_EVERY_ENGINE(SmsWorkstations);

TEST(SmsWorkstation, DISABLED_SendsAndQueues)
{
    const int number = joinAsWorkstation();
    // Zero means the process was not started as a workstation, for instance when disabled tests
    // are run by hand.
    if (number == 0)
        GTEST_SKIP() << "run by SmsWorkstations only";
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    MDL_Install_Sms();
    g_ID_Sys = number;
    g_Code_U = number;

    const QByteArray port = qgetenv(GatewayPortVariable);
    if (!port.isEmpty()) {
        QFile file(MdlSMS_Setting_File_Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("127.0.0.1\r\n0\r\n" + port + "\r\n");
        // Closing flushes the port to disk before the socket is initialised.
        file.close();
        MdlSMS_InitSocket();
        // Both have announced themselves before either asks, so the gateway answers both.
        ASSERT_TRUE(meetAt("announced", workstationCount())) << "the other workstation did not announce itself";
        // Codes run from 1001 to 1005 on workstation 1 and from 2001 to 2005 on workstation 2, so
        // a box for the other's reply would be recognisable by its code.
        for (int i = 1; i <= Requests; ++i)
            ASSERT_TRUE(Mdl_SMS_Socket_Send(mobileOf(number), QStringLiteral("پيام"), number * 1000 + i, 10));
        EXPECT_TRUE(QTest::qWaitFor([&prompter] { return prompter.messages.size() >= size_t(Requests); }, 10000));
        // The wait above ends at the fifth box; this extra time lets a surplus box appear and fail
        // the comparison.
        QTest::qWait(500);
        QStringList expected;
        for (int i = 1; i <= Requests; ++i)
            expected << QStringLiteral(" پيامك شما به كد %1 با موفقيت ارسال شد").arg(number * 1000 + i);
        QStringList shown = prompter.texts();
        // Replies may arrive in any order, so both lists are sorted before they are compared.
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
    // Runs with or without a gateway, since both parent tests count these rows.
    for (int i = 0; i < QueuedRows; ++i) {
        SmsQueueRow row{QStringLiteral("1394/06/25"), QStringLiteral("رسيد نقد"), 1, mobileOf(number), QStringLiteral("پيام %1").arg(i),
                        SmsParty::None, {}, {}};
        ASSERT_TRUE(MdlSMS_Queue(Con_H, {row}));
    }
    Con_H.close();
}
