/*
 * Reads, checks and writes the server-settings file and turns it into the program-wide connection
 * variables. The file has one quoted field per line, and its password is sealed with a key kept in
 * the same folder. Mdl_Server_Setting drives the loading: a read yields values with a status, and
 * usable values are applied. Missing, incomplete or undecryptable settings bring up the server
 * dialog once, after which the file is read again, because the dialog hands its values back
 * through the file. Reading changes no program-wide variable; applying does.
 */
#include "core/settings_file.h"

#include "core/control_chars.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "core/secret_box.h"
#include "core/server_dialog.h"
#include "core/status_socket.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QString SettingsFileSender = QStringLiteral("Mdl_Server_Setting");
const QString KeyFileName = QStringLiteral("Setting.key");

// A settings file is a few short lines; anything much larger is not one.
constexpr qint64 MaxFileSize = 64 * 1024;
// Server, login, sealed password and data folder. The engine is an optional fifth line, so this
// count is also its index.
constexpr int RequiredLines = 4;

namespace Number {
constexpr qint32 FileNotFound = 53;
constexpr qint32 PastEndOfFile = 62;
constexpr qint32 FileAccess = 75;
constexpr qint32 BadFile = ErrorNumber::Fail;
}

namespace SettingsFileText {
const QString Missing = QStringLiteral("فايل تنظيمات سرور پيدا نشد");
const QString Unreadable = QStringLiteral("فايل تنظيمات سرور خوانده نشد");
const QString Incomplete = QStringLiteral("فايل تنظيمات سرور ناقص است");
const QString Garbled = QStringLiteral("فايل تنظيمات سرور خراب است");
const QString EmptyServer = QStringLiteral("نام سرور در فايل تنظيمات سرور خالي است");
const QString Password = QStringLiteral("رمز عبور فايل تنظيمات سرور بازخواني نشد");
const QString Engine = QStringLiteral("نوع بانك اطلاعاتي در فايل تنظيمات سرور شناخته نشد");
const QString NotSaved = QStringLiteral("فايل تنظيمات سرور ذخيره نشد");
const QString Rewritten = QStringLiteral("فايل تنظيمات سرور بازنويسي شد");
const QString ShownToComplete = QStringLiteral(
    "فايل تنظيمات سرور ناقص است (%1 سطر از 4)؛ آنچه دارد در فرم اتصال به سرور نشان داده شد تا كامل شود");
const QString PasswordHere = QStringLiteral(
    "رمز عبور ذخيره شده در فايل تنظيمات سرور در اين ايستگاه كاري خوانده نمي شود؛ لطفا رمز عبور را دوباره وارد نمائيد");
const QString PasswordNotNeeded = QStringLiteral(
    "رمز عبور فايل تنظيمات سرور در اين ايستگاه كاري خوانده نمي شود؛ بانك اطلاعاتي SQLite به آن نيازي ندارد");
}

struct DefaultRow {
    ServerDefault which;
    const char* value;
};
constexpr DefaultRow Defaults[] = {
    {ServerDefault::Server, "(Local)"},
    {ServerDefault::Login, "SA"},
    {ServerDefault::Password, "12345"},
    {ServerDefault::Instance, "TOVASK"},
    {ServerDefault::Engine, "SQLite"},
};

AppError problem(qint32 number, const QString& text, const QString& path, const QString& detail = QString())
{
    QString description = text + QStringLiteral(": ") + path;
    if (!detail.isEmpty())
        description += QStringLiteral(" (") + detail + QLatin1Char(')');
    return {number, description, ErrorKind::Other};
}

QString keyPathBeside(const QString& settingsPath)
{
    // The key follows the settings file: /app/Setting.Inf gives /app/Setting.key. The file need
    // not exist for this to work.
    return QFileInfo(settingsPath).absolutePath() + QLatin1Char('/') + KeyFileName;
}

