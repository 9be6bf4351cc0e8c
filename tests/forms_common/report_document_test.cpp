#include "report_support.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "report_engine/report_document.h"
#include "report_engine/report_launch.h"
#include "report_engine/report_printer.h"
#include "sql/amount_words.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace report_test;

namespace {

std::unique_ptr<ReportDocument> bound(const QString& layoutText, ReportRows rows, QString* error,
                                      const QList<ReportFormula>& formulas = {})
{
    QString fault;
    auto layout = MDL_Parse_Report_Layout(layoutText, &fault);
    if (!layout) {
        ADD_FAILURE() << fault.toStdString();
        return nullptr;
    }
    return ReportDocument::bind(std::move(*layout), std::move(rows), formulas, QStringLiteral("عنوان"),
                                QStringLiteral("Test"), error);
}

ReportRows donations()
{
    return {{QStringLiteral("Region"), QStringLiteral("Name"), QStringLiteral("Price")},
            {{QStringLiteral("ب"), QStringLiteral("n1"), 100},   {QStringLiteral("الف"), QStringLiteral("n2"), 20},
             {QStringLiteral("ب"), QStringLiteral("n3"), 3000}, {QStringLiteral("الف"), QStringLiteral("n4"), QVariant()},
             {QStringLiteral("پ"), QStringLiteral("n5"), 5}}};
}

// A line of three rows side by side as the report writes it: the first row at the right, written
// last, as tables are not mirrored.
QString lineOfThree(const QStringList& cells)
{
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    for (auto cell = cells.crbegin(); cell != cells.crend(); ++cell)
        html += QStringLiteral("<td width=\"33%\" valign=\"top\">") + *cell + QStringLiteral("</td>");
    return html + QStringLiteral("</tr></table>");
}

// The sample layout's data: regions, names, dates and amounts, with a name that holds the
// characters HTML would take as markup.
class SampleReport : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE Sample_Rows (Code_K INTEGER, Name_K VARCHAR(50), "
                                                                "Name_Mantaghe VARCHAR(50), Date_S CHAR(10), Price BIGINT)"),
                                          true));
        const QStringList regions{QStringLiteral("مركز"), QStringLiteral("شمال"), QStringLiteral("جنوب")};
        for (int code = 1; code <= 60; ++code) {
            const QString name = code == 7 ? QStringLiteral("Sara & Co <VIP> Ltd") : QStringLiteral("نيكوكار ") + QString::number(code);
            ASSERT_TRUE(MDL_Command_Recordset(
                Con_H, QStringLiteral("INSERT INTO Sample_Rows VALUES (?, ?, ?, ?, ?)"), true,
                {code, name, regions.at(code % 3), QStringLiteral("1394/06/%1").arg(code % 28 + 1, 2, 10, QLatin1Char('0')),
                 qint64(code) * 250000}));
        }
        // The print settings' address and logo, which the sample prints in its head.
        QImage logo(120, 120, QImage::Format_RGB32);
        logo.fill(QColor(0x2e, 0x6b, 0x5e));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        ASSERT_TRUE(MDL_Command_Recordset(Con_H,
                                          QStringLiteral("UPDATE K_C_Setting SET Add_Company = ?, Pic_Logo = ?, Size_Logo = ? "
                                                         "WHERE ID_St = -10"),
                                          true, {QStringLiteral("تهران، خيابان آزادي، پلاك 12"), bytes, int(bytes.size())}));
        g_Name_Company = QStringLiteral("موسسه خيريه نيكوكاران");
        g_Today = QStringLiteral("1394/06/01");
        QDir().mkpath(home->file(QStringLiteral("Report")));
        QFile::copy(shippedLayouts() + QStringLiteral("/Sample.html"), home->file(QStringLiteral("Report/Sample.html")));
    }

    ReportRequest request() const
    {
        ReportRequest request;
        request.title = QStringLiteral("فهرست كمكهاي نقدي");
        request.name = QStringLiteral("Sample");
        request.data.source = QStringLiteral("Sample_Rows");
        request.data.sort = {QStringLiteral("Code_K")};
        request.formulas = QStringLiteral("@Emza1='مدير عامل' @Emza2='حسابدار'");
        return request;
    }

    ScriptedPrompter prompter;
};

}

