/*
 * Reads the gateway's address from the settings file, opens the link at start-up, and then turns
 * messages into fixed-width datagrams and replies back into a status and a code. MdlSMS_InitSocket
 * must run first: it fills the three settings through SMS_Setting and gives frmLoad's socket its
 * local port and remote address, which Mdl_SMS_Socket_Send then relies on. Sending builds and
 * checks the whole request before the socket is touched, so a refused message puts nothing on the
 * network. Replies come in separately, as text handed to MdlSMS_ShowSendResult.
 */
#include "sms/sms_gateway.h"

#include "core/control_chars.h"
#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "core/settings_file.h"
#include "core/windows1256.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QtEndian>

QString g_SMS_Host;
qint32 g_SMS_LocalPort = 0;
qint32 g_SMS_RemotePort = 0;

void MDL_Reset_Sms_Gateway()
{
    g_SMS_Host.clear();
    g_SMS_LocalPort = 0;
    g_SMS_RemotePort = 0;
}

namespace {

namespace SmsGatewayTexts {
const QString AskHost = QStringLiteral("لطفاً نام اس ام اس سرور را وارد نماييد (سيستمي كه مودم به آن متصل است)");
const QString SentBegin = QStringLiteral(" پيامك شما به كد ");
const QString SentEnd = QStringLiteral(" با موفقيت ارسال شد");
const QString SentTitle = QStringLiteral("ارسال پيامك فوري");
const QString NotSentEnd = QStringLiteral(" ارسال نشده است");
const QString NotSentTitle = QStringLiteral("خطا در ارسال پيامك فوري");
const QString FileShort = QStringLiteral("فايل SMS_Server.Inf ناقص است: سطر %1 نيست");
const QString BadHost = QStringLiteral("نام اس ام اس سرور در فايل SMS_Server.Inf نا معتبر است");
const QString BadPort = QStringLiteral("درگاه سطر %1 فايل SMS_Server.Inf عدد نيست");
const QString CannotWrite = QStringLiteral("فايل SMS_Server.Inf نوشته نشد: ");
const QString CannotRead = QStringLiteral("فايل SMS_Server.Inf خوانده نشد: ");
const QString HostNotStorable = QStringLiteral("نام اس ام اس سرور نبايد ويرگول يا نويسه كنترلي داشته باشد");
const QString InvalidMobile = QStringLiteral("شماره همراه نا معتبر است");
const QString FieldTooWide = QStringLiteral("مقدار %1 بيش از %2 رقم است");
const QString BadCode = QStringLiteral("كد طرف پيامك نا معتبر است");
const QString Workstation = QStringLiteral("شماره ايستگاه");
const QString Kind = QStringLiteral("نوع مخاطب");
const QString User = QStringLiteral("كد كاربر");
const QString Party = QStringLiteral("كد طرف پيامك");
const QString HostNotFound = QStringLiteral("اس ام اس سرور پيدا نشد: ");
const QString SendFailed = QStringLiteral("پيامك به اس ام اس سرور فرستاده نشد: ");
const QString PortRefused = QStringLiteral("درگاه محلي %1 براي پاسخهاي اس ام اس سرور باز نشد");
const QString PortPrivileged = QStringLiteral(
    "سيستم درگاه زير 1024 را فقط با اجازه ويژه به برنامه مي دهد. اين اجازه را به برنامه بدهيد (راهنماي برنامه، "
    "بخش پيامك) يا در سطر دوم فايل SMS_Server.Inf درگاهي بالاتر از 1023 بنويسيد و اس ام اس سرور را هم به همان "
    "درگاه پاسخ دهيد");
const QString PortInUse = QStringLiteral(
    "برنامه ديگري اين درگاه را گرفته است. آن برنامه را ببنديد يا در سطر دوم فايل SMS_Server.Inf درگاه ديگري بنويسيد "
    "و اس ام اس سرور را هم به همان درگاه پاسخ دهيد");
const QString PortOther = QStringLiteral(
    "در سطر دوم فايل SMS_Server.Inf درگاه ديگري بنويسيد و اس ام اس سرور را هم به همان درگاه پاسخ دهيد");
}

const QString SettingSender = QStringLiteral("SMS_Setting");
const QString BindSender = QStringLiteral("MdlSMS_InitSocket");
const QString SendSender = QStringLiteral("Mdl_SMS_Socket_Send");

// Error numbers as the original's run time gave them.
constexpr qint32 GatewayInvalidArgument = 5;
constexpr qint32 TypeMismatch = 13;
constexpr qint32 PastEndOfFile = 62;
constexpr qint32 HostNotFoundNumber = 11001;
constexpr qint32 SendFailedNumber = 10065;
constexpr qint32 AccessDeniedNumber = 10013;
constexpr qint32 AddressInUseNumber = 10048;

// A line longer than this is not a host name or a port; reading stops there, so a huge file
// costs nothing.
constexpr qint64 LongestLine = 1024;
constexpr int LongestHostName = 255;
// Three characters of workstation, one of status and the 15 of ReplyCodeLength.
constexpr int ReplyLength = 19;
constexpr int ReplyCodeLength = 15;

// One numeric field of a request. The name is held by reference, so it must be a string that
// outlives the Field, as the constants in SmsGatewayTexts do.
struct Field {
    const QString& name;
    qint64 value;
    int width;
};

void reportSetting(qint32 number, const QString& description)
{
    MDL_Error_Handler(MDL_Hidden_Form(), number, description, SettingSender);
}

// Missing means the file ended before the line began; a line that is there but blank counts as
// Read with an empty field, and the callers refuse it by its content.
enum class Line { Missing, Unreadable, Read };

// The three lines of the file, each read up to a comma, blanks and enclosing quotes dropped. A
// line holding a control character (a NUL, say) is not a value.
bool readSettingFile(QFile& file)
{
    // Takes the next line, so the calls must follow the order of the file. A line holding " gw1
    // ",x in that form, quotes included, is cut at the comma, loses its quotes and then the inner
    // blanks, and gives gw1.
    const auto readField = [&file](QString& field) {
        if (file.atEnd())
            return Line::Missing;
        QString line = QString::fromUtf8(file.readLine(LongestLine));
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        field = line.section(QLatin1Char(','), 0, 0).trimmed();
        // A lone quote both starts and ends the text, hence the length test.
        if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
            field = field.mid(1, field.size() - 2).trimmed();
        return MDL_Has_Control_Chars(field) ? Line::Unreadable : Line::Read;
    };
    const auto readPort = [&](int lineNumber, qint32& target) {
        QString field;
        const Line line = readField(field);
        if (line == Line::Missing) {
            reportSetting(PastEndOfFile, SmsGatewayTexts::FileShort.arg(lineNumber));
            return false;
        }
        bool ok = false;
        // The conversion fails on an empty field, letters or a minus sign; 70000 converts and is
        // stopped by the range test. The target is assigned only after both, so a bad line leaves
        // the old port.
        const uint port = field.toUInt(&ok);
        if (line == Line::Unreadable || !ok || port > 65535) {
            reportSetting(TypeMismatch, SmsGatewayTexts::BadPort.arg(lineNumber));
            return false;
        }
        target = qint32(port);
        return true;
    };
    QString host;
    const Line line = readField(host);
    if (line == Line::Missing) {
        reportSetting(PastEndOfFile, SmsGatewayTexts::FileShort.arg(1));
        return false;
    }
    if (line == Line::Unreadable || host.isEmpty() || host.size() > LongestHostName) {
        reportSetting(TypeMismatch, SmsGatewayTexts::BadHost);
        return false;
    }
    // Stored before the ports are read, so a good host survives a faulty port line.
    g_SMS_Host = host;
    // The local port stands before the remote one in the file. When it fails, the remote port is
    // not read, which keeps it to one report.
    return readPort(2, g_SMS_LocalPort) && readPort(3, g_SMS_RemotePort);
}

// The file is written whole or not at all, so a workstation stopped half-way leaves none.
bool writeSettingFile(const QString& path, const QString& host)
{
    QSaveFile file(path);
    // Same order of lines as readSettingFile expects: host, local port, remote port.
    const QByteArray text = host.toUtf8() + "\r\n" + QByteArray::number(SmsDefaultLocalPort) + "\r\n"
                            + QByteArray::number(SmsDefaultRemotePort) + "\r\n";
    // Until commit succeeds nothing appears under the real name; a short write skips the commit
    // and the temporary file is dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        reportSetting(ErrorNumber::Fail, SmsGatewayTexts::CannotWrite + file.errorString());
        return false;
    }
    return true;
}

