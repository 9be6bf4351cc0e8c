#include "forms_common/grid.h"
#include "report_engine/report_band_shape.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString Style = QStringLiteral(
    "table.grid td, table.grid th { border-left: 1px solid #8a9aa8; border-bottom: 1px solid #8a9aa8; padding: 3px; }"
    "table.grid .first { border-right: 1px solid #8a9aa8; }"
    "table.grid th, table.grid .group { border-top: 1px solid #8a9aa8; }"
    "th { background-color: #dbe5ee; }"
    ".group, .total { background-color: #eef2f5; font-weight: bold; }"
    ".ruled { border: 2px dashed #102030; }");

// A band loaded as the report loads its bands: right to left, the program's Persian fonts,
// design metrics, no margin.
std::unique_ptr<QTextDocument> loaded(const QString& html)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setUseDesignMetrics(true);
    document->setDocumentMargin(0);
    QFont font;
    font.setFamilies(GridLook::FontFamilies);
    font.setPointSizeF(10);
    document->setDefaultFont(font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->setDefaultStyleSheet(Style);
    document->setHtml(html);
    document->setTextWidth(500);
    return document;
}

// `band` with "%1", "%2"... where its fields go.
std::unique_ptr<ReportBandShape> shapeOf(const QString& band, int fields)
{
    QString html = band;
    for (int i = 0; i < fields; ++i)
        html.replace(QStringLiteral("%") + QString::number(i + 1), ReportBandShape::fieldMarker(i));
    return ReportBandShape::make(loaded(html), fields);
}

QString filledHtml(QString band, const QStringList& values)
{
    for (int i = 0; i < values.size(); ++i)
        band.replace(QStringLiteral("%") + QString::number(i + 1), values.at(i).toHtmlEscaped());
    return band;
}

// Painted twice the size, so that a shift of half a layout pixel shows.
QImage painted(const std::function<void(QPainter&)>& paint)
{
    QImage image(1000, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2);
    paint(painter);
    return image;
}

const QString GridRow = QStringLiteral(
    "<table class=\"grid\" width=\"100%\" cellspacing=\"0\"><tr>"
    "<td width=\"10%\" align=\"center\">%1</td><td width=\"50%\">نام: %2</td>"
    "<td width=\"40%\" align=\"left\" class=\"total\">%3 ريال</td></tr></table>");
const QString Paragraph = QStringLiteral("<p align=\"center\">از تاريخ %1 تا تاريخ %2</p>");
const QString GroupRow = QStringLiteral(
    "<table class=\"grid\" width=\"100%\" cellspacing=\"0\"><tr>"
    "<td width=\"100%\" class=\"first group\">منطقه: %1</td></tr></table>");
const QString TotalRow = QStringLiteral(
    "<table class=\"grid\" width=\"100%\" cellspacing=\"0\"><tr>"
    "<td width=\"70%\" class=\"first total\">جمع: %1 رديف</td>"
    "<td width=\"30%\" align=\"left\" class=\"total\">%2</td></tr></table>");
// Headings written in the frame itself: its text is painted with the frame.
const QString HeadingRow = QStringLiteral(
    "<table class=\"grid\" width=\"100%\" cellspacing=\"0\"><tr>"
    "<th width=\"30%\" class=\"first\">رديف</th><th width=\"70%\">%1</th></tr></table>");
const QString DashedRow = QStringLiteral(
    "<table width=\"100%\" cellspacing=\"0\" class=\"ruled\" border=\"2\"><tr>"
    "<td width=\"50%\">%1</td><td width=\"50%\" class=\"group\">%2</td></tr></table>");

}

