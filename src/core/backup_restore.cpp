/*
 * Carries a backup or restore from the user's choice to the engine in use and turns the result
 * into a message. A database name is first reduced to its known spelling, then the call goes
 * through a table of functions to the SQLite or PostgreSQL half. The BackupEngine helpers here are
 * what those halves build on: outcomes, probes, partial files and their move into place. A restore
 * checks the file and prepares the safety folder before the engine's restore starts.
 */
#include "core/backup_restore.h"

#include "core/backup_engines.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/user_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

const QString SafetyFolderKey = QStringLiteral("Restore/SafetyFolder");
const QString SafetySuffix = QStringLiteral("_Restor_Back");
const QString SafetyExtension = QStringLiteral(".Back");

QString withPath(const QString& text, const QString& path)
{
    return path.isEmpty() ? text : text + QLatin1Char('\n') + MDL_Shown_Path(path);
}

// The n-th name of a safety backup: the first as it is, then "_2", "_3", ... before the extension.
QString numbered(const QString& path, int n)
{
    // Number 1 is the plain name; for 3, "a.Back" becomes "a_3.Back". The path must end in
    // SafetyExtension, as its length is cut off unchecked.
    if (n <= 1)
        return path;
    return path.left(path.size() - SafetyExtension.size()) + QLatin1Char('_') + QString::number(n) + SafetyExtension;
}

// Each engine's halves of the work. Backup and restore are where the engines differ most (a file
// copied page by page, a schema dumped and loaded), and this is the one place that chooses.
struct EngineHalves {
    BackupOutcome (*backup)(const QString& database, const QString& file, const BackupProgressFn& progress);
    BackupOutcome (*check)(const QString& database, const QString& file);
    BackupOutcome (*restore)(const QString& database, const QString& file, const QString& safetyPath,
                             const BackupProgressFn& progress);
};

const EngineHalves& halves()
{
    static const EngineHalves sqlite{&BackupEngine::sqliteBackup, &BackupEngine::sqliteCheck,
                                     &BackupEngine::sqliteRestore};
    static const EngineHalves postgres{&BackupEngine::pgBackup, &BackupEngine::pgCheck, &BackupEngine::pgRestore};
    // The engine is asked at every call, so nothing is remembered from an earlier choice; whatever
    // is not PostgreSQL takes the SQLite half.
    return MDL_Current_Engine() == Engine::PostgreSQL ? postgres : sqlite;
}

bool isProgramDatabaseName(const QString& database)
{
    return database.compare(g_DBName_H, Qt::CaseInsensitive) == 0;
}

}

namespace BackupEngine {

BackupOutcome badInput(const QString& text, const QString& path)
{
    BackupOutcome outcome;
    // This flag makes MDL_Report_Backup_Failure show a plain warning instead of going through the
    // error handler.
    outcome.badInput = true;
    outcome.error = AppError{ErrorNumber::Fail, withPath(text, path), ErrorKind::Other};
    return outcome;
}

BackupOutcome failure(const QString& text, const QString& detail)
{
    BackupOutcome outcome;
    QStringList parts{text, detail.trimmed()};
    // Empty parts go, so that no stray line break is left. dumpSchema passes an empty text and
    // gets the bare detail back, which pgBackup then puts under its own heading.
    parts.removeAll(QString());
    outcome.error = AppError{ErrorNumber::Fail, parts.join(QLatin1Char('\n')), ErrorKind::Other};
    return outcome;
}

BackupOutcome success()
{
    BackupOutcome outcome;
    outcome.ok = true;
    return outcome;
}

// A check wants every table listed here, so a name added to a list turns away backups that lack
// that table. Any name other than the two fixed databases is taken for an accounting one.
QStringList signatureTables(const QString& database)
{
    if (database.compare(g_DBName, Qt::CaseInsensitive) == 0)
        return {QStringLiteral("PUser"), QStringLiteral("Setting")};
    if (isProgramDatabaseName(database))
        return {QStringLiteral("Version"), QStringLiteral("K_Setting")};
    return {QStringLiteral("Hesab")};
}

BackupOutcome probeWritable(const QString& path)
{
    // Opening truncates, so the path must be a partial or probe name and never a finished backup.
    // The empty file stays behind for the caller to overwrite or remove.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return badInput(BackupTexts::FolderNotWritable, QFileInfo(path).absolutePath());
    probe.close();
    return success();
}

QString partialPath(const QString& target)
{
    // In process 4711, "a.BAK" gives "a.BAK.4711.part". Being in the target's own folder, it can
    // be renamed or hard linked into place without crossing to another file system.
    return target + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".part");
}

