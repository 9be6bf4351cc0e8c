// The base of every window of the program. A window derived from Form names its controls after
// the convention (TxT_0, Combox_1, cmdSave, ...) and its button handlers after its buttons
// (CmdSave_Click, cmdExit_Click, CmdFindB_Click(int Index) for an array), and gets without code
// of its own: the buttons wired to their handlers, key preview with the form keys, Esc on its
// Cancel button, Enter to the next field, the focus look of its text boxes, the common look and
// the activation bookkeeping. The state and clearing routines (MDL_Form_Mode, MDL_Form_Clear)
// and closing (MDL_Form_Close) are called by the window where its protocol says.
#pragma once

#include "core/window_services.h"

#include <QDialog>
#include <QStringList>

class QAbstractButton;
class QKeyEvent;
class QPushButton;

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    // The window named `name` and captioned `caption` (empty: none yet).
    Form(QWidget* parent, const QString& name, const QString& caption = {});
    ~Form() override;

    // Ends the window's construction, once its controls exist: wires it (MDL_Wire_Form) and
    // gives it the common look with `skin` (-1: the user's skin g_Skin_Form). Runs once; a
    // window that does not call it gets it with the user's skin when first shown.
    void Form_Load(int skin = -1);
    bool isLoaded() const { return m_loaded; }

    // Shown inside the main window rather than as a window of its own.
    void setMdiChild(bool mdiChild);

    // Whether the window's text boxes turn bold with the focus look; set before Form_Load.
    bool boldFocusLook() const { return m_boldFocusLook; }
    void setBoldFocusLook(bool bold) { m_boldFocusLook = bold; }

    // Every key pressed in the window comes here before its control sees it; true takes it.
    // A key that is not taken may come again while it travels up to the window, so an
    // override acts only on keys it takes. The default is MDL_Standard_Keys.
    virtual bool Form_KeyDown(QKeyEvent* event);

protected:
    bool event(QEvent* event) override;

private:
    void followMdiActivation();

    bool m_loaded = false;
    bool m_boldFocusLook = false;
};

// A window whose Exit button, made by the window as cmdExit, closes it.
class ExitForm : public Form {
    Q_OBJECT
public:
    using Form::Form;

    QPushButton* cmdExit = nullptr;

public Q_SLOTS:
    virtual void cmdExit_Click();
};

// What Form_Load does for any window, Form or not: each button whose window has a public slot
// named after it plus "_Click" (an array element: base name plus "_Click" taking the index)
// calls it when clicked; buttons are no dialog default (Enter moves between fields); cmdExit
// becomes the Cancel button when no button is; TxT text boxes and txtHesab take the focus look
// (bold in a Form that asks for it); key preview is on. Safe to call again after controls were
// added.
void MDL_Wire_Form(QWidget* form);
// What Form_Load gives a button, for one the window makes after it loaded (a button most of
// its uses keep hidden, made when first needed): its handler, no dialog default, its tool tip.
void MDL_Wire_Late_Button(QWidget* form, QAbstractButton* button);

// What a window that is not a Form (the windows of the layers below the form services) takes
// of them: the form keys (F12 and keys with exactly Ctrl) before its controls see them, the
// control-character rule and the focus look of its text boxes, the common activation when asked,
// and the common look with the user's skin, in the middle of the screen. Its buttons keep their
// own connections; Enter and Esc keep the meaning the window gives them.
void MDL_Serve_Window(QWidget* window, const WindowServiceOptions& options = {});

// Plugs MDL_Serve_Window in for those windows (MDL_Window_Services) and gives the program its
// common style (a password box shows "*" for each character). Once per run, before the first
// window is made.
void MDL_Install_Form_Services();

// The controls of the form whose names the form services cannot follow: cmd* buttons without a
// "_Click" handler (a dead button) and TxT* boxes outside the TxT array the services handle (a
// misspelt name, or an element behind a gap in the numbering). Empty for a window built by the
// convention with its arrays numbered from 0.
QStringList MDL_Unreached_Controls(QWidget* form);
