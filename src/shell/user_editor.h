// frmTUser, the user editor: login code, name, password, access level, the windows the user may
// open in this program and the six action rights. Opened by its window key for a new user, or
// from the users' list with New and Edit (g_Edit_TUser). Passwords are kept as hashes: the boxes
// never show one, and an edited user whose password boxes stay empty keeps the stored hash.
#pragma once

#include "core/named_controls.h"
#include "core/read_stamp.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form.h"

#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmTUser : public ExitForm {
    Q_OBJECT
public:
    explicit frmTUser(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};        // 0 code, 1 name, 2 password, 3 its repetition
    ControlArray<QComboBox> Combox{"Combox"};  // 0 access level
    ControlArray<QGroupBox> FrameMNU{"FrameMNU"};
    ControlArray<QCheckBox> CheBox{"CheBox"};  // one per titled window; its "tag" is the window number
    ControlArray<QCheckBox> ChBox{"ChBox"};    // the six rights, in stored order
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The user being edited; 0 while a new one is entered.
    qint32 currentUser() const { return m_user; }

    void L_Data(qint32 ID_U);
    bool S_Data(qint32 ID_U);

    // The window boxes, one per titled window of the window table.
    void Load_MNU_OB();
    // Ticks the boxes whose window numbers the list holds, three digits each.
    void Load_S_BIN(const QString& list);
    // The ticked windows as three digits each, padded with blanks to 250 characters.
    QString Save_S_BIN() const;
    // The six rights as 0 or 1, padded with blanks to 10 characters.
    QString Save_S_Od() const;

public Q_SLOTS:
    void cmdCancel_Click();
    void cmdNew_Click();
    void CmdSave_Click();

protected:
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    void createControls();
    void createEnterChain();
    bool writeUser(qint32 ID_U, const QString& hash);
    bool codeTaken(qint64 code, qint32 ID_U);
    bool inEditState() const;
    // Empties the boxes and the rights' ticks, which the form's clearing leaves.
    void clearUser();
    void tellChangedMeanwhile(qint32 ID_U);

    qint32 m_user = 0;
    bool m_userChanged = false;  // the last save found the user changed or deleted meanwhile
    ReadStamp m_read;            // the user's row as read
    EnterChain m_enter;
};

// Registers frmTUser with the window table.
void MDL_Register_User_Editor();
