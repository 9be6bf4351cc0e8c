// PostgreSQL: a logical database is a schema of the server database. A backup is pg_dump's
// custom archive of that schema; a restore turns the archive into a script with pg_restore (which
// also proves the whole archive readable before anything is touched) and plays it in one psql
// session inside one transaction:
//
//   BEGIN; LOCK every table of the schema IN EXCLUSIVE MODE   other workstations read, never write
//   (pg_dump of the schema into the safety backup, beside the session, under those locks)
//   DROP SCHEMA ... CASCADE; <the script>; COMMIT
//
// A failing statement stops psql (ON_ERROR_STOP) and the transaction rolls back; so does a psql,
// or a program feeding it, killed half-way: the server drops the transaction with the session.
#include "core/backup_engines.h"

#include "core/engine_open.h"
#include "core/pg_tools.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

constexpr int TickMilliseconds = 100;
constexpr qint64 FeedChunk = 64 * 1024;

const QByteArray ExistsMark = "velmaris:exists=";
const QByteArray LockedMark = "velmaris:locked";
const QByteArray DroppedMark = "velmaris:dropped";
const QByteArray DependentsMark = "velmaris:dependents";
const QByteArray CommittedMark = "velmaris:committed";

// Waits on the tools of one restore, keeping the window alive through the progress calls.
class RestoreSession {
public:
    RestoreSession(PgTools& tools, const BackupProgressFn& progress)
        : m_tools(tools)
        , m_progress(progress)
    {
    }

    ~RestoreSession()
    {
        if (m_psql.state() != QProcess::NotRunning) {
            m_psql.closeWriteChannel();
            if (!m_psql.waitForFinished(5000))
                m_psql.kill();
            m_psql.waitForFinished();
        }
    }

    bool start(const QString& schema)
    {
        if (!m_tools.prepare(m_psql, QStringLiteral("psql"),
                             {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--no-align"),
                              QStringLiteral("--tuples-only"), QStringLiteral("--set=ON_ERROR_STOP=1"),
                              QStringLiteral("--set=schema=") + schema}))
            return false;
        m_psql.start();
        return m_psql.waitForStarted();
    }

    bool send(const QByteArray& text, BackupStage stage)
    {
        m_psql.write(text);
        return flush(stage, -1);
    }

    // Writes the bytes on while psql takes them; `stage` and a share of `total` go to the progress.
    bool feed(QFile& script, qint64 total)
    {
        qint64 written = 0;
        while (!script.atEnd()) {
            const QByteArray chunk = script.read(FeedChunk);
            if (chunk.isEmpty())
                return false;
            m_psql.write(chunk);
            written += chunk.size();
            if (!flush(BackupStage::Loading, total > 0 ? int(written * 100 / total) : -1))
                return false;
        }
        return true;
    }

    // Waits for a line psql printed; false when psql ended first. `other` ends the wait too.
    bool waitFor(const QByteArray& mark, BackupStage stage, const QByteArray& other = QByteArray(),
                 bool* sawOther = nullptr)
    {
        for (;;) {
            while (m_psql.canReadLine()) {
                const QByteArray line = m_psql.readLine().trimmed();
                if (line.startsWith(ExistsMark))
                    m_schemaExists = line.mid(ExistsMark.size()) == "true";
                if (line == mark)
                    return true;
                if (!other.isEmpty() && line == other) {
                    if (sawOther)
                        *sawOther = true;
                    return false;
                }
            }
            if (m_psql.state() == QProcess::NotRunning)
                return false;
            m_psql.waitForReadyRead(TickMilliseconds);
            tick(stage, -1);
        }
    }

    void finish()
    {
        m_psql.closeWriteChannel();
        while (!m_psql.waitForFinished(TickMilliseconds) && m_psql.state() != QProcess::NotRunning)
            tick(BackupStage::Loading, 100);
    }

    void abandon()
    {
        m_psql.write("ROLLBACK;\n");
        finish();
    }

    QString failureText() { return MDL_Tool_Failure(m_psql); }
    // Whether the schema existed when its tables were locked.
    bool sawSchema() const { return m_schemaExists; }
    qint64 pid() const { return m_psql.processId(); }

private:
    bool flush(BackupStage stage, int percent)
    {
        while (m_psql.bytesToWrite() > 0) {
            if (m_psql.state() == QProcess::NotRunning)
                return false;
            m_psql.waitForBytesWritten(TickMilliseconds);
            tick(stage, percent);
        }
        tick(stage, percent);
        return m_psql.state() == QProcess::Running;
    }

