// frm_B_Tasvie: one sum of money a collector handed in to a cashier, a B_Tasvie row keyed by its
// receipt code. Saving writes the row only; a code another workstation took first asks for the
// next one.
#pragma once

#include "core/named_controls.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Z_Date;
class Z_Price;
class Z_Select;
class Z_SH;

class frm_B_Tasvie : public Form {
    Q_OBJECT
public:
    explicit frm_B_Tasvie(QWidget* parent = nullptr);

    ControlArray<QWidget> TxT{"TxT"};               // 0 receipt code, 1 deposit form number, 2 description
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 date
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0 collector, 1 cashier
    ControlArray<::Z_Price> Z_Price{"Z_Price"};     // 0 amount
    ControlArray<QLabel> lblHorof{"lblHorof"};      // 0 the amount in words
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 the extra code (g_KNX1)
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

    qint64 currentCode() const { return m_code; }
    QLineEdit* codeBox() const;
    QLineEdit* depositBox() const;
    QPlainTextEdit* descriptionBox() const;

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void cmdNew_Click();
    void CmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void L_Data(qint64 code);
    // Writes the controls into the row of `code` (0 adds one); true when written.
    bool S_Data(qint64 code);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    bool extraCodeInUse() const;
    bool checkInput();

    EnterChain m_enter;
    qint64 m_code = 0;
};
