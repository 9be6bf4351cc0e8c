// Pictures kept in the database: a pair of columns of one row, the picture's bytes and their
// count, null in both where the row keeps none. Only raster pictures are taken and read back:
// PNG, JPEG, BMP or GIF, each decoded by its own reader, the one its bytes' signature names.
// Nothing else is ever decoded from them: a vector picture (SVG) may name other files to draw,
// which would be read on whichever workstation shows or prints it. A chosen file is stored as
// its picture re-encoded in PNG; the bytes of files stored as they were chosen read as before.
#pragma once

#include "core/recordset.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// The picture of the bytes; a null image when they hold no PNG, JPEG, BMP or GIF picture.
QImage MDL_Decode_Picture(const QByteArray& bytes);

// The picture as it is stored: PNG. Empty for a null picture or one that could not be written.
QByteArray MDL_Encode_Picture(const QImage& picture);

// The bytes of the picture the current row keeps in the pair of columns: as many of the image
// column's as the size column counts. nullopt where none is kept (no row, size null or 0).
std::optional<QByteArray> MDL_Stored_Picture_Bytes(const Recordset& rs, const QString& imageColumn,
                                                   const QString& sizeColumn);

// The picture the current row keeps: nullopt where none is kept, a null image where the stored
// bytes hold none that is read.
std::optional<QImage> MDL_Stored_Picture(const Recordset& rs, const QString& imageColumn, const QString& sizeColumn);
