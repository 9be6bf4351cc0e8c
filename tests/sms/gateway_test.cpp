#include "gateway_fixture.h"

#include "core/globals.h"
#include "core/helper_object.h"
#include "core/logs.h"
#include "core/msgbox.h"
#include "sms/sms_gateway.h"
#include "support/mutated_inputs.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFile>
#include <QTest>

namespace {

const QString Sent = QStringLiteral(" پيامك شما به كد %1 با موفقيت ارسال شد|0|ارسال پيامك فوري");
const QString NotSent = QStringLiteral(" پيامك شما به كد %1 ارسال نشده است|4|خطا در ارسال پيامك فوري");

class Gateway : public GatewayFixture {};

}

// The workstation announces itself once: its number in four bytes, least significant first, then
// an empty datagram, both from the port the replies come back to.
TEST_F(Gateway, TheStartUpPairAnnouncesTheWorkstation)
{
    g_ID_Sys = 0x0201;
    ASSERT_TRUE(startGateway());
    ASSERT_TRUE(gateway.waitForDatagrams(2));
    const auto& got = gateway.datagrams();
    EXPECT_EQ(got[0].bytes, QByteArray("\x01\x02\x00\x00", 4));
    EXPECT_EQ(got[1].bytes, QByteArray());
    EXPECT_EQ(got[0].sourcePort, ownPort());
    EXPECT_EQ(got[1].sourcePort, ownPort());
}

// Every field at its full width (0 too), the mobile number, then the text in Windows-1256: ی as
// ي, Persian digits as ASCII digits, a character the code page lacks as "?".
TEST_F(Gateway, RequestsCarryEveryFieldAtItsWidthAndTheTextInWindows1256)
{
    ASSERT_TRUE(startGateway());
    ASSERT_TRUE(gateway.waitForDatagrams(2));
    const struct {
        qint32 workstation, kind, user;
        double code;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {5, 11, 100, 1234, QStringLiteral("سلام"), QByteArray("00501100100000000000001234" "09121234567" "\xd3\xe1\xc7\xe3")},
        {7, 10, 0, 0, QStringLiteral("ی ک ۱۲"), QByteArray("00701000000000000000000000" "09121234567" "\xed \x98 12")},
        {255, 100, 99999, 999999999999999.0, QStringLiteral("a中b"), QByteArray("25510099999999999999999999" "09121234567" "a?b")},
    };
    int expected = 2;
    for (const auto& c : cases) {
        g_ID_Sys = c.workstation;
        g_Code_U = c.user;
        EXPECT_TRUE(Mdl_SMS_Socket_Send(QStringLiteral("09121234567"), c.text, c.code, c.kind));
        ASSERT_TRUE(gateway.waitForDatagrams(++expected));
        EXPECT_EQ(gateway.datagrams().back().bytes, c.bytes) << c.text.toStdString();
        EXPECT_EQ(gateway.requests().back().text, QString(c.text).replace(QStringLiteral("ی"), QStringLiteral("ي"))
                                                      .replace(QStringLiteral("۱۲"), QStringLiteral("12"))
                                                      .replace(QStringLiteral("中"), QStringLiteral("?")));
    }
    EXPECT_EQ(errors, QStringList());
}

// A request that cannot be what the gateway reads is not sent and is reported: a mobile that is
// not 11 digits beginning "09", a user code of six digits, a code that is negative or not whole.
TEST_F(Gateway, ARequestThatCannotBeReadIsNotSentAndIsReported)
{
    ASSERT_TRUE(startGateway());
    ASSERT_TRUE(gateway.waitForDatagrams(2));
    const struct {
        QString mobile;
        qint32 user;
        double code;
        const char* reason;
    } cases[] = {
        {QStringLiteral("0912123456"), 100, 1, "شماره همراه نا معتبر است"},
        {QStringLiteral("091212345678"), 100, 1, "شماره همراه نا معتبر است"},
        {QStringLiteral("0912 123456"), 100, 1, "شماره همراه نا معتبر است"},
        {QStringLiteral("19121234567"), 100, 1, "شماره همراه نا معتبر است"},
        {QStringLiteral("0912123456a"), 100, 1, "شماره همراه نا معتبر است"},
        {QStringLiteral("09121234567"), 100000, 1, "مقدار كد كاربر بيش از 5 رقم است"},
        {QStringLiteral("09121234567"), 100, -1, "كد طرف پيامك نا معتبر است"},
        {QStringLiteral("09121234567"), 100, 1.5, "كد طرف پيامك نا معتبر است"},
        {QStringLiteral("09121234567"), 100, 1e16, "كد طرف پيامك نا معتبر است"},
    };
    for (const auto& c : cases) {
        errors.clear();
        g_Code_U = c.user;
        EXPECT_FALSE(Mdl_SMS_Socket_Send(c.mobile, QStringLiteral("متن"), c.code, 10)) << c.mobile.toStdString();
        ASSERT_EQ(errors.size(), 1) << c.mobile.toStdString();
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.reason))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Mdl_SMS_Socket_Send")));
    }
    g_Code_U = 100;
    EXPECT_TRUE(Mdl_SMS_Socket_Send(QStringLiteral("09121234567"), QStringLiteral("متن"), 1, 10));
    ASSERT_TRUE(gateway.waitForDatagrams(3));
    QTest::qWait(100);
    EXPECT_EQ(gateway.datagrams().size(), 3);
}