// The gateway's name from the user; none when he left the box empty or cancelled.
std::optional<QString> askHost()
{
    for (;;) {
        const std::optional<QString> answer = prompter().inputText(g_Title_Pr, SmsGatewayTexts::AskHost, g_Server_Machine);
        if (!answer || answer->trimmed().isEmpty())
            return std::nullopt;
        const QString host = answer->trimmed();
        // The length limit is the one readSettingFile applies, so an accepted name is not refused
        // for its length when the file is read back.
        if (MDL_Setting_Storable(host) && host.size() <= LongestHostName)
            return host;
        MDL_Msgbox(SmsGatewayTexts::HostNotStorable, MsgKind::Warning, g_Title_Pr);
    }
}

// Compares with the ASCII range because QChar::isDigit would also accept Persian digits. Empty
// text is not a number.
bool isAsciiDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// Fills with zeros on the left but never cuts: 7 in width 3 gives 007, while 1234 stays four
// characters long, which is how MdlSMS_Build_Request notices an overflow.
QByteArray padded(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// The port named, why the system refused it and what the user can do about it.
void reportRefusedPort(quint16 port, const DatagramSocket& socket)
{
    const QString refused = SmsGatewayTexts::PortRefused.arg(port) + QStringLiteral(" (") + socket.errorString() + QStringLiteral("). ");
    switch (socket.error()) {
    case QAbstractSocket::SocketAccessError:
        MDL_Error_Handler(MDL_Hidden_Form(), AccessDeniedNumber, refused + SmsGatewayTexts::PortPrivileged, BindSender);
        return;
    case QAbstractSocket::AddressInUseError:
        MDL_Error_Handler(MDL_Hidden_Form(), AddressInUseNumber, refused + SmsGatewayTexts::PortInUse, BindSender);
        return;
    default:
        MDL_Error_Handler(MDL_Hidden_Form(), ErrorNumber::Fail, refused + SmsGatewayTexts::PortOther, BindSender);
    }
}

void sendStartupPair(DatagramSocket* socket)
{
    QByteArray number(4, '\0');
    // The byte order is fixed whatever the machine: workstation 300 goes out as 2C 01 00 00.
    qToLittleEndian<qint32>(g_ID_Sys, number.data());
    socket->sendDatagram(number);
    socket->sendDatagram(QByteArray());
}

}

