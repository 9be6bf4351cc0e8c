// frm_B_Tasvie: one sum of money a collector handed in to a cashier, a B_Tasvie row keyed by its
// receipt code. Saving writes the row only; a code another workstation took first asks for the
// next one.
#pragma once

#include "documents/money_entry_form.h"

class QLineEdit;
class QPlainTextEdit;
class Z_Select;

class frm_B_Tasvie : public MoneyEntryForm {
    Q_OBJECT
public:
    explicit frm_B_Tasvie(QWidget* parent = nullptr);

    ControlArray<QWidget> TxT{"TxT"};               // 0 receipt code, 1 deposit form number, 2 description
    // Z_Date: 0 date
    // Z_SH: 0 collector, 1 cashier
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 the extra code (g_KNX1)
    QLineEdit* codeBox() const;
    QLineEdit* depositBox() const;
    QPlainTextEdit* descriptionBox() const;

public Q_SLOTS:
    void cmdNew_Click() override;
    void L_Data(qint64 code) override;
    // Writes the controls into the row of `code` (0 adds one); true when written.
    bool S_Data(qint64 code) override;

private:
    bool checkInput() override;
};
