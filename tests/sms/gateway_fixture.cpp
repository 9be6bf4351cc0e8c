/*
 * Prepares each gateway test and gives it helpers for talking to the fake gateway. SetUp comes
 * first and scripts the boxes; startGateway then writes the settings and opens the socket, so
 * ownPort has a port to give. Replies travel from the fake to that port and end up as entries in
 * prompter.messages, which the box helpers read.
 */
#include "gateway_fixture.h"

#include "core/globals.h"
#include "core/helper_object.h"
#include "core/msgbox.h"
#include "sms/sms_gateway.h"
#include "sms/sms_module.h"

#include <QFile>
#include <QTest>

void GatewayFixture::SetUp()
{
    MDL_Install_Sms();
    g_ID_Sys = 5;
    g_Code_U = 100;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.windows[QStringLiteral("frmError")] = [this](QDialog* window) {
        errors << g_Error_Text;
        return ScriptedPrompter::rejected(window);
    };
}

void GatewayFixture::writeSettingFile(const QByteArray& text)
{
    QFile file(MdlSMS_Setting_File_Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

bool GatewayFixture::startGateway()
{
    if (!gateway.start())
        return false;
    // Local port 0 lets the system pick a free one, which is why tests ask ownPort for it
    // afterwards.
    writeSettingFile("127.0.0.1\r\n0\r\n" + QByteArray::number(gateway.port()) + "\r\n");
    MdlSMS_InitSocket();
    return ownPort() != 0;
}

quint16 GatewayFixture::ownPort() const
{
    return frmLoad()->WNS->localPort();
}

QStringList GatewayFixture::boxes() const
{
    QStringList shown;
    for (const ScriptedPrompter::Shown& box : prompter.messages)
        shown << box.text + QLatin1Char('|') + QString::number(int(box.kind)) + QLatin1Char('|') + box.title.value_or(QString());
    return shown;
}

bool GatewayFixture::waitForBoxes(int count, int ms) const
{
    return QTest::qWaitFor([this, count] { return int(prompter.messages.size()) >= count; }, ms);
}

QByteArray GatewayFixture::replyFor(int workstation, char status, qint64 code)
{
    // Workstation 5, status '1' and code 77 give "005", "1" and "000000000000077", 19 characters
    // in all.
    return QByteArray::number(workstation).rightJustified(3, '0') + status + QByteArray::number(code).rightJustified(15, '0');
}

void GatewayFixture::sendMarkerAndWait(int boxesBefore)
{
    gateway.reply(replyFor(g_ID_Sys, '1', 999), ownPort());
    ASSERT_TRUE(waitForBoxes(boxesBefore + 1));
    ASSERT_TRUE(prompter.lastShown().text.contains(QStringLiteral(" 999 ")));
    // The marker's own box is taken off again, so tests compare only the boxes they caused.
    prompter.messages.pop_back();
}
