// frm_A_Sanad: the goods invoices of a selection of goods notes: their lines with goods, unit,
// quantity, unit price and total, kind, party account, project and cost centre; Send posts them
// to the accounting database of the period and archives the notes they carry, Archive marks the
// notes without sending. The grid can be printed.
#pragma once

#include "accounting/goods_invoice_posting.h"
#include "accounting/posting_preview.h"

class frm_A_Sanad : public PostingPreview {
    Q_OBJECT
public:
    frm_A_Sanad(const GoodsNoteSelection& selection, QWidget* parent = nullptr);

    void SMA() override;
    bool S_Data() override;

protected:
    bool readyToSend() override;
    bool archive() override;

private:
    GoodsNoteSelection m_selection;
};
