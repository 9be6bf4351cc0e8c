// The report windows' place in the program: their window keys.
#pragma once

void MDL_Install_Reports();
