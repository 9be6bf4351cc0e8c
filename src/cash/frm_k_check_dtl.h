// frm_K_Check_Dtl: one cheque of a cheque receipt, entered or changed in the receipt window's
// grid. It stores nothing itself; the receipt's Save writes the lines. The due date stays from
// one cheque to the next, and the dialog stays open until it is left.
#pragma once

#include "core/named_controls.h"
#include "documents/lines_panel.h"

class QLabel;
class QLineEdit;
class Z_Date;
class Z_Price;
class Z_Select;

class frm_K_Check_Dtl : public LineDialog {
    Q_OBJECT
public:
    explicit frm_K_Check_Dtl(QWidget* parent);

    // 0 cheque number, 1 account number, 2 bank and branch, 3 what the cheque is for.
    ControlArray<QLineEdit> TxT{"TxT"};
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 due date
    ControlArray<::Z_Price> Z_Price{"Z_Price"};     // 0 amount
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 income heading
    ControlArray<QLabel> lblHorof{"lblHorof"};      // 0 the amount in words

    void fill(const QStringList& cells) override;

protected:
    std::optional<QStringList> entered() override;
    void clearEntries() override;
};
