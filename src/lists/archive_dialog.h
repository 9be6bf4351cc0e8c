// Frm_Z_BGN, the archive dialog of the record lists: names the chosen record and, for the kinds
// that record why, asks the reason, the date and a note; Save writes the archive status.
#pragma once

#include "controls/z_date.h"
#include "core/named_controls.h"
#include "forms_common/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
struct ListDefinition;

class Frm_Z_BGN : public ExitForm {
    Q_OBJECT
public:
    explicit Frm_Z_BGN(QWidget* parent = nullptr);
    ~Frm_Z_BGN() override;

    // Set by the list before the data loads.
    qint32 NoeForm = 0;
    qint32 ID_F = 0;

    // The load step that needs NoeForm and ID_F: the name, today's date, the reasons.
    void Form_Load_Data();

    QLineEdit* TxThesab = nullptr;
    QGroupBox* FrameReason = nullptr;
    ControlArray<QComboBox> Combox{"Combox"};
    ControlArray<::Z_Date> Z_Date{"Z_Date"};
    ControlArray<QLineEdit> TxT{"TxT"};
    QPushButton* cmdSave = nullptr;

    void L_Data(qint32 code);
    bool S_Data(qint32 code);
    // The record was read and is no longer there: another workstation removed it meanwhile.
    bool recordGone() const { return m_gone; }

public Q_SLOTS:
    void CmdSave_Click();
    // Enter in the date's day goes on to the note.
    void Z_Date_KeyLost(int Index);

private:
    const ListDefinition* definition() const;

    bool m_gone = false;
};
