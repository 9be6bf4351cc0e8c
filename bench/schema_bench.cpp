// Creating new common and program databases up to the last schema step: on SQLite in a
// temporary folder, and on PostgreSQL (when VELMARIS_TEST_PG holds a connection string) in a
// fresh database per iteration. Making and dropping the folder or database is not timed.
#include "bench_support.h"
#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/prompter.h"
#include "sql/schema_step.h"
#include "sql/schema_upgrade.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

namespace {

// Opens both databases (creating them) and brings them to the last step; false on failure.
bool createDatabases()
{
    const bool ok = MDL_Open_On_Engine(Con, g_DBName, true).ok && MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok
                    && MdlUpdate_CreateUserOpr() && MdlUpdate_UpgradeDatabase();
    Con_H.close();
    Con.close();
    return ok;
}

constexpr const char* NewDatabase = "new database brought to the last schema step";

void BM_NewDatabaseSqlite(benchmark::State& state)
{
    state.SetLabel(NewDatabase);
    bench::useSqlite();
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
BENCHMARK(BM_NewDatabaseSqlite)->Name("BM_NewDatabase/SQLite")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NewDatabasePostgres(benchmark::State& state)
{
    state.SetLabel(NewDatabase);
    if (!bench::postgresAvailable(state))
        return;
    QTemporaryDir logs;
    g_Path_Error = logs.path() + QStringLiteral("/Error/");
    for (auto _ : state) {
        state.PauseTiming();
        const QString database = bench::newDatabaseName(QStringLiteral("velmaris_bench_"));
        bench::usePostgres(database);
        if (!bench::createDatabase(database)) {
            state.SkipWithError("cannot create the benchmark database");
            break;
        }
        state.ResumeTiming();
        const bool ok = createDatabases();
        state.PauseTiming();
        bench::dropDatabase(database);
        if (!ok) {
            state.SkipWithError("the schema upgrade failed");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewDatabasePostgres)->Name("BM_NewDatabase/PostgreSQL")->Unit(benchmark::kMillisecond)->Iterations(3);

// The step that puts the receipts' amounts into their index, on the data set scripts/bench.sh
// made with that index put back as it was before (untimed): the time an existing register's
// upgrade spends on it. The step runs alone, as the upgrade runs it: the steps after it change
// tables once and cannot run again.
const SchemaStep* receiptIndexStep()
{
    for (const SchemaStep& step : schemaSteps()) {
        if (qstrcmp(step.date, "1394/06/22") == 0)
            return &step;
    }
    return nullptr;
}

void BM_UpgradeReceiptIndex(benchmark::State& state, Engine engine)
{
    state.SetLabel("existing register upgraded: the receipts' index rebuilt with their amounts");
    const SchemaStep* step = receiptIndexStep();
    if (!step) {
        state.SkipWithError("no schema step of 1394/06/22");
        return;
    }
    if (!bench::openDataSet(state, engine))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const bool reset = bench::execProgram(QStringLiteral("DROP INDEX IF EXISTS IX_K_KM_Ghabz"))
                           && bench::execProgram(QStringLiteral("CREATE INDEX IX_K_KM_Ghabz ON K_KM_Ghabz (Code_KM, Date_S)"));
        if (!reset) {
            state.SkipWithError("cannot put the receipts' index back");
            break;
        }
        state.ResumeTiming();
        bool done = false;
        MDL_Upgrade_Schema_Steps({*step}, QStringLiteral("1394/06/21"), &done);
        if (!done) {
            state.SkipWithError("the schema step failed");
            break;
        }
    }
    bench::closeDataSet();
}
BENCHMARK_CAPTURE(BM_UpgradeReceiptIndex, SQLite, Engine::SQLite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_UpgradeReceiptIndex, PostgreSQL, Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(2);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::YesPrompter answers;
    bench::runBenchmarks(argc, argv, &answers);
    return 0;
}
