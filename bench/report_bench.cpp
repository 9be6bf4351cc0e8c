// A printed report of 20 000 rows on the sample layout (groups, totals, page header and footer):
// reading and binding the rows, cutting them into pages (what the user waits for before the
// preview opens), and the whole report written as a PDF; each against the engine's own time for
// the report's statement. SQLite always; PostgreSQL when VELMARIS_TEST_PG holds a connection
// string. The rows are made here, so no data set is needed.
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

namespace {

constexpr int Rows = 20000;

// A program folder with the sample layout and a program database with Rows donations.
class Fixture {
public:
    explicit Fixture(Engine engine)
    {
        qputenv("VELMARIS_HOME", m_folder.path().toUtf8());
        g_Path_Data = m_folder.path() + QStringLiteral("/Data/");
        g_Path_Error = m_folder.path() + QStringLiteral("/Error/");
        QDir().mkpath(m_folder.filePath(QStringLiteral("Report")));
        const QString sample = QStringLiteral(VELMARIS_SOURCE_DIR "/resources/Report/Sample.html");
        m_ok = QFile::copy(sample, m_folder.filePath(QStringLiteral("Report/Sample.html")));
        m_database = bench::useNewDatabase(engine, QStringLiteral("velmaris_rbench_"));
        m_ok = m_ok && MDL_Open_On_Engine(Con, g_DBName, true).ok && MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok
               && bench::execProgram(QStringLiteral("CREATE TABLE Report_Rows (Code_K INT, Name_K VARCHAR(50), Name_Mantaghe VARCHAR(50), "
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

enum class Work { Paginate, Pdf };

// The report from its request to its pages (what the user waits for before the preview opens)
// or to its PDF file, against the engine's own time for the report's statement.
void report(benchmark::State& state, Engine engine, const char* operation, Work work)
{
    if (engine == Engine::PostgreSQL && !bench::postgresAvailable(state))
        return;
    Fixture fixture(engine);
    if (!fixture.ok()) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    bench::Comparison comparison(state, operation);
    int pages = 0;
    for (auto _ : state) {
        comparison.measure([&] {
            QString error;
            auto document = MDL_Report_Prepare(Fixture::request(), &error);
            if (!document || !(work == Work::Paginate ? document->paginate() : document->writePdf(fixture.pdf(), {}, &error))) {
                state.SkipWithError(error.toUtf8().constData());
                return;
            }
            pages = document->pageCount();
        });
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * Rows);
    bench::Statement statement;
    statement.sql = MDL_Report_Statement(Fixture::request().data, statement.values, nullptr);
    comparison.finish(Con_H.database(), {statement});
}

void BM_ReportPages(benchmark::State& s, Engine e)
{
    report(s, e, "report of 20 000 rows cut into pages (sample layout)", Work::Paginate);
}
void BM_ReportPdf(benchmark::State& s, Engine e)
{
    report(s, e, "report of 20 000 rows written as PDF (sample layout)", Work::Pdf);
}

VELMARIS_BENCH_ON_EVERY_ENGINE(BM_ReportPages);
VELMARIS_BENCH_ON_EVERY_ENGINE(BM_ReportPdf);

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
