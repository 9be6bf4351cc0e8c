// The SQLite bodies of the database functions that read tables of the program database
// (KT_Mande, Sum_Faktor, Get_Add, DateNext, Get_NameKala, Get_VahedKala). Each runs on the
// handle of the connection whose statement calls it and finds the program database there,
// whether it is that connection's own file or attached to it.
#pragma once

#include "core/sql_functions.h"

#include <optional>

// The yearly accounting databases whose goods Get_NameKala and Get_VahedKala read: E_RQ_84 to
// E_RQ_94, besides E_Velmaris.
constexpr int GoodsFirstYear = 84;
constexpr int GoodsLastYear = 94;

SqlFunctionResult MDL_KT_Mande(sqlite3* db, const QVariant& orderCode);
SqlFunctionResult MDL_Sum_Faktor(sqlite3* db, const QVariant& noteCode);
SqlFunctionResult MDL_Get_Add(sqlite3* db, const QVariant& streetKey, const std::optional<QString>& rest,
                              const std::optional<QString>& plate);
SqlFunctionResult MDL_DateNext(sqlite3* db, const QVariant& benefactorCode);
SqlFunctionResult MDL_Get_NameKala(sqlite3* db, const QVariant& goodsKey, const std::optional<QString>& database);
SqlFunctionResult MDL_Get_VahedKala(sqlite3* db, const QVariant& goodsKey, const std::optional<QString>& database);
