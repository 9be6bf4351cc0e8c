#include "report_engine/report_band_shape.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <climits>

namespace {

// Markers come from the private use area, which neither layouts nor values use.
constexpr char16_t FirstMarker = 0xE000;
constexpr int MaxFields = 0xF8FF - FirstMarker;

int markerField(QChar c)
{
    const int index = c.unicode() - FirstMarker;
    return index >= 0 && index <= MaxFields ? index : -1;
}

// A block whose place and width cannot follow its text: directly in the band, or in a cell of a
// table directly in the band whose every column has a width of its own.
bool standsStill(const QTextBlock& block, const QTextDocument& document)
{
    const QTextCursor cursor(block);
    QTextFrame* frame = cursor.currentFrame();
    if (frame == document.rootFrame())
        return true;
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table || table->parentFrame() != document.rootFrame())
        return false;
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    return widths.size() == table->columns()
           && std::none_of(widths.cbegin(), widths.cend(), [](const QTextLength& w) { return w.type() == QTextLength::VariableLength; });
}

// The text as HTML would show it: no blank it would fold or drop, no break it would make.
bool printsAsIs(const QString& text)
{
    if (text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' ')) || text.contains(QLatin1String("  ")))
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c.isSpace() && c != QLatin1Char(' ')) || c.category() == QChar::Other_Control || markerField(c) >= 0;
    });
}

// The one font every piece is written in, when their formats hold nothing else a layout would
// draw differently without them (colours, grounds, lines through or under the text).
std::optional<QFont> plainFont(const QList<QTextCharFormat>& formats)
{
    if (formats.isEmpty())
        return std::nullopt;
    const QFont font = formats.first().font();
    QTextCharFormat fontOnly;
    fontOnly.setFont(font);
    const bool plain = !font.underline() && !font.overline() && !font.strikeOut()
                       && std::all_of(formats.cbegin(), formats.cend(), [&](const QTextCharFormat& f) { return f == fontOnly; });
    return plain ? std::optional<QFont>(font) : std::nullopt;
}

// Takes down what a document paints as long as it is only rectangles drawn plainly (no clip,
// transformation, see-through, blending or pattern): what the frame of a band of cells paints.
class RectRecorder final : public QPaintEngine {
public:
    RectRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::optional<std::vector<ReportBandShape::FrameRun>> taken() const
    {
        return m_failed ? std::nullopt : std::optional(m_runs);
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_plain.transform = state.transform().isIdentity();
        if (dirty & (DirtyClipEnabled | DirtyClipPath | DirtyClipRegion))
            m_plain.clip = !state.isClipEnabled() || state.clipOperation() == Qt::NoClip;
        if (dirty & DirtyOpacity)
            m_plain.opacity = state.opacity() >= 1;
        if (dirty & DirtyCompositionMode)
            m_plain.composition = state.compositionMode() == QPainter::CompositionMode_SourceOver;
    }

