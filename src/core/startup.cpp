#include "core/startup.h"

#include "core/globals.h"

#include <QMainWindow>

StartupHooks& startupHooks()
{
    static StartupHooks hooks;
    return hooks;
}

StartupResult Main()
{
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(g_Title_Pr);
    window->show();
    return StartupResult::MainWindowShown;
}
