#include "report_engine/report_band_shape.h"

#include "report_engine/recording_device.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QDataStream>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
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

// A value as the band's HTML shows it: a line break is the break <br/> makes; nullopt when the
// value holds what HTML would show otherwise (tabs, other breaks, controls) or what a layout
// treats apart (markers, objects).
std::optional<QString> shownValue(const QString& value)
{
    QString shown = value;
    shown.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const bool plain = std::none_of(shown.cbegin(), shown.cend(), [](QChar c) {
        if (c == QChar::LineSeparator)
            return false;
        return (c.isSpace() && c != QLatin1Char(' ')) || c.category() == QChar::Other_Control || markerField(c) >= 0
               || c == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator;
    });
    return plain ? std::optional(shown) : std::nullopt;
}

// A blank that ends a block or one of its lines stays, as HTML keeps it. Such a copy, or one
// whose blanks were folded, is painted on the shape's frames only once a whole layout of its
// kind has shown the text to be the one HTML gives.
bool endsInBlank(const QString& text)
{
    return text.endsWith(QLatin1Char(' ')) || text.contains(QLatin1Char(' ') + QChar(QChar::LineSeparator));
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

// An engine that takes down what a document paints, keeping the state the painter hands it. Text
// is left out: it is painted from the blocks' own layouts, and it is what frames differ in.
class PaintRecorder : public QPaintEngine {
public:
    PaintRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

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
        if (dirty & DirtyBrushOrigin)
            m_brushOrigin = state.brushOrigin();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & (DirtyClipEnabled | DirtyClipPath | DirtyClipRegion)) {
            m_clipEnabled = state.isClipEnabled();
            m_clipOperation = state.clipOperation();
            if (dirty & DirtyClipRegion) {
                m_clip = QPainterPath();
                m_clip.addRegion(state.clipRegion());
            }
            if (dirty & DirtyClipPath)
                m_clip = state.clipPath();
        }
        if (dirty & DirtyOpacity)
            m_opacity = state.opacity();
        if (dirty & DirtyCompositionMode)
            m_composition = state.compositionMode();
        if (dirty & DirtyHints)
            m_hints = state.renderHints();
    }

    void drawTextItem(const QPointF&, const QTextItem&) override {}

protected:
    // Drawn as it is: no clip, transformation, see-through or blending.
    bool plain() const
    {
        return (!m_clipEnabled || m_clipOperation == Qt::NoClip) && m_transform.isIdentity() && m_opacity >= 1
               && m_composition == QPainter::CompositionMode_SourceOver;
    }

    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    QTransform m_transform;
    bool m_clipEnabled = false;
    Qt::ClipOperation m_clipOperation = Qt::NoClip;
    QPainterPath m_clip;
    qreal m_opacity = 1;
    QPainter::CompositionMode m_composition = QPainter::CompositionMode_SourceOver;
    QPainter::RenderHints m_hints;
};

// Takes down what a document paints as long as it is only rectangles drawn plainly (no clip,
// transformation, see-through, blending or pattern): what the frame of a band of cells paints.
class RectRecorder final : public PaintRecorder {
public:
    std::optional<std::vector<ReportBandShape::FrameRun>> taken() const
    {
        return m_failed ? std::nullopt : std::optional(m_runs);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        // A patterned ground would also need the brush's origin.
        m_failed = m_failed || !plain() || m_brush.style() > Qt::SolidPattern;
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
    std::vector<ReportBandShape::FrameRun> m_runs;
    bool m_failed = false;
};

int layoutDpi(QTextDocument& document)
{
    const QPaintDevice* layoutDevice = document.documentLayout()->paintDevice();
    return layoutDevice ? layoutDevice->logicalDpiY() : 96;
}

// Paints the laid-out document on a device that takes it down.
template <typename Recorder>
bool record(QTextDocument& document, RecordingDevice<Recorder>& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    document.drawContents(&painter);
    return painter.end();
}

// The rectangles the laid-out document paints, when that is all it paints.
std::optional<std::vector<ReportBandShape::FrameRun>> frameRects(QTextDocument& document)
{
    RecordingDevice<RectRecorder> device(layoutDpi(document));
    return record(document, device) ? device.recorder().taken() : std::nullopt;
}

// Takes down everything a document paints but its text, with the state each drawing is made in.
class PaintLog final : public PaintRecorder {
public:
    PaintLog() : m_stream(&m_log, QIODevice::WriteOnly) {}

