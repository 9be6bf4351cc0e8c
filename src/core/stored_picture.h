// Pictures kept in the database: a pair of columns of one row, the picture's bytes and their
// count, null in both where the row keeps none. Only raster pictures are taken and read back:
// PNG, JPEG, BMP or GIF, each decoded by its own reader, the one its bytes' signature names.
// Nothing else is ever decoded from them: a vector picture (SVG) may name other files to draw,
// which would be read on whichever workstation shows or prints it. A chosen file is stored as
// its picture re-encoded, no larger than its largest printed place needs and than
// MaxPictureBytes; the bytes of pictures stored before read as they did.
#pragma once

#include "core/recordset.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// The most a stored picture, and a file chosen for one, may hold: every printout reads its row
// whole.
constexpr qint64 MaxPictureBytes = 2 * 1024 * 1024;

// The picture of the bytes; a null image when they hold no PNG, JPEG, BMP or GIF picture.
QImage MDL_Decode_Picture(const QByteArray& bytes);

// The pixels a picture needs to print sharp in a place of the page of this size, given in the
// page's pixels (96 to the inch): 300 dots to the inch of it.
QSize MDL_Place_Pixels(const QSize& place);

// The picture scaled down, its proportions kept, to fit in `largest`; as it is when it fits.
// Never enlarged.
QImage MDL_Fit_Picture(const QImage& picture, const QSize& largest);

// The picture of a chosen file's bytes as it is stored: fitted in `largest`, then kept as a JPEG
// where the file was one (a photo) and as a PNG otherwise (lossless, transparency kept); an
// opaque picture whose PNG would exceed MaxPictureBytes is kept as a JPEG, and one still too
// large is made smaller until it fits. Empty when the bytes hold no picture.
QByteArray MDL_Picture_To_Store(const QByteArray& fileBytes, const QSize& largest);

// The bytes of the picture the current row keeps in the pair of columns: as many of the image
// column's as the size column counts. nullopt where none is kept (no row, size null or 0).
std::optional<QByteArray> MDL_Stored_Picture_Bytes(const Recordset& rs, const QString& imageColumn,
                                                   const QString& sizeColumn);

// The picture the current row keeps: nullopt where none is kept, a null image where the stored
// bytes hold none that is read.
std::optional<QImage> MDL_Stored_Picture(const Recordset& rs, const QString& imageColumn, const QString& sizeColumn);
