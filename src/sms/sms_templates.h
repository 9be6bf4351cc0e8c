// Message templates: named texts in the common database (SMS_Template) that every window composing
// a message pulls into its text box with its "الگوها" button. The picker is the code-table picker
// on the templates; its New and Edit open frm_SMS_Template.
#pragma once

#include "core/read_stamp.h"
#include "sms/message_form.h"

class QPlainTextEdit;
class QWidget;

// Lets the user pick a template and makes its text the whole text of `box` (a QLineEdit or a
// QPlainTextEdit). Cancelling the picker, or a template deleted meanwhile, leaves the box as it was.
void MdlSMS_SelectTemplate(QWidget* box);

// A placeholder button's text added to the end of the message `box` (never at the caret), the
// focus back in the box with the caret after what was added: the next key typed goes on from
// there instead of replacing the message.
void MdlSMS_Append_To_Text(QPlainTextEdit* box, const QString& text);

// frm_SMS_Template: edits one template; opened by the picker with the code in Sel_Edit_ID (0 a
// new template). A save sets Sel_Saved, so the picker lists again once the editor closes.
class frm_SMS_Template : public MessageForm {
    Q_OBJECT
public:
    explicit frm_SMS_Template(QWidget* parent = nullptr);

    void L_Data(qint32 code);
    // Saves the boxes as template `code` (0 or a template deleted meanwhile: a new one).
    bool S_Data(qint32 code);
    qint32 code() const { return m_code; }

    QLineEdit* name() const { return lineBox(); }

    QLabel* lblName = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    void cmdNew_Click();
    void CmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();

    qint32 m_code = 0;
    ReadStamp m_read;
};
