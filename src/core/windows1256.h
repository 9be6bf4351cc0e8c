// Text files written by the Persian edition of Windows (statement files of the original program,
// for one), and the SMS gateway's datagrams, are in its 8-bit code page, Windows-1256, which Qt 6
// cannot read or write by itself.
#pragma once

#include <QByteArray>
#include <QString>

// The bytes as UTF-8 when they are valid UTF-8 (a byte-order mark is dropped), else as
// Windows-1256.
QString MDL_Decode_Text_File(const QByteArray& bytes);

// Windows-1256 bytes as text (Latin-1 when the converter is missing).
QString MDL_From_Windows1256(const QByteArray& bytes);
// Text as Windows-1256 bytes through ICU with its fallbacks: ی goes as ي, Persian digits as ASCII
// digits, a character the code page lacks (a surrogate pair included) as one "?". Empty when the
// converter is missing.
QByteArray MDL_To_Windows1256(const QString& text);
