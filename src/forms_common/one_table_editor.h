// frm_Z_Noe: the dialog in which the code-table picker adds or edits one row of a table whose
// rows carry, beside a code and a title, the codes the accounting link books them under: the
// income headings K_SetN and M_SetN (account, heading, project and cost-centre codes) and the
// kinds of goods K_SetK and M_SetK (detail account, project and cost-centre codes). Columns are
// written by name; a code that other rows name is never changed under them.
#pragma once

#include "core/named_controls.h"
#include "core/read_stamp.h"
#include "forms_common/code_picker.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm_Z_Noe : public ExitForm {
    Q_OBJECT
public:
    // A table the dialog serves, by its column names (one_table_editor.cpp).
    struct Shape;
    // Whether the dialog serves the table.
    static bool Serves(const QString& table);

    explicit frm_Z_Noe(const CodeTableRow& row, QWidget* parent = nullptr);

    // 0 code, 1 title, 2 account (detail account) code, 3 heading code (hidden for goods kinds),
    // 4 project code, 5 cost-centre code.
    ControlArray<QLineEdit> TxT{"TxT"};
    ControlArray<QLabel> SkinLabel1{"SkinLabel1"};  // labels 0, 1 and 3 to 6
    QGroupBox* Frame1 = nullptr;                     // "ارتباط با حسابداري"
    QPushButton* cmdSave = nullptr;

public Q_SLOTS:
    void CmdSave_Click();
    // Shows the row with this code; the boxes stay empty when it cannot be read or is not there.
    void L_Data(qint32 code);
    // Writes the boxes into the row found by `code` (a new row when there is none), logs the save
    // and sets Sel_Saved; false when nothing was written.
    bool S_Data(qint32 code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();
    void proposeNextCode();
    bool fiveColumns() const;
    QString condition() const;
    QVariantList conditionValues(qint64 code) const;
    bool codeInUse(qint64 code);
    // `changed` is set when the update found the row no longer as read (or gone).
    bool writeRow(qint64 code, bool exists, bool& changed);
    QWidget* nextAfterEnter(QLineEdit* box) const;

    CodeTableRow m_row;
    const Shape* m_shape = nullptr;
    ReadStamp m_read;  // the row's columns as read
};
