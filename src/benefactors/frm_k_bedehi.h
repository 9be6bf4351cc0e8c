// frm_K_Bedehi: a commitment, an amount a general or participating benefactor undertakes to give
// under an income heading, with its kind, the collector it was handed to and its state (issued,
// to be revisited, collected, not paid). A commitment above the user's access level is shown
// without Save; one accounting has posted is not saved again.
#pragma once

#include "documents/money_entry_form.h"

class PayerChoice;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class Z_Select;

class frm_K_Bedehi : public MoneyEntryForm {
    Q_OBJECT
public:
    explicit frm_K_Bedehi(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};             // 0 receipt number, 1 description, 2 remarks
    // Z_Date: 0 date, 1 handed to the collector, 2 collected
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 income heading, 1 kind of commitment
    ControlArray<QRadioButton> ChBox{"ChBox"};      // 0 general, 1 participating benefactor
    // Z_SH: 0 general, 1 participating benefactor, 2 collector
    ControlArray<QComboBox> Combox{"Combox"};       // 0 state
    QLabel* lbl_Code = nullptr;
    QLabel* lblDate = nullptr;
    PayerChoice& payer() const { return *m_payer; }

public Q_SLOTS:
    void cmdNew_Click() override;
    void L_Data(qint64 code) override;
    bool S_Data(qint64 code) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkInput() override;

    PayerChoice* m_payer = nullptr;
};