    const QByteArray& log() const { return m_log; }

    void drawRects(const QRectF* rects, int count) override
    {
        drawing(1);
        for (int i = 0; i < count; ++i)
            m_stream << rects[i];
    }
    void drawRects(const QRect* rects, int count) override
    {
        drawing(1);
        for (int i = 0; i < count; ++i)
            m_stream << QRectF(rects[i]);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        drawing(2);
        for (int i = 0; i < count; ++i)
            m_stream << lines[i];
    }
    void drawLines(const QLine* lines, int count) override
    {
        drawing(2);
        for (int i = 0; i < count; ++i)
            m_stream << QLineF(lines[i]);
    }
    void drawEllipse(const QRectF& rect) override
    {
        drawing(3);
        m_stream << rect;
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawPath(const QPainterPath& path) override
    {
        drawing(4);
        m_stream << path;
    }
    void drawPoints(const QPointF* points, int count) override
    {
        drawing(5);
        for (int i = 0; i < count; ++i)
            m_stream << points[i];
    }
    void drawPoints(const QPoint* points, int count) override
    {
        drawing(5);
        for (int i = 0; i < count; ++i)
            m_stream << QPointF(points[i]);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        drawing(6);
        m_stream << int(mode);
        for (int i = 0; i < count; ++i)
            m_stream << points[i];
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        drawing(6);
        m_stream << int(mode);
        for (int i = 0; i < count; ++i)
            m_stream << QPointF(points[i]);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        drawing(7);
        m_stream << target << source;
        picture(pixmap.toImage());
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override
    {
        drawing(8);
        m_stream << target << source << int(flags);
        picture(image);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        drawing(9);
        m_stream << rect << offset;
        picture(pixmap.toImage());
    }

private:
    void picture(const QImage& image)
    {
        m_stream << image.size() << int(image.format())
                 << quint64(qHash(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())));
    }
    void brush(const QBrush& brush)
    {
        m_stream << int(brush.style()) << brush.color() << brush.transform();
        if (brush.style() == Qt::TexturePattern)
            picture(brush.textureImage());
        else if (brush.gradient())
            m_stream << QBrush(brush);
    }
    void drawing(int kind)
    {
        m_stream << kind << int(m_pen.style()) << m_pen.widthF() << int(m_pen.capStyle()) << int(m_pen.joinStyle())
                 << m_pen.dashPattern() << m_pen.dashOffset() << m_pen.isCosmetic();
        brush(m_pen.brush());
        brush(m_brush);
        m_stream << m_brushOrigin << m_transform << m_clipEnabled << int(m_clipOperation) << m_clip << m_opacity
                 << int(m_composition) << int(m_hints);
    }

    QByteArray m_log;
    QDataStream m_stream;
};

// All the laid-out document paints but its text; nullopt when it cannot be painted.
std::optional<QByteArray> paintedFrame(QTextDocument& document)
{
    RecordingDevice<PaintLog> device(layoutDpi(document));
    return record(document, device) ? std::optional(device.recorder().log()) : std::nullopt;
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

namespace {

bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

QStringList blockTexts(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// Empties the given blocks, last first so that the numbers of the others hold.
void emptyBlocks(QTextDocument& document, const std::vector<int>& numbers, const std::function<void(QTextCursor&, int)>& then = {})
{
    for (size_t i = numbers.size(); i-- > 0;) {
        const QTextBlock block = document.findBlockByNumber(numbers[i]);
        QTextCursor cursor(&document);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (then)
            then(cursor, int(i));
    }
}

// Where a laid-out block's layout is drawn from, in the band.
QPointF layoutOrigin(const QTextDocument& document, const QTextBlock& block)
{
    return document.documentLayout()->blockBoundingRect(block).topLeft() - block.layout()->boundingRect().topLeft();
}

// A block's layout in a document reads its text from the block, not from the layout.
bool sameLines(const QTextBlock& block, const QTextLayout& b)
{
    const QTextLayout& a = *block.layout();
    if (block.text() != b.text() || a.lineCount() != b.lineCount())
        return false;
    for (int i = 0; i < a.lineCount(); ++i) {
        const QTextLine x = a.lineAt(i), y = b.lineAt(i);
        if (x.textStart() != y.textStart() || x.textLength() != y.textLength() || x.width() != y.width()
            || x.naturalTextWidth() != y.naturalTextWidth() || x.ascent() != y.ascent() || x.descent() != y.descent()
            || x.leading() != y.leading())
            return false;
    }
    return true;
}

// A frame painted as fast as it can be: its rectangles, then the text of its blocks from their
// layouts; but only where that paints exactly what walking the document paints.
void setFramePainting(ReportBandShape::Frame& frame)
{
    QTextDocument& document = *frame.document;
    frame.rects = frameRects(document);
    frame.texts.clear();
    if (!frame.rects)
        return;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The document's own layouts stand at their place already.
        if (!block.text().isEmpty() && block.layout())
            frame.texts.emplace_back(block.layout(), layoutOrigin(document, block) - block.layout()->position());
    }
    if (frame.texts.empty())
        return;
    const QSize size = (document.size() * 2).toSize() + QSize(2, 2);
    const auto paintedBy = [&size](const std::function<void(QPainter&)>& paint) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2, 2);
        paint(painter);
        return image;
    };
    const QImage walked = paintedBy([&document](QPainter& painter) { document.drawContents(&painter); });
    const QImage direct = paintedBy([&frame](QPainter& painter) {
        paintRects(painter, *frame.rects);
        for (const auto& [layout, origin] : frame.texts)
            layout->draw(&painter, origin);
    });
    if (walked != direct) {
        frame.rects.reset();
        frame.texts.clear();
    }
}

}

QChar ReportBandShape::fieldMarker(int index)
{
    return QChar(char16_t(FirstMarker + index));
}

ReportBandShape::~ReportBandShape() = default;

std::unique_ptr<ReportBandShape> ReportBandShape::make(std::unique_ptr<QTextDocument> document, int fieldCount,
                                                       const EmptiedBand& emptied)
{
    if (!document || fieldCount > MaxFields)
        return nullptr;
    std::unique_ptr<ReportBandShape> shape(new ReportBandShape);
    const QFont base = document->defaultFont();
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
        found.number = block.blockNumber();
        shape->m_blocks.push_back(std::move(found));
    }
    // A field inside a tag (an attribute, a picture's name) cannot be filled in a laid-out band.
    if (std::find(seen.cbegin(), seen.cend(), false) != seen.cend())
        return nullptr;
    shape->m_emptied = emptied;
    if (!shape->measure(*document))
        return nullptr;
    Frame& own = *shape->m_frames.front();
    own.document = std::move(document);
    setFramePainting(own);
    return shape;
}

