// Text files written by the Persian edition of Windows (statement files of the original program,
// for one) are in its 8-bit code page, Windows-1256, which Qt 6 cannot read by itself.
#pragma once

#include <QByteArray>
#include <QString>

// The bytes as UTF-8 when they are valid UTF-8 (a byte-order mark is dropped), else as
// Windows-1256.
QString MDL_Decode_Text_File(const QByteArray& bytes);
