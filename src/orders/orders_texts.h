// Texts that more than one order window shows: the captions of the shared buttons and boxes, and
// the refusal of a value its column cannot hold.
#pragma once

#include <QString>

namespace OrderTexts {
inline const QString Save = QStringLiteral("ذخيره");
inline const QString New = QStringLiteral("جديد");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Exit = QStringLiteral("خروج");
inline const QString Print = QStringLiteral("چاپ");
inline const QString TooLarge = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");
inline const QString General = QStringLiteral("ولمارين عمومي:");
inline const QString Participating = QStringLiteral("ولمارين مشاركتي:");
inline const QString Remarks = QStringLiteral(":توضيحات");
inline const QString Pelak = QStringLiteral(":شماره پلاك ذبح");
inline const QString OrderBox = QStringLiteral(":كد سفارش");
inline const QString MeatWeight = QStringLiteral(":گوشت به وزن");
inline const QString Kilogram = QStringLiteral("كيلوگرم");
inline const QString Description = QStringLiteral(":شرح");
}
