/*
 * Carries one message from the opener's fields through two edit boxes to the gateway or the queue.
 * L_Data copies the number and text into the boxes once, and from then on the boxes hold the
 * current values, while the party code and audience kind are still read from the fields. Both
 * buttons pass through checkMessage and a confirmation. The window closes only after the gateway
 * call or S_Data reports success, so a failure keeps what the user typed.
 */
#include "sms/frm_sms_send.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "shell/usage_log.h"
#include "sms/sms_gateway.h"
#include "sms/sms_queue.h"
#include "sms/sms_templates.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

namespace FrmSmsSendTexts {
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
    : MessageForm(QStringLiteral("frm_SMS_Send"), FrmSmsSendTexts::Caption, parent)
{
    // The controls must exist first, because layOut hands their pointers to the base class.
    createControls();
    layOut();
    g_Is_Save = false;
    Form_Load();
}

void frm_SMS_Send::createControls()
{
    lblNumber = createBoxes(QStringLiteral("lblNumber"), FrmSmsSendTexts::Number, NumberLength, FrmSmsSendTexts::Text);
    number()->setAlignment(Qt::AlignRight);
    text()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmd_Template = MDL_New_Control<QPushButton>(this, QStringLiteral("cmd_Template"), FrmSmsSendTexts::Templates);
    cmdSend = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSend"), FrmSmsSendTexts::Send);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), FrmSmsSendTexts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), FrmSmsSendTexts::Exit);
}

void frm_SMS_Send::layOut()
{
    layOutMessage(lblNumber, cmd_Template, {cmdSend, cmdSave, cmdExit}, {cmd_Template, cmdSend, cmdSave, cmdExit}, {440, 300});
}

void frm_SMS_Send::showEvent(QShowEvent* event)
{
    // Loading only once keeps a second show from overwriting the user's edits with the opener's
    // values.
    if (!m_loaded)
        L_Data();
    MessageForm::showEvent(event);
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
    // The caller's variable receives the normalised number even when the message is then refused,
    // so it counts only after a true result.
    mobile = MdlSMS_Typed_Mobile(number()->text());
    const QString refusal = MdlSMS_Message_Refusal(mobile, text()->toPlainText());
    if (refusal.isEmpty())
        return true;
    MDL_Msgbox(refusal, MsgKind::Notice, windowTitle());
    // The refusal text does not say which box is at fault, so the number is tested again: if it is
    // valid, the focus goes to the text.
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
    if (MDL_Msgbox(FrmSmsSendTexts::SendQuestion, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
        return;
    if (Mdl_SMS_Socket_Send(mobile, text()->toPlainText().trimmed(), SMS_Code_S, Noe_Software))
        MDL_Form_Close(this);
}

void frm_SMS_Send::CmdSave_Click()
{
    // The number is checked before the text, and the first empty box ends the attempt.
    if (!MDL_Check_Required(TxT[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[1], CheckRule::NotEmpty))
        return;
    QString mobile;
    if (!checkMessage(mobile))
        return;
    if (MDL_Msgbox(FrmSmsSendTexts::SaveQuestion, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
        return;
    if (!S_Data())
        return;
    MDL_Msgbox(FrmSmsSendTexts::Saved, MsgKind::Notice);
    MDL_Form_Close(this);
}

bool frm_SMS_Send::S_Data()
{
    SmsQueueRow row;
    row.Date_Send = g_Today;
    row.Onvan = FrmSmsSendTexts::QueueTitle;
    row.ID_S_SMS = 1;
    // CmdSave_Click keeps its checked number to itself, so it is derived again here from the same
    // box by the same function.
    row.Mobile = MdlSMS_Typed_Mobile(number()->text());
    row.Matn_SMS = text()->toPlainText();
    row.party = MdlSMS_Party_Of_Audience(Noe_Software);
    // The cast drops any fraction: 1204.0 is stored as 1204.
    row.partyCode = qint64(SMS_Code_S);
    // Only a row that was queued reaches the operation log.
    if (!MdlSMS_Queue(Con_H, {row}))
        return false;
    MDL_Log_Operation(4, 0, windowTitle());
    return true;
}

