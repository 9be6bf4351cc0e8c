#include "gateway_fixture.h"

#include "core/globals.h"
#include "sms/sms_gateway.h"

#include <QFile>

namespace {

class GatewaySettings : public GatewayFixture {
protected:
    static QByteArray settingFile()
    {
        QFile file(MdlSMS_Setting_File_Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
};

}

// No file: the input box proposes the database server's machine; the name typed is written
// with the two default ports, read back, and the start-up goes on.
TEST_F(GatewaySettings, AMissingFileIsAskedForAndWritten)
{
    g_Server_Machine = QStringLiteral("db-server");
    g_Title_Pr = QStringLiteral("ولمارين");
    prompter.inputs = {QStringLiteral("  sms-gateway  ")};
    EXPECT_TRUE(SMS_Setting());
    ASSERT_EQ(prompter.inputsAsked.size(), 1u);
    EXPECT_EQ(prompter.inputsAsked[0],
              (QStringList{QStringLiteral("ولمارين"),
                           QStringLiteral("لطفاً نام اس ام اس سرور را وارد نماييد (سيستمي كه مودم به آن متصل است)"),
                           QStringLiteral("db-server")}));
    EXPECT_EQ(settingFile(), QByteArray("sms-gateway\r\n1002\r\n1003\r\n"));
    EXPECT_EQ(g_SMS_Host, QStringLiteral("sms-gateway"));
    EXPECT_EQ(g_SMS_LocalPort, 1002);
    EXPECT_EQ(g_SMS_RemotePort, 1003);
    EXPECT_FALSE(g_End_Requested);
}

// An empty answer, blanks or Cancel end the program; no file is written.
TEST_F(GatewaySettings, AnEmptyAnswerEndsTheProgram)
{
    for (const std::optional<QString>& answer : {std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("  ")),
                                                 std::optional<QString>()}) {
        g_End_Requested = false;
        prompter.inputs = {answer};
        MdlSMS_InitSocket();
        EXPECT_TRUE(g_End_Requested);
        EXPECT_FALSE(QFile::exists(MdlSMS_Setting_File_Path()));
    }
}

// A file that cannot be read to its end: one report under "SMS_Setting", the values before the
// fault kept, the others as they were; the start-up goes on.
TEST_F(GatewaySettings, ABadFileIsReportedOnceAndWhatWasReadStays)
{
    const struct {
        QByteArray file;
        QString host;
        qint32 local, remote;
    } cases[] = {
        {"gw\r\n1002\r\n", QStringLiteral("gw"), 1002, 0},
        {"gw\r\nabc\r\n1003\r\n", QStringLiteral("gw"), 0, 0},
        {"gw, more\r\n 1002 ,x\r\n70000\r\n", QStringLiteral("gw"), 1002, 0},
        {QByteArray("g\0w\r\n1002\r\n1003\r\n", 17), QString(), 0, 0},
        {QByteArray("gw\r\n10\0" "02\r\n1003\r\n", 18), QStringLiteral("gw"), 0, 0},
        {QByteArray(10 * 1024 * 1024, 'a'), QString(), 0, 0},
        {QByteArray(), QString(), 0, 0},
    };
    for (const auto& c : cases) {
        MDL_Reset_Sms_Gateway();
        errors.clear();
        writeSettingFile(c.file);
        MdlSMS_InitSocket();
        EXPECT_FALSE(g_End_Requested);
        ASSERT_EQ(errors.size(), 1) << c.file.left(40).toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("SMS_Setting")));
        EXPECT_EQ(g_SMS_Host, c.host);
        EXPECT_EQ(g_SMS_LocalPort, c.local);
        EXPECT_EQ(g_SMS_RemotePort, c.remote);
    }
}

// Values are read up to a comma, blanks and quotes around them dropped.
TEST_F(GatewaySettings, ValuesAreReadUpToAComma)
{
    writeSettingFile("  \"sms-gw\" , note\n 5002 \n5003,x\n");
    EXPECT_TRUE(SMS_Setting());
    EXPECT_EQ(g_SMS_Host, QStringLiteral("sms-gw"));
    EXPECT_EQ(g_SMS_LocalPort, 5002);
    EXPECT_EQ(g_SMS_RemotePort, 5003);
    EXPECT_EQ(errors, QStringList());
}
