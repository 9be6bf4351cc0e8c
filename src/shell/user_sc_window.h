// frmUserSC: the editor of one shortcut button (the one under the shortcut menu, g_SC_Button with
// index g_SC_Index): the window it opens, its caption and its tool tip.
#pragma once

#include "core/named_controls.h"
#include "core/read_stamp.h"
#include "forms_common/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class frmUserSC : public Form {
    Q_OBJECT
public:
    explicit frmUserSC(QWidget* parent = nullptr);

    ControlArray<QComboBox> Combox{"Combox"};  // 0: the window titles of the shortcut slots
    ControlArray<QLineEdit> TxT{"TxT"};        // 0: caption, 1: tool tip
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
    bool stillAsRead(bool& changed);

    ReadStamp m_read;  // the button's row as read; nothing when it had none
    bool m_readDone = false;
};
