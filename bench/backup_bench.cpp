// Backup and restore of the data set's program database against the engine's own copy of the
// same data: on SQLite its online backup API in one step, on PostgreSQL pg_dump of the schema and
// pg_restore of it in one transaction. The program's restore does more for the same result: it
// reads the whole backup before touching anything, locks the database and takes the safety
// backup of what it replaces.
#include "bench_support.h"

#include "core/backup_restore.h"
#include "core/pg_tools.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int Runs = 3;

bool sqliteCopy(const QString& from, const QString& to)
{
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    bool ok = sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
              && sqlite3_open_v2(to.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                     == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    sqlite3_close(target);
    sqlite3_close(source);
    return ok;
}

bool pgTool(const QString& tool, const QStringList& arguments)
{
    PgTools tools;
    QString error;
    return tools.run(tool, arguments, {}, &error);
}

// The engine's own backup of the program database into `file`.
bool engineBackup(Engine engine, const QString& file)
{
    if (engine == Engine::SQLite)
        return sqliteCopy(MDL_Sqlite_File(g_DBName_H), file);
    return pgTool(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"),
                                              QStringLiteral("--schema=") + MDL_Pg_Schema(g_DBName_H),
                                              QStringLiteral("--file=") + file});
}

// The engine's own restore of the program database from `file`, all or nothing.
bool engineRestore(Engine engine, const QString& file)
{
    if (engine == Engine::SQLite)
        return sqliteCopy(file, MDL_Sqlite_File(g_DBName_H));
    return pgTool(QStringLiteral("pg_restore"),
                  {QStringLiteral("--single-transaction"), QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                   QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + MDL_Parse_Pg_Server(g_ServerName).database,
                   file});
}

template <class Work>
double medianSeconds(Work&& work)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const bench::Clock::time_point begin = bench::Clock::now();
        if (!work())
            return -1;
        times.push_back(bench::secondsSince(begin));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void BM_Backup(benchmark::State& state, Engine engine)
{
    bench::Comparison comparison(state, "backup of the program database (reference: the engine's own copy)");
    if (!bench::openDataSet(state, engine))
        return;
    bench::closeDataSet();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("E_Velmaris.BAK"));
    for (auto _ : state) {
        bool ok = false;
        comparison.measure([&] { ok = MDL_Backup_Database(g_DBName_H, file).ok; });
        if (!ok) {
            state.SkipWithError("the backup failed");
            return;
        }
    }
    comparison.finish(medianSeconds([&] { return engineBackup(engine, folder.filePath(QStringLiteral("own.BAK"))); }));
}

void BM_Restore(benchmark::State& state, Engine engine)
{
    bench::Comparison comparison(state, "restore of the program database with its safety backup (reference: the engine's own restore)");
    if (!bench::openDataSet(state, engine))
        return;
    bench::closeDataSet();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("E_Velmaris.BAK"));
    if (!MDL_Backup_Database(g_DBName_H, file).ok) {
        state.SkipWithError("the backup failed");
        return;
    }
    for (auto _ : state) {
        bool ok = false;
        comparison.measure([&] { ok = MDL_Restore_Database(g_DBName_H, file, folder.filePath(QStringLiteral("safety"))).ok; });
        if (!ok) {
            state.SkipWithError("the restore failed");
            return;
        }
    }
    comparison.finish(medianSeconds([&] { return engineRestore(engine, file); }));
}

}

BENCHMARK_CAPTURE(BM_Backup, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs);
BENCHMARK_CAPTURE(BM_Backup, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs);
BENCHMARK_CAPTURE(BM_Restore, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs);
BENCHMARK_CAPTURE(BM_Restore, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