    void tick(BackupStage stage, int percent)
    {
        if (m_progress)
            m_progress({stage, percent, m_psql.processId()});
    }

    PgTools& m_tools;
    const BackupProgressFn& m_progress;
    QProcess m_psql;
    bool m_schemaExists = false;
};

// Locks the schema's tables against writes and says whether the schema exists. Every restore
// locks in the same order, so two started together wait for each other instead of deadlocking.
QByteArray lockBlock()
{
    QByteArray block = "SET client_min_messages = warning;\n"
                       "SET lock_timeout = '20s';\n"
                       "BEGIN;\n"
                       "SELECT format('LOCK TABLE %I.%I IN EXCLUSIVE MODE', schemaname, tablename)"
                       " FROM pg_tables WHERE schemaname = :'schema' ORDER BY tablename \\gexec\n";
    block += "SELECT '" + ExistsMark + "' || EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = :'schema');\n";
    block += "SELECT '" + LockedMark + "';\n";
    return block;
}

// Refuses when views or keys of other schemas depend on this one (the drop would take them
// along), else drops the schema.
QByteArray dropBlock()
{
    QByteArray block = "SELECT count(*) > 0 AS velmaris_outside FROM pg_depend d"
                       " JOIN pg_class r ON d.refclassid = 'pg_class'::regclass AND r.oid = d.refobjid"
                       " JOIN pg_namespace n ON n.oid = r.relnamespace AND n.nspname = :'schema'"
                       " LEFT JOIN pg_rewrite w ON d.classid = 'pg_rewrite'::regclass AND w.oid = d.objid"
                       " LEFT JOIN pg_class v ON v.oid = w.ev_class"
                       " LEFT JOIN pg_constraint c ON d.classid = 'pg_constraint'::regclass AND c.oid = d.objid"
                       " WHERE COALESCE(v.relnamespace, c.connamespace) <> n.oid \\gset\n"
                       "\\if :velmaris_outside\n";
    block += "SELECT '" + DependentsMark + "';\n\\q\n\\endif\n";
    block += "DROP SCHEMA IF EXISTS :\"schema\" CASCADE;\n";
    block += "SELECT '" + DroppedMark + "';\n";
    return block;
}

QByteArray commitBlock()
{
    return "COMMIT;\nSELECT '" + CommittedMark + "';\n";
}

// pg_dump of the schema into `partial`.
BackupOutcome dumpSchema(PgTools& tools, const QString& schema, const QString& partial, BackupStage stage,
                         const BackupProgressFn& progress)
{
    QFile::remove(partial);
    BackupOutcome writable = BackupEngine::probeWritable(partial);
    if (!writable.ok)
        return writable;
    QString error;
    const bool dumped = tools.run(QStringLiteral("pg_dump"),
                                  {QStringLiteral("--format=custom"), QStringLiteral("--schema=\"") + schema + QLatin1Char('"'),
                                   QStringLiteral("--file=") + partial},
                                  [&](qint64 pid) {
                                      if (progress)
                                          progress({stage, -1, pid});
                                  },
                                  &error);
    if (!dumped) {
        QFile::remove(partial);
        return BackupEngine::failure(QString(), error);
    }
    return BackupEngine::success();
}

// The schemas and tables an archive holds, from its table of contents.
struct ArchiveContents {
    QSet<QString> schemas;
    QSet<QString> tables;  // "schema.table"
};

ArchiveContents readContents(const QByteArray& listing)
{
    static const QRegularExpression entry(QStringLiteral("^\\d+; \\d+ \\d+ (SCHEMA|TABLE) (\\S+) (\\S+)"));
    ArchiveContents contents;
    for (const QByteArray& raw : listing.split('\n')) {
        const QRegularExpressionMatch match = entry.match(QString::fromUtf8(raw));
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == QLatin1String("SCHEMA"))
            contents.schemas.insert(match.captured(3));
        else
            contents.tables.insert(match.captured(2) + QLatin1Char('.') + match.captured(3));
    }
    return contents;
}

}

