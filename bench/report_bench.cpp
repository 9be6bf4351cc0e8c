// A printed report of 20 000 rows on the sample layout (groups, totals, page header and footer):
// reading and binding the rows and cutting them into pages (what the user waits for before the
// preview opens), against the engine's own time for the report's statement plus measuring the
// width of every cell's text once with QFontMetricsF; and the whole report written as a PDF,
// against that statement plus a plain QPdfWriter drawing the same cells (the same texts, fonts,
// borders and grounds, page by page) with QPainter::drawText. SQLite always; PostgreSQL when
// VELMARIS_TEST_PG holds a connection string. The rows are made here, so no data set is needed.
#include "bench_support.h"
#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/grid.h"
#include "pdf_cells.h"
#include "report_engine/report_document.h"
#include "report_engine/report_launch.h"
#include "sql/schema_upgrade.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

constexpr int Rows = 20000;

// A program folder with the sample layout and a program database as the program makes it (the
// layout prints the print settings) with Rows donations.
class Fixture {
public:
    explicit Fixture(Engine engine)
    {
        g_Path_Data = m_home.path() + QStringLiteral("/Data/");
        g_Path_Error = m_home.path() + QStringLiteral("/Error/");
        m_ok = m_home.ok();
        m_database = bench::useNewDatabase(engine, QStringLiteral("velmaris_rbench_"));
        m_ok = m_ok && MDL_Open_On_Engine(Con, g_DBName, true).ok && MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok
               && MdlUpdate_CreateUserOpr() && MdlUpdate_UpgradeDatabase()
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
    }
    bool ok() const { return m_ok; }
    QString pdf() const { return m_home.filePath(QStringLiteral("report.pdf")); }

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
    bench::ReportHome m_home;
    QString m_database;
    bool m_ok = false;
};

enum class Work { Paginate, Pdf };

// The report from its request to its pages (what the user waits for before the preview opens)
// or to its PDF file.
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
    std::unique_ptr<ReportDocument> made;
    const auto program = [&] {
        QString error;
        made = MDL_Report_Prepare(Fixture::request(), &error);
        if (!made || !(work == Work::Paginate ? made->paginate() : made->writePdf(fixture.pdf(), {}, &error))) {
            state.SkipWithError(error.toUtf8().constData());
            made.reset();
        }
    };
    // One run untimed: its pages are the cells the reference measures or draws.
    program();
    const std::unique_ptr<ReportDocument> shown = std::move(made);
    if (!shown)
        return;
    const std::vector<bench::Page> pages = bench::cellsOf(*shown);
    bench::Statement statement;
    statement.sql = MDL_Report_Statement(Fixture::request().data, statement.values, nullptr);
    const auto reference = [&]() -> double {
        const double reading = bench::engineSeconds(Con_H.database(), {statement}, 1);
        const auto begin = std::chrono::steady_clock::now();
        if (work == Work::Paginate)
            benchmark::DoNotOptimize(bench::measureCells(pages));
        else if (!bench::drawCells(pages, *shown, fixture.pdf()))
            return -1;
        const double cells = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return reading < 0 ? -1 : reading + cells;
    };
    bool failed = false;
    for (auto _ : state) {
        // A run's report is let go untimed, as the preview lets it go when it closes: the time is
        // the press to the pages (or the file).
        comparison.measureInTurns(program, [&] { failed = !made; made.reset(); }, reference);
        if (failed)
            return;
    }
    state.counters["pages"] = shown->pageCount();
    state.SetItemsProcessed(state.iterations() * Rows);
    comparison.finishPaired();
}

void BM_ReportPages(benchmark::State& s, Engine e)
{
    report(s, e, "report of 20 000 rows cut into pages (sample layout)", Work::Paginate);
}
void BM_ReportPdf(benchmark::State& s, Engine e)
{
    report(s, e, "report of 20 000 rows written as PDF (sample layout)", Work::Pdf);
}

// Each run measured in turns with a run of its reference, so that a load that comes and goes falls
// on both alike.
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ReportPages, 7);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ReportPdf, 5);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // A failure skips its benchmark instead of waiting on its message.
    bench::YesPrompter answers;
    bench::runBenchmarks(argc, argv, &answers);
    return 0;
}
