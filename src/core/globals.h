// Program-wide state: one instance of each value for the whole run, read by almost every window.
// Names follow the design documents so a reader can go from a window to its description and back.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Database names and the current user.
extern QString g_DBName;        // common database, "E_Sorvane"
extern QString g_DBName_H;      // program database, "E_Velmaris"
extern QString g_DBName_Hesab;  // accounting database, "E_RQ_<year>" or the program database

// Server settings (the settings file and the server dialog).
extern QString g_ServerName;       // SQLite: "(Local)"; PostgreSQL: host[:port][\database]
extern QString g_Server_UID;
extern QString g_Server_PWD;       // held in memory only; stored encrypted
extern QString g_Server_Instance;
extern QString g_Server_Engine;    // "SQLite" or "PostgreSQL" (fifth line of the settings file)
extern QString g_Path_Data;        // data folder, ends with '/'
extern QString g_Path_Error;       // log folder, ends with '/'
extern QString g_Server_Machine;
extern QString g_Name_Com;
extern bool g_Is_Server;

// The current user.
extern qint32 g_ID_U;     // PUser row key; 0 = nobody logged in
extern qint32 g_Code_U;   // login code stamped into the ID_U columns of domain rows
extern QString g_Name_U;
extern bool g_Is_Master;

// This run.
extern qint32 g_ID_Sys;      // workstation number, 1..255, unique among running workstations
extern qint32 g_Start_Sec;   // seconds from 2000-01-01 00:00:00 local time to the start of this run
extern qint32 g_Noe_Pr;      // program kind: 3
extern QString g_Title_Pr;
extern QString g_URL_Pr;
extern qint32 g_ID_SH;       // office number, 100

// Organisation and benefactor-side settings.
extern qint32 g_Code_Company;
extern QString g_Name_Company;
extern QString g_BackDir;
extern qint32 g_TOP_Select;
extern qint16 g_Dore;
extern QString g_SX1, g_SXM1, g_KMX1, g_KMXM1, g_KNX1;

// Look and dates.
extern quint8 g_Skin_Form;
extern quint8 g_Skin_MDI;
extern QString g_Today;
extern QString g_Today_Long;

// Restore.
extern bool g_Is_Restarted;
extern bool g_Restore_Pending;
extern QString g_Restore_DB;
extern QString g_Restore_File;

// Connection window result.
extern bool g_Connect_OK;

// An edit dialog saved: cleared by the opener before it shows the dialog, set by the dialog's save.
extern bool g_Is_Save;

// Errors.
extern qint32 g_Last_Err_Number;
extern QString g_Last_Err_Text;
extern QString g_Error_Title;
extern QString g_Error_Text;

// The window activated last; the data helpers hand it to the error handler.
extern QWidget* g_Active_Form;

// Set when a routine decides that the program ends (the user left a dialog that ends it,
// a refused login, ...). Start-up checks it after each step; the event loop is asked to quit.
extern bool g_End_Requested;
void MDL_End_Program();

// Every value above as a new process holds it.
void MDL_Reset_Globals();

// The program folder: $VELMARIS_HOME when set, else the executable's folder. Ends without '/'.
QString MDL_Program_Folder();