QString MdlSMS_Setting_File_Path()
{
    return MDL_Program_Folder() + QStringLiteral("/SMS_Server.Inf");
}

bool SMS_Setting()
{
    const QString path = MdlSMS_Setting_File_Path();
    if (!QFile::exists(path)) {
        const std::optional<QString> host = askHost();
        if (!host) {
            MDL_End_Program();
            return false;
        }
        // Set before the write, so the host typed by the user holds for this run even if the file
        // cannot be written. After a good write the new file is read like any other, which is
        // where the default ports come from.
        g_SMS_Host = *host;
        if (!writeSettingFile(path, *host))
            return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportSetting(ErrorNumber::Fail, SmsGatewayTexts::CannotRead + file.errorString());
        return false;
    }
    return readSettingFile(file);
}

void MdlSMS_InitSocket()
{
    // The result is not needed here: a cancelled question shows in g_End_Requested, and after any
    // other failure the socket is set up with the values the settings hold.
    SMS_Setting();
    if (g_End_Requested)
        return;
    DatagramSocket* socket = frmLoad()->WNS;
    // Bounded before the cast, since a quint16 would wrap 65536 round to 0.
    const quint16 localPort = quint16(qBound(0, g_SMS_LocalPort, 65535));
    if (!socket->bindLocal(localPort))
        reportRefusedPort(localPort, *socket);
    // The address may become known after the socket is gone; the QPointer is null by then and the
    // pair is not sent.
    QPointer<DatagramSocket> guarded(socket);
    socket->setRemote(g_SMS_Host, quint16(qBound(0, g_SMS_RemotePort, 65535)), [guarded](bool resolved) {
        if (resolved && guarded)
            sendStartupPair(guarded);
    });
}

bool MdlSMS_Is_Valid_Mobile(const QString& mobile)
{
    // With ASCII digits only, the 11 characters are also 11 bytes in the datagram.
    return mobile.size() == 11 && mobile.startsWith(QLatin1String("09")) && isAsciiDigits(mobile);
}

QString MdlSMS_Typed_Mobile(const QString& typed)
{
    QString mobile = typed.trimmed();
    for (QChar& c : mobile) {
        // Works by digit value, so a Persian five becomes an ASCII 5. Other characters stay as
        // typed; judging the number is left to MdlSMS_Is_Valid_Mobile.
        if (c.isDigit() && c.digitValue() >= 0)
            c = QChar(u'0' + c.digitValue());
    }
    return mobile;
}

