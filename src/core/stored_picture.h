// Pictures kept in the database: a pair of columns of one row, the picture's bytes and their
// count, null in both where the row keeps none. Only raster pictures are taken and read back:
// PNG, JPEG, BMP or GIF, each decoded by its own reader, the one its bytes' signature names.
// Nothing else is ever decoded from them: a vector picture (SVG) may name other files to draw,
// which would be read on whichever workstation shows or prints it. A picture is read as a viewer
// shows it, upright (a camera's orientation tag applied) and at no more than 8 bits a channel.
// A chosen file is stored as its picture re-encoded, with the pixels its place needs and within
// MaxPictureBytes; the bytes of pictures stored before read as they did.
#pragma once

#include "core/recordset.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class QIODevice;

// The most a stored picture may hold: every printout reads its row whole.
constexpr qint64 MaxPictureBytes = 2 * 1024 * 1024;
// The largest file a picture is chosen from: a camera's or a phone's photo, a page scanned. What
// is stored from it is bounded by its place and by MaxPictureBytes.
constexpr qint64 MaxPictureFileBytes = 100 * 1024 * 1024;
// The most pixels a picture may have: a picture is decoded whole before it is made smaller (but
// a JPEG, which is decoded at the size it is kept at), so this bounds the memory and the time a
// picture of any depth takes.
constexpr qint64 MaxPicturePixels = 64 * 1000 * 1000;

// How a place of the page shows its picture: inside its box in the picture's proportions, or
// stretched over the whole place.
enum class PictureFit { Within, Stretched };

// What keeps a file's bytes from being read as a picture.
enum class PictureFault {
    None,
    NotPicture,     // no picture of the formats taken, or a damaged one
    OtherFormat,    // a picture of a format that is not taken (PictureRead::format names it)
    TooManyPixels,  // more than MaxPicturePixels (PictureRead::pixels)
};

struct PictureRead {
    QImage picture;  // upright, at most 8 bits a channel; null with a fault
    PictureFault fault = PictureFault::None;
    QSize pixels;       // the picture's own size, as a viewer shows it, where its header tells
    QByteArray format;  // "png", "jpeg", "bmp", "gif", or the name of a format not taken
};

// The picture a device holds from its current position, read as a viewer shows it. With a
// place's `needed` pixels, it is read no larger than it is kept for that place
// (MDL_Kept_Picture_Size); without, at its own size.
PictureRead MDL_Read_Picture(QIODevice& device, const QSize& needed = {}, PictureFit fit = PictureFit::Within);

// The picture of the bytes (MDL_Read_Picture at its own size); a null image when they hold no
// picture that is read.
QImage MDL_Decode_Picture(const QByteArray& bytes);

// The pixels a picture needs to print sharp in a place of the page of this size, given in the
// page's pixels (96 to the inch): 300 dots to the inch of it.
QSize MDL_Place_Pixels(const QSize& place);

// The size a picture of `size` is kept at for a place that needs `needed` pixels, never larger
// than its own: Within, the largest of its proportions that fits in them; Stretched, the smallest
// of its proportions that covers them along both sides, as a stretched picture keeps its pixels
// along each side whatever the place's proportions.
QSize MDL_Kept_Picture_Size(const QSize& size, const QSize& needed, PictureFit fit);

// The bytes a read picture is stored as: a JPEG where the file was one (a photo) and a PNG
// otherwise (lossless, transparency kept); an opaque picture whose PNG would exceed
// MaxPictureBytes is kept as a JPEG, and one still too large is made smaller until it fits.
// Empty for a null picture.
QByteArray MDL_Picture_To_Store(const PictureRead& read);

// The bytes of the picture the current row keeps in the pair of columns: as many of the image
// column's as the size column counts. nullopt where none is kept (no row, size null or 0).
std::optional<QByteArray> MDL_Stored_Picture_Bytes(const Recordset& rs, const QString& imageColumn,
                                                   const QString& sizeColumn);

// The picture the current row keeps: nullopt where none is kept, a null image where the stored
// bytes hold none that is read.
std::optional<QImage> MDL_Stored_Picture(const Recordset& rs, const QString& imageColumn, const QString& sizeColumn);
