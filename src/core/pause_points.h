// Places where a test can hold this workstation between two statements and let another
// workstation run exactly there. The program sets no hook: a pause point costs a load and a test
// of a null pointer.
#pragma once

enum class PausePoint {
    SheetBookHeld,        // a move of a range of sheets holds its book and has not written yet
    DocumentHeaderShown,  // a document being shown has shown its header and not yet read its lines
    ListRowFoundAsShown,  // a list's Delete, archiving or re-activation holds its record as the row showed it (and what it takes along as read), not yet written
    GaveWayAndHolds,      // a unit whose commit gave way has begun again and holds the write lock, not yet working
};

using PauseHook = void (*)(PausePoint);
inline PauseHook g_Pause_Hook = nullptr;

inline void MDL_Pause_Point(PausePoint point)
{
    if (g_Pause_Hook)
        g_Pause_Hook(point);
}
