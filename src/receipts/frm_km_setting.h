// frm_KM_Setting: what the printed participation receipt carries besides the receipt: eleven
// texts of the office (KM_Setting, laid out as they stand on the receipt, the last three boxes of
// several lines the signature titles) and the receipt's background picture, which all offices
// share (K_C_Setting row -10).
#pragma once

#include "core/named_controls.h"
#include "forms_common/settings_form.h"
#include "shell/picture_store.h"

class frm_KM_Setting : public SettingsForm {
    Q_OBJECT
public:
    explicit frm_KM_Setting(QWidget* parent = nullptr);

    // One-line boxes are QLineEdit, boxes of several lines QPlainTextEdit.
    ControlArray<QWidget> TxT{"TxT"};
    ControlArray<PictureBox> PicI{"PicI"};  // 0: the background picture

    // Shows the office's texts and the picture.
    void L_Data(qint32 office);
    // Writes the texts, then the picture; true when both were stored. Texts stored stay stored
    // when the picture fails.
    bool S_Data(qint32 office);

public Q_SLOTS:
    void PicI_Click(int Index);

protected:
    // The first text must be there.
    bool readyToSave() override;
    bool saveSettings() override;

private:
    void createControls();
    void layOut();
    QList<SettingsBox> textBoxes() const;
};
