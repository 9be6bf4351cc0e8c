// Opening a connection on one of the two engines, without any window or question: the
// connection window and its recoveries are built on top of this.
#pragma once

#include "core/connection.h"
#include "core/error_handler.h"

#include <QString>

// Where a PostgreSQL server is, read from the server line "host[:port][\database]".
struct PgAddress {
    QString host;
    int port = 5432;
    QString database;  // the part after "\"; "velmaris" when absent
};
PgAddress MDL_Parse_Pg_Server(const QString& serverLine);

Engine MDL_Current_Engine();  // from g_Server_Engine

// The file that holds a logical database on SQLite: <g_Path_Data><name>.db
QString MDL_Sqlite_File(const QString& databaseName);
// The schema that holds a logical database on PostgreSQL: the name in lower case.
QString MDL_Pg_Schema(const QString& databaseName);

// Opens `connection` on the logical database. When the database is missing it is created if
// `createWhenMissing`, otherwise the result is an error of kind CannotOpenDatabase.
// On SQLite the common and program databases are ATTACHed under their names; on PostgreSQL
// the search path starts with the database's own schema.
struct OpenResult {
    bool ok = false;
    AppError error;
};
OpenResult MDL_Open_On_Engine(Connection& connection, const QString& databaseName, bool createWhenMissing);
