// The program-wide state of the data layer and the start-up, put back as a new process has it.
#pragma once

// Closes the three connections, gives the workstation number back, restores every g_* value and
// the message box's hand-over values, and empties every hook the higher subsystems install here
// (start-up steps, helper window, server change, status sender). The prompter is left alone:
// only tests install another, and they manage it themselves.
void MDL_Reset_Core_State();
