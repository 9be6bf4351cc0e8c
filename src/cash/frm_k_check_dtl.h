// frm_K_Check_Dtl: one cheque of a cheque receipt, entered or changed in the receipt window's
// grid. It stores nothing itself; the receipt's Save writes the lines. The due date starts at
// today's date and stays from one cheque to the next; a due date more than a year before the
// receipt's date is asked about before the line is taken. The dialog stays open until it is left.
#pragma once

#include "core/named_controls.h"
#include "documents/lines_panel.h"

#include <functional>

class QLabel;
class QLineEdit;
class Z_Date;
class Z_Price;
class Z_Select;

class frm_K_Check_Dtl : public LineDialog {
    Q_OBJECT
public:
    explicit frm_K_Check_Dtl(QWidget* parent);

    // 0 cheque number, 1 account number, 2 bank and branch, 3 what the cheque is for.
    ControlArray<QLineEdit> TxT{"TxT"};
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 due date
    ControlArray<::Z_Price> Z_Price{"Z_Price"};     // 0 amount
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 income heading
    ControlArray<QLabel> lblHorof{"lblHorof"};      // 0 the amount in words
    // The date of the receipt the cheques belong to, as its window shows it.
    std::function<QString()> receiptDate;

    void fill(const QStringList& cells) override;

protected:
    std::optional<QStringList> entered() override;
    bool dueDateConfirmed();
    QList<QWidget*> keptForNextLine() const override;
    void clearEntries() override;
};
