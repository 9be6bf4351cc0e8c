/*
 * Saves a money document only once its input check has passed, and shows either the stored record
 * or an empty form.
 */
#include "cash/money_entry_form.h"

#include "controls/z_price.h"
#include "forms_common/standard_controls.h"

#include <QLabel>

void MoneyEntryForm::createAmount()
{
    MDL_Create_Amount(this, Z_Price, lblHorof);
}

bool MoneyEntryForm::saveEntry()
{
    return checkInput() && S_Data(m_code);
}

void MoneyEntryForm::showStored()
{
    if (m_code > 0)
        L_Data(m_code);
    else
        MDL_Form_Clear(this);
}
