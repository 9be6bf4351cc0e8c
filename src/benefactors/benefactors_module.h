// The benefactor side's windows, registered with the window table: the general and the
// participating benefactor editors (New and Edit of lists 40 and 42) and the collector editor
// (list 44 and its window key).
#pragma once

void MDL_Install_Benefactors();
