#include "core/stored_picture.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace {

struct RasterFormat {
    QByteArrayView signature;
    const char* format;
};
const RasterFormat RasterFormats[] = {
    {"\x89PNG\r\n\x1a\n", "png"}, {"\xff\xd8\xff", "jpeg"}, {"BM", "bmp"}, {"GIF87a", "gif"}, {"GIF89a", "gif"},
};

const char* rasterFormat(const QByteArray& bytes)
{
    for (const RasterFormat& raster : RasterFormats) {
        if (bytes.startsWith(raster.signature))
            return raster.format;
    }
    return nullptr;
}

// A printed place is measured in the page's pixels; a picture prints sharp at 300 dots to the
// inch of it, and gains nothing on paper from more.
constexpr double PageDotsPerInch = 96;
constexpr double PrintedDotsPerInch = 300;
// A photo re-encoded at this quality differs from its file by less than the print shows.
constexpr int PhotoQuality = 90;
// The next try at a picture too large for MaxPictureBytes keeps a tenth less than the share of
// its pixels that would fit, as the bytes do not fall quite as fast as the pixels.
constexpr double ShrinkMargin = 0.9;

QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, format);
    if (QByteArrayView(format) == "jpeg")
        writer.setQuality(PhotoQuality);
    return writer.write(picture) ? bytes : QByteArray();
}

// A JPEG keeps no transparency, so a picture with an alpha channel stays a PNG whatever its size.
QByteArray storedForm(const QImage& picture, bool photo)
{
    const bool opaque = !picture.hasAlphaChannel();
    if (photo && opaque)
        return encoded(picture, "jpeg");
    const QByteArray png = encoded(picture, "png");
    return png.size() > MaxPictureBytes && opaque ? encoded(picture, "jpeg") : png;
}

}

QImage MDL_Decode_Picture(const QByteArray& bytes)
{
    const char* format = rasterFormat(bytes);
    if (!format)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, format);
    // Bytes that are not of the format their signature names are not handed to another reader.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QSize MDL_Place_Pixels(const QSize& place)
{
    const double scale = PrintedDotsPerInch / PageDotsPerInch;
    return {int(std::ceil(place.width() * scale)), int(std::ceil(place.height() * scale))};
}

QImage MDL_Fit_Picture(const QImage& picture, const QSize& largest)
{
    if (picture.isNull() || (picture.width() <= largest.width() && picture.height() <= largest.height()))
        return picture;
    // A picture far longer than its place would otherwise lose its short side altogether.
    const QSize fitted = picture.size().scaled(largest, Qt::KeepAspectRatio).expandedTo({1, 1});
    return picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray MDL_Picture_To_Store(const QByteArray& fileBytes, const QSize& largest)
{
    const char* format = rasterFormat(fileBytes);
    const bool photo = format && QByteArrayView(format) == "jpeg";
    QImage picture = MDL_Fit_Picture(MDL_Decode_Picture(fileBytes), largest);
    for (;;) {
        if (picture.isNull())
            return {};
        const QByteArray stored = storedForm(picture, photo);
        if (stored.isEmpty() || stored.size() <= MaxPictureBytes)
            return stored;
        const double scale = std::sqrt(double(MaxPictureBytes) / double(stored.size())) * ShrinkMargin;
        picture = MDL_Fit_Picture(picture, (QSizeF(picture.size()) * scale).toSize());
    }
}

std::optional<QByteArray> MDL_Stored_Picture_Bytes(const Recordset& rs, const QString& imageColumn,
                                                   const QString& sizeColumn)
{
    const qint64 size = rs.eof() ? 0 : rs.value(sizeColumn).toLongLong();
    if (size <= 0)
        return std::nullopt;
    return rs.value(imageColumn).toByteArray().left(size);
}

std::optional<QImage> MDL_Stored_Picture(const Recordset& rs, const QString& imageColumn, const QString& sizeColumn)
{
    const std::optional<QByteArray> bytes = MDL_Stored_Picture_Bytes(rs, imageColumn, sizeColumn);
    if (!bytes)
        return std::nullopt;
    return MDL_Decode_Picture(*bytes);
}
