// What the login reads, left by the start-up's first run for the login window to open once it is
// painted: the common database (its connection window and recoveries), its tables made when
// missing, the workstation claim begun.
#pragma once

enum class LoginData { Ready, Waiting, Failed };

// Opens what is pending at the first call; Waiting while that runs; Failed once it failed (and was
// reported). Ready when nothing is pending.
LoginData MDL_Login_Data_Ready();
