#include "core/connections.h"

#include "core/data_helpers.h"
#include "core/data_open_window.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "core/server_dialog.h"
#include "core/settings_file.h"

namespace {

const QString AttachedText = QStringLiteral("بانك اطلاعاتي با موفقيت متصل شد");

ServerChangeHook& serverChangeHook()
{
    static ServerChangeHook hook;
    return hook;
}

}

bool MDL_Show_DataOpen()
{
    return MDL_Open_Database(Con, g_DBName, true);
}

bool MDL_Open_Database(Connection& con, const QString& databaseName, bool attach)
{
    g_Connect_OK = frm_ST_DataOpen::run(con, databaseName, attach);
    return g_Connect_OK;
}

bool MDL_Atach_DataBase(const QString& databaseName, const QString& folder)
{
    AppError error;
    bool created = false;
    {
        WaitCursor wait;
        created = MDL_Create_Database(databaseName, folder, &error);
    }
    if (!created) {
        MDL_Error_Handler(MDL_Hidden_Form(), error, QStringLiteral("MDL_Atach_DataBase"));
        return false;
    }
    MDL_Msgbox(AttachedText, MsgKind::Notice, g_Title_Pr);
    return true;
}

void MDL_Register_DSN()
{
}

void MDL_Set_Server_Change_Hook(ServerChangeHook hook)
{
    serverChangeHook() = std::move(hook);
}

bool MDL_Change_Server()
{
    if (serverChangeHook())
        return serverChangeHook()();
    {
        frmZ_Server dialog(MDL_Hidden_Form());
        prompter().exec(&dialog);
    }
    // Leaving the dialog by its exit button ends the program.
    return !g_End_Requested && Mdl_Server_Setting();
}
