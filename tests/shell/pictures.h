// Picture files for the tests of stored pictures: a small PNG of one colour padded to an exact
// size (readers stop at the picture's end, so the padding is part of the file, not the picture),
// a picture of one colour in each format a file is taken in, a camera photo's stand-in, and a
// vector picture that draws another file into itself.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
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

// A picture of one colour as a file of the format: "PNG", "JPEG", "BMP" or "GIF".
inline QByteArray pictureFile(const char* format, const QColor& colour, const QSize& size = {8, 5})
{
    if (QByteArray(format) == "GIF")
        return gifOf(colour, size);
    QImage image(size, QImage::Format_RGB32);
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