ReportBandShape::Frame::~Frame() = default;

// Loads the band with those blocks' fields empty and the others as markers, once for each set
// of such blocks.
const ReportBandShape::Emptied& ReportBandShape::emptiedBlocks(const std::vector<bool>& empty) const
{
    const auto known = m_emptiedBlocks.find(empty);
    if (known != m_emptiedBlocks.end())
        return known->second;
    Emptied& found = m_emptiedBlocks[empty];
    QList<int> fields;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        for (const Piece& piece : m_blocks[i].pieces) {
            if (empty[i] && piece.field >= 0)
                fields << piece.field;
        }
    }
    found.numbers.assign(m_blocks.size(), -1);
    const std::unique_ptr<QTextDocument> probe = m_emptied(fields);
    if (!probe)
        return found;
    // Every other field-holding block is known by its first marker.
    std::vector<int> blockOfField;
    for (QTextBlock block = probe->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const auto marker = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return markerField(c) >= 0; });
        found.texts << (marker == text.cend() ? text : QString());
        if (marker == text.cend())
            continue;
        const size_t field = size_t(markerField(*marker));
        blockOfField.resize(std::max(blockOfField.size(), field + 1), -1);
        blockOfField[field] = block.blockNumber();
    }
    const QStringList own = blockTexts(*m_frames.front()->document);
    found.keepsShape = found.texts.size() == own.size();
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const Block& block = m_blocks[i];
        if (empty[i]) {
            found.keepsShape = found.keepsShape && found.texts.at(block.number).isEmpty();
            continue;
        }
        const auto first = std::find_if(block.pieces.cbegin(), block.pieces.cend(), [](const Piece& piece) { return piece.field >= 0; });
        const size_t field = size_t(first->field);
        if (field >= blockOfField.size() || blockOfField[field] < 0)
            return found;
        found.numbers[i] = blockOfField[field];
        found.keepsShape = found.keepsShape && found.numbers[i] == block.number;
    }
    // The blocks without fields read as in the shape, when the band keeps its blocks.
    for (qsizetype b = 0; found.keepsShape && b < own.size(); ++b) {
        const bool holdsField = std::any_of(m_blocks.cbegin(), m_blocks.cend(), [b](const Block& block) { return block.number == b; });
        found.keepsShape = holdsField || own.at(b) == found.texts.at(b);
    }
    found.valid = true;
    return found;
}

