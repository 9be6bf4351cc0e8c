#include "core/connections.h"

#include "core/data_helpers.h"
#include "core/data_open_window.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "core/recordset.h"
#include "core/server_dialog.h"
#include "core/settings_file.h"
#include "core/workstation.h"

#include <optional>

namespace {

const QString AttachedText = QStringLiteral("بانك اطلاعاتي با موفقيت متصل شد");
// "The database file %1 is empty, yet this program has already worked on this common database.
// Make a new, empty database in its place?"
const QString EmptyFileQuestion = QStringLiteral(
    "فايل بانك اطلاعاتي %1 خالي است، در حالي كه اين برنامه قبلا با اين بانك اطلاعاتي مشترك كار كرده است. "
    "آيا بانك اطلاعاتي جديد و خالي به جاي آن ساخته شود؟");

// The common database shows that this program has run with it before: its usage log names the
// program's database. A new installation has no such row, nor the log itself until its schema is
// made, and then nothing is asked. Nullopt when the log could not be read (reported): a lock or
// a damaged common database says nothing about whether the program ran here.
std::optional<bool> ranHereBefore(const QString& databaseName)
{
    if (databaseName.compare(g_DBName_H, Qt::CaseInsensitive) != 0 || !Con.isOpen())
        return false;
    const auto read = [](const QString& sql, const QVariantList& params) -> std::optional<bool> {
        Recordset rs;
        AppError error;
        if (!rs.open(Con, sql, params, false, &error)) {
            MDL_Error_Handler(MDL_Hidden_Form(), error, QStringLiteral("MDL_Atach_DataBase"));
            return std::nullopt;
        }
        return !rs.eof();
    };
    const std::optional<bool> hasLog =
        read(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sysUse' COLLATE NOCASE"), {});
    if (!hasLog || !*hasLog)
        return hasLog;
    return read(QStringLiteral("SELECT 1 FROM sysUse WHERE Name_Pr = ? LIMIT 1"), {databaseName});
}

// An empty file where a database of an installation in use should be is more likely a lost
// database than a new one: a new one is made in its place only when the user says so.
bool mayReplaceEmptyFile(const QString& databaseName)
{
    if (!MDL_Database_File_Is_Empty(databaseName))
        return true;
    const std::optional<bool> ranBefore = ranHereBefore(databaseName);
    if (!ranBefore)
        return false;
    if (!*ranBefore)
        return true;
    return MDL_Msgbox(EmptyFileQuestion.arg(MDL_Sqlite_File(databaseName)), MsgKind::StopQuestion) == MsgAnswer::Yes;
}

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
    if (!mayReplaceEmptyFile(databaseName))
        return false;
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

namespace {

bool askForServer()
{
    {
        frmZ_Server dialog(MDL_Hidden_Form());
        prompter().exec(&dialog);
    }
    // Leaving the dialog by its exit button ends the program.
    return !g_End_Requested && Mdl_Server_Setting();
}

}

bool MDL_Change_Server()
{
    const bool changed = serverChangeHook() ? serverChangeHook()() : askForServer();
    // A number held on the old server would leave this run's number free on the new one.
    return changed && MDL_Workstation_Settings_Changed();
}
