/*
 * Passes windows on to one installed callback, and ties one window above another through their
 * native handles, leaving the widget parents untouched.
 */
#include "core/window_services.h"

#include <QWidget>
#include <QWindow>

namespace {

WindowServices& installedServices()
{
    static WindowServices services;
    return services;
}

}

void MDL_Set_Window_Services(WindowServices services)
{
    installedServices() = std::move(services);
}

void MDL_Window_Services(QWidget* window, const WindowServiceOptions& options)
{
    // Calling an empty std::function throws, so nothing happens until a callback is installed.
    if (window && installedServices())
        installedServices()(window, options);
}

void MDL_Stack_Above(QWidget* window, QWidget* owner)
{
    if (!window || !owner || !window->isWindow())
        return;
    QWidget* ownerWindow = owner->window();
    if (!ownerWindow->windowHandle())
        return;
    // Asking for the id creates the native window; before that there may be no handle to set the
    // transient parent on.
    window->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(ownerWindow->windowHandle());
}