double ReportBandShape::Filled::height() const
{
    return frame->height;
}

// Empties the blocks that hold fields and takes the line each then has: its place, width and
// height are what a filled line must keep to be painted on this frame.
bool ReportBandShape::measure(QTextDocument& document)
{
    std::vector<int> numbers;
    for (const Block& block : m_blocks)
        numbers.push_back(block.number);
    emptyBlocks(document, numbers);
    auto own = std::make_unique<Frame>();
    own->height = document.size().height();
    for (Block& target : m_blocks) {
        const QTextBlock block = document.findBlockByNumber(target.number);
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() != 1)
            return false;
        const QTextLine line = lines->lineAt(0);
        target.option = lines->textOption();
        target.lineWidth = line.width();
        target.lineAscent = line.ascent();
        target.lineDescent = line.descent();
        own->places.push_back({layoutOrigin(document, block), {line.position()}});
    }
    m_frames.push_back(std::move(own));
    return true;
}

// The block with these values as HTML shows them, broken into lines at its width; `folded`
// tells whether blanks were folded. nullptr when a value holds what the band's HTML would show
// otherwise.
std::unique_ptr<QTextLayout> ReportBandShape::layOut(const Block& block, const QStringList& values, bool& folded) const
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    folded = false;
    for (const Piece& piece : block.pieces) {
        QString part = piece.text;
        if (piece.field >= 0) {
            const std::optional<QString> shown = shownValue(values.at(piece.field));
            if (!shown)
                return nullptr;
            part = *shown;
        }
        // Blanks fold as HTML folds them: none at the block's start or after a break, one of a
        // run, the first kept.
        const qsizetype start = text.size();
        for (const QChar c : std::as_const(part)) {
            const bool dropped = c == QLatin1Char(' ')
                                 && (text.isEmpty() || text.back() == QLatin1Char(' ') || text.back() == QChar::LineSeparator);
            folded = folded || dropped;
            if (!dropped)
                text += c;
        }
        const int length = int(text.size() - start);
        if (length == 0)
            continue;
        // A run of one format is one range, as it is one fragment in the band: each range
        // paints its ground over the text before it.
        if (!block.plainFont && !formats.isEmpty() && formats.last().format == piece.format)
            formats.last().length += length;
        else if (!block.plainFont)
            formats.append({int(start), length, piece.format});
    }
    // An empty line is measured in the block's own font, as the whole band measures it.
    const bool plain = block.plainFont && !text.isEmpty();
    auto layout = std::make_unique<QTextLayout>(text, plain ? *block.plainFont : block.font);
    layout->setTextOption(block.option);
    if (!plain)
        layout->setFormats(formats);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    // Each line takes a letter at least, so the text runs out.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
        line.setLineWidth(block.lineWidth);
    layout->endLayout();
    return layout;
}

