#include "forms_common/form_look.h"

#include "core/helper_object.h"
#include "forms_common/form_controls.h"
#include "forms_common/scrolled_rows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

struct ButtonTip {
    const char* button;
    const char* text;
    const char* shortcut;
};

// The Save shortcut has no leading blank; every other one has one.
constexpr ButtonTip ButtonTips[] = {
    {"cmdSave", "ذخيره اطلاعات", "(Ctrl + S)"},
    {"cmdNew", "جديد", " (Ctrl + N)"},
    {"cmdEdit", "اصلاح", " (Ctrl + E)"},
    {"cmdDelete", "حذف", " (Ctrl + D)"},
    {"cmdCancel", "انصراف", " (Esc)"},
    {"cmdExit", "خروج", " (Esc)"},
    {"cmdPrint", "چاپ", " (Ctrl + P)"},
    {"cmdNO", "خير", " (Ctrl + N)"},
    {"cmdOK", "تائيد", " (Ctrl + Enter)"},
    {"cmdSelect", "انتخاب", " (Ctrl + Enter)"},
    {"cmdFind", "جستجو", " (Ctrl + F)"},
};

// Style sheets fall back on the application's style for what they do not say, so this reaches
// password boxes inside windows with a skin too.
class CommonStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

constexpr int TwipsPerInch = 1440;
constexpr int RaiseTwips = 1000;
// The smallest screen the program is used on (1366 x 768) less a title bar and the desktop's
// panel: a window grows for its rows no taller, so that it opens alike on every screen.
constexpr int TallestGrowth = 768 - 30 - 40;

QString tipText(const ButtonTip& tip)
{
    return QString::fromUtf8(tip.text) + QStringLiteral("\r\n") + QString::fromUtf8(tip.shortcut);
}

void applySkin(QWidget* form, int skin)
{
    const QString sheet = frmLoad()->skinStyleSheet(skin);
    if (!sheet.isEmpty())
        form->setStyleSheet(sheet);
}

// The room a window's frame takes around it: its own once the platform knows it, otherwise that
// of another window of the program the window manager has framed (all are framed alike).
QMargins frameOf(const QWidget* window)
{
    const auto marginsOf = [](const QWidget* shown) {
        const QRect frame = shown->frameGeometry();
        const QRect inner = shown->geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    };
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && !other->isMinimized() && !(other->windowFlags() & Qt::FramelessWindowHint)
            && !marginsOf(other).isNull())
            return marginsOf(other);
    }
    return {};
}

// Where a window of `length` (frame and all) starts along one side of the area: centred, less
// `raise`, then pushed back inside the area; at the area's start when it cannot fit.
int placeAlong(int areaStart, int areaLength, int length, int raise)
{
    const int centred = areaStart + (areaLength - length) / 2 - raise;
    return std::max(areaStart, std::min(centred, areaStart + areaLength - length));
}

// A window whose rows scroll grows until they show whole: free screen under the window helps no
// one, while rows scrolled out of sight hide the one being typed in.
void growForRows(QWidget* window)
{
    const int showing = std::min(MDL_Height_Showing_Rows(window), TallestGrowth);
    if (showing > window->height())
        window->resize(window->width(), showing);
}

// Centred across the area it is shown in and raised 1000 twips above the middle, but wholly
// inside that area, frame and all: a window taller than the room above the middle would
// otherwise open with its head above the top of the screen. A window whose rows scroll first
// grows for them. A window larger than the area is made smaller down to its least size, and one
// that is still larger stands at the area's top-left corner.
void placeForm(QWidget* form)
{
    QWidget* moved = form;
    QRect area;
    QMargins frame;
    if (!form->isWindow()) {
        auto* subWindow = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!subWindow || !subWindow->mdiArea())
            return;
        moved = subWindow;
        area = subWindow->mdiArea()->viewport()->rect();
    } else {
        QScreen* screen = form->screen();
        if (!screen)
            return;
        area = screen->availableGeometry();
        frame = frameOf(form);
    }
    if (moved->isMaximized() || moved->isFullScreen())
        return;
    if (!moved->testAttribute(Qt::WA_Resized))
        moved->adjustSize();
    if (moved == form)
        growForRows(form);
    const QSize room = area.size().shrunkBy(frame);
    const QSize fitted = moved->size().boundedTo(room).expandedTo(moved->minimumSize());
    if (fitted != moved->size())
        moved->resize(fitted);
    const QSize outer = moved->size().grownBy(frame);
    const int raise = RaiseTwips * form->logicalDpiY() / TwipsPerInch;
    moved->move(placeAlong(area.left(), area.width(), outer.width(), 0), placeAlong(area.top(), area.height(), outer.height(), raise));
}

// Placed again as it is first shown, once its size is the one it opens with (a window may be
// made larger or smaller after its look was given) and its frame may be known.
class FirstShowPlace : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            placeForm(static_cast<QWidget*>(watched));
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

constexpr char PlacedOnShowProperty[] = "mdlPlacedOnShow";

void placeNowAndOnShow(QWidget* form)
{
    placeForm(form);
    if (form->isVisible() || form->property(PlacedOnShowProperty).toBool())
        return;
    form->setProperty(PlacedOnShowProperty, true);
    form->installEventFilter(new FirstShowPlace(form));
}

}

void MDL_Button_ToolTips(QWidget* form)
{
    const FormControls controls(form);
    for (const ButtonTip& tip : ButtonTips) {
        if (QWidget* button = controls.single(QLatin1String(tip.button)))
            button->setToolTip(tipText(tip));
    }
}

void MDL_Button_ToolTip(QWidget* button)
{
    for (const ButtonTip& tip : ButtonTips) {
        if (button->objectName().compare(QLatin1String(tip.button), Qt::CaseInsensitive) == 0)
            button->setToolTip(tipText(tip));
    }
}

void MDL_Form_Look(QWidget* form, int skin)
{
    if (!form)
        return;
    MDL_Button_ToolTips(form);
    form->setWindowIcon(frmLoad()->windowIcon());
    applySkin(form, skin);
    placeNowAndOnShow(form);
}

void MDL_Common_Style()
{
    if (!dynamic_cast<CommonStyle*>(QApplication::style()))
        QApplication::setStyle(new CommonStyle(QApplication::style()->name()));
}

bool MDL_Set_Transparency(QWidget* form, quint8 alpha)
{
    if (!form || !form->isWindow())
        return false;
    form->setWindowOpacity(alpha / 255.0);
    return true;
}
