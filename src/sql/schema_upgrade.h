// The schema version of the program database and its upgrade by dated steps. Runs on the
// global connections Con (common database) and Con_H (program database).
#pragma once

#include <QString>
#include <vector>

struct SchemaStep;

// Makes sure the common database holds its tables, the user level column of PUser (an older
// suite's database lacks it) and the operation log User_Opr. Called once, right after Con is
// open. False when they could not be made (already reported).
bool MdlUpdate_CreateUserOpr();

// A program database as an older one began, before its first dated step: the base tables
// (the common ones only where missing), functions and views, and the version row of 1387/01/01,
// without the starting rows a database created by MdlUpdate_UpgradeDatabase gets. Runs in one
// transaction on Con_H; false after a reported failure.
bool MDL_Create_New_Database();

// Creates a new program database's tables, runs the pending dated steps, keeps the chart table
// and the catalogue views current and compares the program's version with the database's. All
// of it is done under the schema lock (core/schema_lock.h): a process that finds another
// upgrading waits, then reads the stored date again and runs only what is still to do. A
// database with nothing to write is only read, without the lock. True
// when start-up may go on; false after a reported failure, or when the user chose not to run an
// older program (the program is then asked to end).
bool MdlUpdate_UpgradeDatabase();

// Runs, in date order, every step dated after `storedDate`, each in one unit on Con_H that also
// stamps Version.Date_Up (never backwards), all under the schema lock. Stops at the first step
// that fails: it is rolled back and one message names the step and what failed in it (the
// driver's text goes to Error.log). Rows a step left as they were are then shown. Returns the
// date of the last step completed, or `storedDate` when none ran; `ok` is false when a step
// failed.
QString MDL_Upgrade_Schema(const QString& storedDate, bool* ok = nullptr);
// The same over a given list of steps (tests run their own).
QString MDL_Upgrade_Schema_Steps(const std::vector<SchemaStep>& steps, const QString& storedDate,
                                 bool* ok = nullptr);

// Makes MDL_Upgrade_Schema run the given steps instead of the program's own (tests);
// nullptr restores them.
void MDL_Use_Schema_Steps(const std::vector<SchemaStep>* steps);

// A stored version text in the M.mm.rrr form: "3" is "3.00.001", "3.2.5" is "3.02.005". Empty
// when the text is not one to three numbers joined by points.
QString MDL_Normalize_Version(const QString& version);
// -1, 0 or 1 as version `a` is older than, equal to or newer than `b` (both normalised).
int MDL_Compare_Versions(const QString& a, const QString& b);
// True for a date text of the form yyyy/mm/dd.
bool MDL_Is_Schema_Date(const QString& date);
