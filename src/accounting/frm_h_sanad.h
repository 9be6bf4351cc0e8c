// frm_H_Sanad: the voucher of a selection: its lines with debit and credit totals and their
// difference, its number, date and description; Send posts it to the accounting database of the
// period and archives the records it carries, Archive marks them without sending. The grid can
// be printed.
#pragma once

#include "accounting/voucher_posting.h"
#include "core/named_controls.h"
#include "forms_common/form.h"

class QLineEdit;
class QPushButton;
class QTableView;
class Z_Date;

class frm_H_Sanad : public Form {
    Q_OBJECT
public:
    frm_H_Sanad(const VoucherSelection& selection, QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};       // 0 period, 1 voucher number, 2 description
    ControlArray<::Z_Date> Z_Date{"Z_Date"};  // 0 voucher date
    QLineEdit* TxtBed = nullptr;
    QLineEdit* TxtBes = nullptr;
    QLineEdit* TxtJame = nullptr;
    QTableView* MSH = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdBGN = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmd_MSHPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // Refills the grid and the totals.
    void SMA();
    // Asks and sends; true when the voucher was sent.
    bool S_Data();
    // The voucher's lines on the grid.
    int lineCount() const;

public Q_SLOTS:
    void CmdSave_Click();
    void cmdBGN_Click();
    void cmdRefresh_Click();
    void cmd_MSHPrint_Click();
    void cmdExit_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOut();
    void showBalance();
    bool headerIsValid();

    VoucherSelection m_selection;
};
