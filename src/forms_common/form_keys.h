// The keyboard of every form: Ctrl+S/N/E/D/P/F/B and Ctrl+Enter press the standard buttons,
// Ctrl+Backspace goes back a level, F12 closes the form, Esc presses its Cancel button.
//
// A shortcut moves the focus to its button at once and leaves the click to frmLoad's hotkey
// timer, so the field being left finishes its own leave handling (date completion, digit
// grouping, code look-up) before the button's handler reads it. Handlers are public slots named
// after the button (CmdSave_Click, cmdNew_Click, cmdNO_Click, ...), found without regard to case.
#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;

// The click waiting for the hotkey timer: the form and its key (a Qt::Key), 0 when none.
extern QPointer<QWidget> g_Key_Form;
extern int g_Key_Code;

// A key of the form's key table (Qt::Key values; Return and Enter are the same row). Called for
// F12 and for keys pressed with exactly Ctrl. True when the key belongs to the table and was
// taken (the caller does not pass it on); Ctrl alone and other keys are left alone.
bool MDL_Form_KeyDown(QWidget* form, int KeyCode);

// What the hotkey timer runs: the click step of g_Key_Code on g_Key_Form, then clears both.
void MDL_Call_Button();

// The form activated last becomes g_Active_Form; its active control, or its grid MSH when it has
// rows to show, takes the focus again.
void MDL_Form_Activate(QWidget* form);

// Esc: presses the form's Cancel button when it is enabled. True when the form has a Cancel
// button (the key is then taken whether or not the button was enabled).
bool MDL_Form_Escape(QWidget* form);

// Esc inside an input control: the host form's cmdExit_Click when cmdExit is enabled, else its
// cmdCancel_Click when cmdCancel is enabled; with neither, or on a host without cmdExit, nothing
// happens.
void MDL_Input_Escape(QWidget* control);

// The keys every form handles by default, as a form's key-down handler passes them: Esc (not
// in a grid's cell editor), F12, keys with exactly Ctrl, and Enter without modifiers moving to
// the next field (from a line edit, combo box, check box, spin box; a focused button on Enter is
// clicked). Controls that handle Enter or Esc themselves set the property "handlesEnter" or
// "handlesEscape". True when the key was taken.
bool MDL_Standard_Keys(QWidget* form, QKeyEvent* event);

// Key preview: the form sees every key pressed in its controls before they do. Forms derived
// from Form have it; any other window turns it on here. A window that is not a Form is served
// by MDL_Standard_Keys.
void MDL_Key_Preview(QWidget* form, bool on = true);

// Key preview of a window whose own keys stay its own: only F12 and keys with exactly Ctrl go to
// MDL_Form_KeyDown, before any control sees them (Ctrl+Enter on a focused button presses Select,
// not that button); Enter, Esc and the rest work as the window and its controls make them.
void MDL_Form_Keys_Preview(QWidget* window);

// Sets Tab (and so Enter) to go through `order`. A control made of parts (a date box, whose
// focus goes to its first part) is entered at its first part and left after its last one:
// Qt's own ordering of such a control left it, parts and all, at the end of the chain.
void MDL_Tab_Order(const QList<QWidget*>& order);

