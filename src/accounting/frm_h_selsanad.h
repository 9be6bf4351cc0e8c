// frm_H_SelSanad: what goes into a voucher: every kind of transaction or one, optionally an
// income-heading range and a date range. Confirming opens the voucher preview on that choice;
// the window itself writes nothing.
#pragma once

#include "accounting/posting_selection.h"
#include "accounting/voucher_posting.h"

class QComboBox;

class frm_H_SelSanad : public PostingSelection {
    Q_OBJECT
public:
    explicit frm_H_SelSanad(QWidget* parent = nullptr);

    ControlArray<QComboBox> Combox{"Combox"};  // 0 the source
    // CheBox 0 the heading range, 1 the date range; Z_Select the income headings.

    // The choice as it stands.
    VoucherSelection selection() const;
    bool S_Data() override;
};