// Each reply the gateway sends is read on its own: a box for a well-formed reply of this
// workstation from the gateway's machine, from any of its ports; nothing for anything else.
TEST_F(Gateway, RepliesShowABoxOnlyWhenWellFormedAndOwn)
{
    ASSERT_TRUE(startGateway());
    using From = FakeGateway::From;
    const struct {
        QByteArray reply;
        From from;
        QString box;  // empty: none
    } cases[] = {
        {"0051000000000001234", From::Main, Sent.arg(1234)},
        {"0052000000000001234", From::Main, NotSent.arg(1234)},
        {"0053000000000001234", From::Main, QString()},
        {"x", From::Main, QString()},
        {"005100000000000123", From::Main, QString()},
        {"00510000000000012345", From::Main, QString()},
        {"0061000000000001234", From::Main, QString()},
        {"5ab1000000000001234", From::Main, Sent.arg(1234)},
        {"00510000000000012a4", From::Main, QString()},
        {"005 000000000001234", From::Main, QString()},
        {QByteArray("0051000000000\xd9\x00" "1234", 19), From::Main, QString()},
        {"0051000000000000042", From::OtherPort, Sent.arg(42)},
        {"0051000000000000043", From::OtherAddress, QString()},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        gateway.reply(c.reply, ownPort(), 0, c.from);
        sendMarkerAndWait(c.box.isEmpty() ? 0 : 1);
        EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList{c.box}) << c.reply.toStdString();
    }
}

// The same reply twice shows two boxes; a reply nobody asked for shows one as well: the
// workstation keeps no list of what it sent.
TEST_F(Gateway, ADuplicateAndAnUnaskedReplyEachShowOneBox)
{
    ASSERT_TRUE(startGateway());
    for (const QByteArray& reply : {replyFor(5, '1', 77), replyFor(5, '1', 77), replyFor(5, '2', 8)})
        gateway.reply(reply, ownPort());
    ASSERT_TRUE(waitForBoxes(3));
    EXPECT_EQ(boxes(), (QStringList{Sent.arg(77), Sent.arg(77), NotSent.arg(8)}));
}

// The local port is the one SMS_Server.Inf names, below 1024 too: the gateway answers to it. Where
// the system refuses it (a port another socket holds; below 1024 without the privilege) the user
// is told which port and what to do, in the error window and in Error.log.
TEST_F(Gateway, TheLocalPortIsTheOneConfiguredOrItsRefusalIsReported)
{
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::AnyIPv4, 0));
    const quint16 free = probe.localPort();
    probe.close();
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    constexpr quint16 Privileged = 1002;
    const bool privileged = probe.bind(QHostAddress::AnyIPv4, Privileged, QAbstractSocket::ShareAddress);
    probe.close();
    const struct {
        const char* what;
        quint16 port;
        bool bound;
        QString advice;  // a part of the message when refused
    } cases[] = {
        {"a free port", free, true, {}},
        {"a port another socket holds", holder.localPort(), false, QStringLiteral("برنامه ديگري اين درگاه را گرفته است")},
        {"below 1024", Privileged, privileged, QStringLiteral("درگاه زير 1024 را فقط با اجازه ويژه")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        QFile::remove(MDL_Log_Folder() + QStringLiteral("/Error.log"));
        writeSettingFile("127.0.0.1\r\n" + QByteArray::number(c.port) + "\r\n1003\r\n");
        MdlSMS_InitSocket();
        if (c.bound) {
            EXPECT_EQ(ownPort(), c.port);
            EXPECT_EQ(errors, QStringList());
            continue;
        }
        EXPECT_NE(ownPort(), c.port);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("درگاه محلي ") + QString::number(c.port) + QLatin1Char(' ')));
        EXPECT_TRUE(errors[0].contains(c.advice));
        EXPECT_TRUE(errors[0].contains(QStringLiteral("SMS_Server.Inf")));
        EXPECT_TRUE(errors[0].contains(QStringLiteral("MdlSMS_InitSocket")));
        QFile log(MDL_Log_Folder() + QStringLiteral("/Error.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(logged.contains(QStringLiteral("درگاه محلي ") + QString::number(c.port) + QLatin1Char(' ')));
        EXPECT_TRUE(logged.contains(QStringLiteral("MdlSMS_InitSocket")));
    }
}

