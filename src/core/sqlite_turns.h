// Workstations sharing a SQLite database take turns at its locks. SQLite hands a lock to whichever
// connection asks first once it is free, not to the one that waited longest, and a waiting
// connection only looks again after a sleep: a workstation that commits units back to back takes
// the write lock again before a waiting writer looks, and shuts a waiting reader out with its
// next commit, again and again until the waiter's lock wait runs out, the more surely the busier
// the machine.
//
// So a connection refused a lock says so for as long as it waits: a shared kernel lock on one of
// two bytes of the database file (beyond those SQLite locks), one for a wait to read and one for
// a wait to write, taken at its first refusal and dropped once it has the lock, gives up, begins
// a unit or closes. A workstation about to begin a unit waits while another waits to write one of
// the databases it sees; a commit, before it shuts readers out of a database, waits while another
// waits to read it. Each waits only until the waiter's next try, which finds the lock free: a
// waiter therefore gets the lock before a workstation that already had its turn takes it again,
// and one that does not try again (it waits for a third's lock, or what it said outlived its
// wait) holds the others back no more than that. The kernel drops the locks of a process that
// ends, so a workstation killed while it waits holds nobody back.
#pragma once

struct sqlite3;

// Every SQLite database this process opens from now on takes part (the program's engine for
// them wraps SQLite's own). Called before the first database opens; later calls do nothing.
void MDL_Sqlite_Take_Turns();

// How long a statement of `db` waits for another connection's lock, saying so while it waits;
// instead of sqlite3_busy_timeout, whose waiter stays silent. 0: it never waits.
void MDL_Sqlite_Lock_Wait(sqlite3* db, int milliseconds);

// Before an outermost unit begins on `db`: waits while another connection waits to write one of
// the databases `db` sees, until its next try. Unless this thread holds a lock of a database
// itself: the waiter might be waiting for that one.
void MDL_Sqlite_Give_Way(sqlite3* db);
