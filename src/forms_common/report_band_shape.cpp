#include "forms_common/report_band_shape.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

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
            if (!block.plainFont)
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
    m_frame->drawContents(&painter);
    for (size_t i = 0; i < filled.size(); ++i)
        filled[i]->draw(&painter, m_blocks[i].origin);
}