// No gateway listening at the port: the request still leaves (a datagram has no answer to wait
// for), nothing is reported and no box comes.
TEST_F(Gateway, NoGatewayListeningReportsNothing)
{
    QUdpSocket closed;
    ASSERT_TRUE(closed.bind(QHostAddress::LocalHost, 0));
    const quint16 port = closed.localPort();
    closed.close();
    writeSettingFile("127.0.0.1\r\n0\r\n" + QByteArray::number(port) + "\r\n");
    MdlSMS_InitSocket();
    EXPECT_TRUE(Mdl_SMS_Socket_Send(QStringLiteral("09121234567"), QStringLiteral("متن"), 1, 10));
    QTest::qWait(200);
    EXPECT_TRUE(Mdl_SMS_Socket_Send(QStringLiteral("09121234567"), QStringLiteral("متن"), 2, 10));
    QTest::qWait(200);
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(boxes(), QStringList());
}

// A host that does not resolve: the start-up goes on in silence; a send is reported and
// returns false.
TEST_F(Gateway, AHostThatDoesNotResolveIsReportedOnlyWhenSending)
{
    writeSettingFile("no-such-host.invalid\r\n0\r\n1003\r\n");
    MdlSMS_InitSocket();
    QTest::qWait(100);
    EXPECT_EQ(errors, QStringList());
    EXPECT_FALSE(Mdl_SMS_Socket_Send(QStringLiteral("09121234567"), QStringLiteral("متن"), 1, 10));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("no-such-host.invalid")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Mdl_SMS_Socket_Send")));
}

// 100,000 replies of any bytes, in batches the socket can hold: no crash, and exactly one box
// for each well-formed reply of this workstation.
TEST_F(Gateway, ARandomStormOfRepliesShowsBoxesOnlyForWellFormedOnes)
{
    ASSERT_TRUE(startGateway());
    constexpr int Count = 100000;
    gateway.command("random " + QByteArray::number(ownPort()) + ' ' + QByteArray::number(Count) + " 20261214 5");
    std::optional<QByteArray> done;
    for (;;) {
        const std::optional<QByteArray> chunk = gateway.waitForLine("chunk ", 20);
        if (!chunk) {
            done = gateway.waitForLine("random-done ", 0);
            if (done)
                break;
            continue;
        }
        while (frmLoad()->WNS->hasPendingDatagrams())
            QCoreApplication::processEvents();
        gateway.command("next");
    }
    const int expected = done->toInt();
    ASSERT_GT(expected, Count / 5);
    ASSERT_TRUE(waitForBoxes(expected, 30000));
    QTest::qWait(100);
    EXPECT_EQ(int(prompter.messages.size()), expected);
    for (const ScriptedPrompter::Shown& box : prompter.messages) {
        ASSERT_TRUE(box.text.startsWith(QStringLiteral(" پيامك شما به كد "))) << box.text.toStdString();
        ASSERT_TRUE(box.kind == MsgKind::Notice || box.kind == MsgKind::Stop);
    }
}

// Ten thousand replies bent from real ones, read as each of the texts a datagram may give: a
// reply is read only when it is 19 characters with status 1 or 2 and fifteen ASCII digits, and
// then gives exactly those.
TEST(SmsReply, BentRepliesAreReadOnlyWhenWellFormed)
{
    MutatedInputs inputs("sms_reply");
    SCOPED_TRACE(inputs.trace());
    int read = 0;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray bytes = inputs.next();
        for (const QString& reply : {QString::fromLatin1(bytes), QString::fromUtf8(bytes)}) {
            const std::optional<SmsReply> got = MdlSMS_Read_Reply(reply);
            const QString code = reply.mid(4);
            const bool wellFormed = reply.size() == 19 && (reply.at(3) == u'1' || reply.at(3) == u'2')
                                    && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            ASSERT_EQ(got.has_value(), wellFormed) << bytes.toHex().toStdString();
            if (!got)
                continue;
            ++read;
            ASSERT_EQ(got->status, reply.at(3).digitValue());
            ASSERT_EQ(got->code, code.toLongLong());
        }
    }
    EXPECT_GT(read, 0) << "no bent reply was well formed: the seeds no longer match the format";
}
