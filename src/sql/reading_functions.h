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

// The link functions: a code of the program's records turned into the key of the accounting
// database of the period stored in the office's settings (K_Setting.Dore), found by its name
// ("E_RQ_" and the period) among the databases attached to the handle; null when the code, or
// the database, is not there. With no period (0) Get_IDKala reads the program database's goods,
// Get_ID_Pr and Get_ID_Hz give the empty text and Get_ID_HT 0.
enum class LinkKey { Goods, Project, CostCentre, PartyAccount };
SqlFunctionResult MDL_Link_Key(sqlite3* db, LinkKey which, const QVariant& code);

// The aid side's names and counts that the suite lists show.
// The SQL of a member's name over M_Afrad, which both names below give (and their twins).
QString MDL_Aid_Member_Name();
// Name_Norel: the head of an aid file's family (the member whose relation is 1, else the first
// member by code), as first name and surname; null for a file without members.
SqlFunctionResult MDL_Name_Norel(sqlite3* db, const QVariant& fileCode);
// Num_Afrad: the size of a file's family; kind 1 counts every member, any other kind the members
// besides the head.
SqlFunctionResult MDL_Num_Afrad(sqlite3* db, const QVariant& fileCode, const QVariant& kind);
// Name_Afrad: a family member's first name and surname.
SqlFunctionResult MDL_Name_Afrad(sqlite3* db, const QVariant& memberCode);
// Get_MXM: the names linked to an aid file (MM_MXM), in code point order, joined by ", "; null
// for a file without one.
SqlFunctionResult MDL_Get_MXM(sqlite3* db, const QVariant& fileCode);
// Num_Doctor: the active referral letters to the doctor dated in the month ("1394/06").
SqlFunctionResult MDL_Num_Doctor(sqlite3* db, const QVariant& doctorCode, const QVariant& month);
