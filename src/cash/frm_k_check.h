// frm_K_Check: a cheque receipt, the cheques one benefactor handed in to one cashier's fund on
// one date. The header is a K_Check row keyed by its receipt code, the cheques its K_Check_Dtl
// lines, entered on screen through the line dialog and written only by Save, header and lines in
// one unit: a save that fails, or a workstation that dies half-way, leaves the receipt as it was.
// A receipt above the user's access level is shown without Save; one accounting has posted is
// not saved again.
#pragma once

#include "core/named_controls.h"
#include "forms_common/entry_form.h"
#include "services/row_write.h"

class LinesPanel;
class PayerChoice;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Z_Date;
class Z_Price;
class Z_Select;
class Z_SH;
class frm_K_Check_Dtl;

class frm_K_Check : public EntryForm {
    Q_OBJECT
public:
    explicit frm_K_Check(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};             // 0 receipt code, 1 description
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 date
    ControlArray<QRadioButton> ChBox{"ChBox"};      // 0 general, 1 participating benefactor
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0 general, 1 participating benefactor, 2 cashier
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 the extra code (g_KNX1)
    QLabel* lbl_Code = nullptr;                     // the state of the printed sheet of that number
    ::Z_Price* TxTJame = nullptr;                   // the total of the cheques
    LinesPanel& lines() const { return *m_lines; }
    frm_K_Check_Dtl* lineDialog() const { return m_dialog; }
    PayerChoice& payer() const { return *m_payer; }

public Q_SLOTS:
    // Clears the window and shows the current code's receipt, header and lines.
    void SMA();
    void L_Data(qint64 code);
    bool S_Data(qint64 code);
    void Jame();
    void cmdSNew_Click();
    void cmdSEdit_Click();
    void cmdSDelete_Click();
    void cmdNew_Click();

protected:
    // A receipt is saved only with cheques on it.
    bool saveEntry() override;
    void showStored() override;
    // Not while the line dialog is open; a new receipt with cheques asks first.
    bool mayCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Called inside the save's unit once header and lines are written; false undoes the save.
    virtual bool linesWritten(qint64 code)
    {
        Q_UNUSED(code);
        return true;
    }

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    void open();
    bool extraCodeInUse() const;
    bool checkInput();
    void loadLines(qint64 code);
    RowWrite writeHeader(qint64 code, qint64 typed);
    QList<QVariantList> lineValues() const;

    PayerChoice* m_payer = nullptr;
    LinesPanel* m_lines = nullptr;
    frm_K_Check_Dtl* m_dialog = nullptr;
};
