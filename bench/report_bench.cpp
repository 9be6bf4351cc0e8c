// A printed report of 20 000 rows on the sample layout (groups, totals, page header and footer):
// reading and binding the rows, cutting them into pages (what the user waits for before the
// preview opens), and the whole report written as a PDF. Each is given as a ratio to the
// engine's own time for the same statement, read to the last row in the same run.
// SQLite always; PostgreSQL when VELMARIS_TEST_PG holds a connection string.
#include "bench_support.h"
#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/report_launch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>

namespace {

constexpr int Rows = 20000;
using Clock = std::chrono::steady_clock;

bool exec(const QString& sql)
{
    QSqlQuery query(Con_H.database());
    return query.exec(sql);
}

// A program folder with the sample layout and a program database with Rows donations.
class Fixture {
public:
    explicit Fixture(Engine engine)
    {
        qputenv("VELMARIS_HOME", m_folder.path().toUtf8());
        g_Path_Data = m_folder.path() + QStringLiteral("/Data/");
        g_Path_Error = m_folder.path() + QStringLiteral("/Error/");
        QDir().mkpath(m_folder.filePath(QStringLiteral("Report")));
        const QString sample = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../resources/Report/Sample.html"));
        m_ok = QFile::copy(sample, m_folder.filePath(QStringLiteral("Report/Sample.html")));
        m_database = bench::useNewDatabase(engine, QStringLiteral("velmaris_rbench_"));
        m_ok = m_ok && MDL_Open_On_Engine(Con, g_DBName, true).ok && MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok
               && exec(QStringLiteral("CREATE TABLE Report_Rows (Code_K INT, Name_K VARCHAR(50), Name_Mantaghe VARCHAR(50), "
                                      "Date_S CHAR(10), Price BIGINT)"));
        const QStringList regions{QStringLiteral("مركز"), QStringLiteral("شمال"), QStringLiteral("جنوب"),
                                  QStringLiteral("شرق"), QStringLiteral("غرب")};
        Con_H.database().transaction();
        QSqlQuery insert(Con_H.database());
        insert.prepare(QStringLiteral("INSERT INTO Report_Rows VALUES (?, ?, ?, ?, ?)"));
        for (int i = 1; m_ok && i <= Rows; ++i) {
            insert.addBindValue(i);
            insert.addBindValue(QStringLiteral("نيكوكار شماره ") + QString::number(i));
            insert.addBindValue(regions.at(i % regions.size()));
            insert.addBindValue(QStringLiteral("1394/%1/%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            insert.addBindValue(qint64(i) * 125000);
            m_ok = insert.exec();
        }
        Con_H.database().commit();
        g_Name_Company = QStringLiteral("موسسه خيريه نيكوكاران");
        g_Today = QStringLiteral("1394/06/01");
    }
    ~Fixture()
    {
        Con_H.close();
        Con.close();
        if (!m_database.isEmpty())
            bench::dropDatabase(m_database);
        qunsetenv("VELMARIS_HOME");
    }
    bool ok() const { return m_ok; }
    QString pdf() const { return m_folder.filePath(QStringLiteral("report.pdf")); }

    static ReportRequest request()
    {
        ReportRequest request;
        request.title = QStringLiteral("فهرست كمكها");
        request.name = QStringLiteral("Sample");
        request.data.source = QStringLiteral("Report_Rows");
        request.data.where = {{QStringLiteral("Price"), ReportOperator::Greater, {0}}};
        request.data.sort = {QStringLiteral("Code_K")};
        request.formulas = QStringLiteral("@Emza1='مدير' @Emza2='حسابدار'");
        return request;
    }

private:
    QTemporaryDir m_folder;
    QString m_database;
    bool m_ok = false;
};

// The engine's own time for the report's statement: run it and read every value of every row.
double querySeconds()
{
    QVariantList values;
    const QString sql = MDL_Report_Statement(Fixture::request().data, values, nullptr);
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto begin = Clock::now();
        QSqlQuery query(Con_H.database());
        query.setForwardOnly(true);
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        qint64 count = 0;
        if (query.exec()) {
            while (query.next()) {
                for (int column = 0; column < 5; ++column)
                    count += query.value(column).isValid();
            }
        }
        benchmark::DoNotOptimize(count);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - begin).count());
    }
    return best;
}

enum class Work { Paginate, Pdf };

void report(benchmark::State& state, Engine engine, Work work)
{
    if (engine == Engine::PostgreSQL && !bench::postgresAvailable(state))
        return;
    Fixture fixture(engine);
    if (!fixture.ok()) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    const double engineSeconds = querySeconds();
    double total = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        QString error;
        auto document = MDL_Report_Prepare(Fixture::request(), &error);
        const bool done = document && (work == Work::Paginate ? document->paginate() : document->writePdf(fixture.pdf(), {}, &error));
        if (!done) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        pages = document->pageCount();
        const double took = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(took);
        total += took;
    }
    if (state.iterations() == 0)
        return;
    state.counters["pages"] = pages;
    state.counters["query_ms"] = engineSeconds * 1000.0;
    state.counters["ratio_to_query"] = total / double(state.iterations()) / engineSeconds;
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK_CAPTURE(report, ToPagesSQLite, Engine::SQLite, Work::Paginate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(report, ToPdfSQLite, Engine::SQLite, Work::Pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(report, ToPagesPostgreSQL, Engine::PostgreSQL, Work::Paginate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(report, ToPdfPostgreSQL, Engine::PostgreSQL, Work::Pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    bench::runBenchmarks(argc, argv);
    return 0;
}
