// frm_H_Setting: the accounting link's part of the office's settings row: the period (which
// accounting database the link posts into), the descriptions the posting views put on voucher
// lines, and the accounts and headings of three kinds of orders. Saving points the program at
// the period's accounting database at once.
#pragma once

#include "core/named_controls.h"
#include "forms_common/settings_form.h"

class QLineEdit;

class frm_H_Setting : public SettingsForm {
    Q_OBJECT
public:
    explicit frm_H_Setting(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};  // the sixteen boxes, in the order of the row's columns

    void L_Data();
    // Writes the row and applies the period; true when the row was written.
    bool S_Data();

protected:
    bool readyToSave() override;
    bool saveSettings() override { return S_Data(); }

private:
    QList<SettingsBox> boxes() const;
};

// Points the program at the accounting database of `period` (0: none, the program database):
// g_Dore, g_DBName_Hesab, the program's connections see it, ConH reopened on it. False, told to
// the user, when the period's database is not there; the period then stays chosen.
bool MDL_Apply_Accounting_Period(int period);
