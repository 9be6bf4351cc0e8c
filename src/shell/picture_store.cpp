/*
 * Carries a picture between a file, a place on a window and a pair of database columns. A chosen
 * file is checked, decoded and turned into the bytes to store before the place sees it, so a
 * refused file leaves the place as it was. The place keeps those bytes beside the scaled pixmap it
 * draws, and two flags tell whether the user changed the picture and whether the stored one could
 * not be shown. Loading resets both flags; saving turns the bytes back into column values.
 */
#include "shell/picture_store.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/form_controls.h"
#include "forms_common/input_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>

namespace {
namespace PictureStoreTexts {
const QString ChooseTitle = QStringLiteral("انتخاب تصوير");
const QString Filter = QStringLiteral("تصوير (*.png *.jpg *.jpeg *.bmp *.gif);;همه فايلها (*)");
const QString Missing = QStringLiteral("فايل تصوير پيدا نشد:\n");
const QString Unreadable = QStringLiteral("فايل تصوير خوانده نشد:\n");
const QString NotPicture = QStringLiteral("اين فايل تصوير نيست يا تصوير آن خراب است:\n");
// The limits, in the units a clerk reads off his camera and his folder.
const QString TooLarge = QStringLiteral("حجم فايل تصوير بيشتر از %1 مگابايت است؛ تصوير كوچكتري انتخاب كنيد:\n")
                             .arg(MaxPictureFileBytes / (1024 * 1024));
const QString TooManyPixels =
    QStringLiteral("اين تصوير %1 در %2 نقطه است و تصويري بزرگتر از %3 مگاپيكسل پذيرفته نمي شود؛ تصوير كوچكتري انتخاب كنيد:\n");
const QString OtherFormat = QStringLiteral("نوع اين فايل %1 است؛ فقط تصاوير PNG و JPEG و BMP و GIF پذيرفته مي شود:\n");
const QString Unshown = QStringLiteral("اين تصاوير ذخيره شده خوانده نشد و نشان داده نمي شود:\n");
const QString KeptUntilChosen =
    QStringLiteral("\nهر كدام همان گونه كه ذخيره شده مي ماند تا تصوير تازه اي براي آن انتخاب كنيد؛ تصوير تازه جاي آن را مي گيرد.");
}

}

