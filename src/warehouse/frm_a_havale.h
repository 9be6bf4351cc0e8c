// The goods note window: goods a benefactor gives to the warehouse. A header in A_Faktor
// (number, date, benefactor, kind of goods, description, the catalogue database its goods come
// from) and its lines in A_FFaktor (goods, quantity, unit price), edited on screen through the
// goods-line dialog and written only by Save, header and lines in one unit, the lines paired with
// the stored ones in ID_FF order. A renumbered note takes its lines along; a note accounting
// holds (BGN 3) is not saved over. After a save the benefactor is offered the goods message.
#pragma once

#include "cash/payer_choice.h"
#include "core/named_controls.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form.h"
#include "services/row_write.h"

class LinesPanel;
class QLabel;
class QLineEdit;
class Z_Date;
class Z_Price;
class Z_Select;
class Z_SH;
class frm_A_NKala;

// Columns of the lines grid.
namespace HavaleColumn {
constexpr int Number = 0;
constexpr int Code = 1;
constexpr int Name = 2;
constexpr int Unit = 3;
constexpr int Quantity = 4;
constexpr int Price = 5;
constexpr int Total = 6;
constexpr int Key = 7;
}

class Frm_A_Havale : public Form {
    Q_OBJECT
public:
    explicit Frm_A_Havale(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};             // 0 note number, 1 description
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 date
    ControlArray<QRadioButton> ChBox{"ChBox"};      // 0 general, 1 participating benefactor
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0 general, 1 participating benefactor
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 kind of goods (K_SetK)
    QLabel* lbl = nullptr;                          // full name of the current line's goods
    ::Z_Price* TxTJame = nullptr;                   // the note's value
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

    qint32 kind() const { return m_kind; }
    qint64 currentCode() const { return m_code; }
    LinesPanel& lines() const { return *m_lines; }
    frm_A_NKala* lineDialog() const { return m_dialog; }
    PayerChoice& payer() const { return *m_payer; }

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    // Shows the current note, header and lines.
    void SMA();
    void L_Data(qint64 code);
    bool S_Data(qint64 code);
    void cmdSNew_Click();
    void cmdSEdit_Click();
    void cmdSDelete_Click();
    void cmdNew_Click();
    void CmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    void open();
    void clear();
    void loadLines(qint64 code);
    void showGoodsName();
    void Jame();
    RowWrite writeHeader(qint64 code, qint64 typed);
    bool moveLines(qint64 from, qint64 to);
    QList<QVariantList> lineValues() const;

    PayerChoice* m_payer = nullptr;
    LinesPanel* m_lines = nullptr;
    frm_A_NKala* m_dialog = nullptr;
    EnterChain m_enter;
    qint32 m_kind = 0;
    qint64 m_code = 0;
    // The catalogue database the shown note's goods come from (A_Faktor.Dore), empty for a new one.
    QString m_catalogue;
};
