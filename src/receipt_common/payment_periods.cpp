/*
 * Holds the fixed list of payment periods and turns the item chosen in a combo box into months by
 * its position alone, so the box must hold these texts in this order.
 */
#include "receipt_common/payment_periods.h"

#include <QComboBox>

namespace {

namespace PaymentPeriodsTexts {
const QStringList Periods = {QStringLiteral("1 - يك ماهه"),  QStringLiteral("2 - دو ماهه"),  QStringLiteral("3 - سه ماه"),
                             QStringLiteral("4 - چهار ماهه"), QStringLiteral("5 - پنج ماهه"), QStringLiteral("6 - شش ماهه"),
                             QStringLiteral("7 - يكساله")};
}

constexpr int PeriodYearItem = 6;
constexpr qint32 PeriodMonthsOfYear = 12;

}

const QStringList& MDL_Payment_Periods()
{
    return PaymentPeriodsTexts::Periods;
}

qint32 MDL_Period_Months(const QComboBox* periods)
{
    const int item = periods->currentIndex();
    // Item 2 gives 3 months and item 6 gives 12; with nothing chosen, currentIndex is -1 and the
    // result is 0.
    return item == PeriodYearItem ? PeriodMonthsOfYear : item + 1;
}
