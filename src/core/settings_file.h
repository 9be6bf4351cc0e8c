// The server-settings file Setting.Inf beside the program: where the database is and how to log
// in to it. Lines: server, login, sealed password, data folder, engine (absent = SQLite), each
// written inside double quotes so that it reads back as it was given.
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

// True when the value, written as a field of the file, reads back exactly as it is: no comma,
// no line break or other control character. Leading blanks and quotes are kept, since every
// field is written inside quotes.
bool MDL_Setting_Storable(const QString& value);

// The embedded engine keeps no password; a server does.
bool MDL_Engine_Needs_Password(const QString& engine);

struct ServerSettings {
    QString server;
    QString login;
    QString password;
    QString dataFolder;
    QString engine;
};

enum class SettingRead {
    Ok,
    Missing,
    Incomplete,          // fewer than four lines
    PasswordUnreadable,  // the password was sealed with a key this folder does not hold
    Failed,
};
struct SettingReadResult {
    SettingRead status = SettingRead::Failed;
    // Ok: all of them. Incomplete: the lines the file has, the defaults for the others and no
    // engine (the file does not say where the data is). PasswordUnreadable: all but the password.
    ServerSettings values;
    int lineCount = 0;  // the lines the file has
    AppError error;     // every status but Ok: what went wrong
};
SettingReadResult MDL_Read_Setting_File(const QString& path);
// The settings the program-wide variables hold.
ServerSettings MDL_Current_Server_Settings();
// Writes the whole file at once (owner-only), creating the key beside it when missing; replacing
// a file is recorded in Log.log.
bool MDL_Write_Setting_File(const QString& path, const ServerSettings& values, AppError* error);

// The start-up values of the server settings: the defaults above and the default data folder.
void MDL_Server_Defaults();

// Reads the settings file into the program-wide variables. A missing file is asked for in the
// server dialog; an incomplete one is shown there with what it holds, so the user completes it;
// a password that cannot be read here is not needed on the embedded engine and typed once
// more in the dialog on a server. Failures are reported; false then.
bool Mdl_Server_Setting();

// The machine part of a server line: before "\", without a ":port".
QString MDL_Server_Machine_Part(const QString& serverLine);
// Sets g_Server_Machine, g_Name_Com and the status socket's destination; true when the
// database server is this computer.
bool MDL_Server_Host();
