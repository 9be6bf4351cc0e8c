// Opening a connection on one of the two engines, without any window or question: the
// connection window and its recoveries are built on top of this.
#pragma once

#include "core/connection.h"
#include "core/error_handler.h"
#include "core/workstation.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Where a PostgreSQL server is, read from the server line "host[:port][\database]".
struct PgAddress {
    QString host;
    int port = 5432;
    QString database;  // the part after "\"; "velmaris" when absent
};
PgAddress MDL_Parse_Pg_Server(const QString& serverLine);

// A Qt connection named `qtName` to the server database of `address`, not yet open. `settings`
// are server settings ("name=value", without spaces) sent in the session's start-up packet, which
// costs no round trip of its own. On a loopback address the connection asks for neither SSL nor
// GSSAPI encryption unless the environment chooses them (PGSSLMODE, PGGSSENCMODE): there they
// would protect nothing and cost a refused negotiation each.
QSqlDatabase MDL_Add_Pg_Database(const QString& qtName, const PgAddress& address, const QString& login,
                                 const QString& password, const QStringList& settings = {});

Engine MDL_Current_Engine();  // from g_Server_Engine

// The file that holds a logical database on SQLite: <g_Path_Data><name>.db
QString MDL_Sqlite_File(const QString& databaseName);
// SQLite: true when the database's file is there but empty (0 bytes), a database that was never
// written, or lost. It is taken as a missing database, so opening it creates the database in
// its place. Always false on PostgreSQL.
bool MDL_Database_File_Is_Empty(const QString& databaseName);
// The schema that holds a logical database on PostgreSQL: the name in lower case.
QString MDL_Pg_Schema(const QString& databaseName);

// Opens `connection` on the logical database. When the database is missing it is created if
// `createWhenMissing`, otherwise the result is an error of kind CannotOpenDatabase.
// On SQLite the common and program databases whose files exist are ATTACHed under their names
// (a missing one is attached when it is created); on PostgreSQL the search path starts with the
// database's own schema.
struct OpenResult {
    bool ok = false;
    AppError error;
};
OpenResult MDL_Open_On_Engine(Connection& connection, const QString& databaseName, bool createWhenMissing);

// Opens `twin`, on the calling thread, on the database `source` is open on, to read beside it:
// nothing is created and no other connection is touched; on SQLite its statements never wait
// for another connection's lock, they fail at once.
OpenResult MDL_Open_Twin(Connection& twin, const Connection& source);

// Creates a missing database: on SQLite an empty database file in `folder`, owner-only, written
// under a name of this process's own and published under the database's name only where no
// other process published one first (an empty file there is replaced), which the open SQLite
// connections then attach; on PostgreSQL the server database when missing and the schema, a
// database or schema that another process created at the same moment counting as there.
// An existing database is left as it is. True when the database exists afterwards.
bool MDL_Create_Database(const QString& databaseName, const QString& folder, AppError* error);

// The accounting database of a period: "E_RQ_94" for 94; the program database's name for 0.
QString MDL_Accounting_Database(int period);

// SQLite: attaches the accounting database of the period (g_DBName_Hesab) to the open
// connections that do not see it yet, when its file is there. Nothing on PostgreSQL, where every
// schema of the database is reachable by its name.
void MDL_Attach_Accounting();