PictureBox::PictureBox(const PrintSetting& setting, QWidget* parent)
    : QLabel(parent)
    , m_setting(setting)
{
    setAlignment(Qt::AlignCenter);
    // An empty place still shows where to click.
    setStyleSheet(QStringLiteral("PictureBox { border: 1px dashed #8a9aa8; }"));
    // A label takes no focus by default; without this the Space key would never reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// Decodes before touching any member, so bytes that hold no picture leave the old picture and its
// bytes in place. The flags are left to the callers, because a resize also comes through here.
bool PictureBox::display(const QByteArray& bytes)
{
    const QImage picture = MDL_Decode_Picture(bytes);
    if (picture.isNull())
        return false;
    m_bytes = bytes;
    const qreal ratio = devicePixelRatioF();
    // Scaled in device pixels to stay sharp on dense screens: a 200 x 100 area at ratio 1.5 gives
    // room for 300 x 150 pixels, and the ratio set on the pixmap draws them at 200 x 100 again. A
    // place with no area yet takes the picture unscaled.
    const QSize room = contentsRect().size() * ratio;
    QPixmap shown = QPixmap::fromImage(room.isEmpty() ? picture
                                                      : picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    shown.setDevicePixelRatio(ratio);
    setPixmap(shown);
    return true;
}

bool PictureBox::showStored(const std::optional<QByteArray>& stored)
{
    clear();
    m_bytes.clear();
    m_changed = false;
    // Without stored bytes display is not called and the place counts as shown; with bytes that
    // fail to decode, the place stays empty, as cleared above, and only this flag remembers them.
    m_unshown = stored && !display(*stored);
    return !m_unshown;
}

bool PictureBox::setPicture(const QByteArray& bytes)
{
    if (!display(bytes))
        return false;
    m_changed = true;
    m_unshown = false;
    return true;
}

bool PictureBox::takeAway()
{
    // A stored picture that could not be shown counts as held although picture() is empty, so it
    // too can be removed. Taking away from an empty place returns false but does not reset an
    // earlier change.
    const bool held = !picture().isEmpty() || m_unshown;
    clear();
    m_bytes.clear();
    m_unshown = false;
    m_changed = m_changed || held;
    return held;
}

QByteArray PictureBox::picture() const
{
    // The pixmap decides, not the bytes: QLabel's own clear() drops the pixmap and leaves m_bytes
    // behind, and those old bytes must not be saved.
    return pixmap().isNull() ? QByteArray() : m_bytes;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the place and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Scales again from the kept bytes rather than from the pixmap shown, so repeated resizing
    // does not wear the picture down. A place that was cleared stays empty.
    if (event->size() != event->oldSize() && !picture().isEmpty())
        display(m_bytes);
}

std::optional<QByteArray> MDL_Read_Picture_File(const QString& path, const PrintSetting& setting, QString* message)
{
    // Each refusal text ends where the path is to follow; a caller that wants no message may pass
    // null.
    const auto refuse = [&](const QString& text) -> std::optional<QByteArray> {
        if (message)
            *message = text + path;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return refuse(PictureStoreTexts::Missing);
    // Checked before the file is opened, so an oversized file costs no reading or decoding.
    if (info.size() > MaxPictureFileBytes)
        return refuse(PictureStoreTexts::TooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(PictureStoreTexts::Unreadable);
    // Decoded here, once, straight from the file and at the size it is kept at: what is stored
    // is the picture, never the file.
    const PictureRead read = MDL_Read_Picture(file, MDL_Place_Pixels(setting.place), setting.fit);
    // Asked before the decoder's verdict: a read that broke off would otherwise be reported as a
    // damaged picture.
    if (file.error() != QFileDevice::NoError)
        return refuse(PictureStoreTexts::Unreadable);
    switch (read.fault) {
    case PictureFault::None:
        break;
    case PictureFault::NotPicture:
        return refuse(PictureStoreTexts::NotPicture);
    case PictureFault::OtherFormat:
        return refuse(PictureStoreTexts::OtherFormat.arg(QLatin1String(read.format)));
    case PictureFault::TooManyPixels:
        return refuse(PictureStoreTexts::TooManyPixels.arg(read.pixels.width())
                          .arg(read.pixels.height())
                          .arg(MaxPicturePixels / (1000 * 1000)));
    }
    const QByteArray stored = MDL_Picture_To_Store(read);
    // Empty bytes mean "no picture" when the columns are written, so they must not leave here as a
    // success.
    if (stored.isEmpty())
        return refuse(PictureStoreTexts::NotPicture);
    return stored;
}

bool MDL_Choose_Picture(PictureBox* place)
{
    if (!place)
        return false;
    // The tool tip doubles as the memory of the last file and gives the dialog its starting point.
    if (place->toolTip().size() < 2)
        place->setToolTip(MDL_Program_Folder());
    const QString chosen = MDL_File_Dialog(place, QString(), PictureStoreTexts::Filter, PictureStoreTexts::ChooseTitle, place->toolTip());
    // A cancelled choice is the way to take a picture away: the place is left empty, and the next
    // choice starts where this one did.
    if (chosen.isEmpty())
        return place->takeAway();
    QString message;
    std::optional<QByteArray> bytes;
    {
        // A scan or a camera's photo takes a second or two to decode.
        WaitCursor wait;
        bytes = MDL_Read_Picture_File(chosen, place->setting(), &message);
    }
    if (!bytes) {
        QWidget* form = MDL_Host_Form(place);
        MDL_Msgbox(message, MsgKind::Stop, form ? form->windowTitle() : QString());
        return false;
    }
    place->setPicture(*bytes);
    // Set only after the file was accepted, so a refused file does not become the next starting
    // point.
    place->setToolTip(chosen);
    return true;
}

void MdlPicSave_LoadPicture(const Recordset& rs, const QString& imageColumn, const QString& sizeColumn,
                            PictureBox* target)
{
    if (target)
        target->showStored(MDL_Stored_Picture_Bytes(rs, imageColumn, sizeColumn));
}

void MDL_Tell_Unshown_Pictures(QWidget* window, const QList<PictureBox*>& places)
{
    QStringList unshown;
    for (const PictureBox* place : places) {
        if (place->unshown())
            unshown << place->setting().caption;
    }
    if (!unshown.isEmpty())
        MDL_Msgbox(PictureStoreTexts::Unshown + unshown.join(QStringLiteral("، ")) + PictureStoreTexts::KeptUntilChosen,
                   MsgKind::Warning, window->windowTitle());
}

QList<ColumnValue> MdlPicSave_SavePicture(const QByteArray& picture, const QString& imageColumn,
                                          const QString& sizeColumn)
{
    // These nulls still carry their column's type, bytes for one and integer for the other. A
    // picture of 20480 bytes gives those bytes and the number 20480 instead.
    if (picture.isEmpty())
        return {{imageColumn, QVariant(QMetaType::fromType<QByteArray>())}, {sizeColumn, QVariant(QMetaType::fromType<int>())}};
    return {{imageColumn, picture}, {sizeColumn, int(picture.size())}};
}
