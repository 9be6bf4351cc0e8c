// The rows of the wreath printouts. The order's printout reads the order with the names of its
// kind, ceremony kind, deceased, income heading and whoever ordered it, and its full address: the
// wreath order window prints "KT_R_Print" from it and list 60 prints "KT_R_Taj", both selecting
// one order by Code_TJ. The receipt of a payment reads the payment with its order's orderer,
// deceased and donor text and its cashier: list 61 prints "KT_R_Naghd" from it by Code_TP. The
// order-code boxes of the wreath report and of the payment window name an order by the same orderer.
#pragma once

#include "core/party_names.h"
#include "db/person_name.h"

#include <QString>

namespace Velmaris {

// Whoever ordered the wreath order aliased `order`: its general or its participating benefactor,
// joined as K and KM by wreathOrdererJoins(order), else the free name Name_TJ, which is empty when
// a benefactor ordered. The donor text Marhom is the name the tribute is given in, not his.
inline QString wreathOrdererName(const QString& order)
{
    return QStringLiteral("COALESCE(") + MDL_General_Name(QStringLiteral("K")) + QStringLiteral(", ")
           + MDL_Participating_Name(QStringLiteral("KM")) + QStringLiteral(", ") + order + QStringLiteral(".Name_TJ)");
}

inline QString wreathOrdererJoins(const QString& order)
{
    return QStringLiteral(" LEFT JOIN K_Velmar K ON ") + order + QStringLiteral(".Code_K = K.Code_K LEFT JOIN K_Velmar_M KM ON ")
           + order + QStringLiteral(".Code_KM = KM.Code_KM");
}

// Every wreath order named as its order-code look-ups show it, in the column WreathOrderName: the
// orderer as printed, then the donor text. The order's BGN stays beside it for the look-ups that
// name only orders of one status.
inline constexpr const char* WreathOrderName = "Name_Order";

inline QString wreathOrderNames()
{
    return QStringLiteral("(SELECT KT.Code_TJ, KT.BGN, ")
           + MDL_Name_Sql({wreathOrdererName(QStringLiteral("KT")), QStringLiteral("KT.Marhom")}) + QStringLiteral(" AS ") + QLatin1String(WreathOrderName) + QStringLiteral(" FROM KT_Marasem KT")
           + wreathOrdererJoins(QStringLiteral("KT")) + QStringLiteral(") KT");
}

inline const QString WreathOrderRows =
    QStringLiteral("SELECT T.Code_TJ, T.Date_TJ, T.Marhom, T.Tel, T.Fax, T.Mobile, T.Date_M, T.Date_B, T.Matn, T.Price, T.ADD_TJ, "
                   "COALESCE(T.Code_K, T.Code_KM) AS Code_Party, ")
    + wreathOrdererName(QStringLiteral("T"))
    + QStringLiteral(" AS Name_Party, Get_Add(T.ID_AKx, T.P_ADD) AS P_ADD, J.Name_KT_Taj, N.Name_KT_Noe, M.Name_KT_Marhom, "
                     "H.Name_K_SetN FROM KT_Marasem T")
    + wreathOrdererJoins(QStringLiteral("T"))
    + QStringLiteral(" LEFT JOIN KT_Taj J ON T.ID_KT_Taj = J.ID_KT_Taj LEFT JOIN KT_Noe N ON T.ID_KT_Noe = N.ID_KT_Noe "
                     "LEFT JOIN KT_Marhom M ON T.ID_KT_Marhom = M.ID_KT_Marhom LEFT JOIN K_SetN H ON T.ID_K_SetN = H.ID_K_SetN");

// The free name stays among them for the charities' own copies of the receipt that still read it.
inline const QString WreathPaymentRows =
    QStringLiteral("SELECT P.Code_TP, P.Date_TP, P.Price, P.Horof, P.Matn, P.Code_TJ, T.Name_TJ, ")
    + wreathOrdererName(QStringLiteral("T"))
    + QStringLiteral(" AS Name_Party, T.Marhom, M.Name_KT_Marhom, ") + MDL_Cashier_Name(QStringLiteral("S"))
    + QStringLiteral(" AS Name_Kelvash FROM KT_Pardakht P INNER JOIN KT_Marasem T ON P.Code_TJ = T.Code_TJ")
    + wreathOrdererJoins(QStringLiteral("T"))
    + QStringLiteral(" LEFT JOIN KT_Marhom M ON T.ID_KT_Marhom = M.ID_KT_Marhom LEFT JOIN B_Kelvash S ON P.Code_SN = S.Code_SN");

}
