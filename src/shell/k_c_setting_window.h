// frm_K_C_Setting: the texts and pictures printed output carries, all in K_C_Setting row -10:
// the organisation's address and logo, the title, back text and background of the identity
// cards of benefactors and of participating benefactors, and the saying, note and signature
// captions of printed receipts.
#pragma once

#include "core/named_controls.h"
#include "forms_common/settings_form.h"
#include "shell/picture_store.h"

class QPushButton;

class frm_K_C_Setting : public SettingsForm {
    Q_OBJECT
public:
    explicit frm_K_C_Setting(QWidget* parent = nullptr);

    void L_Data();
    // Writes the row whole, adding it when missing; true when saved.
    bool S_Data();

    bool Form_KeyDown(QKeyEvent* event) override;

    // 0: address; 1/2: benefactors' card title and text; 3/4: participating benefactors' card
    // title and text; 5: saying; 6: note; 7-9: signature captions. One-line boxes are
    // QLineEdit, boxes of several lines QPlainTextEdit.
    ControlArray<QWidget> TxT{"TxT"};
    // 0: logo, 1: benefactors' card background, 2: participating benefactors' card background
    ControlArray<PictureBox> PicI{"PicI"};

public Q_SLOTS:
    void PicI_Click(int Index);

protected:
    bool saveSettings() override { return S_Data(); }

private:
    void createControls();
    void layOut();
    QList<SettingsBox> boxes() const;
};
