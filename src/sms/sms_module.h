// The SMS subsystem's place in the program: the gateway socket at start-up and its replies, the
// template editor of the code-table picker, the message after a saved transaction and the
// message settings window of the window table.
#pragma once

void MDL_Install_Sms();
// The gateway settings as a new run holds them.
void MDL_Reset_Sms_State();
