// The small dialogs in which a row of a code table is added or edited: a code and a name. A new
// row is proposed the next free code; codes are capped at 32000.
#pragma once

#include "core/read_stamp.h"
#include "forms_common/code_picker.h"

class QLabel;
class QLineEdit;
class QPushButton;

// What every code-and-name dialog shares: the two boxes with their captions, the bold focus
// look, Enter from the code to the name and from the name to Save (each only once filled), and
// the save: cap the code, check both boxes, write through S_Data and close.
class CodeNameDialog : public ExitForm {
    Q_OBJECT
public:
    // The largest code a row may have; a larger one typed is saved as this.
    static constexpr qint32 MaxCode = 32000;

    QLineEdit* TxT_0 = nullptr;  // the code
    QLineEdit* TxT_1 = nullptr;  // the name
    QLabel* SkinLabel1_0 = nullptr;
    QLabel* SkinLabel1_1 = nullptr;
    QPushButton* cmdSave = nullptr;

public Q_SLOTS:
    void CmdSave_Click();
    // Shows the row with this code; nothing when it cannot be read or is not there.
    virtual void L_Data(qint32 code) = 0;
    // Writes the row found by `code` (a new row when none is); true when it was written.
    virtual bool S_Data(qint32 code) = 0;

protected:
    explicit CodeNameDialog(QWidget* parent);
    // The code the save writes under: the row the dialog opened, 0 for a new one.
    virtual qint32 openedCode() const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// frm_Z_Sel_New: a row of a code table. A street row (opened for a region) also gets its region
// and the region joined to its code and to its name.
class frm_Z_Sel_New : public CodeNameDialog {
    Q_OBJECT
public:
    explicit frm_Z_Sel_New(const CodeTableRow& row, QWidget* parent = nullptr);

    void L_Data(qint32 code) override;
    // Also logs the save and sets Sel_Saved.
    bool S_Data(qint32 code) override;

protected:
    qint32 openedCode() const override { return m_row.Code_Data; }

private:
    void proposeNextCode();
    QString rowStatement() const;

    CodeTableRow m_row;
    ReadStamp m_read;  // the code and name as read
};
