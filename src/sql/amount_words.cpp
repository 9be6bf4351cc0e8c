/*
 * Turns a string of decimal digits into Persian words by looking each digit up in the tables of
 * FunctionTexts. The single-digit look-ups check their input and answer nullopt where a table has
 * no word. The whole-amount path checks the text once, drops leading zeros, then splits the rest
 * into groups of three from the right and joins their words, so its inner helpers index the tables
 * unchecked.
 */
#include "sql/amount_words.h"

#include "sql/function_texts.h"

namespace {

// Five groups of three: at most 12 digits follow the leftmost group, which keeps the index in
// scaleWord at 3 or below.
constexpr int WordsMaxDigits = 15;
constexpr int MaxAmountText = 200;  // the width of the function's text parameter
constexpr int MaxUnitText = 20;
constexpr int MaxResult = 100;

// Only ASCII 0 to 9 count; a Persian or Arabic digit gives -1, as empty text does.
int digitOf(const QString& text)
{
    if (text.isEmpty())
        return -1;
    const QChar c = text.at(0);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

std::optional<QString> word(const char* const* table, int index)
{
    if (index < 0 || !table[index])
        return std::nullopt;
    return QString::fromUtf8(table[index]);
}

// Unchecked: the digit must be 0 to 9 and have an entry in the table, so callers test for 0 before
// asking for units, tens or hundreds.
QString fromTable(const char* const* table, QChar digit)
{
    return QString::fromUtf8(table[digit.unicode() - '0']);
}

// The tens and units of a group after its hundreds, each part led by the joiner.
QString tensAndUnits(QChar tens, QChar units)
{
    const QString joiner = QString::fromUtf8(FunctionTexts::Joiner);
    QString words;
    // 10 to 19 are single words picked by the units digit, so the units must not be added again.
    if (tens == QLatin1Char('1'))
        return joiner + fromTable(FunctionTexts::Teens, units);
    if (tens != QLatin1Char('0'))
        words += joiner + fromTable(FunctionTexts::Tens, tens);
    if (units != QLatin1Char('0'))
        words += joiner + fromTable(FunctionTexts::Units, units);
    return words;
}

// The leftmost group never starts with 0: the leading zeros are gone.
QString leftmostGroup(const QString& group)
{
    if (group.size() == 1)
        return fromTable(FunctionTexts::Units, group[0]);
    if (group.size() == 2) {
        const QString teenOrTens = group[0] == QLatin1Char('1') ? fromTable(FunctionTexts::Teens, group[1])
                                                                : fromTable(FunctionTexts::Tens, group[0]);
        if (group[0] == QLatin1Char('1') || group[1] == QLatin1Char('0'))
            return teenOrTens;
        return teenOrTens + QString::fromUtf8(FunctionTexts::Joiner) + fromTable(FunctionTexts::Units, group[1]);
    }
    return fromTable(FunctionTexts::Hundreds, group[0]) + tensAndUnits(group[1], group[2]);
}

QString followingGroup(const QString& group)
{
    QString words;
    if (group[0] != QLatin1Char('0'))
        words += QString::fromUtf8(FunctionTexts::Joiner) + fromTable(FunctionTexts::Hundreds, group[0]);
    return words + tensAndUnits(group[1], group[2]);
}

// The scale word of a group followed by `digitsAfter` digits (3, 6, 9 or 12).
QString scaleWord(qsizetype digitsAfter)
{
    return QString::fromUtf8(FunctionTexts::Scales[digitsAfter / 3 - 1]);
}

QString wordsOf(const QString& digits)
{
    const qsizetype count = digits.size();
    // The leftmost group takes the 1 to 3 digits left over: 7 digits give 1, 6 give 3.
    const qsizetype leading = (count - 1) % 3 + 1;
    QString words = leftmostGroup(digits.left(leading));
    if (count > 3)
        words += scaleWord(count - leading);
    for (qsizetype at = leading; at < count; at += 3) {
        const QString group = digits.mid(at, 3);
        words += followingGroup(group);
        const qsizetype after = count - at - 3;
        // A group of zeros adds no words, so it must add no scale word either: 1000000 is "1" and
        // Scales[1], with nothing for the thousands.
        if (after > 0 && group != QLatin1String("000"))
            words += scaleWord(after);
    }
    return words;
}

bool allDigits(const QString& text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

}

std::optional<QString> MDL_Get_AH_Yek(const QString& digit)
{
    return word(FunctionTexts::Units, digitOf(digit));
}

std::optional<QString> MDL_Get_AH_Dah(const QString& first, const QString& second)
{
    const int tens = digitOf(first);
    if (tens == 1)
        return word(FunctionTexts::Teens, digitOf(second));
    // The second digit is ignored from 20 upwards; its word comes from MDL_Get_AH_Yek.
    if (tens >= 2)
        return word(FunctionTexts::Tens, tens);
    return std::nullopt;
}

std::optional<QString> MDL_Get_AH_Sad(const QString& digit)
{
    return word(FunctionTexts::Hundreds, digitOf(digit));
}

std::optional<QString> MDL_Get_AH_Harf(const QString& amount, const QString& unit)
{
    // The cut comes before the digit check, so characters beyond the 200th cannot cause a refusal.
    const QString text = amount.left(MaxAmountText);
    if (text.isEmpty() || !allDigits(text))
        return std::nullopt;
    QString words;
    if (text == QLatin1String("0")) {
        words = QString::fromUtf8(FunctionTexts::Zero);
    } else {
        qsizetype firstSignificant = 0;
        while (firstSignificant < text.size() && text[firstSignificant] == QLatin1Char('0'))
            ++firstSignificant;
        const QString digits = text.mid(firstSignificant);
        // Empty here means several zeros, such as "00"; "007" goes on as "7".
        if (digits.isEmpty() || digits.size() > WordsMaxDigits)
            return std::nullopt;
        words = wordsOf(digits);
    }
    // The limit covers words and unit together, so a long amount loses the end of its unit first.
    return (words + QLatin1Char(' ') + unit.left(MaxUnitText)).left(MaxResult);
}

QString MDL_Amount_Words(qint64 amount)
{
    return MDL_Amount_Words(amount, QString::fromUtf8(FunctionTexts::Rial));
}

QString MDL_Amount_Words(qint64 amount, const QString& unit)
{
    // A minus sign fails the digit check, and 16 or more digits exceed the limit; both come back
    // as an empty string.
    return MDL_Get_AH_Harf(QString::number(amount), unit).value_or(QString());
}
