// frm_SMS: one text made into short messages for a list of people. In the bulk mode the
// recipients are the workstation's audience (sms_audience.h), which the opener built: the user
// unticks whom to leave out, gives a send date, a title and a kind, writes the text with
// placeholders and queues one personalised message per ticked recipient. In the instant mode
// there is one recipient, a record of some audience kind, whose audience the window builds
// itself at every run; the message is sent at once through the gateway or queued.
#pragma once

#include "core/named_controls.h"
#include "forms_common/dialog_form.h"
#include "sms/sms_audience.h"

#include <QByteArray>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TickListModel;
class Z_Date;
class Z_Select;
class zGridGroup;

class frm_SMS : public DialogForm {
    Q_OBJECT
public:
    explicit frm_SMS(QWidget* parent = nullptr);

    // Set by the opener before the window is shown.
    bool Is_Fori = false;        // the instant mode
    double cCode_s = 0;          // instant mode: the record's code
    QString cNumber;             // instant mode: the mobile the datagram goes to
    qint32 Noe_Software = 0;     // audience kind
    bool cIS_Price = false;      // the audience carries amounts and their dates

    // Lays the window out for its mode and fills it; showing the window does it when the opener
    // has not.
    void Form_Open();
    // The audience's three counters (bulk mode).
    void L_Data();
    // The recipients' grid, every row ticked (bulk mode).
    bool SMA();
    // The message run: send the first recipient's message at once (xSocket), show it in the
    // preview (IS_Test; gives false), or queue every chosen recipient's.
    bool S_Data(bool xSocket, bool IS_Test);

    QPlainTextEdit* text() const;
    QPlainTextEdit* preview() const;
    QLineEdit* title() const;
    TickListModel* model() const { return m_model; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    ControlArray<QLabel> lbl{"lbl"};
    zGridGroup* zGridGroup1 = nullptr;
    QTableView* MSH = nullptr;
    QCheckBox* Check1 = nullptr;
    ControlArray<::Z_Date> Z_Date{"Z_Date"};
    ControlArray<QWidget> TxT{"TxT"};
    ControlArray<::Z_Select> Z_Select{"Z_Select"};
    ControlArray<QPushButton> cmd_Magic{"cmd_Magic"};
    QPushButton* cmd_Template = nullptr;
    QPushButton* cmdPer = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdSave = nullptr;

public Q_SLOTS:
    void cmd_Magic_Click(int Index);
    void cmd_Template_Click();
    void cmdPer_Click();
    void cmdSend_Click();
    void CmdSave_Click();
    void Check1_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void createTextControls();
    void layOut();
    void showParts();
    void applyWidths();
    // The chosen recipients, shown in lbl(6).
    SmsRecipients frm_SMS_Get_Selected_Codes();
    // What a Save queues: the same text, date, title, kind and recipients give the same.
    QByteArray batchSignature(const SmsRecipients& recipients) const;
    bool buildInstantAudience();

    bool m_opened = false;
    TickListModel* m_model = nullptr;
    std::optional<QByteArray> m_saved;
};

// The openers. The bulk window reads the audience the caller built; `title` goes into its title
// box. The instant window refuses an audience kind that has none before anything is built.
void MdlSMS_ShowBulkSms(QWidget* owner, qint32 audience, bool amounts, const QString& title = QString());
void MdlSMS_ShowInstantSms(QWidget* owner, const QString& number, double code, qint32 audience, bool amounts);
