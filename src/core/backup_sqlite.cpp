// SQLite: a backup is the database file copied page by page with the online backup API; a
// restore copies the backup's pages into the database file the same way.
//
// The restore's destination write transaction takes the file's exclusive lock before any page
// is copied and keeps it until the last page is in (sqlite3_backup_finish rolls back an
// unfinished copy, and a process killed half-way leaves a hot journal that the next opening of
// the file rolls back). While it holds the lock no other workstation reads or writes the file:
// theirs wait up to their busy timeout and fail. The safety backup is read through the lock
// holder's own file handle: a second handle on the file would share its locks, and closing it
// would drop them (POSIX advisory locks belong to the process, not the handle).
#include "core/backup_engines.h"

#include "core/engine_open.h"
#include "core/sqlite_turns.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <sqlite3.h>
#include <unistd.h>

namespace {

constexpr int StepPages = 256;              // 1 MB of 4 kB pages between progress reports
constexpr int BusyMilliseconds = Connection::UsualLockWaitMilliseconds;  // as long as every connection waits
constexpr int RetryMilliseconds = 20;
constexpr int CachePages = 512;             // keeps a large restore's memory flat: pages spill to disk
constexpr qint64 CopyChunk = 1 << 20;

class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { sqlite3_close_v2(db); }

    bool open(const QString& path, int flags)
    {
        MDL_Sqlite_Take_Turns();
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            MDL_Sqlite_Lock_Wait(db, BusyMilliseconds);
            sqlite3_extended_result_codes(db, 1);
        }
        return rc == SQLITE_OK;
    }
    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    QString error() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }

    sqlite3* db = nullptr;
};

bool isBusy(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int percentOf(sqlite3_backup* backup)
{
    const int total = sqlite3_backup_pagecount(backup);
    return total > 0 ? int(qint64(total - sqlite3_backup_remaining(backup)) * 100 / total) : 0;
}

// One step of the copy, waiting while another connection holds a lock it needs.
int step(sqlite3_backup* backup, int pages)
{
    QDeadlineTimer deadline(BusyMilliseconds);
    int rc = sqlite3_backup_step(backup, pages);
    while (isBusy(rc) && !deadline.hasExpired()) {
        QThread::msleep(RetryMilliseconds);
        rc = sqlite3_backup_step(backup, pages);
    }
    return rc;
}

// Copies every page; the destination's transaction is already open when `locked`.
int copyPages(sqlite3_backup* backup, BackupStage stage, const BackupProgressFn& progress)
{
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK) {
        rc = step(backup, StepPages);
        if ((rc == SQLITE_OK || rc == SQLITE_DONE) && progress)
            progress({stage, percentOf(backup), 0});
    }
    return rc;
}

// The named tables of a database file, in lower case.
QSet<QString> tablesOf(Handle& handle, int* rc)
{
    QSet<QString> names;
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v2(handle.db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
    while (*rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        names.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))).toLower());
    sqlite3_finalize(statement);
    return names;
}

bool quickCheckPasses(Handle& handle)
{
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(handle.db, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK
              && sqlite3_step(statement) == SQLITE_ROW
              && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
    sqlite3_finalize(statement);
    return ok;
}

// The file under `handle`'s main database as it is on disk, written to the safety backup `target`
// (or the next free name: `placed`) through a partial file. The caller holds the file's
// exclusive lock and has changed nothing yet.
bool copyLockedFile(Handle& handle, const QString& target, QString* placed, QString* error)
{
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(handle.db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        *error = handle.error();
        return false;
    }
    const QString partial = BackupEngine::partialPath(target);
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = out.errorString();
        return false;
    }
    QByteArray buffer(int(qMin<qint64>(CopyChunk, qMax<qint64>(size, 1))), Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size;) {
        const int length = int(qMin<sqlite3_int64>(buffer.size(), size - offset));
        if (file->pMethods->xRead(file, buffer.data(), length, offset) != SQLITE_OK
            || out.write(buffer.constData(), length) != length) {
            *error = out.error() != QFileDevice::NoError ? out.errorString() : handle.error();
            out.remove();
            return false;
        }
        offset += length;
    }
    if (!out.flush() || ::fsync(out.handle()) != 0) {
        *error = out.errorString();
        out.remove();
        return false;
    }
    out.close();
    *placed = BackupEngine::placeSafetyFile(partial, target, error);
    return !placed->isEmpty();
}

