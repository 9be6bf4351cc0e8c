// frm_KT_BGN: archives every wreath order paid in full, optionally within a range of order
// numbers and a range of ceremony dates, after the user confirms; opened by list 60's button
// "بايگاني خودكار". g_Is_Save tells the list to refill once the statement ran. The run needs the
// archive right, as the list's own archive does.
#pragma once

#include "core/named_controls.h"
#include "forms_common/dialog_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;

class frm_KT_BGN : public DialogForm {
    Q_OBJECT
public:
    explicit frm_KT_BGN(QWidget* parent = nullptr);

    ControlArray<QCheckBox> CheBox{"CheBox"};    // 0 the number range, 1 the ceremony date range
    ControlArray<QLabel> lblAZ{"lblAZ"};
    ControlArray<QLabel> lblTa{"lblTa"};
    ControlArray<QLineEdit> TxT{"TxT"};          // 0 first, 1 last order number
    ControlArray<::Z_Date> Z_Date{"Z_Date"};     // 0 first, 1 last ceremony date
    QPushButton* cmdSave = nullptr;

    // Asks, then archives; true once the user confirmed (whether or not the statement then ran).
    bool S_Data();

public Q_SLOTS:
    void CmdSave_Click();
};
