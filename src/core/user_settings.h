// The user's own settings file: QSettings in INI form in the user's configuration folder
// (Velmaris/Velmaris.ini), holding the look settings of each user and the master login. It
// holds a password hash, so it is readable and writable by its owner only.
#pragma once

#include <QSettings>
#include <memory>

// Opened afresh for every use, so a change one window writes is read by the next. The file is
// made owner-only before anything is written to it (an existing one is tightened).
std::unique_ptr<QSettings> MDL_User_Settings();
