// The program's clock: the system's, or one a test sets to known days. What dates the logs, the
// error window and today's date reads it.
#pragma once

#include <QDateTime>
#include <functional>

// The current date and time.
QDateTime MDL_Now();

// A clock in place of the system's; an empty function brings the system's back.
void MDL_Set_Clock(std::function<QDateTime()> clock);
