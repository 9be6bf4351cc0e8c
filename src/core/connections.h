// Opening the program's connections through the connection window, with its two recoveries:
// creating a missing database (our form of attaching the shipped data files) and choosing
// another server when the server cannot be reached.
#pragma once

#include "core/connection.h"

#include <QString>
#include <functional>

// Opens Con on the common database g_DBName, creating it when missing.
bool MDL_Show_DataOpen();

// Opens `con` on `databaseName` through the connection window; `attach` allows creating it.
// The result is also left in g_Connect_OK.
bool MDL_Open_Database(Connection& con, const QString& databaseName, bool attach);

// Creates the database in `folder` (SQLite) or its schema (PostgreSQL) when it does not exist,
// then says so; an existing database is left alone and the message still shown. An empty
// database file counts as missing; where the common database shows that the program has run
// with it before, the user is asked first, and "no" leaves the file and gives false. A usage
// log that cannot be read is reported, and then nothing is made.
bool MDL_Atach_DataBase(const QString& databaseName, const QString& folder);

// The report engine reads through the program's own connection, so there are no data sources
// to register; kept so that start-up reads as designed.
void MDL_Register_DSN();

// Shows the server dialog frmZ_Server and reads the settings file again (Mdl_Server_Setting);
// true when new settings were read. A hook, when installed, does this instead (tests). A
// workstation number held on other settings is then claimed again on the new ones
// (MDL_Workstation_Settings_Changed).
using ServerChangeHook = std::function<bool()>;
void MDL_Set_Server_Change_Hook(ServerChangeHook hook);
bool MDL_Change_Server();
