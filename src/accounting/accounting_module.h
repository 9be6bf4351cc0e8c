// The accounting link's windows, wired into the program.
#pragma once

void MDL_Install_Accounting();
