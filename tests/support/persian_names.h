// Names in the order a Persian reader expects them, for the tests of text order in the engines'
// queries and in the grid: numbers by value whatever their digits, then آ and ا and the alphabet
// to ي, the Arabic and Persian forms of ك and ي within the same letter, then Latin text.
#pragma once

#include <QStringList>

inline QStringList persianNamesInOrder()
{
    return {
        QStringLiteral("۱۳۹۳/۰۱/۰۱"),    // Persian digits
        QStringLiteral("1394/06/01"),    // Latin digits
        QStringLiteral("١٣٩٥/٠٢/٠٢"),    // Arabic-Indic digits
        QStringLiteral("آرش"),
        QStringLiteral("احمد"),
        QStringLiteral("بهرام"),
        QStringLiteral("پرويز"),
        QStringLiteral("تقي"),
        QStringLiteral("ثريا"),
        QStringLiteral("جواد"),
        QStringLiteral("چنگيز"),
        QStringLiteral("حسن"),
        QStringLiteral("خسرو"),
        QStringLiteral("داريوش"),
        QStringLiteral("ذبيح"),
        QStringLiteral("رضا"),
        QStringLiteral("زهرا"),
        QStringLiteral("ژاله"),
        QStringLiteral("سارا"),
        QStringLiteral("شيرين"),
        QStringLiteral("صادق"),
        QStringLiteral("ضياء"),
        QStringLiteral("طاهره"),
        QStringLiteral("ظريف"),
        QStringLiteral("عباس"),
        QStringLiteral("غلامرضا"),
        QStringLiteral("فرهاد"),
        QStringLiteral("قاسم"),
        QStringLiteral("کامران"),   // Persian keheh, before the Arabic kaf's "كاوه" by its third letter
        QStringLiteral("كاوه"),
        QStringLiteral("کتابها"),
        QStringLiteral("کتاب‌ها"),  // with a zero-width non-joiner: the same word, then by code points
        QStringLiteral("گلناز"),
        QStringLiteral("ليلا"),
        QStringLiteral("مريم"),
        QStringLiteral("نادر"),
        QStringLiteral("وحيد"),
        QStringLiteral("هادي"),
        QStringLiteral("یاسمن"),    // Persian yeh, before the Arabic yeh's "يوسف" by its second letter
        QStringLiteral("يوسف"),
        QStringLiteral("ali"),
        QStringLiteral("Ali"),
        QStringLiteral("Zahra"),
    };
}
