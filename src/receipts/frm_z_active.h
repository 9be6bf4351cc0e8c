// frm_Z_Active: puts one participation receipt, typed by its number, back into the issued state
// (open again for collection), whatever it was marked with. It needs the edit right, and a
// receipt already posted to accounting is refused: reopening it would let it be posted twice.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

class QLineEdit;
class QPushButton;

class frm_Z_Active : public ExitForm {
    Q_OBJECT
public:
    explicit frm_Z_Active(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};  // 0: the receipt number
    QPushButton* cmdSave = nullptr;

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void CmdSave_Click();
    // Re-activates the receipt of the typed number and tells the outcome; true when done.
    bool S_Data();
};
