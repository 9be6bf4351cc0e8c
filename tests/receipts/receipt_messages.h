// What the receipts' windows say in more than one test file, word for word.
#pragma once

#include <QString>

inline const QString NothingChosenText = QStringLiteral("هيچ قبضي انتخاب نشده است");
inline const QString SmsQuestionText = QStringLiteral("براي ولمارين پيامك ارسال شود؟");
