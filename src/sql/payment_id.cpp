/*
 * Builds the identifier as a number: the code is chosen and trimmed, put behind the kind, checked
 * for digits and closed with a weighted sum modulo 99. Cutting to 15 characters comes before
 * trimming, so leading blanks use up room.
 */
#include "sql/payment_id.h"

namespace {

constexpr int PaymentCodeWidth = 15;

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool isEmptyCode(const std::optional<QString>& code)
{
    if (!code)
        return true;
    const QString trimmed = trimBlanks(code->left(PaymentCodeWidth));
    return trimmed.isEmpty() || trimmed == QLatin1String("0");
}

// Digits weigh 8, 7, ..., 1 from the right, then 9, 10, 11, ... from the ninth digit on.
int weightedSum(const QString& digits)
{
    int sum = 0;
    for (qsizetype i = 1; i <= digits.size(); ++i) {
        const int digit = digits[digits.size() - i].unicode() - '0';
        const int weight = i <= 8 ? 9 - int(i) : int(i);
        sum += digit * weight;
    }
    return sum;
}

}

std::optional<qint64> MDL_PaymentId_Meli(std::optional<qint64> kind, std::optional<QString> code,
                                         std::optional<QString> secondCode)
{
    const std::optional<QString> chosen = isEmptyCode(code) ? secondCode : code;
    if (!chosen)
        return 0;
    const QString kindDigits = kind && *kind > 0 ? QString::number(*kind) : QString();
    const QString full = (kindDigits + trimBlanks(chosen->left(PaymentCodeWidth))).left(PaymentCodeWidth);
    // The second code has not been tested for being empty or "0", so the joined text is tested
    // here for either.
    if (full == kindDigits || full == kindDigits + QLatin1Char('0'))
        return 0;
    for (QChar c : full) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int sum = weightedSum(full);
    // Every weight is positive, so only a text of zeros sums to 0.
    if (sum == 0)
        return 0;
    // Kind 1 and code "23" give "123": 3*8 + 2*7 + 1*6 = 44, hence 12344. A remainder of 5 is
    // written 05. At most 17 digits result, which qint64 holds.
    return (full + QStringLiteral("%1").arg(sum % 99, 2, 10, QLatin1Char('0'))).toLongLong();
}
