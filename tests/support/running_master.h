// The program as a window test wants it running: a master logged in with every right.
#pragma once

#include "support/test_users.h"

#include "core/globals.h"
#include "forms_common/form_show.h"
#include "shell/users.h"

// User 12, logged in on workstation "WS-1" (session 100) as the master with every right checked
// the program's way, today `today`; windows are shown without a modal loop.
inline void logInAsRunningMaster(const QString& today)
{
    g_Today = today;
    g_Name_Com = QStringLiteral("WS-1");
    g_Code_U = 12;
    g_ID_SH = 100;
    MDL_Register_Rights_Check();
    g_ID_U = addUser({.code = 12});
    g_Is_Login = true;
    g_Is_Master = true;
    MDL_Set_Modal_Showing(false);
}
