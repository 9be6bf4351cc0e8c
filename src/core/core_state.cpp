/*
 * Puts process-wide state back by calling the owning modules' resets in turn, once the three
 * connections are closed.
 */
#include "core/core_state.h"

#include "core/clock.h"
#include "core/command_line.h"
#include "core/connection.h"
#include "core/connections.h"
#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/msgbox.h"
#include "core/qt_translations.h"
#include "core/schema_lock.h"
#include "core/startup.h"
#include "core/status_socket.h"
#include "core/workstation.h"

void MDL_Reset_Core_State()
{
    // close() removes the Qt connection only where one exists, so a connection never opened needs
    // no check.
    for (Connection* connection : {&Con, &Con_H, &ConH})
        connection->close();
    MDL_Release_Workstation();
    MDL_Reset_Globals();
    MDL_Reset_Msgbox_Values();
    MDL_Reset_Helper_Object();
    startupHooks() = {};
    commandLineHooks() = {};
    MDL_Set_Command_Line({});
    dataHelperForms() = {};
    // With no hook, MDL_Change_Server asks through the server dialog again.
    MDL_Set_Server_Change_Hook(nullptr);
    MDL_Set_Schema_Wait_Notice(nullptr);
    MDL_Set_Status_Sender(nullptr);
    MDL_Set_Clock(nullptr);
    MDL_Status_Destination(QString());
    MDL_Unload_Qt_Translations();
}
