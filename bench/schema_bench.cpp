// Creating new common and program databases up to the last schema step: on SQLite in a
// temporary folder, and on PostgreSQL (when VELMARIS_TEST_PG holds a connection string) in a
// fresh database per iteration. Making and dropping the folder or database is not timed.
#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/prompter.h"
#include "core/schema_upgrade.h"

#include <QApplication>
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Answers every question with yes and shows nothing.
class SilentPrompter : public Prompter {
public:
    int message(const QString&, int, const std::optional<QString>&) override { return 6; }
    std::optional<QString> inputText(const QString&, const QString&, const QString& initial) override
    {
        return initial;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }
    int exec(QDialog*) override { return QDialog::Rejected; }
};

// The values of a "key=value key=value" connection string.
QString conninfoValue(const QString& key, const QString& fallback = QString())
{
    for (const QString& pair : qEnvironmentVariable("VELMARIS_TEST_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (pair.section(QLatin1Char('='), 0, 0) == key)
            return pair.section(QLatin1Char('='), 1);
    }
    return fallback;
}

bool adminExec(const QString& sql)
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

// Opens both databases (creating them) and brings them to the last step; false on failure.
bool createDatabases()
{
    const bool ok = MDL_Open_On_Engine(Con, g_DBName, true).ok && MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok
                    && MdlUpdate_CreateUserOpr() && MdlUpdate_UpgradeDatabase();
    Con_H.close();
    Con.close();
    return ok;
}

void BM_NewDatabaseSqlite(benchmark::State& state)
{
    g_Server_Engine = QStringLiteral("SQLite");
    g_ServerName = QStringLiteral("(Local)");
    std::unique_ptr<QTemporaryDir> folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder = std::make_unique<QTemporaryDir>();
        g_Path_Data = folder->path() + QStringLiteral("/Data/");
        g_Path_Error = folder->path() + QStringLiteral("/Error/");
        state.ResumeTiming();
        if (!createDatabases()) {
            state.SkipWithError("the schema upgrade failed");
            break;
        }
    }
}
BENCHMARK(BM_NewDatabaseSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NewDatabasePostgres(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("VELMARIS_TEST_PG")) {
        state.SkipWithError("VELMARIS_TEST_PG is not set");
        return;
    }
    QTemporaryDir logs;
    g_Path_Error = logs.path() + QStringLiteral("/Error/");
    g_Server_Engine = QStringLiteral("PostgreSQL");
    g_Server_UID = conninfoValue(QStringLiteral("user"));
    g_Server_PWD = conninfoValue(QStringLiteral("password"));
    for (auto _ : state) {
        state.PauseTiming();
        const QString database = QStringLiteral("velmaris_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        g_ServerName = QStringLiteral("%1:%2\\%3")
                           .arg(conninfoValue(QStringLiteral("host"), QStringLiteral("localhost")),
                                conninfoValue(QStringLiteral("port"), QStringLiteral("5432")), database);
        if (!adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(database))) {
            state.SkipWithError("cannot create the benchmark database");
            break;
        }
        state.ResumeTiming();
        const bool ok = createDatabases();
        state.PauseTiming();
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        if (!ok) {
            state.SkipWithError("the schema upgrade failed");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewDatabasePostgres)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentPrompter answers;
    setPrompter(&answers);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setPrompter(nullptr);
    return 0;
}
