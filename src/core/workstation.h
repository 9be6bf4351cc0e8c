// The workstation number: 1..255, held for the whole run so that no other workstation working
// on the same database at the same time has it. It suffixes per-workstation view names and
// starts every SMS request.
#pragma once

#include "core/error_handler.h"

#include <QDateTime>
#include <QString>

constexpr int WorkstationFirst = 1;
constexpr int WorkstationLast = 255;

// PostgreSQL advisory locks of the program: this first half with a workstation number as the
// second, or with 0 for the lock of schema changes.
constexpr int AdvisoryLockKey = 0x56454C4D;
constexpr int SchemaAdvisoryNumber = 0;

// One held number. SQLite: an exclusive lock on <data folder>/ws/<n>.lock. PostgreSQL: a
// session advisory lock on a connection of its own. The system drops either when the process
// ends, so a crashed workstation never keeps its number.
class WorkstationClaim {
public:
    WorkstationClaim();
    ~WorkstationClaim();
    WorkstationClaim(const WorkstationClaim&) = delete;
    WorkstationClaim& operator=(const WorkstationClaim&) = delete;

    enum class Result { Claimed, AllTaken, Failed };

    // Takes the first free number counting on from `from` (0: a random one, so that workstations
    // starting together rarely contend). Failed: the locks cannot be taken at all; `error` says why.
    Result claimSqlite(const QString& dataFolder, AppError* error, int from = 0);
    // Locks are per database, so the database named in the server line must exist.
    Result claimPostgres(const QString& serverLine, const QString& login, const QString& password, AppError* error,
                         int from = 0);
    void release();

    enum class Check { Held, Reclaimed, Lost, Unknown };
    // PostgreSQL: whether the session holding the number still holds it. A session the server
    // ended frees the number: it is claimed again on a new session while no other workstation
    // has taken it (Reclaimed), else it is Lost; a server that cannot be reached gives Unknown.
    // SQLite: a lock file stays locked while the process lives, so always Held.
    Check check(AppError* error);

    int number() const { return m_number; }  // 0 when nothing is held

private:
    bool openSession(AppError* error);
    void closeSession();

    int m_number = 0;
    int m_lockFile = -1;
    QString m_connectionName;
    QString m_serverLine;
    QString m_login;
    QString m_password;
};

// Claims a number on the current engine into g_ID_Sys. Needs the settings file read and, on
// PostgreSQL, the database created (the common database open).
// When every number is taken the user is told; any failure is reported and gives false.
// On PostgreSQL the claim is then checked every minute (MDL_Check_Workstation).
// The program's claim and everything done with it run on a thread of its own, which holds the
// PostgreSQL session for the whole run (Qt uses a connection only in the thread that opened it).
bool MDL_Claim_Workstation();
void MDL_Release_Workstation();

// MDL_Claim_Workstation in two halves, so that the PostgreSQL session (a server backend of its
// own) is opened while the first windows come up. Start: SQLite's lock file is claimed at once
// and the outcome told as by MDL_Claim_Workstation; on PostgreSQL the claim is begun and true
// returned at once. Finish: waits for a claim begun and not yet finished and tells its outcome as
// MDL_Claim_Workstation does; true when nothing is pending.
bool MDL_Start_Workstation_Claim();
bool MDL_Finish_Workstation_Claim();

// After the connection settings changed (the server window): a number held or being claimed on
// other settings (engine, server, login, data folder) is let go and one is claimed on the new
// ones, begun as by MDL_Start_Workstation_Claim. True when nothing was held or the new claim is
// under way.
bool MDL_Workstation_Settings_Changed();

// Makes sure the number of this run is still held: a number claimed again is written to the
// log; a number another workstation has taken meanwhile is reported to the user once. False
// when the number is no longer this run's alone.
bool MDL_Check_Workstation();

// Whole seconds from 2000-01-01 00:00:00 local time to `now`.
qint32 MDL_Seconds_Since_2000(const QDateTime& now);
// g_Start_Sec for this run.
void MDL_Set_Start_Sec();
