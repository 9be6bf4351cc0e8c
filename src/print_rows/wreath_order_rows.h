// The rows of the wreath order's printouts: the order with the names of its kind, ceremony kind,
// deceased, income heading and whoever ordered it (a general or a participating benefactor, or
// the free name), and its full address. The wreath order window prints "KT_R_Print" from it and
// list 60 prints "KT_R_Taj", both selecting one order by Code_TJ.
#pragma once

#include <QString>

namespace Velmaris {

inline const QString WreathOrderRows = QStringLiteral(
    "SELECT T.Code_TJ, T.Date_TJ, T.Marhom, T.Tel, T.Fax, T.Mobile, T.Date_M, T.Date_B, T.Matn, T.Price, T.ADD_TJ, "
    "COALESCE(T.Code_K, T.Code_KM) AS Code_Party, "
    "COALESCE(K.Name_K || ' ' || K.Fame_K, KM.Name_KM || ' ' || KM.Fame_KM, T.Name_TJ) AS Name_Party, "
    "Get_Add(T.ID_AKx, T.P_ADD) AS P_ADD, J.Name_KT_Taj, N.Name_KT_Noe, M.Name_KT_Marhom, H.Name_K_SetN "
    "FROM KT_Marasem T LEFT JOIN K_Velmar K ON T.Code_K = K.Code_K LEFT JOIN K_Velmar_M KM ON T.Code_KM = KM.Code_KM "
    "LEFT JOIN KT_Taj J ON T.ID_KT_Taj = J.ID_KT_Taj LEFT JOIN KT_Noe N ON T.ID_KT_Noe = N.ID_KT_Noe "
    "LEFT JOIN KT_Marhom M ON T.ID_KT_Marhom = M.ID_KT_Marhom LEFT JOIN K_SetN H ON T.ID_K_SetN = H.ID_K_SetN");

}
