#include "core/text_direction.h"

#include <algorithm>

namespace {

constexpr QChar LeftToRightIsolate(0x2066);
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
bool runStartsAt(const QString& text, qsizetype i)
{
    qsizetype first = i;
    while (first < text.size() && leadsRun(text.at(first)))
        ++first;
    return first < text.size() && isLeftToRight(text.at(first));
}

// What a run ends on after its last letter or digit: the separators of a folder named last
// ("/srv/data/"), a percent sign, and what closes a bracket or quote opened inside it.
qsizetype runEnd(const QString& text, qsizetype start, qsizetype lastLetter, qsizetype limit)
{
    const QStringView run = QStringView(text).mid(start, lastLetter + 1 - start);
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

QString isolated(QStringView text)
{
    return LeftToRightIsolate + text.toString() + PopDirectionalIsolate;
}

// Each line whole: a text of no right-to-left letter reads left to right to its last sign.
QString isolateLines(const QString& text)
{
    QString shown;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text.at(i)))
            continue;
        const QStringView line = QStringView(text).mid(lineStart, i - lineStart);
        const bool isolatedAlready = !line.isEmpty() && opensIsolate(line.front()) && pastClosed(line, 0) == line.size();
        shown += line.isEmpty() || isolatedAlready ? line.toString() : isolated(line);
        if (i < text.size())
            shown += text.at(i);
        lineStart = i + 1;
    }
    return shown;
}

}

QString MDL_Isolate_Left_To_Right(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), isRightToLeft))
        return isolateLines(text);
    QString shown;
    shown.reserve(text.size() + 16);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (opensIsolate(c) || opensEmbedding(c)) {
            const qsizetype end = pastClosed(text, i);
            shown += QStringView(text).mid(i, end - i);
            i = end;
            continue;
        }
        if (!runStartsAt(text, i)) {
            shown += c;
            ++i;
            continue;
        }
        // The run stops before a right-to-left letter, a line break or a direction mark.
        qsizetype limit = i;
        qsizetype lastLetter = i;
        while (limit < text.size() && !isRightToLeft(text.at(limit)) && !isLineBreak(text.at(limit))
               && !MDL_Is_Bidi_Mark(text.at(limit))) {
            if (isLeftToRight(text.at(limit)))
                lastLetter = limit;
            ++limit;
        }
        const qsizetype end = runEnd(text, i, lastLetter, limit);
        shown += isolated(QStringView(text).mid(i, end - i));
        i = end;
    }
    return shown;
}

bool MDL_Is_Bidi_Mark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
