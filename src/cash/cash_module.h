// The cash desk's windows, registered with the window table: cashiers (list 24), cash donations
// (its menu entry, window key and list 43), printed receipt books (window key, list 45), their
// hand-over (window key) and settlement (Edit of list 56), and the acknowledgement printout that
// MDL_Receipt_Titles opens.
#pragma once

void MDL_Install_Cash();

// The cash desk's program-wide values as a new run has them.
void MDL_Reset_Cash_State();
