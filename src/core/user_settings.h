// The user's own settings file: QSettings in INI form in the user's configuration folder
// (Velmaris/Velmaris.ini), holding the look settings of each user, the master login and the
// folders of backup and restore. It holds a password hash, so it is readable and writable by its
// owner only.
#pragma once

#include <QSettings>
#include <memory>

// Opened afresh for every use, so a change one window writes is read by the next. A file left
// readable by others is tightened.
std::unique_ptr<QSettings> MDL_User_Settings();

// Writes the changes made through `settings`: a new file is made owner-only before anything is
// written to it, and Qt's later saves keep its permissions. False when the file could not be
// written.
bool MDL_Save_User_Settings(QSettings& settings);
