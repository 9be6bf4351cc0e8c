// The two log files of the program, Log.log (every handled error) and Error.log (errors shown to
// the user), kept in the log folder beside the program. Records are read by people only.
#pragma once

#include <QString>
#include <QStringList>

// Today's Persian date as every record and the error window carry it: the run's date (g_Today)
// once the start-up has set it, and the clock's (MDL_Now) before, so that nothing is ever written
// undated.
QString MDL_Log_Date();

// The log folder: g_Path_Error, or the program folder's "Error" when that is not set. Ends with '/'.
QString MDL_Log_Folder();

// Appends one record to a file of the log folder, creating the folder and the file when missing.
// Fields are separated by TAB; line breaks and TABs inside a field become blanks so that a
// record always stays on one line. Returns false when the file cannot be written.
bool MDL_Append_Log(const QString& fileName, const QStringList& fields);