void removePartial(const QString& partial)
{
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
}

}

namespace BackupEngine {

BackupOutcome sqliteCheck(const QString& database, const QString& file)
{
    Handle backup;
    if (!backup.open(file, SQLITE_OPEN_READONLY) || !quickCheckPasses(backup))
        return badInput(BackupTexts::Damaged, file);
    int rc = SQLITE_OK;
    const QSet<QString> tables = tablesOf(backup, &rc);
    if (rc != SQLITE_OK)
        return badInput(BackupTexts::Damaged, file);
    for (const QString& table : signatureTables(database))
        if (!tables.contains(table.toLower()))
            return badInput(BackupTexts::OtherDatabase.arg(database), file);
    return success();
}

BackupOutcome sqliteBackup(const QString& database, const QString& file, const BackupProgressFn& progress)
{
    const QString source = MDL_Sqlite_File(database);
    if (!QFileInfo::exists(source))
        return failure(BackupTexts::NoDatabase.arg(database));
    const QString partial = partialPath(file);
    removePartial(partial);
    BackupOutcome writable = probeWritable(partial);
    if (!writable.ok)
        return writable;

    Handle from;
    Handle to;
    // The read transaction holds the source still: the copy is one moment of the database, and
    // no other workstation's write can make the copy start over.
    if (!from.open(source, SQLITE_OPEN_READONLY) || !from.exec("BEGIN")
        || !from.exec("SELECT count(*) FROM sqlite_master")) {
        removePartial(partial);
        return failure(BackupTexts::BackupFailed, from.error());
    }
    if (!to.open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        removePartial(partial);
        return failure(BackupTexts::BackupFailed, to.error());
    }
    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup) {
        removePartial(partial);
        return failure(BackupTexts::BackupFailed, to.error());
    }
    const int rc = copyPages(backup, BackupStage::Copying, progress);
    sqlite3_backup_finish(backup);
    const QString copyError = to.error();
    sqlite3_close_v2(to.db);
    to.db = nullptr;
    from.exec("COMMIT");
    QString renameError;
    if (rc != SQLITE_DONE || !replaceFile(partial, file, &renameError)) {
        removePartial(partial);
        return failure(BackupTexts::BackupFailed, rc != SQLITE_DONE ? copyError : renameError);
    }
    return success();
}

BackupOutcome sqliteRestore(const QString& database, const QString& file, const QString& safetyPath,
                            const BackupProgressFn& progress)
{
    const QString live = MDL_Sqlite_File(database);
    const QFileInfo liveInfo(live);
    if (liveInfo.exists() && liveInfo.canonicalFilePath() == QFileInfo(file).canonicalFilePath())
        return badInput(BackupTexts::SameFile, file);
    const bool hasData = liveInfo.exists() && liveInfo.size() > 0;

    Handle to;
    Handle from;
    if (!to.open(live, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        return failure(BackupTexts::RestoreFailed, to.error());
    to.exec(QByteArray("PRAGMA cache_size = " + QByteArray::number(CachePages)).constData());
    if (!from.open(file, SQLITE_OPEN_READONLY))
        return badInput(BackupTexts::Damaged, file);
    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        return failure(BackupTexts::RestoreFailed, to.error());

    // Copying no page yet opens the destination's write transaction: the exclusive lock.
    int rc = step(backup, 0);
    if (rc != SQLITE_OK) {
        sqlite3_backup_finish(backup);
        return isBusy(rc) ? failure(BackupTexts::Busy) : failure(BackupTexts::RestoreFailed, to.error());
    }
    BackupOutcome outcome = success();
    if (hasData && !safetyPath.isEmpty()) {
        if (progress)
            progress({BackupStage::SafetyBackup, -1, 0});
        QString error;
        if (!copyLockedFile(to, safetyPath, &outcome.safetyFile, &error)) {
            sqlite3_backup_finish(backup);
            BackupOutcome failed = failure(BackupTexts::SafetyFailed, error);
            failed.safetyFailed = true;
            return failed;
        }
    }
    rc = copyPages(backup, BackupStage::Loading, progress);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finished != SQLITE_OK) {
        BackupOutcome failed = failure(isBusy(rc) ? BackupTexts::Busy : BackupTexts::RestoreFailed, to.error());
        failed.safetyFile = outcome.safetyFile;
        return failed;
    }
    return outcome;
}

}
