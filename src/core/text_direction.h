// Left-to-right text inside the program's right-to-left messages. A path, a number or a Latin
// word in a Persian line takes the line's direction at its edges: a path's leading "/" is drawn
// at the far end of the line, a negative number's "-" after its digits. Each such run is
// shown as a left-to-right isolate (U+2066 ... U+2069), which keeps it whole and in order and
// leaves the Persian text around it as it was.
#pragma once

#include <QChar>
#include <QString>

// The text with each left-to-right run of its Persian lines isolated: a run begins at a Latin
// letter or a digit (with the "/", "\", "~", ".", "-" or "+" just before it), takes in the
// blanks and signs up to its last letter or digit before the next Persian letter or line break,
// then the separators that close a folder and the brackets and quotes that close what it opened.
// A text without a Persian letter (a driver's English message) has each of its lines isolated
// whole. What is already inside an isolate or an embedding is left as it is, so a text passed
// twice comes back the same.
QString MDL_Isolate_Left_To_Right(const QString& text);

// The invisible direction marks, embeddings and isolates, which a shown text may carry and the
// value it shows never holds.
bool MDL_Is_Bidi_Mark(QChar c);
