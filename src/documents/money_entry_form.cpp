/*
 * Lays out an entry window above its button row, and routes saving and redisplay by the current
 * code, where 0 means a new record.
 */
#include "documents/money_entry_form.h"

#include "forms_common/standard_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void MoneyEntryForm::layOutEntry(QVBoxLayout* fields, ButtonOrder order, QSize size)
{
    fields->addLayout(entryButtonRow(order));
    setLayout(fields);
    resize(size);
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
