#include "forms_common/form_look.h"

#include "core/helper_object.h"
#include "forms_common/form_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QScreen>
#include <QWidget>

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

// Centred across the area it is shown in and raised 1000 twips above the middle; the top may
// go below zero for a tall window.
void placeForm(QWidget* form)
{
    QWidget* moved = form;
    QSize area;
    if (!form->isWindow()) {
        auto* subWindow = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!subWindow || !subWindow->mdiArea())
            return;
        moved = subWindow;
        area = subWindow->mdiArea()->viewport()->size();
    } else {
        QScreen* screen = form->screen();
        if (!screen)
            return;
        area = screen->geometry().size();
    }
    if (moved->isMaximized() || moved->isFullScreen())
        return;
    if (!moved->testAttribute(Qt::WA_Resized))
        moved->adjustSize();
    const int raise = RaiseTwips * form->logicalDpiY() / TwipsPerInch;
    moved->move((area.width() - moved->width()) / 2, (area.height() - moved->height()) / 2 - raise);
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
    placeForm(form);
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
