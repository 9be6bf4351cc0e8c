#include "core/text_direction.h"

#include <algorithm>

namespace {

constexpr QChar LeftToRightIsolate(0x2066);
constexpr QChar RightToLeftIsolate(0x2067);
constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);
constexpr QChar PopDirectionalFormatting(0x202C);

bool isRightToLeft(QChar c)
{
    const QChar::Direction d = c.direction();
    return d == QChar::DirR || d == QChar::DirAL;
}

// A Latin letter or a digit: what a run is made of. Half of a character beyond the first plane
// (an emoji) counts as a sign.
bool isLeftToRight(QChar c)
{
    const QChar::Direction d = c.direction();
    return !c.isSurrogate() && (d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN);
}

bool isLineBreak(QChar c)
{
    return c.direction() == QChar::DirB || c == QChar::LineSeparator;
}

// What may stand just before a run's first letter or digit and belongs to it: the root of a
// path, a hidden or relative name, a sign.
bool leadsRun(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('~') || c == QLatin1Char('.')
           || c == QLatin1Char('-') || c == QLatin1Char('+');
}

bool opensIsolate(QChar c)
{
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;
}

bool opensEmbedding(QChar c)
{
    return c.unicode() >= 0x202A && c.unicode() <= 0x202E && c != PopDirectionalFormatting;
}

// The end of what an isolate or an embedding opened at `start` holds: past its closing mark, or
// the end of the text.
qsizetype pastClosed(QStringView text, qsizetype start)
{
    const bool isolate = opensIsolate(text.at(start));
    int depth = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isolate ? opensIsolate(c) : opensEmbedding(c))
            ++depth;
        else if (c == (isolate ? PopDirectionalIsolate : PopDirectionalFormatting) && --depth == 0)
            return i + 1;
    }
    return text.size();
}

// Whether a run begins at `i`: a letter or a digit there, or after the signs that lead one.
bool runStartsAt(QStringView text, qsizetype i)
{
    qsizetype first = i;
    while (first < text.size() && leadsRun(text.at(first)))
        ++first;
    return first < text.size() && isLeftToRight(text.at(first));
}

// What a run ends on after its last letter or digit: the separators of a folder named last
// ("/srv/data/"), a percent sign, and what closes a bracket or quote opened inside it.
qsizetype runEnd(QStringView text, qsizetype start, qsizetype lastLetter, qsizetype limit)
{
    const QStringView run = text.mid(start, lastLetter + 1 - start);
    int brackets = int(run.count(QLatin1Char('('))) - int(run.count(QLatin1Char(')')));
    brackets += int(run.count(QLatin1Char('['))) - int(run.count(QLatin1Char(']')));
    bool quoteOpen = run.count(QLatin1Char('"')) % 2 == 1;
    qsizetype end = lastLetter + 1;
    for (; end < limit; ++end) {
        const QChar c = text.at(end);
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('%'))
            continue;
        if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && brackets > 0) {
            --brackets;
            continue;
        }
        if (c == QLatin1Char('"') && quoteOpen) {
            quoteOpen = false;
            continue;
        }
        break;
    }
    return end;
}

QString isolated(QStringView text, QChar opening = LeftToRightIsolate)
{
    return opening + text.toString() + PopDirectionalIsolate;
}

// ---- Paths --------------------------------------------------------------------------------

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// What closes the quote or bracket `c` opens; none when it opens nothing.
QChar closerOf(QChar c)
{
    switch (c.unicode()) {
    case u'«': return QChar(u'»');
    case u'"': return QChar(u'"');
    case u'\'': return QChar(u'\'');
    case u'(': return QChar(u')');
    case u'[': return QChar(u']');
    default: return QChar();
    }
}

// What may begin a folder's or file's name right after a path's root.
bool beginsName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_');
}

