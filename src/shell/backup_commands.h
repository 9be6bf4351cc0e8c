// The interactive backup and restore: the file dialogs, the rights, the questions, and the hand
// over to frmRestore. The engines themselves are core/backup_restore.h.
#pragma once

#include <QString>

// MD_Back_Data: asks where to back `database` up (the proposed name, ".BAK" added when missing)
// and backs it up with its progress shown. False when refused by the right or the dialog was
// cancelled; true once a backup was attempted (a failure has been reported).
bool MD_Back_Data(const QString& database);

// MD_Restore_Data: asks for the backup file of `database` and hands it to MDL_Restore_From.
// False when refused by the right or the dialog was cancelled.
bool MD_Restore_Data(const QString& database);

// MDL_Restore_From: a file that is not a whole backup of `database` is refused with its message
// first; then the question, and on yes every connection of the program is left, the main window
// hidden (unless the restore came from the command line) and frmRestore shown, not modally.
// True when frmRestore was shown.
bool MDL_Restore_From(const QString& database, const QString& file);

// The window keys and the menu entries of backup and restore (the menu on the program database,
// the window keys on the common one), the main window's dropped ".BAK" file, and the start-up's
// restore asked on the command line (which needs the restore right as well).
void MDL_Register_Backup_Commands();
