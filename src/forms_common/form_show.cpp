/*
 * Opens a form by one of three routes: the prompter for a modal QDialog, the showMdiChild hook for
 * a modeless form marked MDIChild, a plain show() for the rest. The right check comes first, so a
 * refused form sends no status line. The hooks and the modal switch are shared by the whole
 * program until MDL_Reset_Form_State clears them.
 */
#include "forms_common/form_show.h"

#include "core/globals.h"
#include "core/prompter.h"
#include "core/status_socket.h"
#include "forms_common/code_picker.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_keys.h"
#include "forms_common/service_hooks.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QWidget>

namespace {
bool modalShowing = true;
}

FormShowHooks& formShowHooks()
{
    static FormShowHooks hooks;
    return hooks;
}

void MDL_Reset_Form_State()
{
    formShowHooks() = {};
    serviceHooks() = {};
    MDL_Reset_Picker_Values();
    MDL_Reset_Edit_Keys();
    modalShowing = true;
    g_Key_Form = nullptr;
    g_Key_Code = 0;
}

void MDL_Set_Modal_Showing(bool modal)
{
    modalShowing = modal;
}

bool MDL_Show_Child(QWidget* form, Showing showing, RightsCheck check)
{
    if (!form)
        return false;
    const FormShowHooks& hooks = formShowHooks();
    if (check == RightsCheck::Check && hooks.formAllowed && !hooks.formAllowed(form->objectName(), true))
        return false;
    const bool modal = showing == Showing::Modal;
    MDL_Socket_Send(1, form->windowTitle());
    auto* dialog = qobject_cast<QDialog*>(form);
    // A modal request for a form that is not a QDialog matches neither this test nor the next, so
    // it ends in show() and returns at once.
    if (modal && modalShowing && dialog)
        prompter().exec(dialog);
    else if (!modal && hooks.showMdiChild && form->property("MDIChild").toBool())
        hooks.showMdiChild(form);
    else
        form->show();
    if (!g_Today.isEmpty() && hooks.focusShortcutBar)
        hooks.focusShortcutBar();
    return true;
}

void MDL_Form_Close(QWidget* form)
{
    if (!form)
        return;
    auto* subWindow = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // QMdiSubWindow::close asks its inner widget to close too, so the form can still refuse.
    const bool closed = subWindow && subWindow->widget() == form ? subWindow->close() : form->close();
    if (closed)
        return;
    QWidget* active = form->focusWidget();
    (active ? active : form)->setFocus(Qt::OtherFocusReason);
}

void MDL_Keyboard_Layout(qint32 kind)
{
    Q_UNUSED(kind);
}
