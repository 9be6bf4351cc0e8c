// Wires the subsystems together: each higher subsystem registers the steps, windows and checks
// that lower ones call through hooks. The program calls this once before the start-up.
#pragma once

void MDL_Install_Modules();
