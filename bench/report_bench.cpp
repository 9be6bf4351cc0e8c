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
#include "report_engine/report_document.h"
#include "report_engine/report_launch.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {

constexpr int Rows = 20000;

// A program folder with the sample layout and a program database with Rows donations.
class Fixture {
public:
    explicit Fixture(Engine engine)
    {
        g_Path_Data = m_home.path() + QStringLiteral("/Data/");
        g_Path_Error = m_home.path() + QStringLiteral("/Error/");
        m_ok = m_home.ok();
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

// One cell of a band as the sample layout draws it: its place across the printable width (in
// hundredths, from the right), how its text stands, and its look.
struct Cell {
    int right = 0;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignRight;
    bool grid = false;     // borders of the grid tables
    bool tinted = false;   // headings, group captions and totals: bold on a tinted ground
    bool heading = false;  // the title
    QString text;
};
using Line = std::vector<Cell>;
using Page = std::vector<Line>;

QString attribute(const QString& attributes, const QString& name)
{
    const QRegularExpression pattern(name + QStringLiteral("=\"([^\"]*)\""));
    return pattern.match(attributes).captured(1);
}

// The cells of each page, read from the HTML the report fills in for it (not timed).
std::vector<Page> cellsOf(const ReportDocument& document)
{
    static const QRegularExpression table(QStringLiteral("<table([^>]*)>(.*?)</table>|<p([^>]*)>(.*?)</p>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<(td|th)([^>]*)>(.*?)</t[dh]>"), QRegularExpression::DotMatchesEverythingOption);
    std::vector<Page> pages;
    for (int number = 0; number < document.pageCount(); ++number) {
        Page page;
        for (const QString& band : document.pageHtml(number)) {
            for (auto tables = table.globalMatch(band); tables.hasNext();) {
                const QRegularExpressionMatch found = tables.next();
                if (found.capturedLength(4) > 0 || found.capturedLength(3) > 0) {
                    Cell paragraph;
                    paragraph.alignment = attribute(found.captured(3), QStringLiteral("align")) == QLatin1String("center") ? Qt::AlignHCenter : Qt::AlignRight;
                    paragraph.text = QTextDocumentFragment::fromHtml(found.captured(4)).toPlainText();
                    page.push_back({paragraph});
                    continue;
                }
                const bool grid = attribute(found.captured(1), QStringLiteral("class")) == QLatin1String("grid");
                for (auto rows = row.globalMatch(found.captured(2)); rows.hasNext();) {
                    Line line;
                    int right = 0;
                    for (auto cells = cell.globalMatch(rows.next().captured(1)); cells.hasNext();) {
                        const QRegularExpressionMatch c = cells.next();
                        const QString attributes = c.captured(2);
                        const QString kind = attribute(attributes, QStringLiteral("class"));
                        const QString align = attribute(attributes, QStringLiteral("align"));
                        Cell drawn;
                        drawn.right = right;
                        drawn.width = attribute(attributes, QStringLiteral("width")).chopped(1).toInt();
                        drawn.alignment = align == QLatin1String("left") ? Qt::AlignLeft
                                          : align == QLatin1String("center") ? Qt::AlignHCenter : Qt::AlignRight;
                        drawn.grid = grid;
                        drawn.tinted = c.captured(1) == QLatin1String("th") || kind.contains(QLatin1String("group"))
                                       || kind.contains(QLatin1String("total"));
                        drawn.heading = kind.contains(QLatin1String("heading"));
                        drawn.text = QTextDocumentFragment::fromHtml(c.captured(3)).toPlainText();
                        right += drawn.width;
                        line.push_back(drawn);
                    }
                    page.push_back(line);
                }
            }
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

QFont reportFont(bool bold = false, double size = 10)
{
    QStringList families = GridLook::FontFamilies;
    families.prepend(QStringLiteral("Nazli"));
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// What cutting the cells into pages needs at least: the width of each cell's text, once.
double measureCells(const std::vector<Page>& pages)
{
    const QFontMetricsF plain(reportFont()), bold(reportFont(true)), title(reportFont(false, 14));
    double width = 0;
    for (const Page& page : pages) {
        for (const Line& line : page) {
            for (const Cell& cell : line)
                width += (cell.heading ? title : cell.tinted ? bold : plain).horizontalAdvance(cell.text);
        }
    }
    return width;
}

// The same cells drawn the plain way: one QPainter::drawText a cell, a line a border.
bool drawCells(const std::vector<Page>& pages, const ReportDocument& document, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setResolution(300);
    writer.setPageLayout(document.pageLayout());
    QPainter painter(&writer);
    painter.setLayoutDirection(Qt::RightToLeft);
    const qreal scale = writer.logicalDpiX() / 96.0;
    painter.scale(scale, scale);
    const QFont plain = reportFont(), bold = reportFont(true), title = reportFont(false, 14);
    const double width = document.paperSize().width() - 2 * document.printableCorner().x();
    const double height = QFontMetricsF(plain).height() + 7;
    const QColor ground(0xee, 0xf2, 0xf5);
    const QPen border(QColor(0x8a, 0x9a, 0xa8), 1);
    for (size_t number = 0; number < pages.size(); ++number) {
        if (number > 0)
            writer.newPage();
        double top = 0;
        for (const Line& line : pages[number]) {
            for (const Cell& cell : line) {
                const QRectF box(width * (100 - cell.right - cell.width) / 100.0, top, width * cell.width / 100.0, height);
                if (cell.tinted)
                    painter.fillRect(box, ground);
                if (cell.grid) {
                    painter.setPen(border);
                    painter.drawLine(box.bottomLeft(), box.bottomRight());
                    painter.drawLine(box.topLeft(), box.bottomLeft());
                    painter.setPen(Qt::black);
                }
                painter.setFont(cell.heading ? title : cell.tinted ? bold : plain);
                painter.drawText(box.adjusted(3, 0, -3, 0), int(cell.alignment | Qt::AlignVCenter), cell.text);
            }
            top += height;
        }
    }
    return painter.end();
}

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
    std::unique_ptr<ReportDocument> last;
    const auto program = [&] {
        QString error;
        last = MDL_Report_Prepare(Fixture::request(), &error);
        if (!last || !(work == Work::Paginate ? last->paginate() : last->writePdf(fixture.pdf(), {}, &error))) {
            state.SkipWithError(error.toUtf8().constData());
            last.reset();
        }
    };
    // One run untimed: its pages are the cells the reference measures or draws.
    program();
    if (!last)
        return;
    const std::vector<Page> pages = cellsOf(*last);
    bench::Statement statement;
    statement.sql = MDL_Report_Statement(Fixture::request().data, statement.values, nullptr);
    const auto reference = [&]() -> double {
        const double reading = bench::engineSeconds(Con_H.database(), {statement}, 1);
        const auto begin = std::chrono::steady_clock::now();
        if (work == Work::Paginate)
            benchmark::DoNotOptimize(measureCells(pages));
        else if (!drawCells(pages, *last, fixture.pdf()))
            return -1;
        const double cells = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return reading < 0 ? -1 : reading + cells;
    };
    for (auto _ : state) {
        comparison.measureInTurns(program, [] {}, reference);
        if (!last)
            return;
    }
    state.counters["pages"] = last->pageCount();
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
    bench::runBenchmarks(argc, argv);
    return 0;
}
