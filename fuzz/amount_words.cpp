// The amount in words over any text and any integer. A text of digits with at most fifteen
// significant ones always has words; the words of a whole amount are those of its digits.
#include "fuzz_support.h"

#include "sql/amount_words.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    const QString text = Fuzz::utf8(data, size);
    const QString unit = QStringLiteral("ريال");
    MDL_Get_AH_Harf(text, unit);
    MDL_Get_AH_Harf(text, text);
    MDL_Get_AH_Yek(text);
    MDL_Get_AH_Sad(text);
    MDL_Get_AH_Dah(text, text.mid(1));

    qint64 amount = 0;
    std::memcpy(&amount, data, std::min(size, sizeof amount));
    const QString words = MDL_Amount_Words(amount);
    if (amount >= 0 && amount <= 999999999999999LL) {
        const std::optional<QString> fromDigits = MDL_Get_AH_Harf(QString::number(amount), unit);
        Fuzz::require(fromDigits.has_value(), "an amount of at most fifteen digits has no words");
        Fuzz::require(*fromDigits == words, "an amount and its digits have other words");
    }
    return 0;
}
