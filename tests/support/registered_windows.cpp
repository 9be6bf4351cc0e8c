#include "support/registered_windows.h"

#include "modules.h"
#include "support/skin_marks.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/form_show.h"
#include "shell/users.h"

void RegisteredWindows::SetUp()
{
    EngineTest::SetUp();
    openDatabases(StartDatabase::Upgraded);
    // The catalogue connection, on the program's database as at a start without an accounting
    // year: the goods windows read their levels and stores there.
    ASSERT_TRUE(MDL_Open_On_Engine(ConH, g_DBName_H, false).ok);
    MDL_Install_Modules();
    MDL_Master_Login_Apply();
    g_Is_Login = true;
    g_Today = QStringLiteral("1394/06/01");
    prompter.everyAnswer = MsgAnswer::Cancel;
    MDL_Set_Modal_Showing(false);
}

void RegisteredWindows::installSkins()
{
    ASSERT_TRUE(shipSkins(MDL_Program_Folder()));
}
