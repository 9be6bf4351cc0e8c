// Texts that more than one window of the cash desk shows: the book-range refusal of the book
// editor and both range windows, the captions of the payer choice and of the donation's boxes
// that the cash donation and the settlement share.
#pragma once

#include <QString>

namespace CashTexts {
inline const QString WrongSerial = QStringLiteral("سريال وارد شده اشتباه است");
inline const QString TooLarge = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");
inline const QString Donation = QStringLiteral("دريافت كمك نقدي از ولمارين");
inline const QString Cashier = QStringLiteral(" : صندوقدار");
inline const QString Collector = QStringLiteral(" : تحصيلدار");
inline const QString Receipt = QStringLiteral(":رسيد");
inline const QString Date = QStringLiteral(":تاريخ");
inline const QString Amount = QStringLiteral(":مبلغ");
inline const QString Rial = QStringLiteral("ريال");
inline const QString Account = QStringLiteral("حساب");
inline const QString Book = QStringLiteral("دسته قبض چاپي");
inline const QString FirstSerial = QStringLiteral(":از شماره سريال");
inline const QString LastSerial = QStringLiteral(":تا شماره سريال");
inline const QString Chosen = QStringLiteral(":تعداد انتخابي");
inline const QString Description = QStringLiteral(":توضيحات");
inline const QString Extra = QStringLiteral("اطلاعات اختصاصي");
inline const QString Purpose = QStringLiteral(":بابت");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString New = QStringLiteral("جديد");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Exit = QStringLiteral("خروج");
}
