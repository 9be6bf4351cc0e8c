/*
 * Builds SQL name expressions by handing a table's two name columns, qualified by the alias, to
 * MDL_Name_Sql; no statement is run here.
 */
#include "core/party_names.h"

#include "db/person_name.h"

namespace {

QString nameOf(const QString& alias, const char* first, const char* family)
{
    // Alias "K" with "Name_K" gives "K.Name_K"; an empty alias must add no dot, which leaves
    // "Name_K".
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return MDL_Name_Sql({prefix + QLatin1String(first), prefix + QLatin1String(family)});
}

}

QString MDL_General_Name(const QString& alias)
{
    return nameOf(alias, "Name_K", "Fame_K");
}

QString MDL_Participating_Name(const QString& alias)
{
    return nameOf(alias, "Name_KM", "Fame_KM");
}

QString MDL_Party_Name()
{
    return QStringLiteral("COALESCE(") + MDL_General_Name(QStringLiteral("K")) + QStringLiteral(", ")
           + MDL_Participating_Name(QStringLiteral("KM")) + QLatin1Char(')');
}

QString MDL_Cashier_Name(const QString& alias)
{
    return nameOf(alias, "Name_SN", "Fame_SN");
}
