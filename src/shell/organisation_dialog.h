// frmTSetting: the organisation's name, kept by the whole suite in the common database's Setting
// row, and the running program's version.
#pragma once

#include "forms_common/form.h"

class QLineEdit;
class QPushButton;

class frmTSetting : public Form {
    Q_OBJECT
public:
    explicit frmTSetting(QWidget* parent = nullptr);

    void L_Data();
    bool S_Data();

public Q_SLOTS:
    void CmdSave_Click();
    void cmdExit_Click();

private:
    void createControls();
    void layOut();

    QLineEdit* m_name = nullptr;     // TxT(5)
    QLineEdit* m_version = nullptr;  // TxT(6)
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

// Shows frmTSetting modally at start-up when the organisation has no code yet; true when the
// organisation now has one.
bool MDL_Show_Organisation_Dialog();
