#include "modules.h"

#include "accounting/accounting_module.h"
#include "benefactors/benefactors_module.h"
#include "cash/cash_module.h"
#include "charts/charts_module.h"
#include "controls/z_kala.h"
#include "core/command_line.h"
#include "core/core_state.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/startup.h"
#include "forms_common/form.h"
#include "forms_common/form_show.h"
#include "forms_common/one_table_editor.h"
#include "forms_common/persian_date.h"
#include "forms_common/service_hooks.h"
#include "lists/list_registry.h"
#include "orders/orders_module.h"
#include "receipt_common/receipt_state.h"
#include "receipts/receipts_module.h"
#include "report_engine/report_launch.h"
#include "reports/filter_frame.h"
#include "reports/reports_module.h"
#include "services/services_module.h"
#include "shell/backup_commands.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/organisation_dialog.h"
#include "shell/shell_state.h"
#include "shell/sql_window.h"
#include "shell/users.h"
#include "sms/sms_module.h"
#include "sql/database_functions.h"
#include "sql/schema_upgrade.h"
#include "warehouse/warehouse_module.h"

namespace {

// The schema: its functions for every SQLite connection, and its steps in the start-up.
void installSchema()
{
    MDL_Register_Database_Functions();
    StartupHooks& hooks = startupHooks();
    hooks.createUserOpr = &MdlUpdate_CreateUserOpr;
    hooks.upgradeSchema = &MdlUpdate_UpgradeDatabase;
}

void installStartup()
{
    StartupHooks& hooks = startupHooks();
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

// "/U": the user of that code and password, as the login window would take him; a code and
// password that match nobody end the program without a word.
bool fastLogin(const QString& code, const QString& password)
{
    g_Code_U = code.toInt();
    g_Code_U_Text = code;
    g_ID_U = MDL_Find_User(code, password);
    if (g_ID_U <= 0)
        return false;
    if (!MDL_User_Load(g_ID_U)) {
        g_ID_U = 0;
        return false;
    }
    return true;
}

void installCommandLine()
{
    startupHooks().commandLine = &MDL_Command_Line;
    CommandLineHooks& hooks = commandLineHooks();
    hooks.fastLogin = &fastLogin;
    hooks.ensureLogin = [] { return startupHooks().login && startupHooks().login(); };
    hooks.sqlWindowAllowed = [] { return MDL_Form_Allowed(QStringLiteral("frmSQL"), true); };
}

// The reports ask the user's report right through a hook of the form services.
void installReports()
{
    reportHooks().canReport = &MDL_Can_Report;
}

// The code-table picker edits the income headings and the kinds of goods in their own dialog.
void installDefinitionEditor()
{
    serviceHooks().noeEditor = [](const CodeTableRow& row, QWidget* owner) -> QDialog* {
        return frm_Z_Noe::Serves(row.Name_Fild) ? new frm_Z_Noe(row, owner) : nullptr;
    };
}

}

void MDL_Install_Modules()
{
    MDL_Install_Form_Services();
    installSchema();
    installStartup();
    // The login and the main window register their own start-up steps, the rights check of
    // every opened window and the shell's windows.
    MDL_Register_Login();
    keepLoginAcrossRestore();
    MDL_Register_Main_Window();
    installReports();
    installDefinitionEditor();
    MDL_Install_Lists();
    installCommandLine();
    MDL_Register_Sql_Window();
    MDL_Register_Backup_Commands();
    MDL_Install_Benefactors();
    MDL_Install_Receipts();
    MDL_Install_Cash();
    MDL_Install_Sms();
    MDL_Install_Orders();
    MDL_Install_Charts();
    MDL_Install_Reports();
    MDL_Install_Services();
    MDL_Install_Warehouse();
    MDL_Install_Accounting();
}

void MDL_Reset_Program_State()
{
    // From the top down, so that nothing a higher layer holds outlives what it uses below.
    MDL_Reset_Warehouse_State();
    MDL_Reset_Report_Frame_State();
    MDL_Reset_Sms_State();
    MDL_Reset_Cash_State();
    MDL_Reset_Receipt_State();
    MDL_Reset_Lists();
    MDL_Reset_Shell_State();
    MDL_Reset_Report_State();
    MDL_Reset_Control_State();
    MDL_Reset_Form_State();
    MDL_Use_Schema_Steps(nullptr);
    MDL_Reset_Core_State();
}
