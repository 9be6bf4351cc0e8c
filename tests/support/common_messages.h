// Messages many windows say, as the tests expect them word for word.
#pragma once

#include <QString>

// A box the record needs was left empty.
inline const QString IncompleteText = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
// A number under the least its box takes.
inline const QString TooSmallText = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
// A number over the most its box takes.
inline const QString TooLargeText = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");
// A form the management closed to changes.
inline const QString LevelClosedText = QStringLiteral("اين فرم توسط مديريت بسته شده است");
// A receipt book's serial that does not match the book.
inline const QString WrongSerialText = QStringLiteral("سريال وارد شده اشتباه است");
// A receipt's code another record already has: the window offers a new one.
inline const QString ReceiptCodeTakenText = QStringLiteral("كد رسيد تكراري است آيا كد جديد وارد مي نمائيد؟");