// The length of the root of the path that begins at `i`, 0 when none does: "/", "~/", "\\" or a
// drive ("C:\", "C:/") at the start of a word, followed by a name.
qsizetype rootLength(QStringView line, qsizetype i)
{
    if (i > 0) {
        const QChar before = line.at(i - 1);
        if (!before.isSpace() && closerOf(before).isNull())
            return 0;
    }
    const auto at = [&](qsizetype k) { return k < line.size() ? line.at(k) : QChar(); };
    qsizetype length = 0;
    if (at(i) == QLatin1Char('/'))
        length = 1;
    else if ((at(i) == QLatin1Char('~') && at(i + 1) == QLatin1Char('/'))
             || (at(i) == QLatin1Char('\\') && at(i + 1) == QLatin1Char('\\')))
        length = 2;
    else if (at(i).isLetter() && at(i).unicode() < 128 && at(i + 1) == QLatin1Char(':') && isSeparator(at(i + 2)))
        length = 3;
    return length > 0 && beginsName(at(i + length)) ? length : 0;
}

// Where the quote or bracket that stands just before `start` closes on the line; else the line's
// end, or a direction mark that comes first.
qsizetype enclosedUpTo(QStringView line, qsizetype start, bool* enclosed)
{
    *enclosed = false;
    qsizetype end = start;
    while (end < line.size() && !MDL_Is_Bidi_Mark(line.at(end)))
        ++end;
    const QChar opener = start > 0 ? line.at(start - 1) : QChar();
    const QChar closer = closerOf(opener);
    if (closer.isNull())
        return end;
    int depth = 0;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = line.at(i);
        if (c == closer && depth == 0) {
            *enclosed = true;
            return i;
        }
        if (c == closer)
            --depth;
        else if (c == opener && closer != opener)
            ++depth;
    }
    return end;
}

// The first letter of `text` that has a direction is right to left.
bool beginsRightToLeft(QStringView text)
{
    for (const QChar c : text) {
        if (isRightToLeft(c))
            return true;
        if (c.direction() == QChar::DirL)
            return false;
    }
    return false;
}

// The end of the path whose root begins at `start`. Every name followed by a separator (one that
// does not follow a blank) belongs to it; the last name ends where the path's quotes or brackets
// close, at the line's end when it begins right to left, and otherwise before the first blank
// followed by a right-to-left letter.
qsizetype pathEnd(QStringView line, qsizetype start, qsizetype root)
{
    bool enclosed = false;
    const qsizetype limit = enclosedUpTo(line, start, &enclosed);
    qsizetype name = start + root;
    for (;;) {
        qsizetype next = name;
        while (next < limit && !isSeparator(line.at(next)))
            ++next;
        if (next == limit || next == name || line.at(next - 1).isSpace())
            break;
        name = next + 1;
        while (name < limit && isSeparator(line.at(name)))
            ++name;
    }
    qsizetype stop = limit;
    if (!enclosed && !beginsRightToLeft(line.mid(name, limit - name))) {
        for (qsizetype i = name; i + 1 < limit; ++i) {
            if (line.at(i).isSpace() && isRightToLeft(line.at(i + 1))) {
                stop = i;
                break;
            }
        }
    }
    qsizetype lastLetter = start;
    for (qsizetype i = start; i < stop; ++i) {
        if (isLeftToRight(line.at(i)) || isRightToLeft(line.at(i)))
            lastLetter = i;
    }
    return runEnd(line, start, lastLetter, stop);
}

// A path with each name holding a right-to-left letter isolated in the direction of its first
// letter: "عكس 1394" then reads as a Persian name, and "1394" after it stays the next name.
// `whole` isolates the path itself left to right too, as a line of another direction needs.
QString isolatedPath(QStringView path, bool whole)
{
    QString shown;
    if (whole)
        shown += LeftToRightIsolate;
    qsizetype name = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isSeparator(path.at(i)))
            continue;
        const QStringView part = path.mid(name, i - name);
        const bool rightToLeft = std::any_of(part.cbegin(), part.cend(), isRightToLeft);
        shown += rightToLeft ? isolated(part, FirstStrongIsolate) : part.toString();
        if (i < path.size())
            shown += path.at(i);
        name = i + 1;
    }
    return whole ? shown + PopDirectionalIsolate : shown;
}

