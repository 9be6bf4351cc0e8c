// What every window, dialog and list says when another workstation changed or
// removed the record after it was read: the tests expect this one text wherever
// a write finds the record changed.
#pragma once

#include <QString>

inline const QString ChangedMeanwhileText =
    QStringLiteral("اين ركورد در اين فاصله توسط كاربر ديگري تغيير كرده است");

// What a save says of a record another workstation deleted after it was read.
inline const QString GoneMeanwhileText =
    QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد");
