// The server-settings file Setting.Inf beside the program: where the database is and how to log
// in to it. Lines: server, login, sealed password, data folder, engine (absent = SQLite).
#pragma once

#include "core/error_handler.h"

#include <QString>
#include <QStringList>

// The built-in values a workstation starts with, kept as named settings rather than at call sites.
enum class ServerDefault { Server, Login, Password, Instance, Engine };
QString MDL_Server_Default(ServerDefault which);

// The engines the server dialog offers, the embedded one first.
QStringList MDL_Server_Engines();

QString MDL_Setting_File_Path();  // <program folder>/Setting.Inf
QString MDL_Setting_Key_Path();   // <program folder>/Setting.key
QString MDL_Default_Data_Folder();  // <program folder>/Data/

// One field of a line: it ends at a comma; leading blanks and enclosing double quotes go.
QString MDL_Setting_Field(const QString& line);

struct ServerSettings {
    QString server;
    QString login;
    QString password;
    QString dataFolder;
    QString engine;
};

enum class SettingRead { Ok, Missing, Incomplete, Failed };
struct SettingReadResult {
    SettingRead status = SettingRead::Failed;
    ServerSettings values;  // Ok: all of them; Incomplete: the server line when there was one
    AppError error;         // Failed, Missing: what went wrong
};
SettingReadResult MDL_Read_Setting_File(const QString& path);
bool MDL_Write_Setting_File(const QString& path, const ServerSettings& values, AppError* error);

// The start-up values of the server settings: the defaults above and the default data folder.
void MDL_Server_Defaults();

// Reads the settings file into the program-wide variables; when missing asks for it in the
// server dialog, when incomplete rewrites it with defaults. Failures are reported; false then.
bool Mdl_Server_Setting();

// The machine part of a server line: before "\", without a ":port".
QString MDL_Server_Machine_Part(const QString& serverLine);
// Sets g_Server_Machine, g_Name_Com and the status socket's destination; true when the
// database server is this computer.
bool MDL_Server_Host();
