#include "core/stored_picture.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>
#include <iterator>

namespace {

struct RasterFormat {
    QByteArrayView signature;
    const char* format;
};
const RasterFormat RasterFormats[] = {
    {"\x89PNG\r\n\x1a\n", "png"}, {"\xff\xd8\xff", "jpeg"}, {"BM", "bmp"}, {"GIF87a", "gif"}, {"GIF89a", "gif"},
};

// Pictures that cameras, phones, scanners and drawing programs also write, by the signature at
// the start of their files, named so that the clerk is told what he chose.
const RasterFormat OtherFormats[] = {
    {"II*\0", "TIFF"}, {"MM\0*", "TIFF"}, {"8BPS", "PSD"}, {"%PDF", "PDF"},
};
// The brands of the ISO media file that a HEIF picture (a phone's photo) or an AVIF picture is.
const RasterFormat MediaBrands[] = {
    {"heic", "HEIC"}, {"heix", "HEIC"}, {"heim", "HEIC"}, {"heis", "HEIC"}, {"hevc", "HEIC"},
    {"mif1", "HEIF"}, {"msf1", "HEIF"}, {"avif", "AVIF"}, {"avis", "AVIF"},
};

const char* formatOf(const QByteArray& start, const RasterFormat* begin, const RasterFormat* end)
{
    for (const RasterFormat* known = begin; known != end; ++known) {
        if (start.startsWith(known->signature))
            return known->format;
    }
    return nullptr;
}

const char* otherFormat(const QByteArray& start)
{
    if (start.startsWith("RIFF") && start.mid(8, 4) == "WEBP")
        return "WebP";
    if (start.mid(4, 4) == "ftyp")
        return formatOf(start.mid(8, 4), std::begin(MediaBrands), std::end(MediaBrands));
    return formatOf(start, std::begin(OtherFormats), std::end(OtherFormats));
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

// Qt refuses to decode a picture of more than 128 MB by default; a picture within
// MaxPicturePixels takes up to 8 bytes a pixel (16 bits a channel) while it is decoded.
void allowPicturesWithinTheLimit()
{
    static const bool allowed = [] {
        QImageReader::setAllocationLimit(int(MaxPicturePixels * 8 / (1024 * 1024)));
        return true;
    }();
    Q_UNUSED(allowed);
}

// 16 bits a channel (scanners, drawing programs) hold nothing a print shows, take twice the
// bytes, and are embedded in a PDF once per page that shows them.
QImage atEightBits(const QImage& picture)
{
    if (picture.format() == QImage::Format_Grayscale16)
        return picture.convertToFormat(QImage::Format_Grayscale8);
    if (picture.depth() <= 32)
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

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

PictureRead MDL_Read_Picture(QIODevice& device, const QSize& needed, PictureFit fit)
{
    PictureRead read;
    const QByteArray start = device.peek(16);
    const char* format = formatOf(start, std::begin(RasterFormats), std::end(RasterFormats));
    if (!format) {
        const char* other = otherFormat(start);
        read.fault = other ? PictureFault::OtherFormat : PictureFault::NotPicture;
        read.format = other;
        return read;
    }
    read.format = format;
    allowPicturesWithinTheLimit();
    QImageReader reader(&device, format);
    // Bytes that are not of the format their signature names are not handed to another reader.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    // The header alone tells the size and the orientation: a picture with too many pixels is
    // refused before anything is decoded.
    const QSize own = reader.size();
    if (!own.isValid()) {
        read.fault = PictureFault::NotPicture;
        return read;
    }
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    read.pixels = turned ? own.transposed() : own;
    if (qint64(own.width()) * own.height() > MaxPicturePixels) {
        read.fault = PictureFault::TooManyPixels;
        return read;
    }
    // The size to read is given as the file holds the picture, before it is turned upright.
    if (needed.isValid()) {
        const QSize kept = MDL_Kept_Picture_Size(read.pixels, needed, fit);
        if (kept != read.pixels)
            reader.setScaledSize(turned ? kept.transposed() : kept);
    }
    read.picture = atEightBits(reader.read());
    if (read.picture.isNull())
        read.fault = PictureFault::NotPicture;
    return read;
}

QImage MDL_Decode_Picture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return MDL_Read_Picture(buffer).picture;
}

QSize MDL_Place_Pixels(const QSize& place)
{
    const double scale = PrintedDotsPerInch / PageDotsPerInch;
    return {int(std::ceil(place.width() * scale)), int(std::ceil(place.height() * scale))};
}

QSize MDL_Kept_Picture_Size(const QSize& size, const QSize& needed, PictureFit fit)
{
    if (size.isEmpty() || needed.isEmpty())
        return size;
    const QSize kept =
        size.scaled(needed, fit == PictureFit::Within ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    if (kept.width() >= size.width() || kept.height() >= size.height())
        return size;
    // A picture far longer than its box keeps a pixel of its short side.
    return kept.expandedTo({1, 1});
}

QByteArray MDL_Picture_To_Store(const PictureRead& read)
{
    const bool photo = read.format == "jpeg";
    QImage picture = read.picture;
    for (;;) {
        if (picture.isNull())
            return {};
        const QByteArray stored = storedForm(picture, photo);
        if (stored.isEmpty() || stored.size() <= MaxPictureBytes)
            return stored;
        const double scale = std::sqrt(double(MaxPictureBytes) / double(stored.size())) * ShrinkMargin;
        const QSize smaller = (QSizeF(picture.size()) * scale).toSize().expandedTo({1, 1});
        picture = picture.scaled(smaller, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
