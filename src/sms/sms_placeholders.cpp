/*
 * Turns database values into text and puts them in place of a message's placeholders.
 */
#include "sms/sms_placeholders.h"

#include <QRegularExpression>
#include <cmath>

QString MdlSMS_Fill_Placeholders(QString text, const QList<SmsPlaceholderValue>& values)
{
    // Entries apply in list order, each to the result of the one before, so a placeholder
    // contained in another must come after it.
    for (const SmsPlaceholderValue& entry : values)
        text.replace(entry.placeholder, entry.value, Qt::CaseSensitive);
    return text;
}

QString MdlSMS_Placeholder_Text(const QVariant& value)
{
    return !value.isValid() || value.isNull() ? QString() : value.toString();
}

QString MdlSMS_Amount_Text(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber)
        return value.toString();
    // Below this bound a whole double converts to qint64 exactly, and 1500.0 reads 1500.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
        return QString::number(qint64(number));
    // Four decimals without trailing zeros: 12.5000 becomes 12.5.
    return QString::number(number, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}