// The sample layout uses every part of the format; its PDF must carry the texts, the totals in
// figures and in words, and the page numbers.
TEST_P(SampleReport, PrintsEveryPartOfTheFormatToPdf)
{
    QString error;
    auto document = MDL_Report_Prepare(request(), &error);
    ASSERT_TRUE(document) << error.toStdString();
    const QString pdf = home->file(QStringLiteral("sample.pdf"));
    ASSERT_TRUE(document->writePdf(pdf, {}, &error)) << error.toStdString();
    if (const QString keep = qEnvironmentVariable("VELMARIS_KEEP_SAMPLE_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), document->pageCount());
    ASSERT_GE(pages.size(), 2);
    const QString all = squeezed(pages.join(QLatin1Char('\n')));
    for (int page = 0; page < pages.size(); ++page) {
        const QString number = QStringLiteral("صفحه %1 از %2").arg(page + 1).arg(pages.size());
        for (const QString& text : {number, QStringLiteral("موسسه خيريه نيكوكاران"), QStringLiteral("خيابان آزادي"),
                                    QStringLiteral("نام نيكوكار")})
            EXPECT_TRUE(squeezed(pages[page]).contains(squeezed(text))) << page << " " << text.toStdString();
    }
    const qint64 total = 250000LL * 60 * 61 / 2;
    const QStringList expected{
        QStringLiteral("فهرست كمكهاي نقدي"), QStringLiteral("1394/06/01"), QStringLiteral("نيكوكار 59"),
        QStringLiteral("Sara & Co <VIP> Ltd"),
        QStringLiteral("منطقه: جنوب"), QStringLiteral("جمع منطقه مركز: 20 رديف"),
        QStringLiteral("157,500,000"),  // the centre's total: 3 + 6 + ... + 60, times 250,000
        QStringLiteral("جمع كل: 60 رديف"), QStringLiteral("457,500,000"), plain(MDL_Amount_Words(total)),
        QStringLiteral("15,000,000"),  // the largest amount
        QStringLiteral("مدير عامل"), QStringLiteral("حسابدار")};
    for (const QString& text : expected)
        EXPECT_TRUE(all.contains(squeezed(text))) << text.toStdString() << "\n---\n" << pages.join('\n').toStdString();
    EXPECT_EQ(total, 457500000);
}

TEST_P(SampleReport, ALayoutInMyReportReplacesTheShippedOne)
{
    QDir().mkpath(home->file(QStringLiteral("My Report")));
    QFile own(home->file(QStringLiteral("My Report/Sample.html")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("{% rows %}<p>own {{ Name_K }}</p>{% endrows %}<p>{{ @Emza1 }}{{ @Emza2 }}</p>");
    own.close();
    EXPECT_EQ(MDL_Report_File(QStringLiteral("Sample")), own.fileName());
    QString error;
    auto document = MDL_Report_Prepare(request(), &error);
    ASSERT_TRUE(document) << error.toStdString();
    ASSERT_TRUE(document->paginate());
    EXPECT_TRUE(document->pageHtml(0).first().startsWith(QStringLiteral("<p>own نيكوكار 1</p>")));

    // Only in the shipped folder: taken from there; in neither: no file.
    ASSERT_TRUE(QFile::remove(own.fileName()));
    EXPECT_EQ(MDL_Report_File(QStringLiteral("Sample")), home->file(QStringLiteral("Report/Sample.html")));
    EXPECT_TRUE(MDL_Report_File(QStringLiteral("Missing")).isEmpty());
}

VELMARIS_ON_EVERY_ENGINE(SampleReport);

TEST(ReportDocument, GroupsSortTheirRowsAndTotalEachGroup)
{
    QString error;
    auto document = bound(QStringLiteral("{% group Region %}<h>{{ Region }}</h>{% rows %}<r>{{ row }} {{ Name }}</r>{% endrows %}"
                                         "<t>{{ count(Price) }}/{{ count() }} {{ sum(Price) | amount }} {{ min(Price) }}</t>"
                                         "{% endgroup %}<g>{{ sum(Price) | amount }} {{ max(Name) }}</g>"),
                          donations(), &error);
    ASSERT_TRUE(document) << error.toStdString();
    ASSERT_TRUE(document->paginate());
    ASSERT_EQ(document->pageCount(), 1);
    EXPECT_EQ(document->pageHtml(0),
              (QStringList{QStringLiteral("<h>الف</h>"), QStringLiteral("<r>1 n2</r>"), QStringLiteral("<r>2 n4</r>"),
                           QStringLiteral("<t>1/2 20 20</t>"), QStringLiteral("<h>ب</h>"), QStringLiteral("<r>3 n1</r>"),
                           QStringLiteral("<r>4 n3</r>"), QStringLiteral("<t>2/2 3,100 100</t>"), QStringLiteral("<h>پ</h>"),
                           QStringLiteral("<r>5 n5</r>"), QStringLiteral("<t>1/1 5 5</t>"),
                           QStringLiteral("<g>3,125 n5</g>")}));
}

// Rows laid out several to a line: each line a table of equal cells, the first row at the right
// (written last, as tables are not mirrored), a group's rows starting a line of their own, and
// the cells past a group's last row left empty rather than holding the band without values.
TEST(ReportDocument, RowsAcrossALineLeaveNoEmptyBandPastTheLastRow)
{
    QString error;
    auto document = bound(QStringLiteral("{% group Region %}<h>{{ Region }}</h>{% rows across=3 %}<r>{{ row }} {{ Name }} "
                                         "{{ sum(Price) }}</r>{% endrows %}{% endgroup %}<g>{{ count() }}</g>"),
                          donations(), &error);
    ASSERT_TRUE(document) << error.toStdString();
    ASSERT_TRUE(document->paginate());
    EXPECT_EQ(document->pageHtml(0),
              (QStringList{QStringLiteral("<h>الف</h>"), lineOfThree({QStringLiteral("<r>1 n2 20</r>"), QStringLiteral("<r>2 n4 0</r>"), {}}),
                           QStringLiteral("<h>ب</h>"), lineOfThree({QStringLiteral("<r>3 n1 100</r>"), QStringLiteral("<r>4 n3 3000</r>"), {}}),
                           QStringLiteral("<h>پ</h>"), lineOfThree({QStringLiteral("<r>5 n5 5</r>"), {}, {}}), QStringLiteral("<g>5</g>")}));

    // A full line and a short one, painted: as many lines as the rows fill.
    QList<QVariantList> codes;
    for (int code = 1; code <= 5; ++code)
        codes.append(QVariantList{code});
    auto five = bound(QStringLiteral("{% rows across=2 %}<table><tr><td>{{ Code }}</td></tr></table>{% endrows %}"),
                      ReportRows({QStringLiteral("Code")}, codes), &error);
    ASSERT_TRUE(five) << error.toStdString();
    ASSERT_TRUE(five->paginate());
    const QStringList lines = five->pageHtml(0);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.join(QString()).count(QStringLiteral("<table><tr><td>")), 5);
    QTemporaryDir folder;
    EXPECT_TRUE(five->writePdf(folder.filePath(QStringLiteral("five.pdf")), {}, &error)) << error.toStdString();
}

// The first page of a report painted as the preview paints it, one layout pixel to a dot.
QImage firstPage(ReportDocument& document)
{
    EXPECT_TRUE(document.paginate());
    QImage page(document.paperSize().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(document.printableCorner());
    document.paintPage(painter, 0);
    return page;
}

// How many lines run across the page: runs of rows each drawn over half the page's width or more.
int linesAcross(const QImage& page)
{
    int lines = 0;
    bool onALine = false;
    for (int y = 0; y < page.height(); ++y) {
        int drawn = 0;
        for (int x = 0; x < page.width(); ++x)
            drawn += page.pixel(x, y) != qRgb(255, 255, 255);
        lines += !onALine && drawn * 2 >= page.width();
        onALine = drawn * 2 >= page.width();
    }
    return lines;
}

// Whether a line runs down the middle of the page, between the two cells of a table as wide as it:
// a run of drawn dots down one column, longer than the lines across are thick.
bool lineDownTheMiddle(const QImage& page)
{
    for (int x = page.width() / 2 - 4; x <= page.width() / 2 + 4; ++x) {
        int run = 0;
        for (int y = 0; y < page.height(); ++y) {
            run = page.pixel(x, y) != qRgb(255, 255, 255) ? run + 1 : 0;
            if (run >= 10)
                return true;
        }
    }
    return false;
}

// A table's own border, however its style writes it, frames the table alone, with no line between
// its cells, and each copy of a band repeated keeps its own frame rather than stand in one frame
// with the next; the HTML attribute border="1" still boxes the table and every cell, as it always
// has. Two copies framed one under the other show three lines across: the top, the two frames'
// sides meeting, and the bottom.
TEST(ReportDocument, ATablesOwnBorderFramesTheTableAlone)
{
    const QString twoCells = QStringLiteral("<tr><td width=\"50%\" align=\"center\">{{ Name }}</td>"
                                            "<td width=\"50%\" align=\"center\">{{ Name }}</td></tr></table>");
    const struct {
        QString layout;
        int rows;
        std::optional<int> lines;
        std::optional<bool> lineBetweenCells;
    } cases[] = {
        {QStringLiteral("{% style %}table.slip { border-width: 2px; border-style: solid; border-color: #204060; }{% endstyle %}"
                        "{% rows %}<table class=\"slip\" width=\"100%\" cellspacing=\"0\">")
             + twoCells + QStringLiteral("{% endrows %}"),
         1, 2, false},
        {QStringLiteral("{% rows %}<table width=\"100%\" cellspacing=\"0\" style=\"border: 2px dashed #204060\">") + twoCells
             + QStringLiteral("{% endrows %}"),
         1, 2, false},
        {QStringLiteral("{% rows %}<table width=\"100%\" cellspacing=\"0\" border=\"1\">") + twoCells + QStringLiteral("{% endrows %}"),
         1, std::nullopt, true},
        // Cells without widths, which the report lays out whole each time, as it does a run of them.
        {QStringLiteral("{% style %}table.slip { border: 2px solid #204060; }{% endstyle %}"
                        "{% rows %}<table class=\"slip\" width=\"100%\" cellspacing=\"0\"><tr><td>{{ Name }}</td></tr></table>{% endrows %}"),
         2, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        QString error;
        auto document = bound(c.layout, ReportRows({QStringLiteral("Name")}, QList<QVariantList>(c.rows, {QStringLiteral("n")})), &error);
        ASSERT_TRUE(document) << error.toStdString();
        const QImage page = firstPage(*document);
        if (c.lines)
            EXPECT_EQ(linesAcross(page), *c.lines);
        if (c.lineBetweenCells)
            EXPECT_EQ(lineDownTheMiddle(page), *c.lineBetweenCells);
    }
}

// A band taller than a page (a receipt with long texts) stands alone on its page and is printed
// whole, smaller, inside the margins, rather than cut at the footer; the band after it starts the
// next page at its own size.
TEST(ReportDocument, ABandTallerThanAPageIsPrintedWholeAndSmaller)
{
    QStringList lines;
    for (int line = 1; line <= 60; ++line)
        lines << QStringLiteral("line%1").arg(line, 2, 10, QLatin1Char('0'));
    QString error;
    auto document = bound(QStringLiteral("{% page size=A5 orientation=landscape margin=10 %}{% rows %}<p>{{ Text }}</p>{% endrows %}"),
                          ReportRows({QStringLiteral("Text")}, {{lines.join(QLatin1Char('\n'))}, {QStringLiteral("after")}}), &error);
    ASSERT_TRUE(document) << error.toStdString();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("tall.pdf"));
    ASSERT_TRUE(document->writePdf(pdf, {}, &error)) << error.toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& line : lines)
        EXPECT_TRUE(pages[0].contains(line)) << line.toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("after")));
}

// {{ grouprow }} numbers the rows of each group from 1: in the innermost group around them, in a
// line of rows side by side too; outside every group it is the row's number, as {{ row }} is.
TEST(ReportDocument, GroupRowNumbersTheRowsOfEachGroupFromOne)
{
    const ReportRows kinds({QStringLiteral("Region"), QStringLiteral("Kind"), QStringLiteral("Name")},
                           {{QStringLiteral("الف"), 1, QStringLiteral("n1")},
                            {QStringLiteral("الف"), 1, QStringLiteral("n2")},
                            {QStringLiteral("الف"), 2, QStringLiteral("n3")},
                            {QStringLiteral("ب"), 1, QStringLiteral("n4")}});
    const struct {
        const char* what;
        const char* layout;
        ReportRows rows;
        QStringList bands;
    } cases[] = {
        {"one group",
         "{% group Region %}{% rows %}<r>{{ row }}.{{ grouprow }} {{ Name }}</r>{% endrows %}{% endgroup %}", donations(),
         {"<r>1.1 n2</r>", "<r>2.2 n4</r>", "<r>3.1 n1</r>", "<r>4.2 n3</r>", "<r>5.1 n5</r>"}},
        {"groups in a group",
         "{% group Region %}{% group Kind %}{% rows %}<r>{{ grouprow }} {{ Name }}</r>{% endrows %}{% endgroup %}{% endgroup %}",
         kinds, {"<r>1 n1</r>", "<r>2 n2</r>", "<r>1 n3</r>", "<r>1 n4</r>"}},
        {"rows side by side",
         "{% group Region %}{% rows across=3 %}<r>{{ grouprow }} {{ Name }}</r>{% endrows %}{% endgroup %}", donations(),
         {lineOfThree({"<r>1 n2</r>", "<r>2 n4</r>", {}}), lineOfThree({"<r>1 n1</r>", "<r>2 n3</r>", {}}),
          lineOfThree({"<r>1 n5</r>", {}, {}})}},
        {"no group", "{% rows %}<r>{{ grouprow }} {{ Name }}</r>{% endrows %}", donations(),
         {"<r>1 n1</r>", "<r>2 n2</r>", "<r>3 n3</r>", "<r>4 n4</r>", "<r>5 n5</r>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        auto document = bound(QString::fromUtf8(c.layout), c.rows, &error);
        ASSERT_TRUE(document) << error.toStdString();
        ASSERT_TRUE(document->paginate());
        EXPECT_EQ(document->pageHtml(0), c.bands);
    }
}

TEST(ReportDocument, ValuesArePrintedAsTyped)
{
    const ReportRows rows({QStringLiteral("Name")}, {{QStringLiteral("<b>bold</b> & \"quoted\"\nnext")}});
    QString error;
    auto document = bound(QStringLiteral("{% rows %}<p>{{ Name }}</p>{% endrows %}<p>{{ @Note }}</p>"), rows, &error,
                          {{QStringLiteral("Note"), QStringLiteral("a<b")}});
    ASSERT_TRUE(document) << error.toStdString();
    ASSERT_TRUE(document->paginate());
    EXPECT_EQ(document->pageHtml(0), (QStringList{QStringLiteral("<p>&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;<br/>next</p>"),
                                                   QStringLiteral("<p>a&lt;b</p>")}));
}

TEST(ReportDocument, RefusesALayoutThatAsksForWhatTheReportHasNot)
{
    const struct {
        const char* layout;
        const char* named;
    } cases[] = {
        {"<p>\n{{ Nmae }}</p>", "فيلد «Nmae» را مي خواهد كه در داده هاي گزارش نيست (سطر 2)"},
        {"<p>{{ sum(Prices) }}</p>", "فيلد «Prices»"},
        {"{% group Area %}{% rows %}x{% endrows %}{% endgroup %}", "فيلد «Area»"},
        {"<p>{{ page }}</p>", "فيلد «page»"},
        {"{% pageheader %}{{ row }}{% endpageheader %}", "فيلد «row»"},
        {"{% group Region %}<p>{{ grouprow }}</p>{% rows %}x{% endrows %}{% endgroup %}", "فيلد «grouprow»"},
        {"{% rows %}{% continued %}<p>{{ row }}</p>{% endcontinued %}x{% endrows %}", "فيلد «row»"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(bound(QString::fromUtf8(c.layout), donations(), &error)) << c.layout;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("«Test»"))) << error.toStdString();
    }

    // A formula the caller gives must be one the layout uses; Company and Date_P always may.
    QString error;
    EXPECT_TRUE(bound(QStringLiteral("<p>{{ @Emza1 }}</p>"), donations(), &error,
                      {{QStringLiteral("Company"), {}}, {QStringLiteral("Date_P"), {}}, {QStringLiteral("emza1"), {}}}));
    EXPECT_FALSE(bound(QStringLiteral("<p>{{ @Emza1 }}</p>"), donations(), &error, {{QStringLiteral("Emza2"), {}}}));
    EXPECT_EQ(error, QStringLiteral("قالب گزارش «Test» فرمول «@Emza2» را نمي شناسد"));
}

// Twenty thousand rows are measured band by band; the progress is told along the way and can
// stop the work, and a stopped PDF leaves no file behind.
TEST(ReportDocument, ALongReportCanBeStopped)
{
    QList<QVariantList> lines;
    for (int code = 1; code <= 20000; ++code)
        lines.append({code, QStringLiteral("نيكوكار")});
    const ReportRows rows({QStringLiteral("Code"), QStringLiteral("Name")}, lines);
    QString error;
    auto document = bound(QStringLiteral("{% rows %}<p>{{ Code }} {{ Name }}</p>{% endrows %}"), rows, &error);
    ASSERT_TRUE(document) << error.toStdString();

    qint64 lastTotal = 0;
    int calls = 0;
    EXPECT_FALSE(document->paginate([&](qint64 done, qint64 total) {
        lastTotal = total;
        EXPECT_LE(done, total);
        return ++calls < 5;
    }));
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(lastTotal, 20000);
    EXPECT_FALSE(document->isPaginated());

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("long.pdf"));
    calls = 0;
    EXPECT_FALSE(document->writePdf(pdf, [&](qint64, qint64) { return ++calls < 3; }, &error));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The progress window's Cancel stops the work the window was shown for.
TEST(ReportDocument, TheProgressWindowsCancelStopsTheWork)
{
    QList<QVariantList> lines;
    for (int code = 1; code <= 20000; ++code)
        lines.append(QVariantList{code});
    const ReportRows rows({QStringLiteral("Code")}, lines);
    QString error;
    auto document = bound(QStringLiteral("{% rows %}<p>{{ Code }}</p>{% endrows %}"), rows, &error);
    ASSERT_TRUE(document) << error.toStdString();
    ReportProgressWindow progress(nullptr, QStringLiteral("..."));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(window))
            dialog->cancel();
    }
    EXPECT_FALSE(document->paginate(progress.callback()));
    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(document->isPaginated());
}