// A band filled through its shape looks exactly as the same band laid out whole from HTML, and
// takes its height: cells, alignment, bold text, grounds, borders on every side, a frame with
// text of its own, numbers and Latin letters in Persian text.
TEST(ReportBandShape, AFilledShapePaintsAsTheWholeBand)
{
    const struct {
        const QString& band;
        QStringList values;
    } cases[] = {
        {GridRow, {QStringLiteral("12"), QStringLiteral("نيكوكار شماره 7"), QStringLiteral("1,250,000")}},
        {GridRow, {QString(), QStringLiteral("على"), QStringLiteral("0")}},
        {GridRow, {QStringLiteral("3"), QStringLiteral("كد AB-12 از 1394/06/01"), QStringLiteral("-45,000")}},
        {Paragraph, {QStringLiteral("1394/01/05"), QStringLiteral("مدير")}},
        {GroupRow, {QStringLiteral("شمال")}},
        {TotalRow, {QStringLiteral("4,000"), QStringLiteral("500,000,000")}},
        {HeadingRow, {QStringLiteral("نام نيكوكار")}},
        {DashedRow, {QStringLiteral("الف"), QStringLiteral("ب")}},
    };
    for (const auto& c : cases) {
        const auto shape = shapeOf(c.band, int(c.values.size()));
        ASSERT_TRUE(shape) << c.band.toStdString();
        const auto lines = shape->fill(c.values);
        ASSERT_TRUE(lines) << c.values.join('|').toStdString();
        const auto whole = loaded(filledHtml(c.band, c.values));
        EXPECT_EQ(shape->height(), whole->size().height()) << c.values.join('|').toStdString();
        const QImage fast = painted([&](QPainter& painter) { shape->paint(painter, *lines); });
        const QImage slow = painted([&](QPainter& painter) { whole->drawContents(&painter); });
        EXPECT_TRUE(fast == slow) << c.values.join('|').toStdString();
    }
}

// A frame of cells with borders and grounds is painted from its rectangles, as every copy of a
// body row is; a frame with text, or lines the document draws otherwise, is walked as before.
TEST(ReportBandShape, OnlyAFrameOfRectanglesIsPaintedDirectly)
{
    const struct {
        const QString& band;
        int fields;
        bool direct;
    } cases[] = {
        {GridRow, 3, true},
        {GroupRow, 1, true},
        {TotalRow, 2, true},
        {Paragraph, 2, true},
        {HeadingRow, 1, false},
    };
    for (const auto& c : cases) {
        const auto shape = shapeOf(c.band, c.fields);
        ASSERT_TRUE(shape) << c.band.toStdString();
        EXPECT_EQ(shape->paintsFrameAsRects(), c.direct) << c.band.toStdString();
    }
}

// Values that would change the band's shape are left to the whole layout: one that wraps, a
// line break, blanks HTML folds or drops. The others fill.
TEST(ReportBandShape, ValuesThatChangeTheShapeAreNotFilled)
{
    const auto shape = shapeOf(GridRow, 3);
    ASSERT_TRUE(shape);
    const QString longName = QStringLiteral("نيكوكار ").repeated(20);
    const struct {
        QString name;
        bool fills;
    } cases[] = {
        {QStringLiteral("نيكوكار 1"), true},
        {longName.trimmed(), false},
        {QStringLiteral("سطر\nدوم"), false},
        {QStringLiteral("دو  فاصله"), false},
        {QStringLiteral(" پيش"), false},
        {QStringLiteral("پس "), false},
        {QStringLiteral("با\tجهش"), false},
    };
    for (const auto& c : cases) {
        const auto lines = shape->fill({QStringLiteral("1"), c.name, QStringLiteral("5")});
        EXPECT_EQ(lines.has_value(), c.fills) << c.name.toStdString();
    }
}

