// A report's pages as the cells a plain program would draw: read from the HTML the report fills
// in for each page (not timed), measured once with QFontMetricsF or drawn by a plain QPdfWriter,
// one QPainter::drawText a cell and a line a border: the reference of the benchmarks that print.
#pragma once

#include "forms_common/grid.h"
#include "report_engine/report_document.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>
#include <vector>

namespace bench {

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

inline QString attribute(const QString& attributes, const QString& name)
{
    const QRegularExpression pattern(name + QStringLiteral("=\"([^\"]*)\""));
    return pattern.match(attributes).captured(1);
}

// The cells of each page, read from the HTML the report fills in for it (not timed).
inline std::vector<Page> cellsOf(const ReportDocument& document)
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

inline QFont reportFont(bool bold = false, double size = 10)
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
inline double measureCells(const std::vector<Page>& pages)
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
inline bool drawCells(const std::vector<Page>& pages, const ReportDocument& document, const QString& path)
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
    const double lineHeight = QFontMetricsF(plain).height();
    const QColor ground(0xee, 0xf2, 0xf5);
    const QPen border(QColor(0x8a, 0x9a, 0xa8), 1);
    for (size_t number = 0; number < pages.size(); ++number) {
        if (number > 0)
            writer.newPage();
        double top = 0;
        for (const Line& line : pages[number]) {
            // A cell of several paragraphs (a printed receipt's) stands as high as its lines.
            qsizetype lines = 1;
            for (const Cell& cell : line)
                lines = std::max(lines, cell.text.count(QLatin1Char('\n')) + 1);
            const double height = lineHeight * double(lines) + 7;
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

}
