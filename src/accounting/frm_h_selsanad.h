// frm_H_SelSanad: what goes into a voucher: every kind of transaction or one, optionally an
// income-heading range and a date range. Confirming opens the voucher preview on that choice;
// the window itself writes nothing.
#pragma once

#include "accounting/voucher_posting.h"
#include "core/named_controls.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class Z_Date;
class Z_Select;

class frm_H_SelSanad : public Form {
    Q_OBJECT
public:
    explicit frm_H_SelSanad(QWidget* parent = nullptr);

    ControlArray<QComboBox> Combox{"Combox"};    // 0 the source
    ControlArray<QCheckBox> CheBox{"CheBox"};    // 0 the heading range, 1 the date range
    ControlArray<QLabel> lblAZ{"lblAZ"};
    ControlArray<QLabel> lblTa{"lblTa"};
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 first, 1 last income heading
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 first, 1 last date
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;

    // The choice as it stands.
    VoucherSelection selection() const;
    // Opens the preview on the choice; true when it was opened.
    bool S_Data();
    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdExit_Click();

private:
    void rangeTicked(int row);

    EnterChain m_enter;
};
