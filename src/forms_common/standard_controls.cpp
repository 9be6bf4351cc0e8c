/*
 * Switches a form between its browse and entry states by inverting the enabled flag of controls
 * looked up by name, and empties the entry controls through the same kind of lookup. A mode change
 * toggles the controls first, then moves the Cancel button, then places the focus, which depends
 * on the new flags. No variable records the state: the controls' own flags are the state, so a
 * second switch undoes the first and callers must know which state they are leaving.
 */
#include "forms_common/standard_controls.h"

#include "core/globals.h"
#include "forms_common/form.h"
#include "forms_common/form_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace {

// Toggled one by one, in this order.
constexpr const char* ModeSingles[] = {"cmdEdit",  "cmdNew",     "cmdSave",  "cmdDelete", "cmdCancel", "cmdExit",
                                       "cmdPrint", "cmdSEdit",   "cmdSNew",  "cmdSDelete", "Z_Groh1",  "MSH"};
constexpr const char* ModeArrays[] = {"TxT",     "Z_Date",  "Combox", "CheBox",   "ChBox",  "CmdFindB", "PicI",
                                      "FrameMNU", "Z_Price", "Z_Kala", "Z_Select", "Z_SH",   "Z_Add"};

void toggle(QWidget* control)
{
    // isEnabled() is also false under a disabled parent, so negating it would misjudge a control
    // inside a disabled frame. The control's own flag makes two toggles cancel out.
    if (control)
        control->setEnabled(!MDL_Own_Enabled(control));
}

template <typename Action>
void forEachElement(const FormControls& controls, const char* name, Action action)
{
    for (QWidget* element : controls.array(QLatin1String(name))) {
        if (element)
            action(element);
    }
}

void moveCancel(const FormControls& controls)
{
    QWidget* cancel = controls.single(QStringLiteral("cmdCancel"));
    QWidget* exit = controls.single(QStringLiteral("cmdExit"));
    // The Cancel property tells who holds the role now. If cmdCancel has it, cmdExit takes over;
    // otherwise it goes to cmdCancel, which is null on a form without that button.
    if (cancel && cancel->property("Cancel").toBool())
        MDL_Set_Cancel_Button(controls, exit);
    else
        MDL_Set_Cancel_Button(controls, cancel);
}

// Toggling and focusing make and remove no control: the one index serves the whole change.
void formMode(const FormControls& controls)
{
    for (const char* name : ModeSingles)
        toggle(controls.single(QLatin1String(name)));
    for (const char* name : ModeArrays)
        forEachElement(controls, name, toggle);
    moveCancel(controls);
    // A form without TxT boxes yields null here. The test comes after the toggling, so the box
    // gets the focus on entering the entry state and is passed over when it has just been
    // disabled.
    QWidget* first = controls.array(QStringLiteral("TxT")).value(0);
    if (first && first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

void clearText(QWidget* control)
{
    MDL_Set_Text(control, QString());
}

void clearCombo(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // This changes nothing when the index is already -1, so text typed into an editable box
        // needs its own reset below.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
    }
}

void untick(QWidget* control)
{
    if (auto* box = qobject_cast<QAbstractButton*>(control))
        box->setChecked(false);
}

void clearPicture(QWidget* control)
{
    if (auto* picture = qobject_cast<QLabel*>(control))
        picture->setPixmap(QPixmap());
    control->setToolTip(QString());
}

void callClear(QWidget* control)
{
    MDL_Call_By_Name(control, QStringLiteral("Clear"));
}

void emptyGoods(QWidget* control)
{
    control->setProperty("ID_K", QVariant());
}

}

void MDL_Form_Mode(QWidget* form)
{
    if (!form)
        return;
    formMode(FormControls(form));
}

void MDL_Form_Clear(QWidget* form)
{
    if (!form)
        return;
    const FormControls controls(form);
    forEachElement(controls, "TxT", clearText);
    forEachElement(controls, "Z_Date", [](QWidget* box) { MDL_Set_Text(box, g_Today); });
    forEachElement(controls, "Combox", clearCombo);
    forEachElement(controls, "CheBox", untick);
    forEachElement(controls, "PicI", clearPicture);
    // The name is tried both as a single control and as an array; a lookup that finds nothing has
    // no effect.
    if (QWidget* hesab = controls.single(QStringLiteral("txtHesab")))
        clearText(hesab);
    forEachElement(controls, "txtHesab", clearText);
    if (QWidget* total = controls.single(QStringLiteral("TxTJame")))
        clearText(total);
    if (QWidget* group = controls.single(QStringLiteral("Z_Groh1")))
        callClear(group);
    forEachElement(controls, "Z_Price", clearText);
    forEachElement(controls, "Z_Kala", emptyGoods);
    forEachElement(controls, "Z_Select", callClear);
    forEachElement(controls, "Z_SH", callClear);
    forEachElement(controls, "Z_Add", callClear);
}

void MDL_Form_Cancel(QWidget* form, const std::function<void()>& showStored)
{
    if (!form)
        return;
    // This is a toggle, so cancel only from the entry state: called while browsing, it would open
    // the entry controls instead.
    MDL_Form_Mode(form);
    showStored();
    // The names are looked up afresh because showStored may have made or removed controls.
    QWidget* newButton = FormControls(form).single(QStringLiteral("cmdNew"));
    if (newButton && newButton->isEnabled())
        newButton->setFocus(Qt::OtherFocusReason);
}

void MDL_Form_Rest_As_Built(QWidget* form)
{
    if (!form)
        return;
    const FormControls controls(form);
    formMode(controls);
    for (const char* name : {"cmdNew", "cmdExit"}) {
        if (QWidget* button = controls.single(QLatin1String(name)))
            button->setEnabled(true);
    }
    // formMode has moved the role according to the old Cancel property; setting it outright makes
    // Exit the holder whatever that property said.
    MDL_Set_Cancel_Button(controls, controls.single(QStringLiteral("cmdExit")));
}

void MDL_Open_Browsing(Form* form)
{
    g_Is_Save = false;
    // Loading comes before the switch, so controls that Form_Load adds are found by name and put
    // at rest with the others.
    form->Form_Load();
    MDL_Form_Rest_As_Built(form);
}
