// A printed form's pages as a plain program draws them: each paragraph its text in runs of their
// own font and colour, laid out once for every text it shows (QTextLayout) and drawn where its
// lines stand, and the borders and grounds of the cells as rectangles, on one plain QPdfWriter:
// the reference of the benchmarks that print forms. What stands where is read from each band's
// HTML laid out whole (not timed); samePages() holds the pages drawn to the program's, pixel
// for pixel.
#pragma once

#include "report_engine/recording_device.h"
#include "report_engine/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

// Rectangles drawn in a row with one pen and brush: borders, grounds of cells.
struct RectRun {
    QPen pen;
    QBrush brush;
    std::vector<QRectF> rects;
};

// What a paragraph shows and how it is laid out.
struct ParagraphText {
    QString text;
    QFont font;
    QList<QTextLayout::FormatRange> formats;  // empty when the whole text is in `font`
    QTextOption option;
    qreal width = 0;
};

// A paragraph on a band: its text among the distinct texts of the pages, where its layout is
// drawn from and where each of its lines stands in it.
struct Paragraph {
    int text = 0;
    QPointF origin;
    std::vector<QPointF> lines;
};

struct FormBand {
    double top = 0;
    std::vector<RectRun> rects;
    std::vector<Paragraph> paragraphs;
};

struct FormPages {
    std::vector<ParagraphText> texts;
    std::vector<std::vector<FormBand>> pages;
    double layoutDpi = 96;
    bool valid = true;
};

