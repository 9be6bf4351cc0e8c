// Places inside a unit of work where a test can hold this workstation between two statements and
// let another workstation run exactly there. The program sets no hook: a pause point costs a load
// and a test of a null pointer.
#pragma once

enum class PausePoint {
    SheetBookHeld,        // a move of a range of sheets holds its book and has not written yet
    LockWaitBegun,        // a statement waits for another connection's lock and has said so
    GivingWay,            // a unit about to begin, or a commit, waits for a connection that waits
    CommitHoldsDatabase,  // a commit holds a SQLite database's exclusive lock
};

using PauseHook = void (*)(PausePoint);
inline PauseHook g_Pause_Hook = nullptr;

inline void MDL_Pause_Point(PausePoint point)
{
    if (g_Pause_Hook)
        g_Pause_Hook(point);
}
