/*
 * Asks a program-wide hook for a text and returns an empty one while g_Dore is 0 or no hook is
 * set.
 */
#include "cash/choose_sharh.h"

#include "core/globals.h"

SharhHooks& sharhHooks()
{
    static SharhHooks hooks;
    return hooks;
}

QString MDL_Choose_Sharh(QWidget* form)
{
    if (g_Dore == 0 || !sharhHooks().choose)
        return {};
    return sharhHooks().choose(form);
}