// Bands whose geometry could follow their values have no shape: columns sized by their content,
// a table inside a table, a field inside a tag.
TEST(ReportBandShape, BandsWhoseGeometryFollowsTheirValuesHaveNoShape)
{
    const struct {
        QString band;
        int fields;
        bool shaped;
    } cases[] = {
        {GridRow, 3, true},
        {QStringLiteral("<p>بي فيلد</p>"), 0, true},
        {QStringLiteral("<table width=\"100%\"><tr><td>%1</td><td>%2</td></tr></table>"), 2, false},
        {QStringLiteral("<table width=\"100%\"><tr><td width=\"50%\"><table><tr><td width=\"100%\">%1</td></tr></table></td>"
                        "<td width=\"50%\">x</td></tr></table>"),
         1, false},
        {QStringLiteral("<p><a href=\"%1\">پيوند</a> %2</p>"), 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shapeOf(c.band, c.fields) != nullptr, c.shaped) << c.band.toStdString();
}

namespace {

// A printed receipt in small: a table of columns of their own widths, a cell of paragraphs with
// labels, bold values and hard blanks, two fields with a break between them, a paragraph that is
// only a field, and a line below the table that no field touches.
const QString Receipt = QStringLiteral(
    "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\"><tr>"
    "<td width=\"30%\" valign=\"top\"><p><span style=\"color:#44515c\">شماره:</span> <b>%1</b></p>\n"
    "  <p>%2</p>\n  <p>%3</p>\n</td>"
    "<td width=\"70%\" valign=\"top\"><p><span style=\"color:#44515c\">نام:</span> <b>%4 %5</b>"
    " &nbsp;&nbsp;<span style=\"color:#44515c\">تلفن:</span> %6</p>\n"
    "  <p><span style=\"color:#44515c\">آدرس:</span> %7</p>\n</td></tr>"
    "<tr><td width=\"100%\" colspan=\"2\">%8<br/>%9</td></tr></table>\n"
    "<p align=\"center\">- - - - - - - - - -</p>");
constexpr int ReceiptFields = 9;

// Painted twice the size, as tall as a receipt gets.
QImage paintedBand(const std::function<void(QPainter&)>& paint)
{
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2);
    paint(painter);
    return image;
}

// The band filled as the report fills it: values escaped, a line break as <br/>.
QString receiptHtml(const QStringList& values)
{
    QString html = Receipt;
    for (int i = 0; i < values.size(); ++i) {
        QString value = values.at(i).toHtmlEscaped();
        value.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
        html.replace(QStringLiteral("%") + QString::number(i + 1), value);
    }
    return html;
}

struct ReceiptShape {
    std::unique_ptr<ReportBandShape> shape;
    int wholeLayouts = 0;  // how many times a copy was laid out whole for it

    ReceiptShape()
    {
        QString marked = Receipt;
        for (int i = ReceiptFields; i >= 1; --i)
            marked.replace(QStringLiteral("%") + QString::number(i), ReportBandShape::fieldMarker(i - 1));
        shape = ReportBandShape::make(loaded(marked), ReceiptFields, [](const QList<int>& emptyFields) {
            QString html = Receipt;
            for (int i = ReceiptFields; i >= 1; --i)
                html.replace(QStringLiteral("%") + QString::number(i),
                             emptyFields.contains(i - 1) ? QString() : QString(ReportBandShape::fieldMarker(i - 1)));
            return loaded(html);
        });
    }

    std::optional<ReportBandShape::Filled> fill(const QStringList& values)
    {
        return shape->fill(values, [this, values] {
            ++wholeLayouts;
            return loaded(receiptHtml(values));
        });
    }
};

QStringList receiptValues(const QString& name, const QString& address, const QString& second = QStringLiteral("دوم"),
                          const QString& firstNote = QStringLiteral("يادداشت"), const QString& lastNote = QStringLiteral("پايان"))
{
    return {QStringLiteral("1961795"), second, QStringLiteral("سوم"), QStringLiteral("آقاي"), name, QStringLiteral("26837153"),
            address, firstNote, lastNote};
}

struct ReceiptCase {
    const char* what;
    QStringList values;
};

// Copies whose blocks take other lines than the band's own, and one that keeps them.
std::vector<ReceiptCase> receiptCases()
{
    const QString longAddress = QStringLiteral("پونك - بلوار شهيد چمران - كوچه پنجم - پلاك 24 - طبقه دوم ").repeated(3).trimmed();
    return {
        {"one line each", receiptValues(QStringLiteral("فاطمه عزيزي"), QStringLiteral("پونك"))},
        {"a value that wraps", receiptValues(QStringLiteral("فاطمه عزيزي"), longAddress)},
        {"a line break in a value", receiptValues(QStringLiteral("فاطمه\nعزيزي"), QStringLiteral("پونك"))},
        {"blanks HTML folds", receiptValues(QStringLiteral("فاطمه  عزيزي"), QStringLiteral(" پونك"))},
        {"a blank at a line's end", receiptValues(QStringLiteral("فاطمه عزيزي"), QStringLiteral("پونك "))},
        {"an empty name between blanks", receiptValues(QString(), QStringLiteral("پونك"))},
        {"a paragraph of an empty value", receiptValues(QStringLiteral("فاطمه"), QStringLiteral("پونك"), QString())},
        {"an empty cell", receiptValues(QStringLiteral("فاطمه"), QStringLiteral("پونك"), QStringLiteral("دوم"), QString(), QString())},
        {"both at once", receiptValues(QStringLiteral("فاطمه"), longAddress, QString(), QString(), QStringLiteral("پايان"))},
    };
}

}

