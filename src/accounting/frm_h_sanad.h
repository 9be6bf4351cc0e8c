// frm_H_Sanad: the voucher of a selection: its lines with debit and credit totals and their
// difference, its number, date and description; Send posts it to the accounting database of the
// period and archives the records it carries, Archive marks them without sending. The grid can
// be printed.
#pragma once

#include "accounting/posting_preview.h"
#include "accounting/voucher_posting.h"

class frm_H_Sanad : public PostingPreview {
    Q_OBJECT
public:
    frm_H_Sanad(const VoucherSelection& selection, QWidget* parent = nullptr);

    QLineEdit* TxtBed = nullptr;
    QLineEdit* TxtBes = nullptr;
    QLineEdit* TxtJame = nullptr;

    // Refills the grid and the totals.
    void SMA() override;
    bool S_Data() override;

protected:
    bool readyToSend() override;
    bool archive() override;

private:
    VoucherSelection m_selection;
};
