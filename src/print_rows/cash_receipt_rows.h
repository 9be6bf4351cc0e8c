// The rows of the cash donation receipt "K_R_Naghd": the donation with its payer's, account's and
// cashier's names. The cash donation window prints it after a save and list 43 on request, both
// selecting the one donation by Code_N.
#pragma once

#include "core/party_names.h"

#include <QString>

namespace Velmaris {

inline const QString CashReceiptRows =
    QStringLiteral("SELECT N.Code_N, N.Date_N, N.Price, N.Horof, N.Matn, N.Fish, COALESCE(N.Code_K, N.Code_KM) AS Code_Party, ")
    + MDL_Party_Name() + QStringLiteral(" AS Name_Party, H.Name_K_SetN, ") + MDL_Cashier_Name(QStringLiteral("S"))
    + QStringLiteral(" AS Name_Kelvash "
    "FROM B_Naghd N LEFT JOIN K_Velmar K ON N.Code_K = K.Code_K LEFT JOIN K_Velmar_M KM ON N.Code_KM = KM.Code_KM "
    "LEFT JOIN K_SetN H ON N.ID_K_SetN = H.ID_K_SetN LEFT JOIN B_Kelvash S ON N.Code_SN = S.Code_SN");

}
