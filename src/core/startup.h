// The start-up sequence and the loaders of the organisation and benefactor-side settings.
// Steps that higher subsystems own (login, today's date, schema upgrade, main window, ...) are
// hooks they register; each is called from one place in the sequence.
#pragma once

#include <functional>

class QWidget;

struct StartupHooks {
    std::function<bool()> commandLine;         // MDL_Command_Line; false ends the program
    std::function<void()> prepareLogin;        // what the login window needs, begun on other threads
    std::function<bool()> login;               // frmSplash; false ends the program
    std::function<bool()> restore;             // MDL_Restore_From for a pending restore; true once shown
    std::function<bool()> organisationDialog;  // frmTSetting when the organisation code is 0
    std::function<void()> initSmsSocket;       // MdlSMS_InitSocket
    std::function<void()> today;               // MDL_Today: g_Today and g_Today_Long
    std::function<void()> readLook;            // skins and background picture from the settings store
    std::function<bool()> createUserOpr;       // MdlUpdate_CreateUserOpr
    std::function<bool()> upgradeSchema;       // MdlUpdate_UpgradeDatabase; false ends the program
    std::function<QWidget*()> showMainWindow;  // MDIMainForm, shown not modally
};

StartupHooks& startupHooks();

enum class StartupResult { MainWindowShown, RestoreStarted, Ended };

// Main: the start-up sequence. A second run after a restore (g_Is_Restarted) skips the
// first-run steps: defaults, settings file, common database, operation log, command line.
StartupResult Main();

// g_DBName_H, g_Noe_Pr, g_Title_Pr, g_URL_Pr.
void MDL_Program_Kind();
// Loads the organisation row (creating it when missing); false ends the program.
bool MDL_Load_Setting();
// Loads this office's K_Setting row and derives g_DBName_Hesab. Never reports.
void MDL_Load_K_Setting();
