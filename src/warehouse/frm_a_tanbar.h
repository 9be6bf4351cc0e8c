// The store editor: every store listed, the current one shown in two boxes (code of two digits,
// name), and New, Edit, Delete, Save and Cancel over them. Viewing and editing switch the
// controls as every entry window does. New needs the add right and a change the edit right; a
// store that groups name is not deleted, nor its code changed.
#pragma once

#include "core/named_controls.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form.h"

class QLineEdit;
class QTableView;

class frm_A_TAnbar : public Form {
    Q_OBJECT
public:
    static constexpr int CodeLength = 2;

    explicit frm_A_TAnbar(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};  // 0 code, 1 name
    QTableView* MSH = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

    qint64 currentKey() const { return m_key; }
    int storeCount() const;
    void selectRow(int row);

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void SMA();
    void L_Data(qint64 key);
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void CmdSave_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

private:
    void createControls();
    void layOut();
    bool S_Data(qint64 key);
    bool editing() const;
    qint64 rowKey(int row) const;

    EnterChain m_enter;
    qint64 m_key = 0;
    QString m_shownCode;  // the code of the store shown, as stored
};
