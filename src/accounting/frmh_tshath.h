// frmH_TShath: the ready-made voucher descriptions of the accounting database (H_TSHarh on
// ConH): listed, added, changed, deleted, and one chosen for the description box that asked.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

class QLineEdit;
class QPushButton;
class QTableView;

class frmH_TShath : public Form {
    Q_OBJECT
public:
    explicit frmH_TShath(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};  // 0 the text
    QTableView* MSH = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

    // The text chosen; empty until one is.
    QString chosen() const { return m_chosen; }
    // The texts in the grid.
    int textCount() const;

    void SMA();
    void L_Data(qint64 key);
    bool S_Data(qint64 key);
    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void CmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

private:
    void rowChanged();
    bool editing() const;

    qint64 m_key = 0;  // the text shown; 0 for a new one
    QString m_chosen;
};

// The picker over `form`: the text chosen, empty when none.
QString MDL_Pick_Ready_Description(QWidget* form);
