// The windows of the participation receipt cycle, registered with the window table: the issue
// run's filter window (its menu entry and window key), the receipt list and the issue dialog it
// opens, and the receipt print settings.
#pragma once

void MDL_Install_Receipts();