// A block that is full lets its layouts go, and keeps none from then on when too few of its
// look-ups found their values.
ReportBandShape::LaidOut ReportBandShape::laidOut(size_t index, const QStringList& values) const
{
    const Block& block = m_blocks[index];
    m_laidOut.resize(m_blocks.size());
    BlockLayouts& layouts = m_laidOut[index];
    LaidOut laid;
    if (!layouts.keeps) {
        laid.layout = layOut(block, values, laid.folded);
        return laid;
    }
    BlockValues key;
    for (const Piece& piece : block.pieces) {
        if (piece.field >= 0)
            key << values.at(piece.field);
    }
    ++layouts.asked;
    if (const auto found = layouts.known.constFind(key); found != layouts.known.cend()) {
        ++layouts.found;
        return *found;
    }
    laid.layout = layOut(block, values, laid.folded);
    if (layouts.known.size() >= MostLaidOut) {
        layouts.keeps = layouts.found * FoundAtLeastOneIn >= layouts.asked;
        layouts.known.clear();
        layouts.asked = 0;
        layouts.found = 0;
        if (!layouts.keeps)
            return laid;
    }
    layouts.known.insert(key, laid);
    return laid;
}

int ReportBandShape::keptLayouts() const
{
    qsizetype kept = 0;
    for (const BlockLayouts& layouts : m_laidOut)
        kept += layouts.known.size();
    return int(kept);
}

std::optional<ReportBandShape::Filled> ReportBandShape::fill(const QStringList& values, const WholeBand& whole) const
{
    // Blocks with nothing to show: HTML may drop them, which the band's HTML tells.
    std::vector<bool> empty(m_blocks.size(), false);
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        empty[i] = std::all_of(m_blocks[i].pieces.cbegin(), m_blocks[i].pieces.cend(), [&values](const Piece& piece) {
            return piece.field >= 0 ? values.at(piece.field).isEmpty() : isBlank(piece.text);
        });
    }
    const Emptied* emptied = nullptr;
    if (m_emptied && std::find(empty.cbegin(), empty.cend(), true) != empty.cend()) {
        emptied = &emptiedBlocks(empty);
        if (!emptied->valid)
            return std::nullopt;
        if (emptied->keepsShape)
            emptied = nullptr;
    }
    Filled filled;
    filled.blocks.reserve(m_blocks.size());
    LineKey key;
    bool ownLines = !emptied;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const Block& block = m_blocks[i];
        // An emptied block of a band that does not keep its shape is part of its frame.
        if (emptied && empty[i]) {
            key.push_back(-3);
            filled.blocks.push_back(nullptr);
            continue;
        }
        const auto [layout, folded] = laidOut(i, values);
        if (!layout)
            return std::nullopt;
        for (int k = 0; k < layout->lineCount(); ++k) {
            const QTextLine line = layout->lineAt(k);
            key.insert(key.end(), {line.ascent(), line.descent(), line.leading()});
        }
        const bool blank = folded || endsInBlank(layout->text());
        key.push_back(blank ? -2 : -1);  // the end of the block's lines
        const QTextLine first = layout->lineAt(0);
        ownLines = ownLines && !blank && layout->lineCount() == 1 && first.ascent() == block.lineAscent
                   && first.descent() == block.lineDescent;
        filled.blocks.push_back(layout);
    }
    if (ownLines) {
        filled.frame = m_frames.front().get();
    } else if (const auto found = m_learnt.find(key); found != m_learnt.end()) {
        filled.frame = found->second;
    } else if (whole && m_learnt.size() < MostKinds) {
        std::unique_ptr<Frame> frame = learn(filled.blocks, emptied, whole);
        filled.frame = frame.get();
        m_learnt.emplace(std::move(key), frame.get());
        if (frame)
            m_frames.push_back(std::move(frame));
    }
    if (!filled.frame)
        return std::nullopt;
    return filled;
}

