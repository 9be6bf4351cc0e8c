/*
 * Holds the program-wide values and the one routine that gives them their starting state. It runs
 * during static initialisation and can be called again to return to that state. Static
 * initialisers in other source files may run earlier, so they must not count on these values. The
 * remaining functions request the program's end through a shared flag and find the program folder.
 */
#include "core/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

QString g_DBName;
QString g_DBName_H;
QString g_DBName_Hesab;

QString g_ServerName;
QString g_Server_UID;
QString g_Server_PWD;
QString g_Server_Instance;
QString g_Server_Engine;
QString g_Path_Data;
QString g_Path_Error;
QString g_Server_Machine;
QString g_Name_Com;
bool g_Is_Server;

qint32 g_ID_U;
qint32 g_Code_U;
QString g_Name_U;
bool g_Is_Master;

qint32 g_ID_Sys;
qint32 g_Start_Sec;
qint32 g_Noe_Pr;
QString g_Title_Pr;
QString g_URL_Pr;
qint32 g_ID_SH;

qint32 g_Code_Company;
QString g_Name_Company;
QString g_BackDir;
qint32 g_TOP_Select;
qint16 g_Dore;
QString g_SX1, g_SXM1, g_KMX1, g_KMXM1, g_KNX1;

quint8 g_Skin_Form;
quint8 g_Skin_MDI;
QString g_Today;
QString g_Today_Long;

bool g_Is_Restarted;
bool g_Is_Save;
bool g_Restore_Pending;
QString g_Restore_DB;
QString g_Restore_File;

bool g_Connect_OK;

qint32 g_Last_Err_Number;
QString g_Last_Err_Text;
QString g_Error_Title;
QString g_Error_Text;

QWidget* g_Active_Form;

bool g_End_Requested;

// Assigns the globals one by one, so a value added above needs a line here too; without it a later
// reset would leave the old value standing.
void MDL_Reset_Globals()
{
    g_DBName = QStringLiteral("E_Sorvane");
    g_DBName_H = QStringLiteral("E_Velmaris");
    g_DBName_Hesab.clear();

    g_ServerName.clear();
    g_Server_UID = QStringLiteral("SA");
    g_Server_PWD.clear();
    g_Server_Instance = QStringLiteral("TOVASK");
    g_Server_Engine = QStringLiteral("SQLite");
    g_Path_Data.clear();
    g_Path_Error.clear();
    g_Server_Machine.clear();
    g_Name_Com.clear();
    g_Is_Server = false;

    g_ID_U = 0;
    g_Code_U = 100;
    g_Name_U = QStringLiteral("مدير");
    g_Is_Master = false;

    g_ID_Sys = 0;
    g_Start_Sec = 0;
    g_Noe_Pr = 3;
    g_Title_Pr = QStringLiteral("Velmaris");
    g_URL_Pr.clear();
    g_ID_SH = 100;

    g_Code_Company = 0;
    g_Name_Company.clear();
    g_BackDir.clear();
    g_TOP_Select = 0;
    g_Dore = 0;
    // The list holds addresses because a list of the strings themselves would hold copies, and
    // clearing those would leave the globals unchanged.
    for (QString* text : {&g_SX1, &g_SXM1, &g_KMX1, &g_KMXM1, &g_KNX1})
        text->clear();

    g_Skin_Form = 2;
    g_Skin_MDI = 10;
    g_Today.clear();
    g_Today_Long.clear();

    g_Is_Restarted = false;
    g_Is_Save = false;
    g_Restore_Pending = false;
    g_Restore_DB.clear();
    g_Restore_File.clear();

    g_Connect_OK = false;

    g_Last_Err_Number = 0;
    g_Last_Err_Text.clear();
    g_Error_Title.clear();
    g_Error_Text.clear();

    g_Active_Form = nullptr;

    g_End_Requested = false;
}

namespace {
// After every value above is constructed: the same values a reset gives.
const bool globalsSet = (MDL_Reset_Globals(), true);
}

void MDL_End_Program()
{
    // Set before the application is looked at, so the request is recorded even when no application
    // object or running loop exists.
    g_End_Requested = true;
    // Asked outside any event loop (during the start-up), exit() would only leave every later
    // loop, a modal window's included, ending at once; the start-up checks the flag instead.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

QString MDL_Program_Folder()
{
    const QString home = qEnvironmentVariable("VELMARIS_HOME");
    // An empty variable counts as unset. A relative folder is resolved against the current
    // directory: from /srv, "app/../data/" gives /srv/data.
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    // applicationDirPath needs an application object; before one exists the current directory is
    // used.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
