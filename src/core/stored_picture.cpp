#include "core/stored_picture.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QImageReader>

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

QByteArray MDL_Encode_Picture(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return {};
    return bytes;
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
