/*
 * One per-character test decides what counts as a control character, and both the search and the
 * removal call it, so they agree for the same mode.
 */
#include "core/control_chars.h"

#include <algorithm>

bool MDL_Is_Control_Char(QChar c, LineBreaks lineBreaks)
{
    if (c.category() != QChar::Other_Control)
        return false;
    const bool lineBreak = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
    return !(lineBreak && lineBreaks == LineBreaks::Keep);
}

bool MDL_Has_Control_Chars(const QString& text, LineBreaks lineBreaks)
{
    return std::any_of(text.cbegin(), text.cend(), [lineBreaks](QChar c) { return MDL_Is_Control_Char(c, lineBreaks); });
}

QString MDL_Without_Control_Chars(const QString& text, LineBreaks lineBreaks)
{
    QString kept = text;
    kept.removeIf([lineBreaks](QChar c) { return MDL_Is_Control_Char(c, lineBreaks); });
    return kept;
}

QString MDL_Shown_Line_Breaks(const QString& text)
{
    QString shown = text;
    // Pairs go first: "a\r\nb" becomes "a\nb", while replacing lone returns first would give
    // "a\n\nb", an extra empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
