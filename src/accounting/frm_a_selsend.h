// frm_A_SelSend: which goods notes go to the accounting database as goods invoices: optionally a
// range of note numbers, of kinds and of dates. Confirming opens the goods invoice preview on
// that choice; the window itself writes nothing.
#pragma once

#include "accounting/goods_invoice_posting.h"
#include "accounting/posting_selection.h"

class QLineEdit;

class frm_A_SelSend : public PostingSelection {
    Q_OBJECT
public:
    explicit frm_A_SelSend(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};  // 0 first, 1 last note number
    // CheBox 0 note numbers, 1 kinds, 2 dates; Z_Select the kinds of goods.

    // The choice as it stands.
    GoodsNoteSelection selection() const;
    bool S_Data() override;
};
