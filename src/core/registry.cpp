/*
 * Hands each caller a settings object of its own, freed when the caller drops it.
 */
#include "core/registry.h"

std::unique_ptr<QSettings> MDL_Registry()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmaris"),
                                       QStringLiteral("Velmaris"));
}
