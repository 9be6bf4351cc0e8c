// The master login: a code and a password that need no user row and open every window with
// every right. Both are settings in the user's configuration folder (group "MasterLogin" of
// Velmaris/Velmaris.ini, QSettings INI form) with built-in defaults; the password is kept there only as a hash.
//
//   [MasterLogin]
//   Code=<three digits>        compared as text with the typed code
//   PasswordHash=<Argon2id>    written on first use; never the password itself
//   Password=<new password>    optional: hashed into PasswordHash and removed on the next use
#pragma once

#include <QString>

// The master user code: the setting, or the default when the setting is missing or empty.
QString MDL_Master_Code();

// True when `code` is exactly the master code and `password` verifies against the stored hash.
// The first use stores the hash of the default password, or of a clear password an
// administrator put into the settings (the clear value is then removed).
bool MDL_Master_Login_Matches(const QString& code, const QString& password);

// Sets a new master code and password (stored hashed). False when the hash could not be made.
bool MDL_Master_Login_Change(const QString& code, const QString& password);
