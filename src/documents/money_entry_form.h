// An entry window about a sum of money (a cash donation, a settlement, an order, a commitment, an
// order's payment): the entry buttons of EntryForm and the designed controls these windows share,
// the dates, the people, the amount and the amount in words under it. A save is checkInput() then
// S_Data; the stored record is shown by L_Data.
#pragma once

#include "core/named_controls.h"
#include "forms_common/entry_form.h"

class QLabel;
class QVBoxLayout;
class Z_Date;
class Z_Price;
class Z_SH;

class MoneyEntryForm : public EntryForm {
    Q_OBJECT
public:
    ControlArray<::Z_Date> Z_Date{"Z_Date"};
    ControlArray<::Z_SH> Z_SH{"Z_SH"};
    ControlArray<::Z_Price> Z_Price{"Z_Price"};  // 0 the amount
    ControlArray<QLabel> lblHorof{"lblHorof"};   // 0 the amount in words

public Q_SLOTS:
    // Shows the record of `code`.
    virtual void L_Data(qint64 code) = 0;
    // Writes the window into the record of `code` (0 adds one); true once written.
    virtual bool S_Data(qint64 code) = 0;

protected:
    using EntryForm::EntryForm;

    // Whether what is typed may be saved; the user is told what is wrong.
    virtual bool checkInput() = 0;
    // The checks, then S_Data of the current record.
    bool saveEntry() override;
    // The current record by L_Data, or the cleared window while a new one is entered.
    void showStored() override;

    // The window's column of fields over the row of entry buttons in `order`, the window `size`
    // large.
    void layOutEntry(QVBoxLayout* fields, ButtonOrder order, QSize size);
};