TEST(ReportDocument, AReportWithoutRowsStillHasItsPage)
{
    ReportRows rows;
    rows.columns = {QStringLiteral("Price")};
    QString error;
    auto document = bound(QStringLiteral("{% pagefooter %}{{ page }}/{{ pages }}{% endpagefooter %}"
                                         "{% rows %}<p>{{ Price }}</p>{% endrows %}<p>{{ sum(Price) }} {{ Price }}.</p>"),
                          rows, &error);
    ASSERT_TRUE(document) << error.toStdString();
    ASSERT_TRUE(document->paginate());
    EXPECT_EQ(document->pageHtml(0), (QStringList{QStringLiteral("<p>0 .</p>"), QStringLiteral("1/1")}));
}

// A picture given a box ("@withinWxH") is as large as the box takes with its proportions kept,
// however long, tall, large or small it is; one given a size ("@WxH") is stretched to it.
TEST(ReportDocument, APictureKeepsItsProportionsWithinItsBox)
{
    const struct {
        QSize picture;
        const char* address;
        QSizeF painted;  // in layout pixels
    } cases[] = {
        {{2000, 40}, "Logo@within160x40", {160, 3.2}}, {{40, 400}, "Logo@within160x40", {4, 40}},
        {{64, 48}, "Logo@within160x40", {53.3, 40}},   {{8, 8}, "Logo@within160x40", {40, 40}},
        {{3000, 3000}, "Logo@within160x40", {40, 40}}, {{2000, 40}, "Logo@160x40", {160, 40}},
    };
    constexpr double Scale = 5;  // painted five dots to a layout pixel, to measure a thin picture
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address + QStringLiteral(" of %1x%2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        QString error;
        auto document =
            bound(QStringLiteral("<p align=\"left\"><img src=\"picture:%1\"/></p>").arg(QLatin1String(c.address)), {}, &error);
        ASSERT_TRUE(document) << error.toStdString();
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        document->setPictures({{QStringLiteral("Logo"), picture}});
        ASSERT_TRUE(document->paginate());
        QImage page(QSize(200, 60) * Scale, QImage::Format_RGB32);  // the page's top left corner
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(Scale, Scale);
        document->paintPage(painter, 0);
        painter.end();
        QRect red;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qRed(page.pixel(x, y)) > 200 && qGreen(page.pixel(x, y)) < 100)
                    red |= QRect(x, y, 1, 1);
        EXPECT_NEAR(red.width(), c.painted.width() * Scale, Scale);
        EXPECT_NEAR(red.height(), c.painted.height() * Scale, Scale);
    }
}