    void drawRects(const QRectF* rects, int count) override
    {
        // A patterned ground would also need the brush's origin.
        m_failed = m_failed || !m_plain.all() || m_brush.style() > Qt::SolidPattern;
        if (m_failed || count == 0)
            return;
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
    // An empty line of a block is no drawing.
    void drawTextItem(const QPointF&, const QTextItem& item) override { m_failed = m_failed || !item.text().isEmpty(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { m_failed = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { m_failed = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { m_failed = true; }
    void drawPath(const QPainterPath&) override { m_failed = true; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { m_failed = true; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { m_failed = true; }
    void drawLines(const QLineF*, int) override { m_failed = true; }
    void drawLines(const QLine*, int) override { m_failed = true; }
    void drawEllipse(const QRectF&) override { m_failed = true; }
    void drawEllipse(const QRect&) override { m_failed = true; }
    void drawPoints(const QPointF*, int) override { m_failed = true; }
    void drawPoints(const QPoint*, int) override { m_failed = true; }

private:
    struct Plain {
        bool transform = true;
        bool clip = true;
        bool opacity = true;
        bool composition = true;
        bool all() const { return transform && clip && opacity && composition; }
    };
    QPen m_pen;
    QBrush m_brush;
    Plain m_plain;
    std::vector<ReportBandShape::FrameRun> m_runs;
    bool m_failed = false;
};

// A device that only takes down what is painted on it, at the resolution bands are laid out at.
class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(int dpi) : m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const RectRecorder& recorder() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            return int(100000 * 25.4 / m_dpi);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_dpi;
    mutable RectRecorder m_engine;
};

// The rectangles the laid-out document paints, when that is all it paints.
std::optional<std::vector<ReportBandShape::FrameRun>> frameRects(QTextDocument& document)
{
    const QPaintDevice* layoutDevice = document.documentLayout()->paintDevice();
    RecordingDevice device(layoutDevice ? layoutDevice->logicalDpiY() : 96);
    QPainter painter;
    if (!painter.begin(&device))
        return std::nullopt;
    document.drawContents(&painter);
    painter.end();
    return device.recorder().taken();
}

// Each run goes out as one drawing: on a PDF page, one fill of its rectangles rather than each
// with its colour set again.
void paintRects(QPainter& painter, const std::vector<ReportBandShape::FrameRun>& runs)
{
    painter.save();
    for (const ReportBandShape::FrameRun& run : runs) {
        painter.setPen(run.pen);
        painter.setBrush(run.brush);
        painter.drawRects(run.rects.data(), int(run.rects.size()));
    }
    painter.restore();
}

}

QChar ReportBandShape::fieldMarker(int index)
{
    return QChar(char16_t(FirstMarker + index));
}

ReportBandShape::~ReportBandShape() = default;

std::unique_ptr<ReportBandShape> ReportBandShape::make(std::unique_ptr<QTextDocument> document, int fieldCount)
{
    if (!document || fieldCount > MaxFields)
        return nullptr;
    std::unique_ptr<ReportBandShape> shape(new ReportBandShape);
    const QFont base = document->defaultFont();
    std::vector<int> blockNumbers;
    std::vector<bool> seen(size_t(fieldCount), false);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        Block found;
        bool hasField = false;
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            QTextCharFormat format = fragment.charFormat();
            format.setFont(format.font().resolve(base));
            const QString text = fragment.text();
            qsizetype from = 0;
            for (qsizetype i = 0; i <= text.size(); ++i) {
                const int field = i < text.size() ? markerField(text.at(i)) : -1;
                if (i < text.size() && field < 0)
                    continue;
                if (i > from)
                    found.pieces.append({-1, text.mid(from, i - from), format});
                if (field >= 0) {
                    if (field >= fieldCount || seen[size_t(field)] || format.isImageFormat()
                        || format.objectType() != QTextFormat::NoObject)
                        return nullptr;
                    seen[size_t(field)] = true;
                    found.pieces.append({field, {}, format});
                    hasField = true;
                }
                from = i + 1;
            }
        }
        if (!hasField)
            continue;
        if (!standsStill(block, *document))
            return nullptr;
        const bool hasObject = std::any_of(found.pieces.cbegin(), found.pieces.cend(), [](const Piece& piece) {
            return piece.format.objectType() != QTextFormat::NoObject || piece.text.contains(QChar::ObjectReplacementCharacter);
        });
        if (hasObject)
            return nullptr;
        found.font = block.charFormat().font().resolve(base);
        QList<QTextCharFormat> formats;
        for (const Piece& piece : found.pieces)
            formats.append(piece.format);
        found.plainFont = plainFont(formats);
        blockNumbers.push_back(block.blockNumber());
        shape->m_blocks.push_back(std::move(found));
    }
    // A field inside a tag (an attribute, a picture's name) cannot be filled in a laid-out band.
    if (std::find(seen.cbegin(), seen.cend(), false) != seen.cend())
        return nullptr;
    if (!shape->measure(*document, blockNumbers))
        return nullptr;
    shape->m_frameRects = frameRects(*document);
    shape->m_frame = std::move(document);
    return shape;
}

// Empties the blocks that hold fields and takes the line each then has: its place, width and
// height are what a filled line must keep.
bool ReportBandShape::measure(QTextDocument& document, const std::vector<int>& blockNumbers)
{
    for (auto number = blockNumbers.crbegin(); number != blockNumbers.crend(); ++number) {
        const QTextBlock block = document.findBlockByNumber(*number);
        QTextCursor cursor(&document);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    m_height = document.size().height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (size_t i = 0; i < blockNumbers.size(); ++i) {
        const QTextBlock block = document.findBlockByNumber(blockNumbers[i]);
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() != 1)
            return false;
        const QTextLine line = lines->lineAt(0);
        Block& target = m_blocks[i];
        target.option = lines->textOption();
        target.origin = layout->blockBoundingRect(block).topLeft() - lines->boundingRect().topLeft();
        target.linePosition = line.position();
        target.lineWidth = line.width();
        target.lineAscent = line.ascent();
        target.lineDescent = line.descent();
    }
    return true;
}

std::optional<ReportBandShape::Filled> ReportBandShape::fill(const QStringList& values) const
{
    Filled filled;
    filled.reserve(m_blocks.size());
    for (const Block& block : m_blocks) {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const Piece& piece : block.pieces) {
            const QString& part = piece.field < 0 ? piece.text : values.at(piece.field);
            if (part.isEmpty())
                continue;
            // A run of one format is one range, as it is one fragment in the band: each range
            // paints its ground over the text before it.
            if (!block.plainFont && !formats.isEmpty() && formats.last().format == piece.format)
                formats.last().length += int(part.size());
            else if (!block.plainFont)
                formats.append({int(text.size()), int(part.size()), piece.format});
            text += part;
        }
        if (!printsAsIs(text))
            return std::nullopt;
        // An empty line is measured in the block's own font, as the whole band measures it.
        const bool plain = block.plainFont && !text.isEmpty();
        auto layout = std::make_unique<QTextLayout>(text, plain ? *block.plainFont : block.font);
        layout->setTextOption(block.option);
        if (!plain)
            layout->setFormats(formats);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(block.lineWidth);
        const bool oneLine = line.textLength() == text.size() && !layout->createLine().isValid();
        layout->endLayout();
        if (!oneLine || line.ascent() != block.lineAscent || line.descent() != block.lineDescent)
            return std::nullopt;
        line.setPosition(block.linePosition);
        filled.push_back(std::move(layout));
    }
    return filled;
}

void ReportBandShape::paint(QPainter& painter, const Filled& filled) const
{
    if (m_frameRects)
        paintRects(painter, *m_frameRects);
    else
        m_frame->drawContents(&painter);
    for (size_t i = 0; i < filled.size(); ++i)
        filled[i]->draw(&painter, m_blocks[i].origin);
}
