// The acknowledgement at its longest: the organisation's name, the receipts' saying, signature
// captions and note, and the book's title, description and cashier, each as long as its column
// holds, in Persian words.
#pragma once

#include "support/database_rows.h"

#include "core/globals.h"
#include "report_engine/report_launch.h"

#include <QString>

// Persian words up to `length` characters, the last one cut where the length ends.
inline QString persianWords(int length)
{
    const QString word = QStringLiteral("نيكوكاري ");
    QString text;
    while (text.size() < length)
        text += word;
    text.truncate(length);
    return text;
}

// The organisation's name (Name_Company) and the print settings' receipt texts as long as their
// columns hold; false when the settings row could not be written.
inline bool keepLongestReceiptTexts()
{
    g_Name_Company = persianWords(50);
    return exec(QStringLiteral("UPDATE K_C_Setting SET Matn_R_Hadis = ?, Matn_R_Tazakor = ?, Matn_R_Emza1 = ?, "
                               "Matn_R_Emza2 = ?, Matn_R_Emza3 = ? WHERE ID_St = -10"),
                {persianWords(100), persianWords(100), persianWords(50), persianWords(50), persianWords(50)});
}

// Opens, as the list of printed books does, the acknowledgement of a book whose description holds
// 100 characters, whose title 50 and whose cashier's name and family name 50 each, with serials
// of nine digits.
inline void showLongestSheetsHandedOver(QWidget* owner)
{
    constexpr qint16 SheetsHandedOver = 3;
    MDL_Receipt_Titles(owner, 100000001, SheetsHandedOver, QStringLiteral("32000"), QStringLiteral("1394/06/01"),
                       persianWords(100), persianWords(50) + QLatin1Char(' ') + persianWords(50), persianWords(50), 199999999);
}
