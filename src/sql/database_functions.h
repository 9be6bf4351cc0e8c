// The functions the database uses inside SQL (amount in words, payment identifier, dates, next
// code, ...): one C++ implementation each, registered for SQLite, with a PL/pgSQL twin.
#pragma once

// Adds every function to the SQL function registry; called once before the first SQLite
// connection installs them.
void MDL_Register_Database_Functions();
