// The frames and heights the shipped printouts ask of their tables, printed to PDF and read back as
// pictures of the pages: every table that a layout's style frames (slips, receipts, orders, their cut
// lines) shows that frame, a line along each of its sides and none between its cells, dashed where
// it is asked dashed, with the print settings empty and filled; an identity card printed with its
// background is as tall as its layout makes it, and its frame runs round the edge of the background.
#include "report_support.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <vector>

using namespace report_test;

// Named, as the test binary is compiled several files at a time as one.
namespace printed_frames_test {

// Whether the pixel is of the colour, as a line drawn without smoothing keeps it.
bool near(QRgb pixel, const QColor& colour)
{
    return qAbs(qRed(pixel) - colour.red()) + qAbs(qGreen(pixel) - colour.green()) + qAbs(qBlue(pixel) - colour.blue()) < 40;
}

// What a printout's style asks of its tables' frames.
struct AskedFrames {
    bool framed = false;
    bool dashed = false;
};

// The colour the test gives every table's own frame, which nothing else on the pages has.
const QColor Marker(0, 170, 255);

// A layout's text with the frame of each table given in its style drawn in Marker: a style sheet's
// rule for tables alone ("table", "table.order", "table.{$frame}") or a table's own style attribute.
// What the frames are asked to be is added to `asked`.
QString markedFrames(const QString& text, AskedFrames& asked)
{
    static const QRegularExpression tableRule(QStringLiteral("^(\\s*table(?:\\.[\\w{}$]+)?\\s*\\{)([^}]*)"),
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression tableStyle(QStringLiteral("(<table\\b[^>]*\\bstyle=\")([^\"]*)"));
    static const QRegularExpression border(QStringLiteral("(?<![\\w-])border\\s*:[^;]*"));
    static const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]{3,6}"));
    QString marked = text;
    for (const QRegularExpression* framing : {&tableRule, &tableStyle}) {
        QString out;
        qsizetype done = 0;
        for (const QRegularExpressionMatch& found : framing->globalMatch(marked)) {
            QString declarations = found.captured(2);
            for (const QRegularExpressionMatch& frame : border.globalMatch(found.captured(2))) {
                asked.framed = true;
                asked.dashed = asked.dashed || frame.captured(0).contains(QLatin1String("dashed"));
                declarations.replace(frame.captured(0), QString(frame.captured(0)).replace(colour, Marker.name()));
            }
            out += marked.mid(done, found.capturedStart(2) - done) + declarations;
            done = found.capturedEnd(2);
        }
        marked = out + marked.mid(done);
    }
    return marked;
}

// A rectangle the marker draws round a table, and the gaps in its top and bottom lines.
struct DrawnFrame {
    QRect rect;
    int gaps = 0;
};

// A run of rows, each of which the marker crosses for a third of its width or more: a line across.
struct Line {
    int top, bottom, left, right;
};

QList<Line> linesAcross(const QImage& page)
{
    int left = page.width(), right = -1;
    QList<std::pair<int, int>> rowExtents;  // of each row's marker pixels; left > right for none
    QList<int> counts;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0, first = page.width(), last = -1;
        for (int x = 0; x < page.width(); ++x) {
            if (near(page.pixel(x, y), Marker)) {
                ++count;
                first = std::min(first, x);
                last = x;
            }
        }
        counts << count;
        rowExtents.append({first, last});
        left = std::min(left, first);
        right = std::max(right, last);
    }
    QList<Line> lines;
    for (int y = 0; y < page.height(); ++y) {
        if (counts[y] * 3 < right - left + 1 || right < left)
            continue;
        if (!lines.isEmpty() && lines.last().bottom == y - 1) {
            lines.last().bottom = y;
            lines.last().left = std::min(lines.last().left, rowExtents[y].first);
            lines.last().right = std::max(lines.last().right, rowExtents[y].second);
        } else {
            lines.append({y, y, rowExtents[y].first, rowExtents[y].second});
        }
    }
    return lines;
}

// How many marker pixels a column holds between two rows.
int markedIn(const QImage& page, int x, int top, int bottom)
{
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        count += near(page.pixel(x, y), Marker);
    return count;
}

// How many times the marker's row breaks off along a line.
int gapsAlong(const QImage& page, const Line& line)
{
    int gaps = 0;
    for (int x = line.left; x < line.right; ++x)
        gaps += near(page.pixel(x, line.top), Marker) && !near(page.pixel(x + 1, line.top), Marker);
    return gaps;
}

