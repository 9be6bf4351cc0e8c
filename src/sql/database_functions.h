// The functions the database uses inside SQL (amount in words, payment identifier, dates, next
// code, ...): one C++ implementation each, registered for SQLite, with a PostgreSQL twin that
// gives the same answers.
#pragma once

#include <QString>
#include <QStringList>

// Adds every function to the SQL function registry; called once before the first SQLite
// connection installs them.
void MDL_Register_Database_Functions();

// Every database function there is, by its name in SQL.
QStringList MDL_Database_Function_Names();

// The functions a new program database is created with (the others are created by the dated
// schema steps), in an order in which each one's callees come first.
QStringList MDL_Base_Function_Names();

// The functions of the common database (the others belong to the program database). On
// PostgreSQL their twins live in the common schema; statements call them without a prefix.
QStringList MDL_Common_Function_Names();

// The CREATE OR REPLACE FUNCTION statements of a function's PostgreSQL twin (several where the
// function takes more than one set of argument types), run on the program database's
// connection; empty for an unknown name. Names are compared without regard to case. Tables are
// named with the program database's schema, so the twin answers alike on every connection.
QStringList MDL_Function_Pg_Twin(const QString& name);

// The DROP FUNCTION statements that remove every form of a twin (IF EXISTS).
QStringList MDL_Function_Pg_Drop(const QString& name);
