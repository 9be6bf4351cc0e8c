// Where text lands on a line, as a label, a text box or a grid cell of the program draws it.
#pragma once

#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

// `text` laid out on one line of the given direction.
inline std::unique_ptr<QTextLayout> oneLine(const QString& text, Qt::LayoutDirection direction)
{
    auto layout = std::make_unique<QTextLayout>(text);
    QTextOption option;
    option.setTextDirection(direction);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// The left edge of character `at` of `text` laid out on one right-to-left line; -1 when it
// draws nothing.
inline qreal leftEdgeOf(const QString& text, int at)
{
    const QList<QGlyphRun> runs = oneLine(text, Qt::RightToLeft)->glyphRuns(at, 1);
    return runs.isEmpty() ? -1 : runs.first().boundingRect().left();
}

// Where characters [from, from + length) of a laid-out line are drawn: from the left of the
// leftmost of their glyphs to the right of the rightmost. Not drawn for direction marks.
struct DrawnSpan {
    qreal left = 0;
    qreal right = 0;
    bool drawn = false;
    qreal centre() const { return (left + right) / 2; }
};

inline DrawnSpan drawnSpan(const QTextLayout& layout, int from, int length)
{
    DrawnSpan span;
    for (const QGlyphRun& run : layout.glyphRuns(from, length)) {
        const QRectF box = run.boundingRect();
        if (box.isNull())
            continue;
        span.left = span.drawn ? qMin(span.left, box.left()) : box.left();
        span.right = span.drawn ? qMax(span.right, box.right()) : box.right();
        span.drawn = true;
    }
    return span;
}

// Why `path` does not read in order where the laid-out line carries it: its separators and names,
// found in turn in the line's text past the direction marks around them, must each stand whole
// to the right of the one before (a Persian name reads right to left within its own place).
// Empty when it reads in order.
inline QString pathOutOfOrder(const QTextLayout& layout, const QString& path)
{
    const QString shown = layout.text();
    const auto mark = [](QChar c) {
        return c.unicode() == 0x200E || c.unicode() == 0x200F || (c.unicode() >= 0x202A && c.unicode() <= 0x202E)
               || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
    };
    QString plain;
    QList<int> where;
    for (int i = 0; i < shown.size(); ++i) {
        if (!mark(shown.at(i))) {
            plain += shown.at(i);
            where << i;
        }
    }
    const qsizetype start = plain.indexOf(path);
    if (start < 0)
        return QStringLiteral("the path is not shown whole");
    const auto separator = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    DrawnSpan previous;
    QString previousPiece;
    for (qsizetype i = 0; i < path.size();) {
        qsizetype end = i + 1;
        while (end < path.size() && separator(path.at(end)) == separator(path.at(i)))
            ++end;
        DrawnSpan piece;
        for (qsizetype k = i; k < end; ++k) {
            const DrawnSpan glyph = drawnSpan(layout, where[start + k], 1);
            if (!glyph.drawn)
                continue;
            piece.left = piece.drawn ? qMin(piece.left, glyph.left) : glyph.left;
            piece.right = piece.drawn ? qMax(piece.right, glyph.right) : glyph.right;
            piece.drawn = true;
        }
        const QString name = path.mid(i, end - i);
        if (previous.drawn && piece.drawn && (piece.centre() <= previous.right - 1 || piece.left <= previous.centre()))
            return QStringLiteral("«%1» is not to the right of «%2»").arg(name, previousPiece);
        if (piece.drawn) {
            previous = piece;
            previousPiece = name;
        }
        i = end;
    }
    return QString();
}
