/*
 * Runs PostgreSQL's command-line programs against the server the globals name. The constructor
 * prepares an environment and a password file once, and prepare gives them to each process, so
 * neither the password nor the address has to stand in the arguments. run starts the program,
 * waits for it in short steps and turns a failure into a text for the user. The constructor cannot
 * return an error, so it leaves one in m_problem, which run checks before it starts anything.
 */
#include "core/pg_tools.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "core/user_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

namespace PgToolsTexts {
const QString NoTool = QStringLiteral("برنامه %1 از ابزارهاي PostgreSQL روي اين رايانه نصب نيست.");
const QString NoWorkFolder = QStringLiteral("پوشه موقت براي كار با PostgreSQL ساخته نشد.");
const QString NoPasswordFile = QStringLiteral("فايل رمز براي كار با PostgreSQL نوشته نشد.");
const QString Killed = QStringLiteral("برنامه %1 پيش از پايان كار متوقف شد.");
const QString NotStarted = QStringLiteral("برنامه %1 اجرا نشد.");
}

const QString ToolsFolderKey = QStringLiteral("PostgreSQL/ToolsFolder");
// The longest wait between two calls of the tick while a program runs.
constexpr int ToolTickMilliseconds = 100;

QString executableIn(const QString& folder, const QString& tool)
{
    const QFileInfo file(QDir(folder).filePath(tool));
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

// Debian keeps each major version's programs in /usr/lib/postgresql/<major>/bin.
QString newestInstalled(const QString& tool)
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, newest first: 16 comes before 9, which a comparison as text would turn
    // round. A folder whose name is not a number counts as 0 and goes to the end.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        const QString path = executableIn(root.filePath(version + QStringLiteral("/bin")), tool);
        // A version folder may lack this program, for instance when only its server part is
        // installed; the next older one is tried then.
        if (!path.isEmpty())
            return path;
    }
    return {};
}

}

QString MDL_Pg_Tool_Path(const QString& tool)
{
    // The search goes from the user's setting to the installed versions and last to the PATH. A
    // configured folder without the program does not end it.
    const QString configured = MDL_User_Settings()->value(ToolsFolderKey).toString();
    if (!configured.isEmpty()) {
        const QString path = executableIn(configured, tool);
        if (!path.isEmpty())
            return path;
    }
    const QString installed = newestInstalled(tool);
    return installed.isEmpty() ? QStandardPaths::findExecutable(tool) : installed;
}

QString MDL_Pg_Password_Line(const QString& password)
{
    QString escaped;
    for (const QChar c : password) {
        // In a password file ':' separates the fields and '\' escapes, so both need a backslash
        // before them: a:b\c becomes a\:b\\c. The four stars before it match any host, port,
        // database and user.
        if (c == QLatin1Char(':') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QStringLiteral("*:*:*:*:") + escaped;
}

PgTools::PgTools()
{
    if (!m_dir.isValid()) {
        m_problem = PgToolsTexts::NoWorkFolder;
        return;
    }
    // The globals are read here once; a PgTools object keeps its server even if they change later.
    const PgAddress address = MDL_Parse_Pg_Server(g_ServerName);
    m_environment = QProcessEnvironment::systemEnvironment();
    // These would override what is set below: libpq prefers PGPASSWORD to the password file and a
    // service's entries to the PG variables, and PGOPTIONS would carry foreign session settings
    // into the run.
    for (const char* inherited : {"PGPASSWORD", "PGSERVICE", "PGSERVICEFILE", "PGOPTIONS"})
        m_environment.remove(QLatin1String(inherited));
    m_environment.insert(QStringLiteral("PGHOST"), address.host);
    m_environment.insert(QStringLiteral("PGPORT"), QString::number(address.port));
    m_environment.insert(QStringLiteral("PGDATABASE"), address.database);
    m_environment.insert(QStringLiteral("PGUSER"), g_Server_UID);
    // In seconds; without it, a server that does not respond could hold the program for as long as
    // the system's own connection timeout.
    m_environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    m_environment.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("velmaris-backup"));
    m_environment.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));

    const QString passwordFile = m_dir.filePath(QStringLiteral("pgpass"));
    QFile file(passwordFile);
    // The permissions are narrowed before the password is written, so it never stands in a file
    // others may read. libpq also ignores a password file that group or others can access.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write((MDL_Pg_Password_Line(g_Server_PWD) + QLatin1Char('\n')).toUtf8()) < 0) {
        m_problem = PgToolsTexts::NoPasswordFile;
        return;
    }
    // Closing flushes the buffered line to the disk, where the started program will look for it.
    file.close();
    m_environment.insert(QStringLiteral("PGPASSFILE"), passwordFile);
}

bool PgTools::prepare(QProcess& process, const QString& tool, const QStringList& arguments)
{
    const QString path = MDL_Pg_Tool_Path(tool);
    if (path.isEmpty()) {
        m_problem = PgToolsTexts::NoTool.arg(tool);
        return false;
    }
    process.setProgram(path);
    // Never asks for a password: one that is missing or wrong fails at once.
    process.setArguments(QStringList{QStringLiteral("--no-password")} + arguments);
    process.setProcessEnvironment(m_environment);
    process.setWorkingDirectory(m_dir.path());
    return true;
}

bool PgTools::run(const QString& tool, const QStringList& arguments, const Tick& tick, QString* errorText,
                  QByteArray* output)
{
    QProcess process;
    // prepare is reached only when no problem is recorded, and records its own in m_problem, so
    // one text serves both cases.
    if (!m_problem.isEmpty() || !prepare(process, tool, arguments)) {
        *errorText = m_problem;
        return false;
    }
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        *errorText = PgToolsTexts::NotStarted.arg(tool);
        return false;
    }
    // waitForFinished returns false when the time is up and also when the process has already
    // ended; the state check tells these apart, or the loop would not end in the second case.
    while (!process.waitForFinished(ToolTickMilliseconds)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (tick)
            tick(process.processId());
    }
    // Handed over before the result is judged, so the caller also gets what a failed program had
    // written.
    if (output)
        *output = process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    *errorText = MDL_Tool_Failure(process);
    return false;
}

// The program's own error text comes first, and the texts from here are used only when it wrote
// none. Reading empties the error channel, so a second call for the same process would no longer
// find that text.
QString MDL_Tool_Failure(QProcess& process)
{
    const QString written = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (!written.isEmpty())
        return written;
    const QString name = QFileInfo(process.program()).fileName();
    if (process.exitStatus() == QProcess::CrashExit)
        return PgToolsTexts::Killed.arg(name);
    return PgToolsTexts::NotStarted.arg(name);
}