// A picture prints with the pixels it has, up to those its place needs, over the place its
// address gives, on paper as on screen: a card's background of 300 dots to the inch of its place
// keeps its finest lines, and its halves stand over the halves of the card. A logo with more
// pixels than its box needs, as one stored before may have, is embedded with no more.
TEST(ReportDocument, APicturePrintsWithThePixelsItsPlaceNeeds)
{
    // The left half black and white stripes two pixels wide, the right half red.
    QImage background(1100, 691, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, x >= 550 ? qRgb(220, 20, 20) : (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QImage grain(3000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < grain.height(); ++y)
        for (int x = 0; x < grain.width(); ++x)
            grain.setPixel(x, y, random.generate() | 0xff000000);
    const auto value = [](const QStringList&, const QString&) { return 1001; };
    ReportSettings settings;
    settings.pictures.insert(QStringLiteral("pic_cart"), background);
    settings.pictures.insert(QStringLiteral("pic_logo"), grain);
    auto card = shippedReport(QStringLiteral("K_Cart"), settings, 1, value);
    auto receipt = shippedReport(QStringLiteral("K_R_Naghd"), settings, 1, value);
    ASSERT_TRUE(card && receipt);
    QTemporaryDir folder;
    QString error;
    const QString receiptPdf = folder.filePath(QStringLiteral("receipt.pdf"));
    ASSERT_TRUE(receipt->writePdf(receiptPdf, {}, &error)) << error.toStdString();
    EXPECT_LT(QFileInfo(receiptPdf).size(), 300 * 1024);

    const QString cardPdf = folder.filePath(QStringLiteral("card.pdf"));
    ASSERT_TRUE(card->writePdf(cardPdf, {}, &error)) << error.toStdString();
    constexpr double DotsPerPagePixel = 300.0 / 96;
    QImage painted(card->paperSize().toSize() * DotsPerPagePixel, QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainter painter(&painted);
    painter.scale(DotsPerPagePixel, DotsPerPagePixel);
    painter.translate(card->printableCorner());
    card->paintPage(painter, 0);
    painter.end();
    const QList<QImage> printed = pdfPictures(cardPdf, 300);
    ASSERT_EQ(printed.size(), 1);
    for (const auto& [device, page] : {std::pair{"screen", painted}, std::pair{"paper", printed[0]}}) {
        SCOPED_TRACE(device);
        QRect red;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qRed(page.pixel(x, y)) > 180 && qGreen(page.pixel(x, y)) < 70)
                    red |= QRect(x, y, 1, 1);
        EXPECT_NEAR(red.width(), 550, 8);
        EXPECT_NEAR(red.height(), 691, 8);
        // The stripes left of the red half: black and white, not the grey of a picture with fewer
        // pixels than the place needs.
        int black = 0, white = 0, all = 0;
        for (int y = red.top() + 10; y < red.bottom() - 10; y += 7)
            for (int x = red.left() - 540; x < red.left() - 10; ++x, ++all) {
                black += qGray(page.pixel(x, y)) < 80;
                white += qGray(page.pixel(x, y)) > 175;
            }
        EXPECT_GT(black * 4, all) << black << " of " << all;
        EXPECT_GT(white * 4, all) << white << " of " << all;
    }
}

// A group's continued band heads each page the group goes on to from the page before, over the
// group's own rows: not on the page the group begins on, nor on a page that begins with the group's
// own head; an outer group's before an inner one's. The rows' continued band heads only a page that
// goes on with their rows, under the group's, even one that begins with their first row (their
// heading left on the page before); a page the group's total alone goes over to carries none. A
// head that would leave the body less than half the page is left out. On an A5 page two bands of
// ten lines fit and three do not.
TEST(ReportDocument, AContinuedBandHeadsThePagesItsGroupGoesOnTo)
{
    const auto lines = [](const QString& text, int count) { return QStringList(count, text).join(QLatin1Char('\n')); };
    const auto shown = [&lines](const QString& tag, const QString& text, int count) {
        return QStringLiteral("<%1>").arg(tag) + lines(text, count).replace(QLatin1Char('\n'), QStringLiteral("<br/>"))
               + QStringLiteral("</%1>").arg(tag);
    };
    const QString page = QStringLiteral("{% page size=A5 orientation=landscape margin=10 %}");
    const ReportRows regions({QStringLiteral("Region"), QStringLiteral("Head"), QStringLiteral("Name")},
                             {{QStringLiteral("A"), QStringLiteral("A"), lines(QStringLiteral("a1"), 10)},
                              {QStringLiteral("A"), QStringLiteral("A"), lines(QStringLiteral("a2"), 10)},
                              {QStringLiteral("B"), lines(QStringLiteral("B"), 10), lines(QStringLiteral("b1"), 10)},
                              {QStringLiteral("B"), lines(QStringLiteral("B"), 10), lines(QStringLiteral("b2"), 10)}});
    const ReportRows totalled({QStringLiteral("Region"), QStringLiteral("Head"), QStringLiteral("Foot"), QStringLiteral("Name")},
                              {{QStringLiteral("A"), QStringLiteral("A"), lines(QStringLiteral("A"), 10), lines(QStringLiteral("a1"), 10)},
                               {QStringLiteral("A"), QStringLiteral("A"), lines(QStringLiteral("A"), 10), lines(QStringLiteral("a2"), 10)},
                               {QStringLiteral("B"), lines(QStringLiteral("B"), 10), QStringLiteral("B"), lines(QStringLiteral("b1"), 10)},
                               {QStringLiteral("B"), lines(QStringLiteral("B"), 10), QStringLiteral("B"), lines(QStringLiteral("b2"), 10)},
                               {QStringLiteral("B"), lines(QStringLiteral("B"), 10), QStringLiteral("B"), lines(QStringLiteral("b3"), 10)}});
    const ReportRows kinds({QStringLiteral("Region"), QStringLiteral("Kind"), QStringLiteral("Name")},
                           {{QStringLiteral("A"), 1, lines(QStringLiteral("x1"), 10)},
                            {QStringLiteral("A"), 1, lines(QStringLiteral("x2"), 10)},
                            {QStringLiteral("A"), 1, lines(QStringLiteral("x3"), 10)},
                            {QStringLiteral("A"), 2, lines(QStringLiteral("y1"), 10)}});
    const struct {
        const char* what;
        QString layout;
        ReportRows rows;
        QList<QStringList> pages;
    } cases[] = {
        {"a head, the rows, a total",
         page + QStringLiteral("{% group Region %}<h>{{ Head }}</h>{% continued %}<c>continued {{ Region }} {{ count() }}</c>"
                               "{% endcontinued %}{% rows %}<r>{{ Name }}</r>{% endrows %}<t>{{ Region }} {{ count() }}</t>"
                               "{% endgroup %}"),
         regions,
         {{QStringLiteral("<h>A</h>"), shown(QStringLiteral("r"), QStringLiteral("a1"), 10),
           shown(QStringLiteral("r"), QStringLiteral("a2"), 10), QStringLiteral("<t>A 2</t>")},
          {shown(QStringLiteral("h"), QStringLiteral("B"), 10), shown(QStringLiteral("r"), QStringLiteral("b1"), 10)},
          {QStringLiteral("<c>continued B 2</c>"), shown(QStringLiteral("r"), QStringLiteral("b2"), 10),
           QStringLiteral("<t>B 2</t>")}}},
        {"the rows' head over their rows only",
         page + QStringLiteral("{% group Region %}<h>{{ Head }}</h>{% continued %}<c>{{ Region }}</c>{% endcontinued %}{% rows %}\n"
                               "{% continued %}<k>columns</k>{% endcontinued %}<r>{{ Name }}</r>{% endrows %}<t>{{ Foot }}</t>"
                               "{% endgroup %}"),
         totalled,
         {{QStringLiteral("<h>A</h>"), shown(QStringLiteral("r"), QStringLiteral("a1"), 10),
           shown(QStringLiteral("r"), QStringLiteral("a2"), 10)},
          {QStringLiteral("<c>A</c>"), shown(QStringLiteral("t"), QStringLiteral("A"), 10),
           shown(QStringLiteral("h"), QStringLiteral("B"), 10)},
          {QStringLiteral("<c>B</c>"), QStringLiteral("<k>columns</k>"), shown(QStringLiteral("r"), QStringLiteral("b1"), 10),
           shown(QStringLiteral("r"), QStringLiteral("b2"), 10)},
          {QStringLiteral("<c>B</c>"), QStringLiteral("<k>columns</k>"), shown(QStringLiteral("r"), QStringLiteral("b3"), 10),
           QStringLiteral("<t>B</t>")}}},
        {"groups in a group",
         page + QStringLiteral("{% group Region %}{% continued %}<c>{{ Region }}</c>{% endcontinued %}{% group Kind %}"
                               "{% continued %}<k>{{ Kind }}</k>{% endcontinued %}{% rows %}<r>{{ Name }}</r>{% endrows %}"
                               "{% endgroup %}{% endgroup %}"),
         kinds,
         {{shown(QStringLiteral("r"), QStringLiteral("x1"), 10), shown(QStringLiteral("r"), QStringLiteral("x2"), 10)},
          {QStringLiteral("<c>A</c>"), QStringLiteral("<k>1</k>"), shown(QStringLiteral("r"), QStringLiteral("x3"), 10),
           shown(QStringLiteral("r"), QStringLiteral("y1"), 10)}}},
        {"a head taller than half the page",
         page + QStringLiteral("{% group Region %}{% continued %}<c>{{ Head }}</c>{% endcontinued %}{% rows %}<r>{{ Name }}</r>"
                               "{% endrows %}{% endgroup %}"),
         ReportRows({QStringLiteral("Region"), QStringLiteral("Head"), QStringLiteral("Name")},
                    {{QStringLiteral("A"), lines(QStringLiteral("A"), 18), lines(QStringLiteral("a1"), 10)},
                     {QStringLiteral("A"), lines(QStringLiteral("A"), 18), lines(QStringLiteral("a2"), 10)},
                     {QStringLiteral("A"), lines(QStringLiteral("A"), 18), lines(QStringLiteral("a3"), 10)}}),
         {{shown(QStringLiteral("r"), QStringLiteral("a1"), 10), shown(QStringLiteral("r"), QStringLiteral("a2"), 10)},
          {shown(QStringLiteral("r"), QStringLiteral("a3"), 10)}}},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        auto document = bound(c.layout, c.rows, &error);
        ASSERT_TRUE(document) << error.toStdString();
        const QString pdf = folder.filePath(QStringLiteral("continued.pdf"));
        ASSERT_TRUE(document->writePdf(pdf, {}, &error)) << error.toStdString();
        ASSERT_EQ(document->pageCount(), c.pages.size());
        const QStringList painted = pdfPages(pdf);
        ASSERT_EQ(painted.size(), c.pages.size());
        for (int at = 0; at < c.pages.size(); ++at) {
            EXPECT_EQ(document->pageHtml(at).join(QLatin1Char('|')).toStdString(), c.pages[at].join(QLatin1Char('|')).toStdString())
                << "page " << at + 1;
            // What pagination placed is what is painted: the head's text, each band's lines.
            QString text = c.pages[at].join(QLatin1Char('\n'));
            text.replace(QStringLiteral("<br/>"), QStringLiteral("\n"));
            static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
            EXPECT_EQ(squeezed(painted[at]).toStdString(), squeezed(text.remove(tag)).toStdString()) << "page " << at + 1;
        }
    }
}
