/*
 * Builds a window with the input controls on it and keeps a log of what they raise to it. The
 * constructor creates, names and configures the controls, lays them out and runs Form_Load as its
 * last step. From then on the handlers append one line to events per notification, in the order of
 * arrival, so a test can compare the whole list. The key handlers take the key by reference and
 * can overwrite it from replaceKeyAscii or replaceKeyCode, which a test sets beforehand.
 */
#include "host_form.h"

#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_hesab.h"
#include "controls/z_kala.h"
#include "controls/z_meli.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The object name doubles as the key into the settings. A name that is not in the hash gives an
// empty map, so ReadProperties still runs, with nothing to apply. The parent owns the control.
template <typename T>
T* makeControl(QWidget* parent, const char* name, const QHash<QString, QVariantMap>& settings)
{
    auto* control = new T(parent);
    control->setObjectName(QLatin1String(name));
    control->ReadProperties(settings.value(QLatin1String(name)));
    return control;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}

HostForm::HostForm(const QHash<QString, QVariantMap>& settings, QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frm_Host"));
    setWindowTitle(QStringLiteral("فرم ميزبان"));
    // Two elements of one array, so a test can tell by the Index in the log which of them raised
    // an event.
    Z_Date_0 = makeControl<Z_Date>(this, "Z_Date_0", settings);
    Z_Date_1 = makeControl<Z_Date>(this, "Z_Date_1", settings);
    Z_Price_0 = makeControl<Z_Price>(this, "Z_Price_0", settings);
    Z_Meli_0 = makeControl<Z_Meli>(this, "Z_Meli_0", settings);
    Z_Select_0 = makeControl<Z_Select>(this, "Z_Select_0", settings);
    Z_SH_0 = makeControl<Z_SH>(this, "Z_SH_0", settings);
    Z_Add_0 = makeControl<Z_Add>(this, "Z_Add_0", settings);
    Z_Hesab_0 = makeControl<Z_Hesab>(this, "Z_Hesab_0", settings);
    Z_Kala_0 = makeControl<Z_Kala>(this, "Z_Kala_0", settings);
    Z_Groh1 = makeControl<Z_Groh>(this, "Z_Groh1", settings);
    TxT_0 = new QLineEdit(this);
    TxT_0->setObjectName(QStringLiteral("TxT_0"));
    cmdSave = makeButton(this, "cmdSave", QStringLiteral("ذخيره"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("انصراف"));
    cmdExit = makeButton(this, "cmdExit", QStringLiteral("خروج"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("از تاريخ:"), Z_Date_0);
    fields->addRow(QStringLiteral("تا تاريخ:"), Z_Date_1);
    fields->addRow(QStringLiteral("مبلغ:"), Z_Price_0);
    fields->addRow(QStringLiteral("كد ملي:"), Z_Meli_0);
    // A row added without a label spans both columns of the form layout.
    fields->addRow(Z_Select_0);
    fields->addRow(Z_SH_0);
    fields->addRow(Z_Add_0);
    fields->addRow(Z_Hesab_0);
    fields->addRow(Z_Kala_0);
    fields->addRow(Z_Groh1);
    fields->addRow(QStringLiteral("توضيحات:"), TxT_0);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdCancel, cmdExit})
        buttons->addWidget(button);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(buttons);
    resize(760, 520);
    // Comes last, so that every control, button and layout is in place, with its object name, when
    // it runs.
    Form_Load();
}

// Logs the key as it came, then replaces it. With value 49 and replacement 50 the log ends in "49"
// and the caller gets 50 back; a replacement of 0 is applied too, only a negative one leaves the
// value alone.
void HostForm::keyHandled(const QString& what, int& value, int replacement)
{
    events << what + QLatin1Char(' ') + QString::number(value);
    if (replacement >= 0)
        value = replacement;
}

void HostForm::Z_Date_KeyLost(int Index)
{
    events << QStringLiteral("Z_Date_%1 KeyLost").arg(Index);
}

void HostForm::Z_Date_KeyPress(int Index, int& KeyAscii)
{
    keyHandled(QStringLiteral("Z_Date_%1 KeyPress").arg(Index), KeyAscii, replaceKeyAscii);
}

// Not logged, unlike KeyPress: a test's expected events hold no line for a key going down. The one
// replaceKeyCode serves the date and the price boxes alike.
void HostForm::Z_Date_KeyDown(int Index, int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Index);
    if (replaceKeyCode >= 0)
        KeyCode = replaceKeyCode;
}

void HostForm::Z_Price_KeyPress(int Index, int& KeyAscii)
{
    keyHandled(QStringLiteral("Z_Price_%1 KeyPress").arg(Index), KeyAscii, replaceKeyAscii);
}

void HostForm::Z_Price_KeyDown(int Index, int& KeyCode, int& Shift)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Index);
    if (replaceKeyCode >= 0)
        KeyCode = replaceKeyCode;
}

void HostForm::Z_Price_Accepted(int Index)
{
    events << QStringLiteral("Z_Price_%1 Accepted").arg(Index);
}

void HostForm::Z_Meli_KeyLost(int Index)
{
    events << QStringLiteral("Z_Meli_%1 KeyLost").arg(Index);
}

void HostForm::Z_Select_0_Selected()
{
    events << QStringLiteral("Z_Select_0 Selected");
}

void HostForm::Z_SH_0_Selected()
{
    events << QStringLiteral("Z_SH_0 Selected");
}

void HostForm::Z_Add_0_Selected()
{
    events << QStringLiteral("Z_Add_0 Selected");
}

void HostForm::Z_Hesab_0_Selected()
{
    events << QStringLiteral("Z_Hesab_0 Selected");
}

void HostForm::Z_Kala_0_Selected()
{
    events << QStringLiteral("Z_Kala_0 Selected");
}

// Logged apart from Selected, so a test can see which of the two came and in what order.
void HostForm::Z_Kala_0_Loaded()
{
    events << QStringLiteral("Z_Kala_0 Loaded");
}

void HostForm::Z_Groh1_Selected()
{
    events << QStringLiteral("Z_Groh1 Selected");
}
