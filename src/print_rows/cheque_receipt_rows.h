// The rows of the cheque receipt "K_R_Check": one row for each cheque of the receipt, each with
// the receipt's date, description, payer and cashier beside the cheque's number, due date, bank,
// account, purpose, income heading and amount. List 49 prints it, selecting one receipt by
// Code_Ch; the layout groups the rows by receipt and totals them. The receipt goes out without a
// sort of its own, so the rows come in the order they were entered: their key's, which a save
// keeps (documents/document_lines.h pairs the grid's lines with the stored ones in key order).
#pragma once

#include "core/party_names.h"

#include <QString>

namespace Velmaris {

inline const QString ChequeReceiptRows =
    QStringLiteral("SELECT C.Code_Ch, C.Date_Ch, C.Matn, COALESCE(C.Code_K, C.Code_KM) AS Code_Party, ") + MDL_Party_Name()
    + QStringLiteral(" AS Name_Party, ") + MDL_Cashier_Name(QStringLiteral("S"))
    + QStringLiteral(" AS Name_Kelvash, D.SN_Ch, D.Date_SC, D.Hesab_Ch, D.Bank_Ch, D.Matn AS Matn_Ch, D.Price, H.Name_K_SetN "
    "FROM K_Check C INNER JOIN K_Check_Dtl D ON C.Code_Ch = D.Code_Ch "
    "LEFT JOIN K_Velmar K ON C.Code_K = K.Code_K LEFT JOIN K_Velmar_M KM ON C.Code_KM = KM.Code_KM "
    "LEFT JOIN B_Kelvash S ON C.Code_SN = S.Code_SN LEFT JOIN K_SetN H ON D.ID_K_Setn = H.ID_K_SetN "
    "ORDER BY D.ID_Check");

}
