// Text of one direction inside messages of the other. A path, a number or a Latin word in a
// Persian line takes the line's direction at its edges: a path's leading "/" is drawn at the far
// end of the line, a negative number's "-" after its digits. A Persian sentence in a left-to-right
// line (the error window's details) is laid out word by word from the left. Each such piece is
// shown as an isolate (U+2066 ... U+2069), which keeps it whole and in order and leaves the text
// around it as it was.
#pragma once

#include <QChar>
#include <QString>

// The text for a right-to-left line, with what reads left to right isolated. A path is isolated
// whole, from its root ("/", "~/", "\\server", "C:\") to its end, whatever letters its names use,
// and each name holding Persian letters is isolated in the direction of its first letter, so that
// neither its letters nor the digits after it turn the path around. A path ends its line or the
// quotes or brackets it stands in; otherwise a last name that begins with a Latin letter or a
// digit ends before the first blank followed by a Persian word. A line without a Persian letter
// outside its paths (a driver's English message) is isolated whole. In the other lines each
// left-to-right run is isolated: a run begins at a Latin letter or a digit (with the "/", "\",
// "~", ".", "-" or "+" just before it), takes in the blanks and signs up to its last letter or
// digit before the next Persian letter or line break, then the separators that close a folder and
// the brackets and quotes that close what it opened. What is already inside an isolate or an
// embedding is left as it is, so a text passed twice comes back the same.
QString MDL_Isolate_Left_To_Right(const QString& text);

// The text for a left-to-right line (the error window's details): each path isolated whole as
// above, and the Persian of each line, from its first Persian word to the line's end, isolated
// right to left with what it carries isolated as MDL_Isolate_Left_To_Right does. A line without
// a Persian letter outside its paths keeps its text. Passed twice, a text comes back the same.
QString MDL_Isolate_Right_To_Left(const QString& text);

// The invisible direction marks, embeddings and isolates, which a shown text may carry and the
// value it shows never holds.
bool MDL_Is_Bidi_Mark(QChar c);
