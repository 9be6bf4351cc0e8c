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

    int number() const { return m_number; }  // 0 when nothing is held

private:
    int m_number = 0;
    int m_lockFile = -1;
    QString m_connectionName;
};

// Claims a number on the current engine into g_ID_Sys. Needs the settings file read and, on
// PostgreSQL, the database created (the common database open).
// When every number is taken the user is told; any failure is reported and gives false.
bool MDL_Claim_Workstation();
void MDL_Release_Workstation();

// Whole seconds from 2000-01-01 00:00:00 local time to `now`.
qint32 MDL_Seconds_Since_2000(const QDateTime& now);
// g_Start_Sec for this run.
void MDL_Set_Start_Sec();
