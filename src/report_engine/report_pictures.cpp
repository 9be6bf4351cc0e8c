#include "report_engine/report_pictures.h"

#include "core/stored_picture.h"

#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <optional>

namespace {

// The picture's own text that says the size it prints at, "W H" in page pixels: it goes with the
// picture into the brush of a background, where nothing else says which picture it is.
const QString PrintedSizeKey = QStringLiteral("PrintedSize");

std::optional<QSizeF> printedSize(const QImage& picture)
{
    const QStringList size = picture.text(PrintedSizeKey).split(QLatin1Char(' '));
    if (size.size() != 2 || picture.isNull())
        return std::nullopt;
    return QSizeF(size[0].toDouble(), size[1].toDouble());
}

// The brush drawing its marked picture at the size it prints at; nullopt for any other brush.
std::optional<QBrush> sizedBackground(QBrush brush)
{
    if (brush.style() != Qt::TexturePattern)
        return std::nullopt;
    const QImage texture = brush.textureImage();
    const std::optional<QSizeF> size = printedSize(texture);
    if (!size)
        return std::nullopt;
    brush.setTransform(QTransform::fromScale(size->width() / texture.width(), size->height() / texture.height()));
    return brush;
}

QList<QTextFrame*> framesIn(QTextFrame* frame)
{
    QList<QTextFrame*> frames{frame};
    for (QTextFrame* child : frame->childFrames())
        frames << framesIn(child);
    return frames;
}

void sizeCellBackgrounds(QTextTable& table)
{
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            QTextCharFormat format = cell.format();
            if (const std::optional<QBrush> brush = sizedBackground(format.background())) {
                format.setBackground(*brush);
                cell.setFormat(format);
            }
        }
    }
}

void sizeBackgrounds(QTextDocument& document)
{
    for (QTextFrame* frame : framesIn(document.rootFrame())) {
        QTextFrameFormat format = frame->frameFormat();
        if (const std::optional<QBrush> brush = sizedBackground(format.background())) {
            format.setBackground(*brush);
            frame->setFrameFormat(format);
        }
        if (auto* table = qobject_cast<QTextTable*>(frame))
            sizeCellBackgrounds(*table);
    }
}

// The pixels a picture keeps for its place: inside its box, those of its proportions that fit
// in what the place needs; stretched, along each side no more than that side needs, as the
// picture's proportions are the place's once it is printed.
QImage picturePlaced(const QImage& picture, const QSize& place, bool within)
{
    const QSize needed = MDL_Place_Pixels(place);
    const QSize kept = within ? MDL_Kept_Picture_Size(picture.size(), needed, PictureFit::Within)
                              : picture.size().boundedTo(needed).expandedTo({1, 1});
    return kept == picture.size() ? picture : picture.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The PDF writer embeds a picture once for the whole printout only when it is in one of the
// painter's own formats; any other (a transparent PNG, a grey or a palette picture, 16 bits a
// channel) it converts afresh, and embeds again, on every page and every card that shows it.
QImage printedForm(const QImage& picture)
{
    const QImage::Format own = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return picture.format() == own ? picture : picture.convertToFormat(own);
}

struct PlacedImage {
    int position;
    int length;
    QTextImageFormat format;
};

void sizeImages(QTextDocument& document)
{
    // Gathered first: a format changed splits and joins the fragments being walked.
    QList<PlacedImage> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (format.hasProperty(QTextFormat::ImageWidth) || format.hasProperty(QTextFormat::ImageHeight))
                continue;
            const std::optional<QSizeF> size =
                printedSize(document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>());
            if (!size)
                continue;
            format.setWidth(size->width());
            format.setHeight(size->height());
            images.append({fragment.position(), fragment.length(), format});
        }
    }
    for (const PlacedImage& image : std::as_const(images)) {
        QTextCursor cursor(&document);
        cursor.setPosition(image.position);
        cursor.setPosition(image.position + image.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(image.format);
    }
}

}

QImage MDL_Placed_Picture(const QImage& picture, const QSize& place, bool within)
{
    QImage placed = printedForm(place.isEmpty() ? picture : picturePlaced(picture, place, within));
    if (place.isEmpty())
        return placed;
    const QSizeF size = within ? QSizeF(placed.size()).scaled(QSizeF(place), Qt::KeepAspectRatio) : QSizeF(place);
    placed.setText(PrintedSizeKey, QString::number(size.width(), 'g', 12) + QLatin1Char(' ') + QString::number(size.height(), 'g', 12));
    return placed;
}

void MDL_Size_Placed_Pictures(QTextDocument& document)
{
    sizeBackgrounds(document);
    sizeImages(document);
}