// ---- Lines --------------------------------------------------------------------------------

enum class Piece { Text, Kept, Path, Run };

// Calls `take` with each piece of the line in order: what an isolate or embedding holds already
// (kept), each path, each left-to-right run when `runs` (a right-to-left line), and every other
// character alone.
template <typename Take>
void forEachPiece(QStringView line, bool runs, Take take)
{
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        qsizetype end = i + 1;
        Piece piece = Piece::Text;
        if (opensIsolate(c) || opensEmbedding(c)) {
            end = pastClosed(line, i);
            piece = Piece::Kept;
        } else if (const qsizetype root = rootLength(line, i)) {
            end = pathEnd(line, i, root);
            piece = Piece::Path;
        } else if (runs && runStartsAt(line, i)) {
            // The run stops before a right-to-left letter or a direction mark.
            qsizetype limit = i;
            qsizetype lastLetter = i;
            while (limit < line.size() && !isRightToLeft(line.at(limit)) && !MDL_Is_Bidi_Mark(line.at(limit))) {
                if (isLeftToRight(line.at(limit)))
                    lastLetter = limit;
                ++limit;
            }
            end = runEnd(line, i, lastLetter, limit);
            piece = Piece::Run;
        }
        take(piece, line.mid(i, end - i));
        i = end;
    }
}

// The line with its paths isolated (whole, or only their right-to-left names in a line isolated
// left to right already) and, when `runs`, its left-to-right runs.
QString withPieces(QStringView line, bool runs, bool wholePaths = true)
{
    QString shown;
    shown.reserve(line.size() + 16);
    forEachPiece(line, runs, [&](Piece piece, QStringView text) {
        if (piece == Piece::Path)
            shown += isolatedPath(text, wholePaths);
        else if (piece == Piece::Run)
            shown += isolated(text);
        else
            shown += text;
    });
    return shown;
}

// Where the line's first right-to-left letter outside its paths and isolates stands, with the
// quotes or brackets just before its word; -1 when there is none.
qsizetype rightToLeftStart(QStringView line)
{
    qsizetype at = 0;
    qsizetype found = -1;
    forEachPiece(line, false, [&](Piece piece, QStringView text) {
        if (found < 0 && piece == Piece::Text && isRightToLeft(text.front()))
            found = at;
        at += text.size();
    });
    while (found > 0 && !closerOf(line.at(found - 1)).isNull())
        --found;
    return found;
}

bool isolatedWhole(QStringView line)
{
    return !line.isEmpty() && opensIsolate(line.front()) && pastClosed(line, 0) == line.size();
}

QString forRightToLeft(QStringView line)
{
    if (line.isEmpty() || isolatedWhole(line))
        return line.toString();
    if (rightToLeftStart(line) < 0)
        return isolated(withPieces(line, false, false));
    return withPieces(line, true);
}

QString forLeftToRight(QStringView line)
{
    const qsizetype persian = rightToLeftStart(line);
    if (persian < 0)
        return withPieces(line, false);
    return withPieces(line.left(persian), false) + isolated(withPieces(line.mid(persian), true), RightToLeftIsolate);
}

// Each line of the text as `shown` makes it, its line breaks kept.
QString lineByLine(const QString& text, QString (*shown)(QStringView))
{
    QString result;
    result.reserve(text.size() + 16);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text.at(i)))
            continue;
        result += shown(QStringView(text).mid(lineStart, i - lineStart));
        if (i < text.size())
            result += text.at(i);
        lineStart = i + 1;
    }
    return result;
}

}

QString MDL_Isolate_Left_To_Right(const QString& text)
{
    return lineByLine(text, forRightToLeft);
}

QString MDL_Isolate_Right_To_Left(const QString& text)
{
    return lineByLine(text, forLeftToRight);
}

bool MDL_Is_Bidi_Mark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
