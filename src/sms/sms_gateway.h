// The link to the SMS gateway: the computer on the local network with the GSM modem, reached by
// UDP datagrams on frmLoad's socket WNS. Its settings file SMS_Server.Inf beside the program,
// the start-up pair that announces this workstation, the request datagram of one message and
// the box that shows the gateway's answer.
//
// The datagrams stay plain text, which the gateway speaks: a request is the workstation number
// (3 digits), the audience kind (3), the user's login code (5), the party code (15), the mobile
// number (11) and the text in Windows-1256, with no separators. A reply is 19 characters: the
// workstation number (3), the status ("1" sent, "2" not sent) and the party code (15).
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The gateway settings read at start-up; never written afterwards.
extern QString g_SMS_Host;
extern qint32 g_SMS_LocalPort;
extern qint32 g_SMS_RemotePort;
void MDL_Reset_Sms_Gateway();

constexpr qint32 SmsDefaultLocalPort = 1002;
constexpr qint32 SmsDefaultRemotePort = 1003;

// <program folder>/SMS_Server.Inf
QString MdlSMS_Setting_File_Path();

// Reads SMS_Server.Inf into the three settings. A missing file is asked for (the database
// server's machine proposed) and written; an empty answer ends the program (MDL_End_Program)
// and gives false. A file that cannot be read to its end is reported once under "SMS_Setting":
// the values read before the fault stay, the others keep what they held; false then.
bool SMS_Setting();

// Start-up: reads the settings, binds the local port, aims WNS at the gateway and, once its
// address is known, sends the workstation number (4 bytes, least significant first) and an
// empty datagram. A local port the system refuses is reported under "MdlSMS_InitSocket" with
// what to do (the gateway answers to that port, so its answers would go unheard); start-up goes
// on either way.
void MdlSMS_InitSocket();

// A mobile number a message can go to: 11 digits beginning "09".
bool MdlSMS_Is_Valid_Mobile(const QString& mobile);
// What a user typed as a mobile number, as the number is sent and stored: blanks around it
// gone, Persian and Arabic-Indic digits as ASCII digits.
QString MdlSMS_Typed_Mobile(const QString& typed);

// The request datagram (its text in Windows-1256, MDL_To_Windows1256), or why it cannot be sent: a field wider than its width (a user code of
// six digits), a party code that is not a whole number from 0, an invalid mobile number.
struct SmsRequest {
    QByteArray bytes;
    QString refusal;  // empty when `bytes` is the request
};
SmsRequest MdlSMS_Build_Request(qint32 workstation, qint32 kind, qint32 user, double code, const QString& mobile,
                                const QString& text);

// Sends one message at once: true when the datagram was handed to the socket (not that it was
// delivered). A request that cannot be built or sent is reported under "Mdl_SMS_Socket_Send"
// and nothing goes out. The gateway's answer arrives later (MdlSMS_ShowSendResult).
bool Mdl_SMS_Socket_Send(const QString& mobile, const QString& text, double code, qint32 kind);

// A reply frmLoad took as this workstation's: status 1 shows the success box, status 2 the
// failure box; any other status, or a code part that is not 15 digits, shows nothing.
void MdlSMS_ShowSendResult(const QString& reply);

// The status and the party code of a well-formed reply; none for anything else.
struct SmsReply {
    int status = 0;
    qint64 code = 0;
};
std::optional<SmsReply> MdlSMS_Read_Reply(const QString& reply);