// A copy whose blocks take other lines than the band's own (a value that wraps, a line break in
// a value, blanks HTML folds or keeps at a line's end, a paragraph HTML drops when its value is
// empty, an empty cell) is filled through a frame learnt from it laid out whole, and looks
// exactly as that whole layout and takes its height.
TEST(ReportBandShape, CopiesOfOtherLinesPaintAsTheWholeBand)
{
    ReceiptShape receipt;
    ASSERT_TRUE(receipt.shape);
    for (const auto& c : receiptCases()) {
        const auto lines = receipt.fill(c.values);
        ASSERT_TRUE(lines) << c.what;
        const auto whole = loaded(receiptHtml(c.values));
        EXPECT_EQ(lines->height(), whole->size().height()) << c.what;
        const QImage fast = paintedBand([&](QPainter& painter) { receipt.shape->paint(painter, *lines); });
        const QImage slow = paintedBand([&](QPainter& painter) { whole->drawContents(&painter); });
        EXPECT_TRUE(fast == slow) << c.what;
    }
}

// Copies share the layouts of the values they have in common (the office's texts, dates) though
// those stand elsewhere on each copy's frame: filled all before any is painted, as a report is
// paginated before it is painted, and painted last first, each still looks as its whole layout.
TEST(ReportBandShape, CopiesFilledBeforeBeingPaintedPaintAsTheWholeBand)
{
    ReceiptShape receipt;
    ASSERT_TRUE(receipt.shape);
    const std::vector<ReceiptCase> cases = receiptCases();
    std::vector<ReportBandShape::Filled> copies;
    for (const auto& c : cases) {
        auto lines = receipt.fill(c.values);
        ASSERT_TRUE(lines) << c.what;
        copies.push_back(std::move(*lines));
    }
    for (size_t i = cases.size(); i-- > 0;) {
        const auto whole = loaded(receiptHtml(cases[i].values));
        const QImage fast = paintedBand([&](QPainter& painter) { receipt.shape->paint(painter, copies[i]); });
        const QImage slow = paintedBand([&](QPainter& painter) { whole->drawContents(&painter); });
        EXPECT_TRUE(fast == slow) << cases[i].what;
    }
}

// Only the first copy of each kind of lines is laid out whole: the next copies of that kind,
// other values taking the same lines, are filled from what it taught, and still paint as their
// own whole layout.
TEST(ReportBandShape, EachKindOfLinesIsLaidOutWholeOnce)
{
    ReceiptShape receipt;
    ASSERT_TRUE(receipt.shape);
    const QStringList first = receiptValues(QStringLiteral("فاطمه\nعزيزي"), QStringLiteral("پونك"));
    const QStringList second = receiptValues(QStringLiteral("علي\nرضايي"), QStringLiteral("ونك"));
    ASSERT_TRUE(receipt.fill(first));
    const int learning = receipt.wholeLayouts;
    EXPECT_GT(learning, 0);
    const int frames = receipt.shape->frameCount();
    const auto lines = receipt.fill(second);
    ASSERT_TRUE(lines);
    EXPECT_EQ(receipt.wholeLayouts, learning);
    EXPECT_EQ(receipt.shape->frameCount(), frames);
    const auto whole = loaded(receiptHtml(second));
    const QImage fast = paintedBand([&](QPainter& painter) { receipt.shape->paint(painter, *lines); });
    const QImage slow = paintedBand([&](QPainter& painter) { whole->drawContents(&painter); });
    EXPECT_TRUE(fast == slow);
}

// Over many copies a block keeps the layouts of the values that come again (the amounts of a few
// kinds of gift) and none of those that do not (each row's number and name), and a copy filled
// once its blocks stopped keeping still paints as the whole band.
TEST(ReportBandShape, OnlyBlocksWhoseValuesComeAgainKeepTheirLayouts)
{
    const auto shape = shapeOf(GridRow, 3);
    ASSERT_TRUE(shape);
    const QStringList amounts{QStringLiteral("10,000"), QStringLiteral("25,000"), QStringLiteral("50,000"),
                              QStringLiteral("100,000"), QStringLiteral("250,000")};
    constexpr int Copies = 1200;
    QStringList values;
    std::optional<ReportBandShape::Filled> lines;
    for (int row = 1; row <= Copies; ++row) {
        values = {QString::number(row), QStringLiteral("نيكوكار شماره ") + QString::number(row), amounts.at(row % amounts.size())};
        lines = shape->fill(values);
        ASSERT_TRUE(lines) << row;
    }
    EXPECT_EQ(shape->keptLayouts(), amounts.size());
    const auto whole = loaded(filledHtml(GridRow, values));
    EXPECT_EQ(lines->height(), whole->size().height());
    const QImage fast = painted([&](QPainter& painter) { shape->paint(painter, *lines); });
    const QImage slow = painted([&](QPainter& painter) { whole->drawContents(&painter); });
    EXPECT_TRUE(fast == slow);
}
