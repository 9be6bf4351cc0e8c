// The rows the printed goods notes read: a note's header with its benefactor and kind of goods
// repeated on each of its lines (in the order they were entered), the goods' name and unit from
// the catalogue the note was saved with, and the line's total in whole rials, a half to the even
// neighbour as the note window shows it. ROUND alone takes a half away from zero on SQLite and
// is left to the platform on PostgreSQL; at a half, twice the rounded half of the total is the
// even neighbour, and the half of a total never lies on a half itself.
#pragma once

#include "core/party_names.h"

#include <QString>

namespace Velmaris {

inline const QString GoodsNoteRows =
    QStringLiteral("SELECT F.Code_F, F.Date_F, F.Matn, COALESCE(F.Code_K, F.Code_KM) AS Code_Party, ") + MDL_Party_Name()
    + QStringLiteral(" AS Name_Party, S.Name_K_SetK, "
    "FF.ID_FF, FF.Code_K AS Code_Kala, Get_NameKala(FF.ID_K, F.Dore) AS Name_Kala, "
    "Get_VahedKala(FF.ID_K, F.Dore) AS Vahed, FF.Num_K, FF.Price, "
    "CAST(CASE WHEN ABS(FF.Num_K * FF.Price - ROUND(FF.Num_K * FF.Price)) = 0.5 THEN 2 * ROUND(FF.Num_K * FF.Price / 2) "
    "ELSE ROUND(FF.Num_K * FF.Price) END AS BIGINT) AS Jam "
    "FROM A_Faktor F INNER JOIN A_FFaktor FF ON FF.Code_F = F.Code_F "
    "LEFT JOIN K_Velmar K ON F.Code_K = K.Code_K LEFT JOIN K_Velmar_M KM ON F.Code_KM = KM.Code_KM "
    "LEFT JOIN K_SetK S ON F.ID_K_SetK = S.ID_K_SetK ORDER BY FF.ID_FF");

}
