// Backups of one logical database of the program into a ".BAK" file, and restores from one.
// SQLite copies the database file's pages with its online backup API; PostgreSQL dumps and
// loads the database's schema with pg_dump, pg_restore and psql (core/pg_tools.h).
//
// Both are all or nothing: a backup is written under a temporary name and renamed only once it
// is complete; a restore replaces the database inside one transaction (SQLite's own write
// transaction on the file, PostgreSQL's transaction in psql's session), so a restore that fails
// or is killed half-way leaves the database as it was. Before the restore replaces anything it
// locks the database against other workstations' writes and takes a safety backup of exactly the
// data it is about to replace; the lock holds until the restore has committed or rolled back.
#pragma once

#include "core/error_handler.h"

#include <QDateTime>
#include <QString>
#include <functional>

enum class BackupStage {
    Checking,      // reading the backup file before anything is touched
    Copying,       // a backup being written
    SafetyBackup,  // the database, locked, copied aside before a restore
    Removing,      // PostgreSQL: the schema dropped inside the restore's transaction
    Loading,       // the backup's data going into the database
};

struct BackupProgress {
    BackupStage stage = BackupStage::Checking;
    int percent = -1;     // 0..100, -1 when the work gives no measure
    qint64 toolPid = 0;   // PostgreSQL: the client program doing the work
};
using BackupProgressFn = std::function<void(const BackupProgress&)>;

struct BackupOutcome {
    bool ok = false;
    // The failure lies in what the user chose (a missing or damaged file, a backup of another
    // database, a folder that cannot be written): told in a message, not as a program error.
    bool badInput = false;
    AppError error;
    QString safetyFile;  // a restore: the safety backup it took, empty when there was nothing to save
    // A restore: the safety backup could not be made (nothing was restored); the user may choose
    // to restore without it.
    bool safetyFailed = false;
};

// The program's own name for a database it can back up or restore ("e_velmaris" gives
// "E_Velmaris"): the common and program databases and an accounting database E_RQ_<year>.
// Empty for any other name.
QString MDL_Restorable_Database(const QString& name);

// The name both dialogs propose: in the folder g_BackDir, the database and "(yyyy_mm_dd)" of
// today's date.
QString MDL_Backup_Proposed_Name(const QString& database, const QString& today);

// A path as a message shows it: the platform's separators, no doubled or closing one. The message
// box keeps it left to right inside a right-to-left line (MDL_Isolate_Left_To_Right).
QString MDL_Shown_Path(const QString& path);
// The chosen name with ".BAK" appended unless it already ends in ".BAK" in any letter case.
QString MDL_Backup_File_Name(const QString& chosen);

// The folder the safety backups go into: the setting "Restore/SafetyFolder" of the program's
// settings store, else Back_Before_Restore beside the program. Each database has a subfolder.
QString MDL_Safety_Folder();
// A file in `folder`/<database>/ named <database>_DD~HH~MM_Restor_Back.Back after `at`; when
// that name is taken, "_2", "_3", ... is added before the extension, so no safety backup ever
// replaces an earlier one.
QString MDL_Safety_Backup_Path(const QString& folder, const QString& database, const QDateTime& at);

// Writes a backup of the database into `file`, replacing it only once the new backup is whole.
BackupOutcome MDL_Backup_Database(const QString& database, const QString& file,
                                  const BackupProgressFn& progress = {});
// Whether `file` is a readable, whole backup of `database` on the current engine.
BackupOutcome MDL_Check_Backup(const QString& database, const QString& file);
// Restores `database` from `file`: checks the file, locks the database, takes the safety backup
// into `safetyFolder` (a restore without it does not go on: safetyFailed tells the caller, who may
// ask the user) and replaces the database. An empty `safetyFolder` restores without a safety
// backup, only when the user chose so.
BackupOutcome MDL_Restore_Database(const QString& database, const QString& file, const QString& safetyFolder,
                                   const BackupProgressFn& progress = {});

// MDL_Backup_To: the backup with the hourglass pointer; a failure is reported (a bad folder as
// a message, anything else through the central error handler as "MDL_Backup_To").
bool MDL_Backup_To(const QString& database, const QString& file, const BackupProgressFn& progress = {});

// Tells the user about a failed backup or restore: a message for bad input, the central error
// handler (with `sender`) for the rest. Leaves g_Last_Err_Number and g_Last_Err_Text set.
void MDL_Report_Backup_Failure(QWidget* form, const BackupOutcome& outcome, const QString& sender);