// The rectangles the marker draws on a page: lines across taken two by two, the upper and the
// lower side of each, with a side down from each end of them. A fault names what is drawn besides.
std::vector<DrawnFrame> drawnFrames(const QImage& page, QString* fault)
{
    const QList<Line> lines = linesAcross(page);
    std::vector<DrawnFrame> frames;
    if (lines.size() % 2 != 0) {
        *fault = QStringLiteral("%1 lines across, not the upper and lower sides of frames").arg(lines.size());
        return frames;
    }
    constexpr int Slack = 3;
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const Line& top = lines[i];
        const Line& bottom = lines[i + 1];
        const QRect rect(QPoint(std::min(top.left, bottom.left), top.top), QPoint(std::max(top.right, bottom.right), bottom.bottom));
        for (const int side : {rect.left(), rect.right()}) {
            int most = 0;
            for (int x = side - Slack; x <= side + Slack; ++x)
                most = std::max(most, markedIn(page, std::clamp(x, 0, page.width() - 1), top.bottom + 1, bottom.top - 1));
            if (most * 3 < bottom.top - top.bottom - 1)
                *fault += QStringLiteral("no side down at %1 from %2 to %3; ").arg(side).arg(top.bottom).arg(bottom.top);
        }
        frames.push_back({rect, std::max(gapsAlong(page, top), gapsAlong(page, bottom))});
    }
    // Nothing else of the marker: no line between the cells of a framed table.
    int stray = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const bool onAFrame = std::any_of(frames.cbegin(), frames.cend(), [&](const DrawnFrame& frame) {
                const QRect outside = frame.rect.adjusted(-Slack, -Slack, Slack, Slack);
                const QRect inside = frame.rect.adjusted(Slack, Slack, -Slack, -Slack);
                return outside.contains(x, y) && !inside.contains(x, y);
            });
            stray += !onAFrame && near(page.pixel(x, y), Marker);
        }
    }
    if (stray > 0)
        *fault += QStringLiteral("%1 dots of the frame's colour off its sides").arg(stray);
    return frames;
}

// A shipped layout printed with its tables' frames in Marker, over one row in which every column
// holds 1001.
struct FramedPrint {
    QString layout;
    QString settings;
    AskedFrames asked;
    QString pdf;
};

// The print settings of a printout: none, or a few words in each text and the logo.
ReportSettings settingsFilled(bool filled)
{
    ReportSettings settings;
    if (!filled)
        return settings;
    for (const char* column : {"add_company", "matn_r_hadis", "matn_r_tazakor", "matn_r_emza1", "matn_r_emza2", "matn_r_emza3",
                               "titr_cart", "matn_cart", "titr_cartm", "matn_cartm"})
        settings.texts.insert(QLatin1String(column), QStringLiteral("نوشته چاپ ") + QLatin1String(column));
    QImage logo(64, 48, QImage::Format_RGB32);
    logo.fill(QColor(210, 30, 30));
    settings.pictures.insert(QStringLiteral("pic_logo"), logo);
    return settings;
}

// The shipped layouts: the files no other names as a piece, and those that set their own page and
// take no values from the mark naming them, such as KT_R_Taj, which KT_R_Taj_R prints whole.
QStringList shippedLayoutNames()
{
    const QHash<QString, QStringList> pieces = shippedPieces();
    QStringList layouts = shippedPrintouts(pieces);
    for (const QString& name : pieces.keys()) {
        QString error;
        const QString text = shippedText(name, &error).value_or(QString());
        if (!layouts.contains(name) && text.contains(QLatin1String("{% page")) && !text.contains(QLatin1String("{$")))
            layouts << name;
    }
    return layouts;
}

// Every frame a shipped printout asks of a table in its style is on its page, drawn round the
// table alone: two lines across and a side down from each end of them, and no line of its colour
// between the table's cells. A frame asked dashed, the cut line of a slip, prints with gaps in it,
// one asked solid without. So with the print settings empty and filled.
TEST(PrintedTables, EveryFrameALayoutAsksOfATableIsPrinted)
{
    QTemporaryDir folder;
    QList<FramedPrint> prints;
    for (const QString& layout : shippedLayoutNames()) {
        for (const bool filled : {false, true}) {
            FramedPrint print{layout, filled ? QStringLiteral("filled") : QStringLiteral("empty"), {}, {}};
            auto document = shippedReport(layout, settingsFilled(filled), 1, [](const QStringList&, const QString&) { return 1001; },
                                          [&print](const QString&, const QString& text) { return markedFrames(text, print.asked); });
            if (!document || !print.asked.framed)
                continue;
            print.pdf = folder.filePath(layout + QLatin1Char('-') + print.settings + QStringLiteral(".pdf"));
            QString error;
            EXPECT_TRUE(document->writePdf(print.pdf, {}, &error)) << error.toStdString();
            prints << print;
        }
    }
    // The slips with their cut lines, the order and payment slips and every receipt frame at least.
    EXPECT_GE(prints.size(), 2 * 13);
    checkEach(prints, [](const FramedPrint& print) {
        SCOPED_TRACE((print.layout + QStringLiteral(", settings ") + print.settings).toStdString());
        const QList<QImage> pages = pdfPictures(print.pdf, 144);
        ASSERT_FALSE(pages.isEmpty());
        QString fault;
        const std::vector<DrawnFrame> frames = drawnFrames(pages.first(), &fault);
        EXPECT_FALSE(frames.empty()) << "no frame on the first page";
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        for (const DrawnFrame& frame : frames) {
            if (print.asked.dashed)
                EXPECT_GE(frame.gaps, 20) << "the frame is not dashed";
            else
                EXPECT_EQ(frame.gaps, 0) << "the frame is broken";
        }
    });
}

