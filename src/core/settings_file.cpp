#include "core/settings_file.h"

#include "core/globals.h"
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

const QString Sender = QStringLiteral("Mdl_Server_Setting");
const QString KeyFileName = QStringLiteral("Setting.key");

// A settings file is a few short lines; anything much larger is not one.
constexpr qint64 MaxFileSize = 64 * 1024;
constexpr int RequiredLines = 4;

namespace Number {
constexpr qint32 FileNotFound = 53;
constexpr qint32 PastEndOfFile = 62;
constexpr qint32 FileAccess = 75;
constexpr qint32 BadFile = ErrorNumber::Fail;
}

namespace Text {
const QString Missing = QStringLiteral("فايل تنظيمات سرور پيدا نشد");
const QString Unreadable = QStringLiteral("فايل تنظيمات سرور خوانده نشد");
const QString Incomplete = QStringLiteral("فايل تنظيمات سرور ناقص است");
const QString Garbled = QStringLiteral("فايل تنظيمات سرور خراب است");
const QString EmptyServer = QStringLiteral("نام سرور در فايل تنظيمات سرور خالي است");
const QString Password = QStringLiteral("رمز عبور فايل تنظيمات سرور بازخواني نشد");
const QString Engine = QStringLiteral("نوع بانك اطلاعاتي در فايل تنظيمات سرور شناخته نشد");
const QString NotSaved = QStringLiteral("فايل تنظيمات سرور ذخيره نشد");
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
    return QFileInfo(settingsPath).absolutePath() + QLatin1Char('/') + KeyFileName;
}

