// Control characters (NUL, the other C0 and C1 codes, DEL) in text from outside: a database
// driver cuts a statement or a connection string at a NUL, and a one-line value cannot keep a
// line break. Format characters such as the zero-width non-joiner of Persian words are not
// control characters and always stay.
#pragma once

#include <QString>

enum class LineBreaks { Drop, Keep };

// True when the text holds a control character; with LineBreaks::Keep, line feeds, carriage
// returns and tabs do not count.
bool MDL_Has_Control_Chars(const QString& text, LineBreaks lineBreaks = LineBreaks::Drop);

// The text without its control characters (line feeds, carriage returns and tabs kept with
// LineBreaks::Keep).
QString MDL_Without_Control_Chars(const QString& text, LineBreaks lineBreaks = LineBreaks::Drop);

bool MDL_Is_Control_Char(QChar c, LineBreaks lineBreaks = LineBreaks::Drop);

// The text with its line breaks (CR LF, a lone CR) as the line feeds a label lays out: a carriage
// return is laid out as a character of its own, which pushes the start of the next line past the
// right edge of a right-to-left text ("هيچ" shown as "يچ").
QString MDL_Shown_Line_Breaks(const QString& text);
