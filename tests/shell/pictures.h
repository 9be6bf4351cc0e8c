// Picture files for the tests of stored pictures: a small PNG of one colour padded to an exact
// size (readers stop at the picture's end, so the padding is part of the file, not the picture),
// a picture of one colour in each format a file is taken in, a camera photo's stand-in, and a
// vector picture that draws another file into itself.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QList>
#include <QImage>
#include <QRandomGenerator>
#include <QSize>
#include <QString>

inline QByteArray pictureOfSize(qsizetype size, const QColor& color = Qt::darkCyan)
{
    QImage image(8, 5, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (bytes.size() < size)
        bytes.append(size - bytes.size(), '\0');
    return bytes;
}

inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A GIF of one colour (Qt reads GIF but does not write it): after each clear code one pixel, so
// every code stays three bits wide. Of the version "GIF89a" or, as older programs write it,
// "GIF87a".
inline QByteArray gifOf(const QColor& colour, const QSize& size, const char* version = "GIF89a")
{
    QByteArray gif(version);
    const auto word = [&gif](int value) { gif.append(char(value & 0xff)).append(char(value >> 8)); };
    word(size.width());
    word(size.height());
    gif.append(char(0x80)).append(2, '\0');  // a table of two colours follows
    gif.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue())).append(3, '\0');
    gif.append(',');
    word(0);
    word(0);
    word(size.width());
    word(size.height());
    gif.append('\0').append(char(2));
    QByteArray codes;
    quint32 bits = 0;
    int held = 0;
    const auto code = [&](quint32 value) {
        bits |= value << held;
        for (held += 3; held >= 8; held -= 8, bits >>= 8)
            codes.append(char(bits & 0xff));
    };
    for (int pixel = 0; pixel < size.width() * size.height(); ++pixel) {
        code(4);
        code(0);
    }
    code(5);
    if (held > 0)
        codes.append(char(bits & 0xff));
    for (qsizetype at = 0; at < codes.size(); at += 255)
        gif.append(char(qMin<qsizetype>(255, codes.size() - at))).append(codes.mid(at, 255));
    return gif.append('\0').append(';');
}

// A picture of one colour, of pixels of that format, as a file of the format: "PNG", "JPEG",
// "BMP" or "GIF". A PNG of pixels of 16 bits a channel is such a file, as scanners and drawing
// programs write them.
inline QByteArray pictureFile(const char* format, const QColor& colour, const QSize& size = {8, 5},
                              QImage::Format pixels = QImage::Format_RGB32)
{
    if (QByteArray(format) == "GIF")
        return gifOf(colour, size);
    QImage image(size, pixels);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A camera photo's stand-in as a JPEG file: light and shade across it, and a grain in every
// pixel that makes its bytes as many as a photo's (more grain, more bytes).
inline QByteArray photoFile(const QSize& size, int grain, int quality)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int shade = 255 * x / size.width();
            const int light = 255 * y / size.height();
            const int dot = int(random.bounded(2 * grain + 1)) - grain;
            line[x] = qRgb(qBound(0, shade + dot, 255), qBound(0, light + dot, 255), qBound(0, 128 + dot / 2, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

// Pictures a clerk chooses, of other proportions than their places: a camera's photo, a phone's of
// several megabytes, a long strip and a square.
struct ChosenPicture {
    const char* name;
    QByteArray bytes;
};
inline QList<ChosenPicture> picturesOfEveryShape()
{
    return {
        {"camera.jpg", photoFile({2592, 1944}, 28, 85)},
        {"phone.jpg", photoFile({4000, 3000}, 12, 92)},
        {"strip.png", pictureFile("PNG", Qt::darkYellow, {3000, 300})},
        {"square.png", pictureFile("PNG", Qt::darkGreen, {1200, 1200})},
    };
}

// An SVG picture that draws the file at `path` over its whole area.
inline QByteArray svgNaming(const QString& path)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"64\" height=\"48\"><image x=\"0\" y=\"0\" width=\"64\" height=\"48\" "
                          "xlink:href=\"%1\"/></svg>")
        .arg(path)
        .toUtf8();
}

// The picture of stored bytes that must be a PNG: null for anything else.
inline QImage storedPng(const QByteArray& bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1a\n") ? QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_RGB32)
                                                  : QImage();
}

// A JPEG file's bytes with the orientation tag a camera writes (1 to 8) in an Exif segment of
// their own after the start of the file, as a phone writes a portrait photo: landscape pixels
// and the turn a viewer gives them.
inline QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
    // A big-endian TIFF header and one directory of one entry: Orientation (0x0112), a SHORT.
    QByteArray exif("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    exif.append('\0').append(char(orientation)).append(2, '\0').append(4, '\0');
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xff\xe1");
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The bits a channel of a PNG file's picture, from its header.
inline int pngBitDepth(const QByteArray& png)
{
    return png.startsWith("\x89PNG\r\n\x1a\n") && png.size() > 24 ? int(quint8(png[24])) : 0;
}

// A whole PNG file of one colour, black and white, of this many pixels however few bytes it
// takes: every line the same, so it packs into a few kilobytes.
inline QByteArray packedPng(const QSize& size)
{
    const auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray bytes;
        const auto word = [&bytes](quint32 value) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.append(char((value >> shift) & 0xff));
        };
        word(quint32(data.size()));
        const QByteArray typed = QByteArray(type) + data;
        bytes.append(typed);
        quint32 crc = 0xffffffffu;
        for (const char c : typed) {
            crc ^= quint8(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        word(crc ^ 0xffffffffu);
        return bytes;
    };
    QByteArray header;
    for (const int side : {size.width(), size.height()})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((side >> shift) & 0xff));
    header.append(char(1)).append(char(0)).append(3, '\0');  // 1 bit, grey, deflate, no filter, no interlace
    const QByteArray lines(qsizetype(size.height()) * (1 + (size.width() + 7) / 8), '\0');
    // qCompress puts the length in front of a zlib stream: PNG wants the stream alone.
    return QByteArray("\x89PNG\r\n\x1a\n") + chunk("IHDR", header) + chunk("IDAT", qCompress(lines, 9).mid(4))
           + chunk("IEND", {});
}

// A file of exactly `size` bytes that starts with `start`: sparse, so that a file as large as a
// camera writes costs the test nothing.
inline QString fileOfSize(const QString& path, const QByteArray& start, qint64 size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(start);
    file.resize(size);
    return path;
}
