// frm_KM_Alert: the open participation receipts (issued or to be revisited) issued this year,
// this month and today, each period with its count and total and a button that lists its
// receipts in the collection list. The figures are read once, when the window opens.
#pragma once

#include "core/named_controls.h"
#include "forms_common/dialog_form.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class Z_Price;

// The open receipts of the three periods.
struct OverdueCounts {
    std::array<qint64, 3> count{};
    std::array<qint64, 3> total{};
};
// Read in one pass over the year's receipts; zeros after a reported failure.
OverdueCounts MDL_Overdue_Counts(const QString& today);

class frm_KM_Alert : public DialogForm {
    Q_OBJECT
public:
    explicit frm_KM_Alert(QWidget* parent = nullptr);

    ControlArray<QGroupBox> Frame{"Frame"};
    ControlArray<QLineEdit> TxT{"TxT"};
    ControlArray<::Z_Price> Z_Price{"Z_Price"};
    ControlArray<QPushButton> CmdFindB{"CmdFindB"};

public Q_SLOTS:
    // Lists the period's open receipts for collection (0 year, 1 month, 2 today).
    void CmdFindB_Click(int Index);

private:
    void createControls();
    void L_Data();
};
