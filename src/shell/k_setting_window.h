// Frm_K_Setting: the benefactor side's general settings of this office (K_Setting row g_ID_SH):
// the row limit of the record lists, the backup folder and the captions of the extra fields of
// benefactors, participating benefactors and cash donations. A save also sets the program-wide
// copies the running program reads.
#pragma once

#include "core/named_controls.h"
#include "forms_common/settings_form.h"

class QLineEdit;

class Frm_K_Setting : public SettingsForm {
    Q_OBJECT
public:
    explicit Frm_K_Setting(QWidget* parent = nullptr);

    // Fills the boxes from this office's row; the code is not read (the row is always g_ID_SH's).
    void L_Data(qint32 code);
    // Writes the boxes into this office's row, adding it when missing; `code` is the record code
    // of the operation-log row. True when saved.
    bool S_Data(qint32 code);

    // 0: row limit, 1: backup folder, 2/3: benefactors' text and selectable captions,
    // 4/5: participating benefactors' text and selectable captions, 6: cash donations' caption
    ControlArray<QLineEdit> TxT{"TxT"};

protected:
    bool saveSettings() override;

private:
    void createControls();
    void layOut();
    // The boxes with their columns: all, or the captions only (what is written as typed text).
    QList<SettingsBox> boxes(bool captionsOnly) const;
};
