#include "sms/frm_sms_send.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/text_limit.h"
#include "shell/usage_log.h"
#include "sms/sms_gateway.h"
#include "sms/sms_queue.h"
#include "sms/sms_templates.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Texts {
const QString Caption = QStringLiteral("ارسال پيامك");
const QString Number = QStringLiteral(":شماره همراه");
const QString Text = QStringLiteral(":متن پيامك");
const QString Templates = QStringLiteral("الگوها");
const QString Send = QStringLiteral("ارسال");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
const QString SendQuestion = QStringLiteral("آيا مايل به ارسال پيامك هستيد؟");
const QString SaveQuestion = QStringLiteral("آيا مايل به ذخيره اصلاحات هستيد؟");
const QString Saved = QStringLiteral("پيام ذخيره شد - به نرم افزار پيامك مراجعه كنيد");
const QString QueueTitle = QStringLiteral("رسيد نقد");
}

constexpr int NumberLength = 50;

}

frm_SMS_Send::frm_SMS_Send(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frm_SMS_Send"));
    setWindowTitle(Texts::Caption);
    createControls();
    layOut();
    g_Is_Save = false;
    Form_Load();
}

void frm_SMS_Send::createControls()
{
    auto* numberBox = TxT.create<QLineEdit>(this, 0);
    numberBox->setMaxLength(NumberLength);
    numberBox->setAlignment(Qt::AlignRight);
    auto* textBox = TxT.create<QPlainTextEdit>(this, 1);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox->setTabChangesFocus(true);
    MDL_Limit_Text(textBox, SmsLongestText);
    lblNumber = MDL_New_Control<QLabel>(this, QStringLiteral("lblNumber"), Texts::Number);
    lblText = MDL_New_Control<QLabel>(this, QStringLiteral("lblText"), Texts::Text);
    cmd_Template = MDL_New_Control<QPushButton>(this, QStringLiteral("cmd_Template"), Texts::Templates);
    cmdSend = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSend"), Texts::Send);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), Texts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), Texts::Exit);
}

void frm_SMS_Send::layOut()
{
    auto* fields = new QGridLayout;
    fields->addWidget(lblNumber, 0, 0);
    fields->addWidget(TxT[0], 0, 1);
    fields->addWidget(lblText, 1, 0, Qt::AlignTop);
    fields->addWidget(TxT[1], 1, 1);
    fields->addWidget(cmd_Template, 2, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSend, cmdSave, cmdExit})
        buttons->addWidget(button);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(buttons);
    setMinimumSize(440, 300);
    QWidget::setTabOrder(TxT[0], TxT[1]);
    QWidget::setTabOrder(TxT[1], cmd_Template);
    QWidget::setTabOrder(cmd_Template, cmdSend);
    QWidget::setTabOrder(cmdSend, cmdSave);
    QWidget::setTabOrder(cmdSave, cmdExit);
}

QLineEdit* frm_SMS_Send::number() const
{
    return static_cast<QLineEdit*>(TxT[0]);
}

QPlainTextEdit* frm_SMS_Send::text() const
{
    return static_cast<QPlainTextEdit*>(TxT[1]);
}

void frm_SMS_Send::showEvent(QShowEvent* event)
{
    if (!m_loaded)
        L_Data();
    Form::showEvent(event);
}

void frm_SMS_Send::L_Data()
{
    m_loaded = true;
    number()->setText(SMS_Number);
    text()->setPlainText(SMS_Matn);
    TxT[0]->setFocus(Qt::OtherFocusReason);
}

void frm_SMS_Send::cmd_Template_Click()
{
    MdlSMS_SelectTemplate(text());
}

bool frm_SMS_Send::checkMessage(QString& mobile)
{
    mobile = MdlSMS_Typed_Mobile(number()->text());
    const QString refusal = MdlSMS_Message_Refusal(mobile, text()->toPlainText());
    if (refusal.isEmpty())
        return true;
    MDL_Msgbox(refusal, MsgKind::Notice, windowTitle());
    QWidget* wrong = MdlSMS_Is_Valid_Mobile(mobile) ? TxT[1] : TxT[0];
    wrong->setFocus(Qt::OtherFocusReason);
    return false;
}

// A request the gateway link could not send leaves the window open, so the message can still be
// queued.
void frm_SMS_Send::cmdSend_Click()
{
    QString mobile;
    if (!checkMessage(mobile))
        return;
    if (MDL_Msgbox(Texts::SendQuestion, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
        return;
    if (Mdl_SMS_Socket_Send(mobile, text()->toPlainText().trimmed(), SMS_Code_S, Noe_Software))
        MDL_Form_Close(this);
}

void frm_SMS_Send::CmdSave_Click()
{
    if (!MDL_Check_Required(TxT[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[1], CheckRule::NotEmpty))
        return;
    QString mobile;
    if (!checkMessage(mobile))
        return;
    if (MDL_Msgbox(Texts::SaveQuestion, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
        return;
    if (!S_Data())
        return;
    MDL_Msgbox(Texts::Saved, MsgKind::Notice);
    MDL_Form_Close(this);
}

bool frm_SMS_Send::S_Data()
{
    SmsQueueRow row;
    row.Date_Send = g_Today;
    row.Onvan = Texts::QueueTitle;
    row.ID_S_SMS = 1;
    row.Mobile = MdlSMS_Typed_Mobile(number()->text());
    row.Matn_SMS = text()->toPlainText();
    row.party = MdlSMS_Party_Of_Audience(Noe_Software);
    row.partyCode = qint64(SMS_Code_S);
    if (!MdlSMS_Queue(Con_H, {row}))
        return false;
    MDL_Log_Operation(4, 0, windowTitle());
    return true;
}

void frm_SMS_Send::cmdExit_Click()
{
    MDL_Form_Close(this);
}
