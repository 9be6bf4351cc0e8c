// frmH_TShath: the ready-made voucher descriptions of the accounting database (H_TSHarh on
// ConH): listed, added, changed, deleted, and one chosen for the description box that asked.
#pragma once

#include "core/read_stamp.h"
#include "forms_common/table_rows_editor.h"

class QKeyEvent;

class frmH_TShath : public TableRowsEditor {
    Q_OBJECT
public:
    explicit frmH_TShath(QWidget* parent = nullptr);

    // TxT: 0 the text.
    QPushButton* cmdSelect = nullptr;

    // The text chosen; empty until one is.
    QString chosen() const { return m_chosen; }
    // The texts in the grid.
    int textCount() const { return rowCount(); }

    void L_Data(qint64 key) override;
    bool S_Data(qint64 key);
    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdDelete_Click();
    void CmdSave_Click();

protected:
    bool mayAdd() const override;
    bool mayEdit() const override;

private:
    QString m_chosen;
    ReadStamp m_read;  // the text as read
};

// The picker over `form`: the text chosen, empty when none.
QString MDL_Pick_Ready_Description(QWidget* form);
