#include "core/globals.h"

#include <QCoreApplication>
#include <QDir>

QString g_DBName = QStringLiteral("E_Sorvane");
QString g_DBName_H = QStringLiteral("E_Velmaris");
QString g_DBName_Hesab;

QString g_ServerName;
QString g_Server_UID = QStringLiteral("SA");
QString g_Server_PWD;
QString g_Server_Instance = QStringLiteral("TOVASK");
QString g_Server_Engine = QStringLiteral("SQLite");
QString g_Path_Data;
QString g_Path_Error;
QString g_Server_Machine;
QString g_Name_Com;
bool g_Is_Server = false;

qint32 g_ID_U = 0;
qint32 g_Code_U = 100;
QString g_Name_U = QStringLiteral("مدير");
bool g_Is_Master = false;

qint32 g_ID_Sys = 0;
qint32 g_Start_Sec = 0;
qint32 g_Noe_Pr = 3;
QString g_Title_Pr = QStringLiteral("Velmaris");
QString g_URL_Pr;
qint32 g_ID_SH = 100;

qint32 g_Code_Company = 0;
QString g_Name_Company;
QString g_BackDir;
qint32 g_TOP_Select = 0;
qint16 g_Dore = 0;
QString g_SX1, g_SXM1, g_KMX1, g_KMXM1, g_KNX1;

quint8 g_Skin_Form = 2;
quint8 g_Skin_MDI = 10;
QString g_Today;
QString g_Today_Long;

bool g_Is_Restarted = false;
bool g_Restore_Pending = false;
QString g_Restore_DB;
QString g_Restore_File;

bool g_Connect_OK = false;

qint32 g_Last_Err_Number = 0;
QString g_Last_Err_Text;
QString g_Error_Title;
QString g_Error_Text;

QWidget* g_Active_Form = nullptr;

bool g_End_Requested = false;

void MDL_End_Program()
{
    g_End_Requested = true;
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

QString MDL_Program_Folder()
{
    const QString home = qEnvironmentVariable("VELMARIS_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