// The band filled with the copy's values and laid out whole tells where its blocks' lines
// stand; its frame is the band with those blocks emptied, each keeping the height its lines
// take. Both must paint the same frame and take the same room, and every other block must read
// as in the shape, or the lines are not learnt.
std::unique_ptr<ReportBandShape::Frame> ReportBandShape::learn(const std::vector<std::shared_ptr<const QTextLayout>>& filled,
                                                               const Emptied* emptied, const WholeBand& whole) const
{
    const std::unique_ptr<QTextDocument> laidOut = whole();
    std::unique_ptr<QTextDocument> frameDocument = whole();
    if (!laidOut || !frameDocument)
        return nullptr;
    // Where each field-holding block stands in the whole band, and what the others read.
    std::vector<int> numbers;
    QStringList texts;
    if (emptied) {
        numbers = emptied->numbers;
        texts = emptied->texts;
    } else {
        for (const Block& block : m_blocks)
            numbers.push_back(block.number);
        texts = blockTexts(*m_frames.front()->document);
        for (const Block& block : m_blocks)
            texts[block.number].clear();
    }
    if (laidOut->blockCount() != texts.size())
        return nullptr;
    auto frame = std::make_unique<Frame>();
    frame->height = laidOut->size().height();
    std::vector<int> fieldNumbers;
    std::vector<double> heights;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        if (!filled[i]) {
            frame->places.push_back({});
            continue;
        }
        const QTextBlock block = laidOut->findBlockByNumber(numbers[i]);
        const QTextLayout* lines = block.layout();
        if (!lines || !sameLines(block, *filled[i]))
            return nullptr;
        Place place{layoutOrigin(*laidOut, block), {}};
        for (int k = 0; k < lines->lineCount(); ++k)
            place.lines.push_back(lines->lineAt(k).position());
        frame->places.push_back(std::move(place));
        fieldNumbers.push_back(block.blockNumber());
        heights.push_back(lines->boundingRect().height());
    }
    // The other blocks read as the band's HTML has them.
    const QStringList laidOutTexts = blockTexts(*laidOut);
    for (qsizetype b = 0; b < texts.size(); ++b) {
        const bool holdsField = std::binary_search(fieldNumbers.cbegin(), fieldNumbers.cend(), int(b));
        if (!holdsField && laidOutTexts.at(b) != texts.at(b))
            return nullptr;
    }
    emptyBlocks(*frameDocument, fieldNumbers, [&heights](QTextCursor& cursor, int i) {
        QTextBlockFormat format;
        format.setLineHeight(heights[size_t(i)], QTextBlockFormat::FixedHeight);
        cursor.mergeBlockFormat(format);
    });
    if (frameDocument->size() != laidOut->size())
        return nullptr;
    const QAbstractTextDocumentLayout* laidOutLayout = laidOut->documentLayout();
    const QAbstractTextDocumentLayout* frameLayout = frameDocument->documentLayout();
    for (QTextBlock a = laidOut->begin(), b = frameDocument->begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        const QRectF x = laidOutLayout->blockBoundingRect(a), y = frameLayout->blockBoundingRect(b);
        const bool holdsField = std::binary_search(fieldNumbers.cbegin(), fieldNumbers.cend(), a.blockNumber());
        if (holdsField ? x.top() != y.top() : x != y)
            return nullptr;
    }
    const std::optional<QByteArray> painted = paintedFrame(*laidOut);
    if (!painted || painted != paintedFrame(*frameDocument))
        return nullptr;
    frame->document = std::move(frameDocument);
    setFramePainting(*frame);
    return frame;
}

void ReportBandShape::paint(QPainter& painter, const Filled& filled) const
{
    const Frame& frame = *filled.frame;
    if (frame.rects) {
        paintRects(painter, *frame.rects);
        for (const auto& [layout, origin] : frame.texts)
            layout->draw(&painter, origin);
    } else {
        frame.document->drawContents(&painter);
    }
    for (size_t i = 0; i < filled.blocks.size(); ++i) {
        const QTextLayout* layout = filled.blocks[i].get();
        if (!layout)
            continue;
        // The layout may have stood on another frame for a copy before.
        const std::vector<QPointF>& lines = frame.places[i].lines;
        for (size_t k = 0; k < lines.size(); ++k)
            layout->lineAt(int(k)).setPosition(lines[k]);
        layout->draw(&painter, frame.places[i].origin);
    }
}