// Lines end in CR LF as written, LF alone is accepted; a final line end makes no extra line.
QStringList splitLines(const QString& content)
{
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
    if (name.isEmpty())
        return MDL_Server_Default(ServerDefault::Engine);
    for (const QString& engine : MDL_Server_Engines()) {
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
        MDL_Error_Handler(nullptr, problem(Number::BadFile, Text::EmptyServer, path), Sender);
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
    if (parts.size() > 1) {
        g_Server_Instance = parts.at(1);
        g_Name_Com = QHostInfo::localHostName().toUpper();
    }
    return true;
}

bool rewriteWithDefaults(const QString& path, const QString& serverSoFar)
{
    ServerSettings values;
    values.server = serverSoFar;
    values.login = MDL_Server_Default(ServerDefault::Login);
    values.password = MDL_Server_Default(ServerDefault::Password);
    values.dataFolder = g_Path_Data.isEmpty() ? MDL_Default_Data_Folder() : g_Path_Data;
    values.engine = MDL_Server_Default(ServerDefault::Engine);
    AppError error;
    if (MDL_Write_Setting_File(path, values, &error))
        return true;
    MDL_Error_Handler(nullptr, error, Sender);
    return false;
}

// Leaving the dialog by its exit button ends the program; that is not a failure to report.
bool askForServer()
{
    frmZ_Server dialog;
    prompter().exec(&dialog);
    return !g_End_Requested;
}

bool isThisComputer(const QString& machine)
{
    if (machine == QLatin1String(".") || machine.compare(QLatin1String("(Local)"), Qt::CaseInsensitive) == 0
        || machine.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(machine);
    if (address.isNull())
        return false;
    if (address.isLoopback())
        return true;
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
    return {};
}

QStringList MDL_Server_Engines()
{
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

SettingReadResult MDL_Read_Setting_File(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return failed(SettingRead::Missing, problem(Number::FileNotFound, Text::Missing, path));
    if (!file.open(QIODevice::ReadOnly))
        return failed(SettingRead::Failed, problem(Number::FileAccess, Text::Unreadable, path, file.errorString()));
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(SettingRead::Failed, problem(Number::FileAccess, Text::Unreadable, path, file.errorString()));
    if (bytes.size() > MaxFileSize)
        return failed(SettingRead::Failed, problem(Number::BadFile, Text::Garbled, path));

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder.decode(bytes);
    if (decoder.hasError() || content.contains(QChar(0)))
        return failed(SettingRead::Failed, problem(Number::BadFile, Text::Garbled, path));
    const QStringList lines = splitLines(content);
    if (lines.size() < RequiredLines) {
        SettingReadResult result = failed(SettingRead::Incomplete, problem(Number::PastEndOfFile, Text::Incomplete, path));
        if (!lines.isEmpty())
            result.values.server = MDL_Setting_Field(lines.constFirst());
        return result;
    }

    SettingReadResult result;
    ServerSettings& values = result.values;
    values.server = MDL_Setting_Field(lines.at(0));
    values.login = MDL_Setting_Field(lines.at(1));
    values.dataFolder = MDL_Setting_Field(lines.at(3));
    const QString engineField = lines.size() > RequiredLines ? MDL_Setting_Field(lines.at(RequiredLines)).trimmed()
                                                             : QString();
    const std::optional<QString> engine = canonicalEngine(engineField);
    if (!engine)
        return failed(SettingRead::Failed, problem(Number::BadFile, Text::Engine, path, engineField));
    values.engine = *engine;

    QString reason;
    const std::optional<QByteArray> key = MDL_Secret_Key(keyPathBeside(path), false, &reason);
    if (!key)
        return failed(SettingRead::Failed, problem(Number::BadFile, Text::Password, path, reason));
    const std::optional<QString> password = MDL_Secret_Open(MDL_Setting_Field(lines.at(2)), *key);
    if (!password)
        return failed(SettingRead::Failed, problem(Number::BadFile, Text::Password, path));
    values.password = *password;
    result.status = SettingRead::Ok;
    return result;
}

bool MDL_Write_Setting_File(const QString& path, const ServerSettings& values, AppError* error)
{
    QString reason;
    const std::optional<QByteArray> key = MDL_Secret_Key(keyPathBeside(path), true, &reason);
    if (!key) {
        if (error)
            *error = problem(Number::FileAccess, Text::NotSaved, keyPathBeside(path), reason);
        return false;
    }
    const QStringList lines{values.server, values.login, MDL_Secret_Seal(values.password, *key), values.dataFolder,
                            values.engine};
    const QByteArray content = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!MDL_Write_Owner_Only(path, content, &reason)) {
        if (error)
            *error = problem(Number::FileAccess, Text::NotSaved, path, reason);
        return false;
    }
    return true;
}

void MDL_Server_Defaults()
{
    g_Server_Instance = MDL_Server_Default(ServerDefault::Instance);
    g_Server_UID = MDL_Server_Default(ServerDefault::Login);
    g_Server_PWD = MDL_Server_Default(ServerDefault::Password);
    g_Server_Engine = MDL_Server_Default(ServerDefault::Engine);
    g_Path_Data = MDL_Default_Data_Folder();
}

bool Mdl_Server_Setting()
{
    const QString path = MDL_Setting_File_Path();
    for (int attempt = 1;; ++attempt) {
        const SettingReadResult read = MDL_Read_Setting_File(path);
        if (read.status == SettingRead::Ok)
            return applySettings(read.values, path);
        if (attempt > 1 || read.status == SettingRead::Failed) {
            MDL_Error_Handler(nullptr, read.error, Sender);
            return false;
        }
        const bool goOn = read.status == SettingRead::Incomplete ? rewriteWithDefaults(path, read.values.server)
                                                                 : askForServer();
        if (!goOn)
            return false;
    }
}

QString MDL_Server_Machine_Part(const QString& serverLine)
{
    QString machine = serverLine.section(QLatin1Char('\\'), 0, 0);
    const qsizetype colon = machine.indexOf(QLatin1Char(':'));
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
    if (isThisComputer(machine))
        machine = own;
    g_Server_Machine = machine;
    g_Name_Com = own;
    const bool local = machine.compare(own, Qt::CaseInsensitive) == 0;
    MDL_Status_Destination(local ? QStringLiteral("127.0.0.1") : machine);
    return local;
}
