// The start-up sequence. Steps that higher subsystems own (login, schema upgrade, main window,
// organisation dialog, SMS socket) are hooks they register; each is called from one place.
#pragma once

#include <functional>

class QWidget;

struct StartupHooks {
    std::function<bool()> login;                 // shows the login window; false ends the program
    std::function<bool()> organisationDialog;    // frmTSetting when the organisation code is 0
    std::function<void()> initSmsSocket;         // MdlSMS_InitSocket
    std::function<bool()> upgradeSchema;         // MdlUpdate_UpgradeDatabase; false ends the program
    std::function<bool()> createUserOpr;         // MdlUpdate_CreateUserOpr
    std::function<bool()> commandLine;           // MDL_Command_Line; false ends the program
    std::function<bool()> restore;               // MDL_Restore_From for a pending restore
    std::function<QWidget*()> showMainWindow;    // MDIMainForm; returns the shown window
};

StartupHooks& startupHooks();

enum class StartupResult { MainWindowShown, RestoreStarted, Ended };

// Main: runs the start-up sequence. A second run after a restore skips the first-run steps.
StartupResult Main();
