// The program's per-user settings store (what the registry held): Velmaris/Velmaris.ini in the
// user's configuration folder, QSettings INI form.
#pragma once

#include <QSettings>
#include <memory>

// Opened afresh for every use, so a value written by one window or an administrator's edit of
// the file is read by the next use.
std::unique_ptr<QSettings> MDL_Registry();
