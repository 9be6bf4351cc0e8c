// frmUserSC: the editor of one shortcut button (the one under the shortcut menu, g_SC_Button with
// index g_SC_Index): the window it opens, its caption and its tool tip.
#pragma once

#include "forms_common/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class frmUserSC : public Form {
    Q_OBJECT
public:
    explicit frmUserSC(QWidget* parent = nullptr);

    QComboBox* Combox_0 = nullptr;  // window titles of the shortcut slots
    QLineEdit* TxT_0 = nullptr;     // caption
    QLineEdit* TxT_1 = nullptr;     // tool tip
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

public Q_SLOTS:
    void L_Data();
    bool S_Data();
    void CmdSave_Click();
    void cmdExit_Click();
    void Combox_0_Click(int row);

protected:
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    void createControls();
    void fillTitles();
};
