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
