// The names of the people the program's records name, as SQL over their tables joined under an
// alias, each joined from its parts as MDL_Name_Sql joins a name (db/person_name.h): NULL where
// the alias found no row, so that a COALESCE goes on to the next person. An empty alias names the
// columns alone, for a statement over the one table.
#pragma once

#include <QString>

// A general benefactor, K_Velmar joined as `alias`.
QString MDL_General_Name(const QString& alias);
// A participating benefactor, K_Velmar_M joined as `alias`.
QString MDL_Participating_Name(const QString& alias);
// The benefactor a record names, over K_Velmar joined as K and K_Velmar_M as KM: the general one,
// else the participating one.
QString MDL_Party_Name();
// A cashier, B_Kelvash joined as `alias`.
QString MDL_Cashier_Name(const QString& alias);
