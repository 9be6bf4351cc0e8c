// The warehouse's windows and entry routines, wired into the program.
#pragma once

void MDL_Install_Warehouse();
// Back to a new process's state: no levels loaded, no note kind, nothing chosen.
void MDL_Reset_Warehouse_State();
