// The database functions over many rows: amount in words and payment identifier for 10 000
// rows (and the same rows without a function), each read through Qt against the engine's own
// time for the same query. SQLite always; PostgreSQL (the twins) when VELMARIS_TEST_PG is set.
#include "bench_support.h"
#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "sql/database_functions.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int Rows = 10000;

// A program database with a table of Rows amounts and codes, and the twins on PostgreSQL.
class Fixture {
public:
    explicit Fixture(Engine engine) : m_engine(engine)
    {
        g_Path_Data = m_folder.path() + QStringLiteral("/Data/");
        g_Path_Error = m_folder.path() + QStringLiteral("/Error/");
        m_database = bench::useNewDatabase(engine, QStringLiteral("velmaris_fbench_"));
        m_ok = MDL_Open_On_Engine(Con, g_DBName, true).ok && MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok
               && bench::execProgram(QStringLiteral("CREATE TABLE Amounts (Code INT, Price BIGINT, Mobile VARCHAR(11))"));
        if (m_ok && engine == Engine::PostgreSQL) {
            for (const QString& name : MDL_Database_Function_Names()) {
                for (const QString& statement : MDL_Function_Pg_Twin(name))
                    m_ok = m_ok && bench::execProgram(statement);
            }
        }
        Con_H.database().transaction();
        QSqlQuery insert(Con_H.database());
        insert.prepare(QStringLiteral("INSERT INTO Amounts VALUES (?, ?, ?)"));
        for (int i = 1; m_ok && i <= Rows; ++i) {
            insert.addBindValue(i);
            insert.addBindValue(qint64(i) * 123457);
            insert.addBindValue(QStringLiteral("0912%1").arg(i, 7, 10, QLatin1Char('0')));
            m_ok = insert.exec();
        }
        Con_H.database().commit();
    }
    ~Fixture()
    {
        Con_H.close();
        Con.close();
        if (!m_database.isEmpty())
            bench::dropDatabase(m_database);
    }
    bool ok() const { return m_ok; }

private:
    Engine m_engine;
    QTemporaryDir m_folder;
    QString m_database;
    bool m_ok = false;
};

// Reads every row through Qt, as the program does, against the engine stepping the same rows.
void readAll(benchmark::State& state, Engine engine, const char* label, const QString& select)
{
    if (engine == Engine::PostgreSQL && !bench::postgresAvailable(state))
        return;
    Fixture fixture(engine);
    if (!fixture.ok()) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    bench::Comparison comparison(state, label);
    for (auto _ : state) {
        comparison.measure([&] {
            QSqlQuery query(Con_H.database());
            query.setForwardOnly(true);
            if (!query.exec(select)) {
                state.SkipWithError(query.lastError().text().toUtf8().constData());
                return;
            }
            qint64 count = 0;
            while (query.next())
                count += query.value(0).toString().size();
            benchmark::DoNotOptimize(count);
        });
    }
    state.SetItemsProcessed(state.iterations() * Rows);
    comparison.finish(Con_H.database(), {{select, {}}});
}

void BM_Plain(benchmark::State& s, Engine e)
{
    readAll(s, e, "10 000 amounts and mobiles, no function",
            QStringLiteral("SELECT CAST(Price AS VARCHAR(20)) || Mobile FROM Amounts"));
}
void BM_Words(benchmark::State& s, Engine e)
{
    readAll(s, e, "10 000 amounts in words (Get_AH_Harf)",
            QStringLiteral("SELECT Get_AH_Harf(Price, 'ريال') FROM Amounts"));
}
void BM_PaymentId(benchmark::State& s, Engine e)
{
    readAll(s, e, "10 000 payment identifiers (PaymentId_Meli)",
            QStringLiteral("SELECT PaymentId_Meli(10, Mobile, '') FROM Amounts"));
}

VELMARIS_BENCH_ON_EVERY_ENGINE(BM_Plain);
VELMARIS_BENCH_ON_EVERY_ENGINE(BM_Words);
VELMARIS_BENCH_ON_EVERY_ENGINE(BM_PaymentId);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
