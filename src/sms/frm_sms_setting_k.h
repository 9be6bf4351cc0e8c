// frm_SMS_Setting_K: the switches and templates of the transaction messages in this office's
// K_Setting row, one tab each for cash donations, goods donations, the collection of
// participation receipts and sacrifices. Each tab's placeholder buttons append a placeholder (or
// the institution's name itself) to that tab's template.
#pragma once

#include "core/named_controls.h"
#include "forms_common/settings_form.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frm_SMS_Setting_K : public SettingsForm {
    Q_OBJECT
public:
    static constexpr int Tabs = 4;
    static constexpr int ButtonsPerTab = 11;

    explicit frm_SMS_Setting_K(QWidget* parent = nullptr);

    void L_Data();
    bool S_Data();

    QPlainTextEdit* text(int tab) const;
    // What placeholder button `index` appends: its placeholder, or empty for the institution's
    // name.
    static QString buttonTag(int index);
    // The tab whose template button `index` writes into.
    static int buttonTab(int index) { return index / ButtonsPerTab; }

    QTabWidget* TabStrip1 = nullptr;
    ControlArray<QGroupBox> Frame6{"Frame6"};
    ControlArray<QCheckBox> CheBox{"CheBox"};
    ControlArray<QWidget> TxT{"TxT"};
    ControlArray<QPushButton> cmd_Template{"cmd_Template"};
    ControlArray<QPushButton> cmd_Magic{"cmd_Magic"};

public Q_SLOTS:
    void CheBox_Click(int Index);
    void cmd_Magic_Click(int Index);
    void cmd_Template_Click(int Index);
    void TabStrip1_Click();

protected:
    bool saveSettings() override { return S_Data(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();
    QList<SettingsBox> boxes() const;
};
