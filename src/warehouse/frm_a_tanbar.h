// The store editor: every store listed, the current one shown in two boxes (code of two digits,
// name), and New, Edit, Delete, Save and Cancel over them. Viewing and editing switch the
// controls as every entry window does. New needs the add right and a change the edit right; a
// store that groups name is not deleted, nor its code changed.
#pragma once

#include "core/read_stamp.h"
#include "forms_common/enter_chain.h"
#include "forms_common/table_rows_editor.h"

class frm_A_TAnbar : public TableRowsEditor {
    Q_OBJECT
public:
    static constexpr int CodeLength = 2;

    explicit frm_A_TAnbar(QWidget* parent = nullptr);

    // TxT: 0 code, 1 name.
    int storeCount() const { return rowCount(); }

    bool Form_KeyDown(QKeyEvent* event) override;
    void L_Data(qint64 key) override;

public Q_SLOTS:
    void CmdSave_Click();
    void cmdDelete_Click();

private:
    bool S_Data(qint64 key);

    EnterChain m_enter;
    QString m_shownCode;  // the code of the store shown, as stored
    ReadStamp m_read;     // the code and name as read
};
