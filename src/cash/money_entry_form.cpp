#include "cash/money_entry_form.h"

#include "controls/z_price.h"
#include "forms_common/standard_controls.h"

#include <QLabel>

void MoneyEntryForm::createAmount()
{
    // Built enabled as every other control, so that the first switch of state disables it too.
    Z_Price.create(this, 0)->setEnabled(true);
    lblHorof.create(this, 0)->setWordWrap(true);
    connect(Z_Price[0], &::Z_Price::Change, this, [this] { lblHorof[0]->setText(Z_Price[0]->Horof()); });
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
