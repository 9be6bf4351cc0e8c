// The Persian date routines over any text and any integer. A date moved on by some months and
// back again lands in the month it began in; a Persian date turned Gregorian and back is itself.
#include "fuzz_support.h"

#include "forms_common/persian_date.h"
#include "sql/persian_date_functions.h"

#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    qint64 number = 0;
    std::memcpy(&number, data, std::min(size, sizeof number));
    const QString text = size > sizeof number ? Fuzz::utf8(data + sizeof number, size - sizeof number) : QString();

    MDL_Date_Format(text);
    MDL_Date_Format(text, text.left(3));
    MDL_Date_Text(text, int(number));
    MDL_Get_Mah(text);
    MDL_Jalali_Days_In_Month(int(number), int(number >> 32));

    const QDate gregorian = gregorianDate(text);
    if (gregorian.isValid())
        Fuzz::require(gregorianDate(persianDate(gregorian)) == gregorian, "a Persian date does not come back from Gregorian");
    persianDate(QDate::fromJulianDay(number));

    const std::optional<QString> moved = MDL_Date_ADD(text, number);
    if (moved && number != std::numeric_limits<qint64>::min()) {
        Fuzz::require(moved->size() == 10, "a moved date is not ten characters");
        const std::optional<QString> back = MDL_Date_ADD(*moved, -number);
        if (back)
            Fuzz::require(back->left(7) == MDL_Date_ADD(text, 0)->left(7), "a date moved on and back is in another month");
    }
    return 0;
}
