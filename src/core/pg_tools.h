// The PostgreSQL client programs that back up and restore a schema: pg_dump, pg_restore and psql.
// Each runs with an argument list, never through a shell. The server, port, database and login
// travel in their environment, and the password in a password file (mode 0600, in a private
// folder removed with the object), never on a command line where other users could read it.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// The folder of the newest installed client programs holding `tool`: the setting
// "PostgreSQL/ToolsFolder" when it holds it, else /usr/lib/postgresql/<newest>/bin, else the
// search path. Empty when the tool is not installed.
QString MDL_Pg_Tool_Path(const QString& tool);

// A password-file line that matches any server for this login: "*:*:*:*:" and the password with
// ":" and "\" escaped.
QString MDL_Pg_Password_Line(const QString& password);

class PgTools {
public:
    // Called about ten times a second while a tool runs, with the tool's process id.
    using Tick = std::function<void(qint64 pid)>;

    // For the server of the settings (g_ServerName, g_Server_UID, g_Server_PWD).
    PgTools();
    PgTools(const PgTools&) = delete;
    PgTools& operator=(const PgTools&) = delete;

    // Empty when the tools can run; otherwise why not, in Persian.
    const QString& problem() const { return m_problem; }
    // A private folder for scripts and partial files; removed with the object.
    QString workFolder() const { return m_dir.path(); }

    // Prepares `process` to run `tool` with `arguments` in the tools' environment.
    bool prepare(QProcess& process, const QString& tool, const QStringList& arguments);

    // Runs a tool to its end. True when it exited with 0; otherwise `errorText` holds what it
    // wrote on its error output (or why it could not start or was killed).
    bool run(const QString& tool, const QStringList& arguments, const Tick& tick, QString* errorText,
             QByteArray* output = nullptr);

    QProcessEnvironment environment() const { return m_environment; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QString m_problem;
};

// What a finished or failed tool left to say: its error output, or how it ended.
QString MDL_Tool_Failure(QProcess& process);
