// frm_SMS_Send: one prefilled message after a saved transaction. The user may change the number
// and the text or pull in a stored template, then send it at once through the gateway or put
// it into the outgoing queue. Closing the window sends nothing.
#pragma once

#include "sms/message_form.h"

class frm_SMS_Send : public MessageForm {
    Q_OBJECT
public:
    explicit frm_SMS_Send(QWidget* parent = nullptr);

    // Set by the opener before the window is shown.
    QString SMS_Number;
    QString SMS_Matn;
    double SMS_Code_S = 0;     // the party the message is about
    qint32 Noe_Software = 0;   // audience kind: 10, 11, 12 name the queue's party column

    // Copies the four values into the boxes; the opener calls it once it has set them (showing the
    // window does it otherwise).
    void L_Data();
    // Adds the queue row; true once written.
    bool S_Data();

    QLineEdit* number() const { return lineBox(); }

    QLabel* lblNumber = nullptr;
    QPushButton* cmd_Template = nullptr;
    QPushButton* cmdSend = nullptr;

public Q_SLOTS:
    void cmd_Template_Click();
    void cmdSend_Click();
    void CmdSave_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOut();
    // The number as sent and stored, or none after telling the user what is wrong.
    bool checkMessage(QString& mobile);

    bool m_loaded = false;
};