QString placeSafetyFile(const QString& partial, const QString& path, QString* error)
{
    const QByteArray from = QFile::encodeName(partial);
    for (int n = 1;; ++n) {
        const QString candidate = numbered(path, n);
        // A hard link is made only when the name is free: the claim and the write are one step.
        if (::link(from.constData(), QFile::encodeName(candidate).constData()) == 0) {
            // Only the second name goes; the data lives on under the linked one.
            QFile::remove(partial);
            return candidate;
        }
        // A taken name moves on to the next number. Anything else, such as a file system without
        // hard links, ends the search: the partial file is dropped and the empty result makes
        // pgRestore give up before it drops the schema. The error text is taken before the
        // removal, which could change errno, and `error` must not be null here.
        if (errno != EEXIST) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(partial);
            return {};
        }
    }
}

// The rename takes the place of an existing target, so an older backup stands until the new one is
// whole. On failure the partial file is left for the caller to remove.
bool replaceFile(const QString& partial, const QString& target, QString* error)
{
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(partial.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), code);
    if (code && error)
        *error = QString::fromStdString(code.message());
    return !code;
}

BackupOutcome prepareSafetyFolder(const QString& safetyPath)
{
    const QString folder = QFileInfo(safetyPath).absolutePath();
    if (!QDir().mkpath(folder))
        return badInput(BackupTexts::FolderNotWritable, folder);
    // The probe has a name of its own: a file left at safetyPath itself would make the later link
    // find the name taken.
    const QString probe = safetyPath + QStringLiteral(".probe");
    BackupOutcome outcome = probeWritable(probe);
    QFile::remove(probe);
    return outcome;
}

}

