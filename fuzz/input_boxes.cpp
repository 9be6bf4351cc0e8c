// The text of the date, money and national-ID boxes as a host sets it or a user pastes it, in
// any characters: the boxes keep a well-formed value whatever they are given.
#include "fuzz_support.h"

#include "controls/z_date.h"
#include "controls/z_meli.h"
#include "controls/z_price.h"
#include "forms_common/input_helpers.h"

#include <QLineEdit>
#include <algorithm>

namespace {

bool isDateText(const QString& text)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('/') || text.at(7) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    static auto* date = new Z_Date;
    static auto* national = new Z_Meli;
    static auto* money = new Z_Price;
    const QString text = Fuzz::utf8(data, size);

    // A part that is not digits is shown as it came, for the user to see and mend; digits in
    // every part always make a whole date.
    date->setText(text);
    const QStringList parts = {text.left(4), text.mid(5, 2), text.right(2)};
    const bool digitParts = std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    if (digitParts)
        Fuzz::require(isDateText(date->Text()), "the date box holds a text that is not a date");

    national->setText(text);
    national->Text();

    money->setText(text);
    money->Horof();
    // A paste or a host may bring more than the box lets a user type.
    money->TxT->setMaxLength(32767);
    money->TxT->setText(text);
    money->Horof();
    Z_Price::Plain_Text(text);
    MDL_Format_Number(text, QStringLiteral(","));
    return 0;
}
