#include "modules.h"

#include "core/data_helpers.h"
#include "core/helper_object.h"
#include "core/schema_upgrade.h"
#include "core/startup.h"
#include "forms_common/persian_date.h"
#include "forms_common/report_launch.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/organisation_dialog.h"
#include "shell/users.h"

namespace {

void installStartup()
{
    StartupHooks& hooks = startupHooks();
    hooks.createUserOpr = &MdlUpdate_CreateUserOpr;
    hooks.upgradeSchema = &MdlUpdate_UpgradeDatabase;
    hooks.today = [] { MDL_Today(); };
    hooks.organisationDialog = &MDL_Show_Organisation_Dialog;
}

// The master logs in without a user row (g_ID_U stays 0), so the start-up's own test would ask
// him again when it runs once more after a restore; whoever is logged in stays logged in.
void keepLoginAcrossRestore()
{
    StartupHooks& hooks = startupHooks();
    hooks.login = [login = &MDL_Show_Login] { return g_Is_Login || login(); };
}

void installWindows()
{
    dataHelperForms().hiddenForm = [] { return static_cast<QWidget*>(frmLoad()); };
    dataHelperForms().mainForm = [] { return static_cast<QWidget*>(MDL_Main_Window()); };
    reportHooks().canReport = &MDL_Can_Report;
}

}

void MDL_Install_Modules()
{
    installStartup();
    // The login and the main window register their own start-up steps, the rights check of
    // every opened window and the shell's windows.
    MDL_Register_Login();
    keepLoginAcrossRestore();
    MDL_Register_Main_Window();
    installWindows();
}
