// frm_B_Tasvie: one sum of money a collector handed in to a cashier, a B_Tasvie row keyed by its
// receipt code. Saving writes the row only; a code another workstation took first asks for the
// next one.
#pragma once

#include "core/named_controls.h"
#include "forms_common/entry_form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Z_Date;
class Z_Price;
class Z_Select;
class Z_SH;

class frm_B_Tasvie : public EntryForm {
    Q_OBJECT
public:
    explicit frm_B_Tasvie(QWidget* parent = nullptr);

    ControlArray<QWidget> TxT{"TxT"};               // 0 receipt code, 1 deposit form number, 2 description
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 date
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0 collector, 1 cashier
    ControlArray<::Z_Price> Z_Price{"Z_Price"};     // 0 amount
    ControlArray<QLabel> lblHorof{"lblHorof"};      // 0 the amount in words
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 the extra code (g_KNX1)
    QLineEdit* codeBox() const;
    QLineEdit* depositBox() const;
    QPlainTextEdit* descriptionBox() const;

public Q_SLOTS:
    void cmdNew_Click() override;
    void L_Data(qint64 code);
    // Writes the controls into the row of `code` (0 adds one); true when written.
    bool S_Data(qint64 code);

protected:
    bool saveEntry() override;
    void showStored() override;

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    bool extraCodeInUse() const;
    bool checkInput();
};
