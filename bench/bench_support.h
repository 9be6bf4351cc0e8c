// What the benchmarks share: the PostgreSQL server named by VELMARIS_TEST_PG, the engine globals
// pointing at a database on it or at SQLite, and the benchmark run itself.
#pragma once

#include "core/connection.h"
#include "core/globals.h"
#include "core/pg_conninfo.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace bench {

inline QString conninfoValue(const QString& key, const QString& fallback = QString())
{
    return MDL_Conninfo_Value(qEnvironmentVariable("VELMARIS_TEST_PG"), key, fallback);
}

// Runs one statement on the server's admin database through a connection of its own.
inline bool adminExec(const QString& sql)
{
    const QString name = QStringLiteral("bench_admin");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(conninfoValue(QStringLiteral("host"), QStringLiteral("localhost")));
        db.setPort(conninfoValue(QStringLiteral("port"), QStringLiteral("5432")).toInt());
        db.setUserName(conninfoValue(QStringLiteral("user")));
        db.setPassword(conninfoValue(QStringLiteral("password")));
        db.setDatabaseName(conninfoValue(QStringLiteral("dbname"), QStringLiteral("postgres")));
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(sql);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

inline QString newDatabaseName(const QString& prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

inline bool createDatabase(const QString& database)
{
    return adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(database));
}

inline void dropDatabase(const QString& database)
{
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
}

inline void useSqlite()
{
    g_Server_Engine = QStringLiteral("SQLite");
    g_ServerName = QStringLiteral("(Local)");
}

inline void usePostgres(const QString& database)
{
    MDL_Use_Postgres(qEnvironmentVariable("VELMARIS_TEST_PG"), database);
}

// Points the engine globals at a new database: SQLite in the data folder (the name returned is
// empty), or a new database on the PostgreSQL server, whose name is returned for dropDatabase.
inline QString useNewDatabase(Engine engine, const QString& prefix)
{
    if (engine != Engine::PostgreSQL) {
        useSqlite();
        return {};
    }
    const QString database = newDatabaseName(prefix);
    createDatabase(database);
    usePostgres(database);
    return database;
}

// False (with the benchmark skipped) when there is no PostgreSQL server to run on.
inline bool postgresAvailable(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("VELMARIS_TEST_PG")) {
        state.SkipWithError("VELMARIS_TEST_PG is not set");
        return false;
    }
    return true;
}

inline void runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

}
