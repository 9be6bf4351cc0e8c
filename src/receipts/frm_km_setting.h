// frm_KM_Setting: what the printed participation receipt carries besides the receipt: eleven
// texts of the office (KM_Setting, laid out as they stand on the receipt, the last three boxes of
// several lines the signature titles) and the receipt's background picture, which all offices
// share (K_C_Setting row -10).
#pragma once

#include "core/named_controls.h"
#include "core/read_stamp.h"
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
    // Writes the texts and, when the clerk chose another picture or took it away, the picture,
    // in one unit: true when stored. Texts or a picture another workstation changed since they
    // were read are not written over: nothing is written, the window says so and shows what is
    // stored.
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
    // Writes the picture over the one read; `stored` takes the row as written.
    bool writePicture(WriteResult& written, ReadStamp& stored);

    ReadStamp m_pictureRead;  // the picture's columns as read; nothing when there was no row
};
