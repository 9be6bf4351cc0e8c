// A band of a printed report laid out once, with its fields empty, so that its thousands of
// filled copies need not each be read from HTML and laid out again.
//
// The shape keeps the band's frame (tables, borders, backgrounds and every text block without
// a field) as one laid-out document, and for each block that holds fields the texts and
// formats around them. A copy is filled by laying out only those blocks, each on its own at the
// width its cell gives it (or taking again the layout of a copy before with the same values in
// the block), and is painted as a frame plus one text layout per block. Which frame
// depends on the lines the blocks take: the frame with every block on one line of its own
// height is the shape's own; for other lines (a value that wraps, a line break in a value, a
// larger font) the caller hands over the first such copy laid out whole, once, and the shape
// takes from it where each line stands and a frame whose emptied blocks keep the heights the
// filled ones take, provided that frame paints and measures exactly as the whole copy does.
// Blanks are folded as HTML folds them, and a paragraph HTML drops for its empty values is left
// to the frame. A value HTML would show otherwise (tabs, control characters) is laid out whole
// by the caller, as is a band whose geometry could follow its values (columns sized by their
// content, nested tables, fields inside tags or beside pictures).
#pragma once

#include <QBrush>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextDocument;

class ReportBandShape {
public:
    // The marker that stands for field `index` in the band's HTML given to make().
    static QChar fieldMarker(int index);

    // The band's HTML with the given fields empty and every other replaced by its marker,
    // loaded as make()'s document was.
    using EmptiedBand = std::function<std::unique_ptr<QTextDocument>(const QList<int>& emptyFields)>;

    // `document` holds the band's HTML with each field replaced by its marker, loaded the way
    // the report loads its bands (fonts, style, width). nullptr when the band must be laid out
    // whole each time. With `emptied`, the shape finds out what HTML makes of blocks whose
    // fields are all empty and which say nothing else (a paragraph of its own may be dropped, a
    // cell keeps its empty line); without it, such a block is taken to keep one empty line.
    static std::unique_ptr<ReportBandShape> make(std::unique_ptr<QTextDocument> document, int fieldCount,
                                                 const EmptiedBand& emptied = {});
    ~ReportBandShape();

    // The height of the band when every field-holding block keeps its one line.
    double height() const { return m_frames.front()->height; }

    struct Frame;
    // A copy filled: the frame it is painted on and its field-holding blocks laid out (nullptr
    // for a block HTML drops). A block's layout is shared with the copies before it whose values
    // in it were the same; its lines are placed on the frame when it is painted.
    struct Filled {
        const Frame* frame = nullptr;
        std::vector<std::shared_ptr<const QTextLayout>> blocks;
        double height() const;
    };

    // The band with these values filled in, laid out whole from its HTML the way make() was
    // given it.
    using WholeBand = std::function<std::unique_ptr<QTextDocument>()>;

    // The field-holding blocks laid out with these values (one per field, as plain text);
    // nullopt when the filled band would not keep the shape. Without `whole`, only copies whose
    // blocks keep their one line fill; with it, other lines are learnt from the copy laid out
    // whole, at most a few dozen kinds of them a band. Not for several threads at once.
    std::optional<Filled> fill(const QStringList& values, const WholeBand& whole = {}) const;

    // Paints a filled band with its top left corner at the painter's origin. Not for several
    // threads at once.
    void paint(QPainter& painter, const Filled& filled) const;

    // Whether the frame is nothing but rectangles, painted from them rather than walked as a
    // document.
    bool paintsFrameAsRects() const { return m_frames.front()->rects.has_value() && m_frames.front()->texts.empty(); }

    // How many frames the shape holds: its own and those learnt from copies laid out whole (tests).
    int frameCount() const { return int(m_frames.size()); }
    // How many layouts its blocks keep for values met again (tests).
    int keptLayouts() const;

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
        int number = 0;  // in the band's document
        double lineWidth = 0;
        double lineAscent = 0;
        double lineDescent = 0;
    };
    // Where a field-holding block's layout and each of its lines stand in the band.
    struct Place {
        QPointF origin;
        std::vector<QPointF> lines;
    };

public:
    struct Frame {
        std::unique_ptr<QTextDocument> document;
        // Set when the frame paints nothing but rectangles and the text of its blocks without
        // fields: they are painted from this list and those blocks' layouts, without walking
        // the document's frames and blocks for every copy.
        std::optional<std::vector<FrameRun>> rects;
        std::vector<std::pair<const QTextLayout*, QPointF>> texts;
        std::vector<Place> places;  // one per field-holding block
        double height = 0;
        ~Frame();
    };

private:
    // The lines of every field-holding block, by their ascent, descent and leading.
    using LineKey = std::vector<double>;
    // Kinds of lines a band learns at most, whether a frame came of them or not: a band whose
    // copies keep taking new lines is laid out whole rather than held in memory.
    static constexpr size_t MostKinds = 64;

    ReportBandShape() = default;
    bool measure(QTextDocument& laidOut);
    // What HTML makes of the band when the fields of some blocks are all empty: whether those
    // blocks keep an empty line each and the others read as in the shape, or else where each
    // other field-holding block stands and what every block without a field reads.
    struct Emptied {
        bool valid = false;
        bool keepsShape = false;
        std::vector<int> numbers;  // per field-holding block, -1 for the emptied ones
        QStringList texts;         // of the blocks, "" for the field-holding ones
    };

    // A block laid out with its values; `folded` tells whether blanks were folded.
    struct LaidOut {
        std::shared_ptr<const QTextLayout> layout;
        bool folded = false;
    };
    // The block's values, as the key of its layouts laid out before.
    using BlockValues = QStringList;
    // Layouts a block keeps at most for values met again: dates, amounts, the office's texts
    // repeat across copies, numbers do not.
    static constexpr qsizetype MostLaidOut = 256;
    // A block keeps its layouts while at least one look-up in this many finds its values laid
    // out before. Keeping the layouts of values that never come again (a row's number, a code,
    // a name) costs more than it saves: every one is hashed and held, its shaped text filling
    // the memory, until the block lets them all go at once.
    static constexpr qsizetype FoundAtLeastOneIn = 4;
    // The layouts of a block by its values, and how often they were asked for and found since
    // the block last let them go.
    struct BlockLayouts {
        QHash<BlockValues, LaidOut> known;
        qsizetype asked = 0;
        qsizetype found = 0;
        bool keeps = true;  // false once its values have shown not to come again
    };

    std::unique_ptr<QTextLayout> layOut(const Block& block, const QStringList& values, bool& folded) const;
    LaidOut laidOut(size_t index, const QStringList& values) const;
    const Emptied& emptiedBlocks(const std::vector<bool>& empty) const;
    std::unique_ptr<Frame> learn(const std::vector<std::shared_ptr<const QTextLayout>>& filled, const Emptied* emptied,
                                 const WholeBand& whole) const;

    std::vector<Block> m_blocks;
    EmptiedBand m_emptied;
    mutable std::map<std::vector<bool>, Emptied> m_emptiedBlocks;
    // The shape's own frame first, then those learnt; their places stay put as more are learnt.
    mutable std::vector<std::unique_ptr<Frame>> m_frames;
    // Lines of kinds met before: the frame learnt for them, nullptr when none could be.
    mutable std::map<LineKey, const Frame*> m_learnt;
    // Per field-holding block, its layouts by its values.
    mutable std::vector<BlockLayouts> m_laidOut;
};
