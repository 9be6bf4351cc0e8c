// frm_B_Naghd: one cash donation that a cashier took from a general or a participating
// benefactor (a B_Naghd row keyed by its receipt code). The receipt code is also the serial of
// a printed sheet: saving settles the sheet of that serial that a collector holds or that was
// settled before, in the donation's own unit. After a save the transaction message is offered
// and the receipt "K_R_Naghd" printed. A donation above the user's access level is shown
// without Save; one accounting has posted is not saved again.
#pragma once

#include "documents/money_entry_form.h"

class PayerChoice;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class Z_Select;

class frm_B_Naghd : public MoneyEntryForm {
    Q_OBJECT
public:
    explicit frm_B_Naghd(QWidget* parent = nullptr);

    // 0 receipt code, 1 description (several lines), 2 deposit form number.
    ControlArray<QWidget> TxT{"TxT"};
    // Z_Date: 0 date
    ControlArray<::Z_Select> Z_Select{"Z_Select"};    // 0 account, 1 the extra code (g_KNX1)
    ControlArray<QRadioButton> ChBox{"ChBox"};        // 0 general, 1 participating benefactor
    // Z_SH: 0 general, 1 participating benefactor, 2 cashier
    QLabel* lbl_Code = nullptr;                       // the state of the sheet of that serial

    QLineEdit* codeBox() const;
    QPlainTextEdit* descriptionBox() const;
    QLineEdit* depositBox() const;
    PayerChoice& payer() const { return *m_payer; }

public Q_SLOTS:
    void cmdNew_Click() override;
    // Loads the donation of that code into the controls.
    void L_Data(qint64 code) override;
    // Writes the controls into the donation of `code` (0 adds one) and settles its sheet; true
    // when both were written.
    bool S_Data(qint64 code) override;

protected:
    void showStored() override;
    bool showOpened() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkInput() override;
    // The amount or code is more than its column holds: told, the field focused; false.
    bool refuseTooLarge(QWidget* field);
    void afterSave(qint64 code);
    // L_Data, telling the user that a donation above his level is closed to him or not.
    void showDonation(qint64 code, bool tellClosed);

    PayerChoice* m_payer = nullptr;
};
