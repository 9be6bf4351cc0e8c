// The windows of this layer (the message box, the error window, the server dialog and the
// connection window) are built below the form services, yet take them like every other window:
// the form keys (F12 and keys with exactly Ctrl), the focus look of their text boxes and the rule
// that keeps control characters out of them, and the common look with the user's skin in the
// middle of the screen. The form services plug themselves in here once, when installed.
#pragma once

#include <functional>

class QWidget;

struct WindowServiceOptions {
    bool boldFocusLook = false;     // text boxes turn bold with the focus look
    bool commonActivation = false;  // activation records the window as the active form
};

using WindowServices = std::function<void(QWidget* window, const WindowServiceOptions& options)>;
// Kept for the whole run, like the form services' own application-wide filters; nullptr removes.
void MDL_Set_Window_Services(WindowServices services);

// Gives the window the form services, when installed; called once its controls exist.
void MDL_Window_Services(QWidget* window, const WindowServiceOptions& options = {});

// A window that may open over any other (a message, an error) is stacked above `owner` without
// being its child, so it keeps its own look instead of taking the owner's style sheet.
void MDL_Stack_Above(QWidget* window, QWidget* owner);