SmsRequest MdlSMS_Build_Request(qint32 workstation, qint32 kind, qint32 user, double code, const QString& mobile,
                                const QString& text)
{
    constexpr double LargestCode = 999999999999999.0;
    // The negated range test also catches NaN, for which both comparisons are false, and it runs
    // before the cast, which is undefined for values outside qint64. The second test refuses
    // fractions: 12.5 becomes 12 and differs. A double holds whole numbers of 15 digits exactly.
    if (!(code >= 0 && code <= LargestCode) || code != double(qint64(code)))
        return {{}, SmsGatewayTexts::BadCode};
    // The order here is the order in the datagram. Workstation 7, kind 10, user 42 and party 1234
    // give 007, 010, 00042 and 000000000001234, run together.
    const Field fields[] = {
        {SmsGatewayTexts::Workstation, workstation, 3},
        {SmsGatewayTexts::Kind, kind, 3},
        {SmsGatewayTexts::User, user, 5},
        {SmsGatewayTexts::Party, qint64(code), 15},
    };
    SmsRequest request;
    for (const Field& field : fields) {
        const QByteArray digits = padded(field.value, field.width);
        // The sign needs its own test: -5 in width 3 pads to 0-5, which has the right length.
        if (field.value < 0 || digits.size() > field.width)
            return {{}, SmsGatewayTexts::FieldTooWide.arg(field.name).arg(field.width)};
        request.bytes += digits;
    }
    if (!MdlSMS_Is_Valid_Mobile(mobile))
        return {{}, SmsGatewayTexts::InvalidMobile};
    // The fixed part is 37 bytes (3 + 3 + 5 + 15 + 11), and the text takes whatever follows.
    request.bytes += mobile.toLatin1() + MDL_To_Windows1256(text);
    return request;
}

bool Mdl_SMS_Socket_Send(const QString& mobile, const QString& text, double code, qint32 kind)
{
    const SmsRequest request = MdlSMS_Build_Request(g_ID_Sys, kind, g_Code_U, code, mobile, text);
    if (!request.refusal.isEmpty()) {
        MDL_Error_Handler(MDL_Hidden_Form(), GatewayInvalidArgument, request.refusal, SendSender);
        return false;
    }
    DatagramSocket* socket = frmLoad()->WNS;
    if (!socket->resolveNow()) {
        MDL_Error_Handler(MDL_Hidden_Form(), HostNotFoundNumber, SmsGatewayTexts::HostNotFound + socket->remoteHost(), SendSender);
        return false;
    }
    if (!socket->sendDatagram(request.bytes)) {
        MDL_Error_Handler(MDL_Hidden_Form(), SendFailedNumber, SmsGatewayTexts::SendFailed + socket->errorString(), SendSender);
        return false;
    }
    return true;
}

// Splits by position: 0071 followed by 000000000001234 gives status 1 and code 1234. The
// workstation number in front is not compared here; the caller passes only replies meant for this
// workstation.
std::optional<SmsReply> MdlSMS_Read_Reply(const QString& reply)
{
    if (reply.size() != ReplyLength)
        return std::nullopt;
    const QChar status = reply.at(3);
    const QStringView code = QStringView(reply).mid(4, ReplyCodeLength);
    if ((status != QLatin1Char('1') && status != QLatin1Char('2')) || !isAsciiDigits(code))
        return std::nullopt;
    // Fifteen digits fit in a qint64, so the conversion cannot overflow.
    return SmsReply{status.digitValue(), code.toLongLong()};
}

void MdlSMS_ShowSendResult(const QString& reply)
{
    const std::optional<SmsReply> read = MdlSMS_Read_Reply(reply);
    if (!read)
        return;
    const QString code = QString::number(read->code);
    // MdlSMS_Read_Reply lets only 1 and 2 through, so the other branch is status 2.
    if (read->status == 1)
        MDL_Msgbox(SmsGatewayTexts::SentBegin + code + SmsGatewayTexts::SentEnd, MsgKind::Notice, SmsGatewayTexts::SentTitle);
    else
        MDL_Msgbox(SmsGatewayTexts::SentBegin + code + SmsGatewayTexts::NotSentEnd, MsgKind::Stop, SmsGatewayTexts::NotSentTitle);
}
