#include "shell/shell_state.h"

#include "shell/main_window.h"
#include "shell/users.h"
#include "shell/window_table.h"

void MDL_Reset_Shell_State()
{
    // Deleted, not closed: closing asks the user whether to leave.
    delete MDL_Main_Window();
    mainWindowHooks() = {};
    MDL_Unregister_All_Windows();
    MDL_Reset_User();
}
