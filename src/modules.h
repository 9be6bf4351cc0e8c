// Wires the subsystems together: each higher subsystem registers the steps, windows and checks
// that lower ones call through hooks. The program calls this once before the start-up.
#pragma once

void MDL_Install_Modules();

// Every program-wide value (the g_* state, hooks, registries, connections, the last error) as a
// new process holds it before MDL_Install_Modules. The test runner calls it around every test.
void MDL_Reset_Program_State();
