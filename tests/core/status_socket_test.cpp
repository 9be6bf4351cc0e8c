/*
 * Checks the status line that the program sends over UDP, first as plain text and then as a
 * datagram received on the loopback interface. The text cases hand every part to MDL_Status_Text,
 * while the socket cases let MDL_Socket_Send take computer, user and date from globals that the
 * fixture fills before each test. The destination is program state set apart from the sending, so
 * a test has to point MDL_Status_Destination at the receiver's port before it waits for a line.
 */
#include "core/globals.h"
#include "core/status_socket.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// The blanks are part of the format: two stand before "Date", and an empty date leaves two between
// "=" and the bracket, as the last row shows.
TEST(StatusText, ReadsAsTheReceiverExpects)
{
    const struct {
        qint32 kind;
        const char* computer;
        const char* user;
        const char* today;
        const char* text;
        const char* datagram;
    } cases[] = {
        {3, "PC7", "مدير", "1394/06/01", "مدير", "3(PC7\\مدير) :  Date = 1394/06/01 [مدير]"},
        {3, "PC7", "user1", "1394/06/01", "user1", "3(PC7\\user1) :  Date = 1394/06/01 [user1]"},
        {5, "PC7", "مدير", "1394/12/29", "گزارش: نقدي", "5(PC7\\مدير) :  Date = 1394/12/29 [گزارش: نقدي]"},
        {2, "WS", "u", "", "-1 {Main}: x", "2(WS\\u) :  Date =  [-1 {Main}: x]"},
    };
    for (const auto& c : cases) {
        // The table holds UTF-8 bytes, so inputs and expected line are decoded alike and compared
        // as QString.
        EXPECT_EQ(MDL_Status_Text(c.kind, QString::fromUtf8(c.computer), QString::fromUtf8(c.user),
                                  QString::fromUtf8(c.today), QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.datagram));
    }
}

class StatusSocket : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system choose a free port, so test programs running side by side do not
        // collide. The tests read the chosen one back with localPort().
        ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
        // These three globals supply the "PC7\مدير" and "1394/06/01" that the socket tests expect
        // in each line.
        g_Name_Com = QStringLiteral("PC7");
        g_Name_U = QStringLiteral("مدير");
        g_Today = QStringLiteral("1394/06/01");
    }

    // Sends until a datagram arrives: a destination given by name becomes usable only once
    // its look-up has answered.
    QNetworkDatagram sendAndReceive(qint32 kind, const QString& text)
    {
        const bool arrived = QTest::qWaitFor(
            [&] {
                // Sent anew in each round, so several equal datagrams may reach the receiver; only
                // the first is read.
                MDL_Socket_Send(kind, text);
                // The second test catches a datagram that was already queued when the wait began,
                // for which no new signal would come.
                return receiver.waitForReadyRead(100) || receiver.hasPendingDatagrams();
            },
            5000);
        // A timeout gives an invalid datagram, which is why the callers assert isValid() before
        // reading the data.
        return arrived ? receiver.receiveDatagram() : QNetworkDatagram();
    }

    QUdpSocket receiver;
};

TEST_F(StatusSocket, SendsTheLineAsUtf8FromAnUnprivilegedPort)
{
    MDL_Status_Destination(QStringLiteral("127.0.0.1"), receiver.localPort());
    const QNetworkDatagram datagram = sendAndReceive(3, QStringLiteral("مدير"));
    ASSERT_TRUE(datagram.isValid());
    EXPECT_EQ(QString::fromUtf8(datagram.data()), QStringLiteral("3(PC7\\مدير) :  Date = 1394/06/01 [مدير]"));
    // Ports below 1024 need special rights on Unix-like systems, so the sender must use one from
    // 1024 up.
    EXPECT_GE(datagram.senderPort(), 1024);
}

// Unlike the numeric address above, "localhost" has to be looked up first, so the first lines may
// be lost and the repeated sending matters.
TEST_F(StatusSocket, DestinationByName)
{
    MDL_Status_Destination(QStringLiteral("localhost"), receiver.localPort());
    const QNetworkDatagram datagram = sendAndReceive(4, QStringLiteral("bye"));
    ASSERT_TRUE(datagram.isValid());
    EXPECT_EQ(QString::fromUtf8(datagram.data()), QStringLiteral("4(PC7\\مدير) :  Date = 1394/06/01 [bye]"));
}

// Neither a missing name nor one that cannot be resolved may raise a failure or a message. The
// lines for them must also not be kept and sent later: one delivered after the destination changes
// would arrive first and miss the "[after]" ending.
TEST_F(StatusSocket, FailuresAreSilent)
{
    MDL_Status_Destination(QString());
    MDL_Socket_Send(1, QStringLiteral("nowhere"));
    // The top-level domain "invalid" is reserved and never resolves.
    MDL_Status_Destination(QStringLiteral("no-such-host.invalid"));
    MDL_Socket_Send(1, QStringLiteral("unresolved"));
    // Nothing went out before: the first line the receiver gets is the one sent after.
    MDL_Status_Destination(QStringLiteral("127.0.0.1"), receiver.localPort());
    const QNetworkDatagram datagram = sendAndReceive(2, QStringLiteral("after"));
    ASSERT_TRUE(datagram.isValid());
    EXPECT_TRUE(QString::fromUtf8(datagram.data()).endsWith(QStringLiteral("[after]")));
}

}