// The colour of a card's background here, and of its frame in the layouts.
const QColor Background(30, 170, 70);
const QColor CardEdge(0x5b, 0x70, 0x83);

// The runs of indexes at which `holds` is true, runs less than `join` apart taken as one.
template <typename Holds>
QList<std::pair<int, int>> runs(int count, int join, const Holds& holds)
{
    QList<std::pair<int, int>> found;
    for (int i = 0; i < count; ++i) {
        if (!holds(i))
            continue;
        if (!found.isEmpty() && i - found.last().second <= join)
            found.last().second = i;
        else
            found.append({i, i});
    }
    return found;
}

// The backgrounds of the cards on a page, each as far as its pixels go: the lines between a card's
// cells cross it, the gaps between cards part them.
QList<QRect> backgrounds(const QImage& page)
{
    const auto inColumn = [&page](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            if (near(page.pixel(x, y), Background))
                return true;
        }
        return false;
    };
    constexpr int CellLines = 6;
    QList<QRect> cards;
    for (const auto& [left, right] : runs(page.width(), CellLines, [&](int x) { return inColumn(x, 0, page.height() - 1); })) {
        const auto inRow = [&](int y) {
            for (int x = left; x <= right; ++x) {
                if (near(page.pixel(x, y), Background))
                    return true;
            }
            return false;
        };
        for (const auto& [top, bottom] : runs(page.height(), CellLines, inRow)) {
            const auto columns = runs(right - left + 1, CellLines, [&](int x) { return inColumn(left + x, top, bottom); });
            cards.append(QRect(QPoint(left + columns.first().first, top), QPoint(left + columns.last().second, bottom)));
        }
    }
    return cards;
}

// Whether most of a line of pixels is of the card's frame.
bool edgeLine(const QImage& page, const QRect& line)
{
    if (!page.rect().contains(line))
        return false;
    int edge = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            edge += near(page.pixel(x, y), CardEdge);
    return edge * 10 >= line.width() * line.height() * 9;
}

// The card's frame round its background: on each side the outermost line of the frame no more than
// a few pixels inside or outside the background's edge, where the picture may stop a pixel short of
// the frame or go a pixel past it; nullopt where a side has none.
std::optional<QRect> framed(const QImage& page, const QRect& background)
{
    constexpr int Near = 4;
    const QRect along = background.adjusted(Near, Near, -Near, -Near);  // the corners left out
    const auto outermost = [&](QPoint outward) -> std::optional<int> {
        for (int away = Near; away >= -Near; --away) {
            const QRect line = outward.y() != 0
                                   ? QRect(along.left(), outward.y() < 0 ? background.top() - away : background.bottom() + away,
                                           along.width(), 1)
                                   : QRect(outward.x() < 0 ? background.left() - away : background.right() + away, along.top(), 1,
                                           along.height());
            if (edgeLine(page, line))
                return outward.y() != 0 ? line.top() : line.left();
        }
        return std::nullopt;
    };
    const auto top = outermost({0, -1}), bottom = outermost({0, 1}), left = outermost({-1, 0}), right = outermost({1, 0});
    if (!top || !bottom || !left || !right)
        return std::nullopt;
    return QRect(QPoint(*left, *top), QPoint(*right, *bottom));
}

// An identity card printed with its background is as tall as its layout makes it, two to a line
// as one under the other, and its frame runs round the edge of the background with nothing of the
// background outside it: a card cut along its frame is the card, picture and all.
TEST(PrintedTables, ACardWithItsBackgroundIsAsTallAsItsLayoutMakesIt)
{
    const struct {
        const char* layout;
        const char* picture;
        int height;  // in the layout's pixels
    } cards[] = {{"K_Cart", "pic_cart", 221}, {"KM_Cart", "pic_cartm", 150}};
    constexpr int Rows = 3;
    QTemporaryDir folder;
    for (const auto& card : cards) {
        SCOPED_TRACE(card.layout);
        ReportSettings settings;
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Background);
        settings.pictures.insert(QLatin1String(card.picture), picture);
        auto document = shippedReport(QLatin1String(card.layout), settings, Rows, [](const QStringList&, const QString&) { return 1001; });
        ASSERT_TRUE(document);
        const QString pdf = folder.filePath(QLatin1String(card.layout) + QStringLiteral(".pdf"));
        QString error;
        ASSERT_TRUE(document->writePdf(pdf, {}, &error)) << error.toStdString();
        const QList<QImage> pages = pdfPictures(pdf, 192);
        ASSERT_EQ(pages.size(), 1);
        const double scale = pages[0].width() / document->paperSize().width();
        const QList<QRect> found = backgrounds(pages[0]);
        EXPECT_EQ(found.size(), Rows);
        for (const QRect& background : found) {
            const std::optional<QRect> frame = framed(pages[0], background);
            ASSERT_TRUE(frame) << "the background at " << background.x() << "," << background.y() << " " << background.width() << "x"
                               << background.height() << " is not framed round its edge";
            EXPECT_NEAR(frame->height(), card.height * scale, 3);
        }
    }
}

}  // namespace printed_frames_test
