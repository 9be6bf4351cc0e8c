/*
 * Hands out the current time from one replaceable function held in a function-local static, or
 * from the system while that function is empty.
 */
#include "core/clock.h"

#include <utility>

namespace {

std::function<QDateTime()>& installedClock()
{
    static std::function<QDateTime()> installed;
    return installed;
}

}

QDateTime MDL_Now()
{
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}

void MDL_Set_Clock(std::function<QDateTime()> clock)
{
    installedClock() = std::move(clock);
}
