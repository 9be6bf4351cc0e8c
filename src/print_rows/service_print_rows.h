// The rows the printed service documents read: a document's header with its party and account
// repeated on each of its lines (in the order they were entered) with the line's total.
#pragma once

#include "core/party_names.h"

#include <QString>

namespace Velmaris {

// Services received (KH_Faktor) and service orders (KTH_Faktor, KTH_Faktor1, KTH_Faktor2).
inline QString serviceDocumentRows(const char* table, const char* key, const char* date, const char* linesTable,
                                   const char* catalogue, const char* kindKey, const char* kindName)
{
    const QString t = QLatin1String(table);
    const QString k = QLatin1String(key);
    return QStringLiteral("SELECT H.") + k + QStringLiteral(", H.") + QLatin1String(date)
           + QStringLiteral(" AS Date_D, H.Babat, COALESCE(H.Code_K, H.Code_KM) AS Code_Party, ") + MDL_Party_Name()
           + QStringLiteral(" AS Name_Party, N.Name_K_SetN, D.ID_KK, S.")
           + QLatin1String(kindName) + QStringLiteral(" AS Name_Kind, D.Sharh, D.Price, D.num, D.Price * D.num AS Jam FROM ")
           + t + QStringLiteral(" H INNER JOIN ") + QLatin1String(linesTable) + QStringLiteral(" D ON D.") + k
           + QStringLiteral(" = H.") + k + QStringLiteral(" LEFT JOIN ") + QLatin1String(catalogue) + QStringLiteral(" S ON S.")
           + QLatin1String(kindKey) + QStringLiteral(" = D.") + QLatin1String(kindKey)
           + QStringLiteral(" LEFT JOIN K_Velmar K ON H.Code_K = K.Code_K LEFT JOIN K_Velmar_M KM ON H.Code_KM = KM.Code_KM "
                            "LEFT JOIN K_SetN N ON H.ID_K_SetN = N.ID_K_SetN ORDER BY D.ID_KK");
}

}
