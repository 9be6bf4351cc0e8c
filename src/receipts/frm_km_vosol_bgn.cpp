/*
 * Records the collection of a set of receipts whose numbers were copied from g_List_ID when the
 * dialog was made. CmdSave_Click checks the input and asks for confirmation, then S_Data settles
 * the message question and calls MDL_Mark_Collected with everything at once. A false from any step
 * leaves the dialog open with its input, while success empties g_List_ID and closes it. Work on
 * the receipts uses the copy in m_receipts, not the shared list.
 */
#include "receipts/frm_km_vosol_bgn.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "receipt_common/receipt_input.h"
#include "receipt_common/receipt_state.h"
#include "receipts/receipt_issue.h"
#include "receipts/receipt_marking.h"
#include "report_engine/report_printer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {

namespace FrmKmVosolBgnTexts {
const QString CollectionDate = QStringLiteral(":تاريخ وصول");
const QString SaveQuestion = QStringLiteral("ذخيره شود؟");
const QString SmsQuestion = QStringLiteral("براي ولمارين پيامك ارسال شود؟");
const QString SmsTitle = QStringLiteral("ارسال اس ام اس");
const QString VoucherBox = QStringLiteral("شماره فيش بانكي");
const QString DocumentBox = QStringLiteral("شماره سند");
const QString Marking = QStringLiteral("در حال ثبت وصول قبوض ...");
}

// Indexes into TxT. The texts namespace has strings with the same two names, so the qualified name
// is the wording and the bare one the index.
constexpr int VoucherBox = 0;
constexpr int DocumentBox = 1;

}

frm_KM_Vosol_BGN::frm_KM_Vosol_BGN(QWidget* parent)
    : ReceiptDialog(parent, QStringLiteral("frm_KM_Vosol_BGN"))
    , m_receipts(g_List_ID)
{
    createControls();
    layOut();
    // The fields are filled only if openOverChosen agrees, which is told whether any receipt was
    // handed over.
    if (openOverChosen(!m_receipts.isEmpty()))
        L_Data();
}

void frm_KM_Vosol_BGN::createControls()
{
    Z_Date.create(this, 0);
    createVoucherBox(TxT, VoucherBox);
    createDocumentBox(TxT, DocumentBox);
    Z_Price.create(this, 0)->setLocked(true);
    lblHorof.create(this, 0)->setWordWrap(true);
    createButtons();
    // Enter visits the document number before the voucher, following the layout and not the index
    // order in TxT.
    m_enter.setSteps({{Z_Date[0], [this] { return TxT[DocumentBox]; }},
                      {TxT[DocumentBox], [this] { return TxT[VoucherBox]; }},
                      {TxT[VoucherBox], [this] { return cmdSave; }}});
}

void frm_KM_Vosol_BGN::layOut()
{
    layOutFields({{FrmKmVosolBgnTexts::CollectionDate, Z_Date[0]},
                  {ReceiptCaptions::Document, TxT[DocumentBox]},
                  {ReceiptCaptions::Voucher, TxT[VoucherBox]},
                  {ReceiptCaptions::Total, Z_Price[0]},
                  {QString(), lblHorof[0]}},
                 QSize(460, 260));
    setWindowTitle(QString());
}

void frm_KM_Vosol_BGN::L_Data()
{
    Z_Date[0]->setText(g_Today);
    TxT[VoucherBox]->clear();
    TxT[DocumentBox]->clear();
    // When no total can be had, the box shows 0; the dialog still opens and can be used.
    Z_Price[0]->setPrice(MDL_Receipts_Total(m_receipts).value_or(0));
    lblHorof[0]->setText(Z_Price[0]->Horof());
}

bool frm_KM_Vosol_BGN::checkInput()
{
    // The checks stop at the first that fails, so the date is dealt with before the document
    // number, and that before the voucher.
    return MDL_Check_Action_Date(Z_Date[0], windowTitle())
           && MDL_Check_Digits(TxT[DocumentBox], FrmKmVosolBgnTexts::DocumentBox, windowTitle())
           && MDL_Check_Digits(TxT[VoucherBox], FrmKmVosolBgnTexts::VoucherBox, windowTitle());
}

void frm_KM_Vosol_BGN::CmdSave_Click()
{
    // The question comes last, so the user is not asked to confirm input that would be refused.
    if (!saveAllowed() || !checkInput() || MDL_Msgbox(FrmKmVosolBgnTexts::SaveQuestion, MsgKind::WarningQuestion) != MsgAnswer::Yes)
        return;
    if (!S_Data())
        return;
    // Cleared only after a successful marking, so that the same receipts are not handed on again;
    // after a failure the list stays for another try.
    g_List_ID.clear();
    MDL_Form_Close(this);
}

// The question is asked whether or not the messages are switched on; only a template in use
// gives messages.
bool frm_KM_Vosol_BGN::messagesWanted(std::optional<QString>& messages)
{
    messages.reset();
    // Answering no is not a cancel: it returns true with no template, and the receipts are marked
    // without messages.
    if (MDL_Msgbox(FrmKmVosolBgnTexts::SmsQuestion, MsgKind::WarningQuestion, FrmKmVosolBgnTexts::SmsTitle) != MsgAnswer::Yes)
        return true;
    const ReceiptSms sms = MDL_Receipt_Sms();
    if (sms.failed)
        return false;
    // If the template is not in use, the collection still goes ahead and `messages` stays empty,
    // even though the user said yes.
    if (sms.inUse())
        messages = sms.text;
    return true;
}

bool frm_KM_Vosol_BGN::S_Data()
{
    std::optional<QString> messages;
    if (!messagesWanted(messages))
        return false;
    // The voucher is passed on as read, while the document number is narrowed to 32 bits.
    const ReceiptCollection collection{.date = Z_Date[0]->Text(),
                                       .voucher = MDL_Box_Number(TxT[VoucherBox]),
                                       .document = qint32(MDL_Box_Number(TxT[DocumentBox]))};
    qint64 marked = 0;
    {
        // The inner block closes the progress window before the result is told.
        ReportProgressWindow progress(this, FrmKmVosolBgnTexts::Marking);
        if (!MDL_Mark_Collected(m_receipts, collection, messages, windowTitle(), marked, progress.callback()))
            return false;
    }
    g_Is_Save = true;
    // Counted through a set, because a number listed twice can be marked only once: for 5, 5 and 9
    // the comparison is with 2, not 3, and no receipt is wrongly told as unchanged.
    MDL_Tell_Unchanged(QSet<qint64>(m_receipts.begin(), m_receipts.end()).size(), marked, windowTitle());
    return true;
}