namespace BackupEngine {

BackupOutcome pgCheck(const QString& database, const QString& file)
{
    PgTools tools;
    QString error;
    QByteArray listing;
    if (!tools.problem().isEmpty())
        return failure(BackupTexts::RestoreFailed, tools.problem());
    if (!tools.run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, {}, &error, &listing))
        return badInput(BackupTexts::Damaged, file);
    const QString schema = MDL_Pg_Schema(database);
    const ArchiveContents contents = readContents(listing);
    bool ours = contents.schemas.contains(schema);
    for (const QString& table : signatureTables(database))
        ours = ours && contents.tables.contains(schema + QLatin1Char('.') + table.toLower());
    return ours ? success() : badInput(BackupTexts::OtherDatabase.arg(database), file);
}

BackupOutcome pgBackup(const QString& database, const QString& file, const BackupProgressFn& progress)
{
    PgTools tools;
    if (!tools.problem().isEmpty())
        return failure(BackupTexts::BackupFailed, tools.problem());
    const QString partial = partialPath(file);
    BackupOutcome outcome = dumpSchema(tools, MDL_Pg_Schema(database), partial, BackupStage::Copying, progress);
    if (outcome.badInput)
        return outcome;
    QString error = outcome.error.description;
    if (!outcome.ok || !replaceFile(partial, file, &error)) {
        QFile::remove(partial);
        return failure(BackupTexts::BackupFailed, error);
    }
    return outcome;
}

BackupOutcome pgRestore(const QString& database, const QString& file, const QString& safetyPath,
                        const BackupProgressFn& progress)
{
    PgTools tools;
    if (!tools.problem().isEmpty())
        return failure(BackupTexts::RestoreFailed, tools.problem());
    const QString schema = MDL_Pg_Schema(database);

    // The whole archive read into a script first: a damaged archive stops here, untouched.
    const QString scriptPath = tools.workFolder() + QStringLiteral("/restore.sql");
    QString error;
    const bool converted = tools.run(QStringLiteral("pg_restore"),
                                     {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                      QStringLiteral("--file=") + scriptPath, file},
                                     [&](qint64 pid) {
                                         if (progress)
                                             progress({BackupStage::Checking, -1, pid});
                                     },
                                     &error);
    if (!converted)
        return badInput(BackupTexts::Damaged, file);
    QFile script(scriptPath);
    if (!script.open(QIODevice::ReadOnly))
        return failure(BackupTexts::RestoreFailed, script.errorString());

    RestoreSession session(tools, progress);
    if (!session.start(schema))
        return failure(BackupTexts::RestoreFailed, tools.problem().isEmpty() ? session.failureText() : tools.problem());
    if (!session.send(lockBlock(), BackupStage::SafetyBackup) || !session.waitFor(LockedMark, BackupStage::SafetyBackup)) {
        session.finish();
        const QString text = session.failureText();
        return failure(text.contains(QLatin1String("lock timeout")) ? BackupTexts::Busy : BackupTexts::RestoreFailed,
                       text);
    }

    BackupOutcome outcome = success();
    if (session.sawSchema() && !safetyPath.isEmpty()) {
        const QString partial = partialPath(safetyPath);
        BackupOutcome safety = dumpSchema(tools, schema, partial, BackupStage::SafetyBackup, progress);
        QString error = safety.error.description;
        if (safety.ok)
            outcome.safetyFile = placeSafetyFile(partial, safetyPath, &error);
        if (outcome.safetyFile.isEmpty()) {
            session.abandon();
            BackupOutcome failed = failure(BackupTexts::SafetyFailed, error);
            failed.safetyFailed = true;
            return failed;
        }
    }

    bool dependents = false;
    if (!session.send(dropBlock(), BackupStage::Removing) || !session.waitFor(DroppedMark, BackupStage::Removing, DependentsMark, &dependents)) {
        session.finish();
        BackupOutcome failed = dependents ? failure(BackupTexts::Dependents)
                                          : failure(BackupTexts::RestoreFailed, session.failureText());
        failed.safetyFile = outcome.safetyFile;
        return failed;
    }
    if (!session.feed(script, script.size()) || !session.send(commitBlock(), BackupStage::Loading)
        || !session.waitFor(CommittedMark, BackupStage::Loading)) {
        session.finish();
        BackupOutcome failed = failure(BackupTexts::RestoreFailed, session.failureText());
        failed.safetyFile = outcome.safetyFile;
        return failed;
    }
    session.finish();
    return outcome;
}

}
