// frmTSetting: the organisation's name, kept by the whole suite in the common database's Setting
// row, and the running program's version.
#pragma once

#include "core/named_controls.h"
#include "core/read_stamp.h"
#include "forms_common/settings_form.h"

class QLineEdit;

class frmTSetting : public SettingsForm {
    Q_OBJECT
public:
    explicit frmTSetting(QWidget* parent = nullptr);

    void L_Data();
    bool S_Data();

    ControlArray<QLineEdit> TxT{"TxT"};  // 5: the organisation's name, 6: the program's version

protected:
    // The name must be there.
    bool readyToSave() override;
    bool saveSettings() override;

private:
    void createControls();
    void layOut();

    ReadStamp m_read;  // the organisation's name and code as read
};

// Shows frmTSetting modally at start-up when the organisation has no code yet; true when the
// organisation now has one.
bool MDL_Show_Organisation_Dialog();
