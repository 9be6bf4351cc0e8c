// The charts' place in the program: the report launch opens the chart window through its hook.
#pragma once

void MDL_Install_Charts();