// Takes down the rectangles a laid-out band paints; anything else but text is more than the
// reference draws.
class RectTaker final : public QPaintEngine {
public:
    RectTaker() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }
    void drawRects(const QRectF* rects, int count) override
    {
        if (m_runs.empty() || m_runs.back().pen != m_pen || m_runs.back().brush != m_brush)
            m_runs.push_back({m_pen, m_brush, {}});
        m_runs.back().rects.insert(m_runs.back().rects.end(), rects, rects + count);
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { failed = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { failed = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { failed = true; }
    void drawPath(const QPainterPath&) override { failed = true; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { failed = true; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { failed = true; }
    void drawLines(const QLineF*, int) override { failed = true; }
    void drawLines(const QLine*, int) override { failed = true; }
    void drawEllipse(const QRectF&) override { failed = true; }
    void drawEllipse(const QRect&) override { failed = true; }
    void drawPoints(const QPointF*, int) override { failed = true; }
    void drawPoints(const QPoint*, int) override { failed = true; }

    std::vector<RectRun> m_runs;
    bool failed = false;

private:
    QPen m_pen;
    QBrush m_brush;
};

// The paragraphs of a laid-out band, each text taken once among the pages' texts.
class FormReader {
public:
    explicit FormReader(FormPages& pages) : m_pages(pages) {}

    void read(const QTextDocument& document, FormBand& band)
    {
        const QFont base = document.defaultFont();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* laid = block.layout();
            if (block.text().isEmpty() || !laid || laid->lineCount() == 0)
                continue;
            ParagraphText text;
            text.text = block.text();
            text.font = block.charFormat().font().resolve(base);
            text.option = laid->textOption();
            text.width = laid->lineAt(0).width();
            for (QTextLayout::FormatRange range : block.textFormats()) {
                range.format.setFont(range.format.font().resolve(base));
                text.formats << range;
            }
            // One font and nothing else: laid out in it, without formats.
            QTextCharFormat fontOnly;
            if (!text.formats.isEmpty())
                fontOnly.setFont(text.formats.first().format.font());
            const QFont font = fontOnly.font();
            if (!text.formats.isEmpty() && !font.underline() && !font.overline() && !font.strikeOut()
                && std::all_of(text.formats.cbegin(), text.formats.cend(), [&](const QTextLayout::FormatRange& r) { return r.format == fontOnly; })) {
                text.font = font;
                text.formats.clear();
            }
            Paragraph paragraph;
            paragraph.text = index(text);
            paragraph.origin = document.documentLayout()->blockBoundingRect(block).topLeft() - laid->boundingRect().topLeft();
            for (int k = 0; k < laid->lineCount(); ++k)
                paragraph.lines.push_back(laid->lineAt(k).position());
            band.paragraphs.push_back(std::move(paragraph));
        }
    }

private:
    int formatIndex(const QTextCharFormat& format)
    {
        const auto found = std::find(m_formats.cbegin(), m_formats.cend(), format);
        if (found != m_formats.cend())
            return int(found - m_formats.cbegin());
        m_formats.push_back(format);
        return int(m_formats.size()) - 1;
    }

    int index(ParagraphText& text)
    {
        QString key = text.text + QChar(0) + QString::number(text.width, 'g', 17) + QChar(0)
                      + QString::number(int(text.option.alignment())) + QChar(0);
        QTextCharFormat fontFormat;
        fontFormat.setFont(text.font);
        key += QString::number(formatIndex(fontFormat));
        for (const QTextLayout::FormatRange& range : std::as_const(text.formats))
            key += QChar(0) + QString::number(range.start) + QLatin1Char(',') + QString::number(range.length) + QLatin1Char(',')
                   + QString::number(formatIndex(range.format));
        const auto found = m_known.constFind(key);
        if (found != m_known.cend())
            return *found;
        m_pages.texts.push_back(std::move(text));
        const int number = int(m_pages.texts.size()) - 1;
        m_known.insert(key, number);
        return number;
    }

    FormPages& m_pages;
    QHash<QString, int> m_known;
    std::vector<QTextCharFormat> m_formats;
};

// Each page's bands, one under the other from the page's top (a form without a page header or
// footer), read from their HTML laid out whole.
inline FormPages formPages(const ReportDocument& document)
{
    FormPages pages;
    pages.layoutDpi = document.paperSize().width() * 72.0 / document.pageLayout().fullRect(QPageLayout::Point).width();
    FormReader reader(pages);
    for (int number = 0; number < document.pageCount(); ++number) {
        std::vector<FormBand> page;
        double top = 0;
        for (const QString& html : document.pageHtml(number)) {
            const std::unique_ptr<QTextDocument> laidOut = document.laidOutBand(html);
            FormBand band;
            band.top = top;
            RecordingDevice<RectTaker> device(qRound(pages.layoutDpi));
            QPainter painter(&device);
            laidOut->drawContents(&painter);
            painter.end();
            band.rects = device.recorder().m_runs;
            pages.valid = pages.valid && !device.recorder().failed;
            reader.read(*laidOut, band);
            top += laidOut->size().height();
            page.push_back(std::move(band));
        }
        pages.pages.push_back(std::move(page));
    }
    return pages;
}

// Draws the pages, laying out each distinct text the first time it is drawn.
class FormPainter {
public:
    explicit FormPainter(const FormPages& pages) : m_pages(pages), m_laidOut(pages.texts.size()) {}

    void paintPage(QPainter& painter, int page)
    {
        for (const FormBand& band : m_pages.pages[size_t(page)]) {
            painter.save();
            painter.translate(0, band.top);
            painter.save();
            for (const RectRun& run : band.rects) {
                painter.setPen(run.pen);
                painter.setBrush(run.brush);
                painter.drawRects(run.rects.data(), int(run.rects.size()));
            }
            painter.restore();
            for (const Paragraph& paragraph : band.paragraphs) {
                QTextLayout& laid = layout(paragraph.text);
                for (size_t k = 0; k < paragraph.lines.size(); ++k)
                    laid.lineAt(int(k)).setPosition(paragraph.lines[k]);
                laid.draw(&painter, paragraph.origin);
            }
            painter.restore();
        }
    }

private:
    QTextLayout& layout(int number)
    {
        std::unique_ptr<QTextLayout>& laid = m_laidOut[size_t(number)];
        if (laid)
            return *laid;
        const ParagraphText& text = m_pages.texts[size_t(number)];
        laid = std::make_unique<QTextLayout>(text.text, text.font);
        laid->setTextOption(text.option);
        if (!text.formats.isEmpty())
            laid->setFormats(text.formats);
        laid->setCacheEnabled(true);
        laid->beginLayout();
        for (QTextLine line = laid->createLine(); line.isValid(); line = laid->createLine())
            line.setLineWidth(text.width);
        laid->endLayout();
        return *laid;
    }

    const FormPages& m_pages;
    std::vector<std::unique_ptr<QTextLayout>> m_laidOut;
};

// The pages drawn the plain way into a PDF written as the program writes its own.
inline bool drawForm(const FormPages& pages, const ReportDocument& document, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setTitle(document.title());
    writer.setCreator(QStringLiteral("Velmaris"));
    writer.setResolution(300);
    writer.setPageLayout(document.pageLayout());
    FormPainter form(pages);
    QPainter painter(&writer);
    const qreal scaleX = writer.logicalDpiX() / pages.layoutDpi;
    const qreal scaleY = writer.logicalDpiY() / pages.layoutDpi;
    for (size_t page = 0; page < pages.pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.scale(scaleX, scaleY);
        form.paintPage(painter, int(page));
        painter.restore();
    }
    return painter.end();
}

// True when every page the reference draws is the program's, pixel for pixel at twice the
// layout's size; otherwise the benchmark fails with the first page that differs in the log.
inline bool samePages(benchmark::State& state, const FormPages& pages, const ReportDocument& document)
{
    const char* what = "the reference's pages differ from the program's";
    if (!pages.valid || int(pages.pages.size()) != document.pageCount()) {
        qWarning("%s: %d pages against %d%s", what, document.pageCount(), int(pages.pages.size()),
                 pages.valid ? "" : ", and the program draws more than rectangles and text");
        state.SkipWithError(what);
        return false;
    }
    constexpr qreal Scale = 2;
    const QSize size = (document.paperSize() * Scale).toSize();
    FormPainter form(pages);
    const auto painted = [&size](const std::function<void(QPainter&)>& paint) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(Scale, Scale);
        paint(painter);
        return image;
    };
    for (int page = 0; page < document.pageCount(); ++page) {
        const QImage program = painted([&](QPainter& painter) { document.paintPage(painter, page); });
        const QImage reference = painted([&](QPainter& painter) { form.paintPage(painter, page); });
        if (program != reference) {
            qWarning("%s: page %d", what, page + 1);
            state.SkipWithError(what);
            return false;
        }
    }
    return true;
}

}