// Lines end in CR LF as written, LF alone is accepted; a final line end makes no extra line.
QStringList splitLines(const QString& content)
{
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty string; the last is dropped and the
    // result is "a", "b". An empty file gives one empty string and so ends as no lines. Only one
    // trailing piece is dropped, so a blank line before the end still counts.
    QStringList lines = content.split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

std::optional<QString> canonicalEngine(const QString& name)
{
    // A file with four lines, or with a blank engine field, is complete and means the default
    // engine. In incomplete() the engine stays empty instead.
    if (name.isEmpty())
        return MDL_Server_Default(ServerDefault::Engine);
    for (const QString& engine : MDL_Server_Engines()) {
        // The list's own spelling is returned, so "postgresql" in the file becomes "PostgreSQL"
        // for the rest of the program.
        if (engine.compare(name, Qt::CaseInsensitive) == 0)
            return engine;
    }
    return std::nullopt;
}

SettingReadResult failed(SettingRead status, const AppError& error)
{
    SettingReadResult result;
    result.status = status;
    result.error = error;
    return result;
}

// The program-wide variables change only once the whole file has been read and checked.
bool applySettings(const ServerSettings& values, const QString& path)
{
    if (values.server.trimmed().isEmpty()) {
        MDL_Error_Handler(nullptr, problem(Number::BadFile, SettingsFileText::EmptyServer, path), SettingsFileSender);
        return false;
    }
    g_ServerName = values.server;
    g_Server_UID = values.login;
    g_Server_PWD = values.password;
    // An empty folder would put the databases wherever the program happened to be started.
    g_Path_Data = values.dataFolder.trimmed().isEmpty() ? MDL_Default_Data_Folder() : values.dataFolder;
    g_Server_Engine = values.engine;
    const QStringList parts = g_ServerName.split(QLatin1Char('\\'));
    g_Server_Machine = MDL_Server_Machine_Part(g_ServerName);
    // "SRV1\MAIN" gives machine SRV1 and instance MAIN. Without a backslash, g_Server_Instance and
    // g_Name_Com keep the values they had.
    if (parts.size() > 1) {
        g_Server_Instance = parts.at(1);
        g_Name_Com = QHostInfo::localHostName().toUpper();
    }
    return true;
}

// The dialog shows `shown`; leaving it by its exit button ends the program, which is not a
// failure to report.
bool askForServer(const ServerSettings& shown)
{
    frmZ_Server dialog(shown);
    prompter().exec(&dialog);
    // True means the file should be read again, not that the user saved anything usable.
    return !g_End_Requested;
}

// What the first reading found, put before the user once; false when the program is to end.
bool askAgain(const SettingReadResult& read, const QString& path)
{
    switch (read.status) {
    case SettingRead::Missing:
        // There is no file to take values from, so the dialog starts with the current variables.
        // The other cases show what the file did hold.
        return askForServer(MDL_Current_Server_Settings());
    case SettingRead::Incomplete:
        MDL_Activity_Log(nullptr, 0, SettingsFileText::ShownToComplete.arg(read.lineCount) + QStringLiteral(": ") + path, SettingsFileSender);
        return askForServer(read.values);
    case SettingRead::PasswordUnreadable:
        MDL_Activity_Log(nullptr, read.error.number, read.error.description, SettingsFileSender);
        MDL_Msgbox(SettingsFileText::PasswordHere, MsgKind::Warning);
        return askForServer(read.values);
    // Mdl_Server_Setting deals with these two before it calls here.
    case SettingRead::Ok:
    case SettingRead::Failed:
        break;
    }
    return false;
}

QString quotedField(const QString& value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// The field of line `index`, or nullopt past the end of the file.
std::optional<QString> fieldAt(const QStringList& lines, qsizetype index)
{
    if (index >= lines.size())
        return std::nullopt;
    return MDL_Setting_Field(lines.at(index));
}

std::optional<QString> openPassword(const QString& path, const QString& sealed, QString* reason)
{
    // No key is created when reading: a new one could not open a password sealed with an earlier
    // key. `reason` is filled for key problems; when the key is fine but the text does not open,
    // it stays as it was.
    const std::optional<QByteArray> key = MDL_Secret_Key(keyPathBeside(path), false, reason);
    if (!key)
        return std::nullopt;
    return MDL_Secret_Open(sealed, *key);
}

// Keeps every line the file has and fills the missing ones with the defaults; the engine stays
// unknown, since guessing it would put the data somewhere the file never said.
SettingReadResult incomplete(const QStringList& lines, const QString& path)
{
    // With two lines, server and login come from the file, the password and data folder are
    // defaults, and lineCount is 2. The status stays Incomplete whatever could be filled in, so
    // these values are shown in the dialog and not applied.
    SettingReadResult result = failed(SettingRead::Incomplete, problem(Number::PastEndOfFile, SettingsFileText::Incomplete, path));
    result.lineCount = int(lines.size());
    ServerSettings& values = result.values;
    values.server = fieldAt(lines, 0).value_or(QString());
    values.login = fieldAt(lines, 1).value_or(MDL_Server_Default(ServerDefault::Login));
    const std::optional<QString> sealed = fieldAt(lines, 2);
    // A password line that is present but cannot be opened becomes empty; the default is for a
    // missing line.
    values.password = sealed ? openPassword(path, *sealed, nullptr).value_or(QString())
                             : MDL_Server_Default(ServerDefault::Password);
    // The folder would be the fourth line, which a file that gets here does not have.
    values.dataFolder = MDL_Default_Data_Folder();
    return result;
}

bool isThisComputer(const QString& machine)
{
    if (machine == QLatin1String(".") || machine.compare(QLatin1String("(Local)"), Qt::CaseInsensitive) == 0
        || machine.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses numeric addresses and does no name lookup, so a host name gives a null
    // address and counts as another machine here. MDL_Server_Host still compares it with this
    // computer's own name.
    const QHostAddress address(machine);
    if (address.isNull())
        return false;
    if (address.isLoopback())
        return true;
    // The address of one of this computer's own network interfaces is local too. isEqual, unlike
    // ==, also matches an IPv4 address with its IPv6-mapped form.
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    return std::any_of(own.cbegin(), own.cend(), [&](const QHostAddress& a) { return a.isEqual(address); });
}

}

QString MDL_Server_Default(ServerDefault which)
{
    for (const DefaultRow& row : Defaults) {
        if (row.which == which)
            return QString::fromUtf8(row.value);
    }
    // Reached for a value that has no row in Defaults.
    return {};
}

QStringList MDL_Server_Engines()
{
    // The order matters: MDL_Engine_Needs_Password takes the first entry as the engine that works
    // without a password. The dialog lists the names in this order too.
    return {QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")};
}

QString MDL_Setting_File_Path()
{
    return MDL_Program_Folder() + QStringLiteral("/Setting.Inf");
}

QString MDL_Setting_Key_Path()
{
    return keyPathBeside(MDL_Setting_File_Path());
}

QString MDL_Default_Data_Folder()
{
    return MDL_Program_Folder() + QStringLiteral("/Data/");
}

QString MDL_Setting_Field(const QString& line)
{
    // The field ends at the first comma, even one inside quotes. Then leading blanks and one quote
    // at each end go, so ` "SRV1",x` gives SRV1. A value with quotes of its own survives, since
    // quotedField adds one pair and this takes one pair away.
    QString field = line.section(QLatin1Char(','), 0, 0);
    qsizetype start = 0;
    while (start < field.size() && field.at(start) == QLatin1Char(' '))
        ++start;
    field.remove(0, start);
    if (field.startsWith(QLatin1Char('"')))
        field.remove(0, 1);
    if (field.endsWith(QLatin1Char('"')))
        field.chop(1);
    return field;
}

bool MDL_Setting_Storable(const QString& value)
{
    // A comma would cut the value short when it is read back.
    if (value.contains(QLatin1Char(',')) || MDL_Has_Control_Chars(value))
        return false;
    // Through the bytes of the file and back: a lone surrogate would not survive.
    return MDL_Setting_Field(QString::fromUtf8(quotedField(value).toUtf8())) == value;
}

ServerSettings MDL_Current_Server_Settings()
{
    // The values are matched to the members by position, so the order here must follow the
    // declaration of ServerSettings.
    return {g_ServerName, g_Server_UID, g_Server_PWD, g_Path_Data, g_Server_Engine};
}

bool MDL_Engine_Needs_Password(const QString& engine)
{
    return engine.compare(MDL_Server_Engines().constFirst(), Qt::CaseInsensitive) != 0;
}

SettingReadResult MDL_Read_Setting_File(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return failed(SettingRead::Missing, problem(Number::FileNotFound, SettingsFileText::Missing, path));
    if (!file.open(QIODevice::ReadOnly))
        return failed(SettingRead::Failed, problem(Number::FileAccess, SettingsFileText::Unreadable, path, file.errorString()));
    // One byte beyond the limit is enough to tell that a file is too large: 65537 bytes read means
    // refused, without loading the rest.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    // A read that breaks off returns fewer bytes, which would otherwise pass for an incomplete
    // file.
    if (file.error() != QFileDevice::NoError)
        return failed(SettingRead::Failed, problem(Number::FileAccess, SettingsFileText::Unreadable, path, file.errorString()));
    if (bytes.size() > MaxFileSize)
        return failed(SettingRead::Failed, problem(Number::BadFile, SettingsFileText::Garbled, path));

    // Stateless makes a character cut off at the end of the data an error, where the decoder would
    // otherwise wait for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result becomes a QString, so the type must be spelled out: with
    // auto, hasError() below would be asked before anything was decoded.
    const QString content = decoder.decode(bytes);
    if (decoder.hasError() || content.contains(QChar(0)))
        return failed(SettingRead::Failed, problem(Number::BadFile, SettingsFileText::Garbled, path));
    const QStringList lines = splitLines(content);
    // This guards the indexes up to 3 used below.
    if (lines.size() < RequiredLines)
        return incomplete(lines, path);

    SettingReadResult result;
    result.lineCount = int(lines.size());
    ServerSettings& values = result.values;
    values.server = MDL_Setting_Field(lines.at(0));
    values.login = MDL_Setting_Field(lines.at(1));
    values.dataFolder = MDL_Setting_Field(lines.at(3));
    const QString engineField = fieldAt(lines, RequiredLines).value_or(QString()).trimmed();
    const std::optional<QString> engine = canonicalEngine(engineField);
    // An unknown engine is a failure, unlike an absent one: the error is reported and the dialog
    // is not offered.
    if (!engine)
        return failed(SettingRead::Failed, problem(Number::BadFile, SettingsFileText::Engine, path, engineField));
    values.engine = *engine;

    QString reason;
    // The password is opened last, so that when it fails the result already holds all other
    // values. Mdl_Server_Setting needs them to go on without a password or to fill the dialog.
    const std::optional<QString> password = openPassword(path, MDL_Setting_Field(lines.at(2)), &reason);
    if (!password) {
        result.status = SettingRead::PasswordUnreadable;
        result.error = problem(Number::BadFile, SettingsFileText::Password, path, reason);
        return result;
    }
    values.password = *password;
    result.status = SettingRead::Ok;
    return result;
}

bool MDL_Write_Setting_File(const QString& path, const ServerSettings& values, AppError* error)
{
    QString reason;
    // The first save in a folder creates the key; later saves reuse it.
    const std::optional<QByteArray> key = MDL_Secret_Key(keyPathBeside(path), true, &reason);
    if (!key) {
        if (error)
            *error = problem(Number::FileAccess, SettingsFileText::NotSaved, keyPathBeside(path), reason);
        return false;
    }
    // The order of the fields is the file format: MDL_Read_Setting_File finds them by line number,
    // 0 to 4.
    QStringList lines;
    for (const QString& field :
         {values.server, values.login, MDL_Secret_Seal(values.password, *key), values.dataFolder, values.engine})
        lines << quotedField(field);
    const QByteArray content = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // Asked before the write, since afterwards the file exists in either case.
    const bool replacing = QFileInfo::exists(path);
    if (!MDL_Write_Owner_Only(path, content, &reason)) {
        if (error)
            *error = problem(Number::FileAccess, SettingsFileText::NotSaved, path, reason);
        return false;
    }
    if (replacing)
        MDL_Activity_Log(nullptr, 0, SettingsFileText::Rewritten + QStringLiteral(": ") + path, QStringLiteral("MDL_Write_Setting_File"));
    return true;
}

void MDL_Server_Defaults()
{
    // The server name gets no default here. While it is empty, the dialog offers this computer by
    // itself.
    g_Server_Instance = MDL_Server_Default(ServerDefault::Instance);
    g_Server_UID = MDL_Server_Default(ServerDefault::Login);
    g_Server_PWD = MDL_Server_Default(ServerDefault::Password);
    g_Server_Engine = MDL_Server_Default(ServerDefault::Engine);
    g_Path_Data = MDL_Default_Data_Folder();
}

bool Mdl_Server_Setting()
{
    const QString path = MDL_Setting_File_Path();
    // At most two readings: the first may lead to the dialog, and the second must succeed or its
    // error is reported.
    for (int attempt = 1;; ++attempt) {
        const SettingReadResult read = MDL_Read_Setting_File(path);
        if (read.status == SettingRead::Ok)
            return applySettings(read.values, path);
        // Tested before the attempt count, so it holds for both readings. The other values are
        // applied as they are and the password is left unfilled.
        if (read.status == SettingRead::PasswordUnreadable && !MDL_Engine_Needs_Password(read.values.engine)) {
            MDL_Activity_Log(nullptr, read.error.number, SettingsFileText::PasswordNotNeeded + QStringLiteral(": ") + path, SettingsFileSender);
            return applySettings(read.values, path);
        }
        // A Failed file is not put before the user, so a save from the dialog cannot replace a
        // file whose content was not understood.
        if (attempt > 1 || read.status == SettingRead::Failed) {
            MDL_Error_Handler(nullptr, read.error, SettingsFileSender);
            return false;
        }
        // The user chose to end the program, so no error is reported.
        if (!askAgain(read, path))
            return false;
    }
}

QString MDL_Server_Machine_Part(const QString& serverLine)
{
    QString machine = serverLine.section(QLatin1Char('\\'), 0, 0);
    const qsizetype colon = machine.indexOf(QLatin1Char(':'));
    // "SRV1:1433\MAIN" is first cut to "SRV1:1433"; its single colon is followed by a number from
    // 0 to 65535, which leaves SRV1. A bare IPv6 address has at least two colons, so the first and
    // last positions differ and it stays whole. "SRV1:abc" is kept as well.
    if (colon > 0 && colon == machine.lastIndexOf(QLatin1Char(':'))) {
        bool isPort = false;
        machine.mid(colon + 1).toUShort(&isPort);
        if (isPort)
            machine.truncate(colon);
    }
    return machine;
}

bool MDL_Server_Host()
{
    const QString own = QHostInfo::localHostName();
    QString machine = MDL_Server_Machine_Part(g_ServerName);
    // Names such as "." or "(Local)" are replaced by the real host name, so the comparison below
    // and g_Server_Machine work with one form. g_ServerName must be set before this runs.
    if (isThisComputer(machine))
        machine = own;
    g_Server_Machine = machine;
    g_Name_Com = own;
    const bool local = machine.compare(own, Qt::CaseInsensitive) == 0;
    // For this computer the loopback address is passed, so reaching it does not depend on its host
    // name being resolvable.
    MDL_Status_Destination(local ? QStringLiteral("127.0.0.1") : machine);
    return local;
}
