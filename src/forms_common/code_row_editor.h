// frm_Z_Sel_New: the small dialog in which a row of a code table is added or edited, a code and
// a name. A new row is proposed the next free code; codes are capped at 32000. A street row
// (opened for a region) also gets its region and the region joined to its code and to its name.
#pragma once

#include "forms_common/code_picker.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frm_Z_Sel_New : public Form {
    Q_OBJECT
public:
    // The largest code a row may have; a larger one typed is saved as this.
    static constexpr qint32 MaxCode = 32000;

    explicit frm_Z_Sel_New(const CodeTableRow& row, QWidget* parent = nullptr);

    QLineEdit* TxT_0 = nullptr;  // the code
    QLineEdit* TxT_1 = nullptr;  // the name
    QLabel* SkinLabel1_0 = nullptr;
    QLabel* SkinLabel1_1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

public Q_SLOTS:
    void cmdExit_Click();
    void CmdSave_Click();
    // Shows the row with this code; nothing when it cannot be read or is not there.
    void L_Data(qint32 code);
    // Writes the row found by `code` (a new row when none is), logs the save and sets Sel_Saved.
    bool S_Data(qint32 code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();
    void proposeNextCode();
    QString rowStatement() const;

    CodeTableRow m_row;
};
