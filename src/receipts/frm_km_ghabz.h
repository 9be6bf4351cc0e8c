// frm_KM_Ghabz: corrects one participation receipt (g_Edit_KM_Ghabz): its collector, issue
// date, amount, income heading, description, deposit voucher, hand-written receipt and document
// numbers. Its benefactor and state never change here. The saving user's access level is
// stamped on the receipt; a receipt above the user's level is shown without Save.
#pragma once

#include "receipts/receipt_dialog.h"

class QLabel;
class QLineEdit;
class Z_Date;
class Z_Price;
class Z_Select;
class Z_SH;

class frm_KM_Ghabz : public ReceiptDialog {
    Q_OBJECT
public:
    explicit frm_KM_Ghabz(QWidget* parent = nullptr);

    // 0 receipt number (read-only), 1 description, 2 deposit voucher, 3 hand-written receipt,
    // 4 document number.
    ControlArray<QLineEdit> TxT{"TxT"};
    ControlArray<::Z_SH> Z_SH{"Z_SH"};          // 0 benefactor (shown only), 1 collector
    ControlArray<::Z_Date> Z_Date{"Z_Date"};    // 0 issue date
    ControlArray<::Z_Price> Z_Price{"Z_Price"};  // 0 amount
    ControlArray<QLabel> lblHorof{"lblHorof"};  // 0 the amount in words
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 income heading

public Q_SLOTS:
    void CmdSave_Click();
    // Loads the receipt into the controls.
    void L_Data(qint64 key);
    // Writes the controls into the receipt with its log row; true when written.
    bool S_Data(qint64 key);

private:
    void createControls();
    void layOut();
    bool checkInput();
};
