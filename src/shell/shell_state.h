// The shell's program-wide state put back as a new process has it.
#pragma once

// No user logged in, no window registered, no main window and no main-window hooks.
void MDL_Reset_Shell_State();
