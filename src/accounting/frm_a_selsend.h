// frm_A_SelSend: which goods notes go to the accounting database as goods invoices: optionally a
// range of note numbers, of kinds and of dates. Confirming opens the goods invoice preview on
// that choice; the window itself writes nothing.
#pragma once

#include "accounting/goods_invoice_posting.h"
#include "core/named_controls.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Select;

class frm_A_SelSend : public Form {
    Q_OBJECT
public:
    explicit frm_A_SelSend(QWidget* parent = nullptr);

    ControlArray<QCheckBox> CheBox{"CheBox"};  // 0 note numbers, 1 kinds, 2 dates
    ControlArray<QLabel> lblAZ{"lblAZ"};
    ControlArray<QLabel> lblTa{"lblTa"};
    ControlArray<QLineEdit> TxT{"TxT"};             // 0 first, 1 last note number
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 first, 1 last kind
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 first, 1 last date
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;

    // The choice as it stands.
    GoodsNoteSelection selection() const;
    // Opens the preview on the choice; true when it was opened.
    bool S_Data();
    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdExit_Click();

private:
    void rangeTicked(int row);
    QWidget* first(int row) const;
    QWidget* last(int row) const;

    EnterChain m_enter;
};
