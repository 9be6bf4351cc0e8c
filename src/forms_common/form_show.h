// Opening and closing windows. Every window is shown through MDL_Show_Child: it checks the
// user's right when asked, sends a status line and shows the window modally (through the
// prompter) or not. The shell plugs in the right check, the main window's MDI area and its
// shortcut bar; until it does, every window is allowed and shown as a window of its own.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct FormShowHooks {
    // MDL_Form_Allowed(window key, show message): true when the current user may open it.
    std::function<bool(const QString& key, bool showMessage)> formAllowed;
    // Shows a form inside the main window (forms whose property "MDIChild" is true).
    std::function<void(QWidget* form)> showMdiChild;
    // Gives the main window's upper shortcut bar MDI_SCT(0) the focus.
    std::function<void()> focusShortcutBar;
};
FormShowHooks& formShowHooks();

// The form services as a new run has them: no hooks, modal showing on, no key waiting.
void MDL_Reset_Form_State();

enum class Showing { Modal, Modeless };
enum class RightsCheck { None, Check };

// Shows the form. With RightsCheck::Check, a user without the right is told so and nothing is
// shown (false). A modal form returns after it has been closed.
bool MDL_Show_Child(QWidget* form, Showing showing = Showing::Modal, RightsCheck check = RightsCheck::None);

// Tests switch modal showing off: a modal form is then shown like any other and the call returns
// at once, so a test opens a window, drives it and closes it without a nested event loop.
void MDL_Set_Modal_Showing(bool modal);

// Closes (unloads) the form; when the form refuses, it gets the focus back.
void MDL_Form_Close(QWidget* form);

// 1 Persian, 2 US English. The desktops this runs on offer no layout switch to a program, so
// nothing changes; the callers keep their calls at the places the layout matters.
void MDL_Keyboard_Layout(qint32 kind);