// The gate for every database name that backup, check and restore are given: the result has the
// program's own spelling, or is empty for a name it does not accept.
QString MDL_Restorable_Database(const QString& name)
{
    const QString trimmed = name.trimmed();
    for (const QString& known : {g_DBName, g_DBName_H})
        if (trimmed.compare(known, Qt::CaseInsensitive) == 0)
            return known;
    static const QRegularExpression accounting(QStringLiteral("^E_RQ_([0-9]{1,4})$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = accounting.match(trimmed);
    // Going through a number drops leading zeros, so "e_rq_0012" and "E_RQ_12" both become
    // "E_RQ_12".
    if (match.hasMatch())
        return QStringLiteral("E_RQ_") + QString::number(match.captured(1).toInt());
    return {};
}

QString MDL_Backup_Proposed_Name(const QString& database, const QString& today)
{
    // Expects a four-digit year and two-digit month and day with one separator between them:
    // "1402/03/15" gives "1402_03_15". The positions are not checked.
    const QString date = today.trimmed();
    const QString name = database + QLatin1Char('(') + date.mid(0, 4) + QLatin1Char('_') + date.mid(5, 2)
                         + QLatin1Char('_') + date.right(2) + QLatin1Char(')');
    // The folder as typed, with or without its closing separator.
    return g_BackDir.isEmpty() ? name : QDir::cleanPath(QDir(g_BackDir).filePath(name));
}

QString MDL_Shown_Path(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString MDL_Backup_File_Name(const QString& chosen)
{
    // "a.bak" is kept as typed, while "a.old" becomes "a.old.BAK".
    if (chosen.right(4).compare(QLatin1String(".BAK"), Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + QStringLiteral(".BAK");
}

QString MDL_Safety_Folder()
{
    const QString configured = MDL_User_Settings()->value(SafetyFolderKey).toString().trimmed();
    return configured.isEmpty() ? MDL_Program_Folder() + QStringLiteral("/Back_Before_Restore") : configured;
}

// For E_RQ_12 on the 7th at 14:05 the file is "E_RQ_12_07~14~05_Restor_Back.Back" in a subfolder
// named after the database. The name holds no month, so it can come round again; numbering keeps
// the older file.
QString MDL_Safety_Backup_Path(const QString& folder, const QString& database, const QDateTime& at)
{
    const QDir place(QDir(folder).filePath(database));
    const QString stem = database + QLatin1Char('_') + at.toString(QStringLiteral("dd~HH~mm")) + SafetySuffix;
    const QString first = place.filePath(stem + SafetyExtension);
    // This only proposes a free name. Another process may take it before the backup is written,
    // which is why placeSafetyFile claims the name anew.
    int n = 1;
    while (QFileInfo::exists(numbered(first, n)))
        ++n;
    return numbered(first, n);
}

BackupOutcome MDL_Backup_Database(const QString& database, const QString& file, const BackupProgressFn& progress)
{
    const QString known = MDL_Restorable_Database(database);
    if (known.isEmpty())
        return BackupEngine::failure(BackupTexts::UnknownDatabase.arg(database));
    return halves().backup(known, file, progress);
}

BackupOutcome MDL_Check_Backup(const QString& database, const QString& file)
{
    const QString known = MDL_Restorable_Database(database);
    if (known.isEmpty())
        return BackupEngine::failure(BackupTexts::UnknownDatabase.arg(database));
    // These tests need no engine and tell a missing, unreadable or empty file apart before the
    // engine looks inside.
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile())
        return BackupEngine::badInput(BackupTexts::MissingFile, file);
    if (!info.isReadable())
        return BackupEngine::badInput(BackupTexts::UnreadableFile, file);
    // SQLite would take an empty file for an empty database.
    if (info.size() == 0)
        return BackupEngine::badInput(BackupTexts::Damaged, file);
    return halves().check(known, file);
}

BackupOutcome MDL_Restore_Database(const QString& database, const QString& file, const QString& safetyFolder,
                                   const BackupProgressFn& progress)
{
    if (progress)
        progress({BackupStage::Checking, -1, 0});
    // Checked before the safety folder is made or the engine's restore is called, so a wrong file
    // ends here with the database untouched.
    BackupOutcome checked = MDL_Check_Backup(database, file);
    if (!checked.ok)
        return checked;
    // Cannot be empty here, since the check has already refused unknown names.
    const QString known = MDL_Restorable_Database(database);
    // An empty folder means a restore without a safety backup; the engine is told so by an empty
    // path.
    if (safetyFolder.isEmpty())
        return halves().restore(known, file, QString(), progress);
    const QString safetyPath = MDL_Safety_Backup_Path(safetyFolder, known, QDateTime::currentDateTime());
    BackupOutcome folder = BackupEngine::prepareSafetyFolder(safetyPath);
    if (!folder.ok) {
        // Marks that the safety backup was what failed, beside the bad-input flag the probe has
        // set.
        folder.safetyFailed = true;
        return folder;
    }
    return halves().restore(known, file, safetyPath, progress);
}

bool MDL_Backup_To(const QString& database, const QString& file, const BackupProgressFn& progress)
{
    BackupOutcome outcome;
    {
        // The inner block ends the wait cursor before a failure message can open.
        WaitCursor wait;
        outcome = MDL_Backup_Database(database, file, progress);
    }
    if (!outcome.ok)
        MDL_Report_Backup_Failure(g_Active_Form, outcome, QStringLiteral("MDL_Backup_To"));
    return outcome.ok;
}

void MDL_Report_Backup_Failure(QWidget* form, const BackupOutcome& outcome, const QString& sender)
{
    if (!outcome.badInput) {
        MDL_Error_Handler(form, outcome.error, sender);
        return;
    }
    // This branch bypasses the error handler, so the last error is recorded by hand.
    g_Last_Err_Number = outcome.error.number;
    g_Last_Err_Text = outcome.error.description;
    MDL_Msgbox(outcome.error.description, MsgKind::Warning);
}
