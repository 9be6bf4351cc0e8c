// A band of a printed report laid out once, with its fields empty, so that its thousands of
// filled copies need not each be read from HTML and laid out again.
//
// The shape keeps the band's frame (tables, borders, backgrounds and every text block without
// a field) as one laid-out document, and for each block that holds fields the texts and
// formats around them and the one line the block takes. A copy filled with its values has the
// shape's height and look as long as each of those blocks still fits its line and the line
// keeps its height; then it is painted as the frame plus one text layout per block. A copy that
// does not fit (a value that wraps, a line break, blanks HTML would fold, a taller font) is laid
// out whole by the caller, as is a band whose geometry could follow its values (columns sized
// by their content, nested tables, fields inside tags or beside pictures).
#pragma once

#include <QBrush>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextDocument;

class ReportBandShape {
public:
    // The marker that stands for field `index` in the band's HTML given to make().
    static QChar fieldMarker(int index);

    // `document` holds the band's HTML with each field replaced by its marker, loaded the way
    // the report loads its bands (fonts, style, width). nullptr when the band must be laid out
    // whole each time.
    static std::unique_ptr<ReportBandShape> make(std::unique_ptr<QTextDocument> document, int fieldCount);
    ~ReportBandShape();

    double height() const { return m_height; }

    // The field-holding blocks laid out with these values (one per field, as plain text);
    // nullopt when the filled band would not keep the shape.
    using Filled = std::vector<std::unique_ptr<QTextLayout>>;
    std::optional<Filled> fill(const QStringList& values) const;

    // Paints a filled band with its top left corner at the painter's origin.
    void paint(QPainter& painter, const Filled& filled) const;

    // Whether the frame is painted from its rectangles rather than walked as a document.
    bool paintsFrameAsRects() const { return m_frameRects.has_value(); }

    // Rectangles of the frame the document paints in a row with one pen and brush: borders,
    // grounds of cells.
    struct FrameRun {
        QPen pen;
        QBrush brush;
        std::vector<QRectF> rects;
    };

private:
    struct Piece {
        int field = -1;  // -1: `text` is the layout's own
        QString text;
        QTextCharFormat format;
    };
    struct Block {
        QList<Piece> pieces;
        QFont font;  // of the block itself: what an empty line is measured with
        // Set when every piece has the same format and it says nothing but its font: the block
        // is then laid out in that font without formats, and its layouts share the font's
        // engines instead of each finding them again.
        std::optional<QFont> plainFont;
        QTextOption option;
        QPointF origin;  // where the block's layout is drawn, in the band
        QPointF linePosition;
        double lineWidth = 0;
        double lineAscent = 0;
        double lineDescent = 0;
    };

    ReportBandShape() = default;
    bool measure(QTextDocument& laidOut, const std::vector<int>& blockNumbers);

    std::unique_ptr<QTextDocument> m_frame;
    // Set when the frame paints nothing but rectangles: they are painted from this list,
    // without walking the document's frames and blocks for every copy.
    std::optional<std::vector<FrameRun>> m_frameRects;
    std::vector<Block> m_blocks;
    double m_height = 0;
};
