/*
 * Turns the list of benefactor codes copied from g_List_ID at construction into issued receipts.
 * L_Data and CmdSave_Click both hand that copy to MDL_Fill_Chosen before anything reads the chosen
 * table, so the total shown and the run start from the same codes. Saving goes through the input
 * checks, the confirmation, the message question and the search for oversized amounts, and only
 * then starts the run. The run fills m_issued, which decides between printing and a notice that
 * nothing was issued.
 */
#include "receipts/frm_km_sodor_save.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "receipt_common/key_tables.h"
#include "receipt_common/receipt_state.h"
#include "receipts/receipt_issue.h"
#include "receipts/receipt_print.h"
#include "report_engine/report_printer.h"
#include "sql/persian_date_functions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

namespace FrmKmSodorSaveTexts {
const QString Document = QStringLiteral(":سند");
const QString DefaultDescription = QStringLiteral("بابت قبض مشاركت ");
const QString AmountTooLarge = QStringLiteral("براي ولمار كد %1 قبضي صادر نشد: مبلغ قبض او (%2 ريال) بيشتر از حد مجاز است");
const QString Confirm = QStringLiteral("با اين عمل قبوض صادر شده و قابل اصلاح نمي باشدآيا مطمئن به ادامه كار هستيد؟");
const QString SmsQuestion = QStringLiteral("براي ولمارين پيامك ارسال شود؟");
const QString SmsTitle = QStringLiteral("ارسال اس ام اس");
const QString Issuing = QStringLiteral("در حال صدور قبوض ...");
const QString Incomplete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
const QString NoneIssued = QStringLiteral("هيچ قبضي صادر نشد: ولمارين انتخاب شده ديگر سررسيد قبض ندارند");
}

// Indexes into TxT, used when the boxes are created and wherever they are read.
constexpr int DescriptionBox = 0;
constexpr int DocumentBox = 1;
constexpr int DescriptionLength = 50;
// Seven digits reach at most 9999999, which fits the qint32 that CmdSave_Click casts the number
// to.
constexpr int DocumentDigits = 7;

}

frm_KM_Sodor_Save::frm_KM_Sodor_Save(QWidget* parent)
    : ReceiptDialog(parent, QStringLiteral("frm_KM_Sodor_Save"))
    , m_chosen(g_List_ID)
{
    createControls();
    layOut();
    // openOverChosen is told whether any code was handed over, and its answer decides whether the
    // fields are filled.
    if (openOverChosen(!m_chosen.isEmpty()))
        L_Data();
}

void frm_KM_Sodor_Save::createControls()
{
    TxT.create(this, DescriptionBox)->setMaxLength(DescriptionLength);
    TxT.create(this, DocumentBox)->setMaxLength(DocumentDigits);
    Z_Date.create(this, 0);
    createCollectorBox(Z_SH, 0);
    ::Z_Price* total = Z_Price.create(this, 0);
    // The total comes from the database in L_Data and is for reading only.
    total->setLocked(true);
    lblHorof = MDL_New_Control<QLabel>(this, QStringLiteral("lblHorof"));
    lblHorof->setWordWrap(true);
    createButtons();
    for (QLineEdit* box : {TxT[DescriptionBox], TxT[DocumentBox]})
        connect(box, &QLineEdit::textChanged, this, &frm_KM_Sodor_Save::keepDocumentNumeric);
    // Enter goes from date to collector to description to the save button; the document box is not
    // on this path.
    m_enter.setSteps({{Z_Date[0], [this] { return Z_SH[0]; }},
                      {Z_SH[0], [this] { return TxT[DescriptionBox]; }},
                      {TxT[DescriptionBox], [this] { return cmdSave; }}});
}

void frm_KM_Sodor_Save::layOut()
{
    layOutFields({{ReceiptCaptions::IssueDate, Z_Date[0]},
                  {QString(), Z_SH[0]},
                  {ReceiptCaptions::Description, TxT[DescriptionBox]},
                  {FrmKmSodorSaveTexts::Document, TxT[DocumentBox]},
                  {ReceiptCaptions::Total, Z_Price[0]},
                  {QString(), lblHorof}},
                 QSize(480, 300));
    setWindowTitle(QString());
}

void frm_KM_Sodor_Save::keepDocumentNumeric()
{
    // Connected to both text boxes, so a change of the description also brings the document number
    // into its plain form. That is how the box gets its first number, since L_Data sets the
    // description but never the document box.
    QLineEdit* box = TxT[DocumentBox];
    const QString numeric = QString::number(qint64(MDL_Val(box->text())));
    // Only the plain form of a whole number is left alone: "007" or an empty box never equals what
    // QString::number gives, so either is rewritten.
    if (box->text() == numeric)
        return;
    // Without the blocker, setText would emit textChanged and enter this slot again.
    const QSignalBlocker quiet(box);
    box->setText(numeric);
}

void frm_KM_Sodor_Save::L_Data()
{
    Z_Date[0]->setText(g_Today);
    TxT[DescriptionBox]->setText(FrmKmSodorSaveTexts::DefaultDescription + g_KM_Title);
    Z_SH[0]->Clear();
    // The total query joins the chosen table, so it must be filled first. If that fails, the date
    // and description are already set while the total and its words stay as they were.
    if (!MDL_Fill_Chosen(m_chosen))
        return;
    // Each price is cast before the sum to keep the sum 64 bits wide: three amounts of
    // 1,000,000,000 make 3,000,000,000, more than the 2,147,483,647 a 32-bit integer holds.
    const QVariant total = MDL_Find_Data(Con_H, QStringLiteral("SELECT SUM(CAST(C.Price AS BIGINT)) FROM ") + MDL_Issue_View()
                                                    + QStringLiteral(" C INNER JOIN ") + MDL_Chosen_Table()
                                                    + QStringLiteral(" T ON T.Code_KM = C.Code_KM"));
    Z_Price[0]->setPrice(total.toLongLong());
    // The words are taken from the price box, so the price has to be set first.
    lblHorof->setText(Z_Price[0]->Horof());
}

bool frm_KM_Sodor_Save::messagesWanted(std::optional<QString>& messages)
{
    // An empty optional means that the run goes without messages, so a true result alone does not
    // say that any are sent.
    messages.reset();
    const ReceiptSms sms = MDL_Receipt_Sms();
    if (sms.failed)
        return false;
    if (!sms.inUse())
        return true;
    // The mobile check takes no list of its own, hence the chosen table is filled before it.
    if (!MDL_Fill_Chosen(m_chosen))
        return false;
    const std::optional<bool> mobiles = MDL_Chosen_Have_Mobile();
    // An empty optional is a failed read and stops the run; a false inside it only means that
    // nobody has a mobile, and the question is then skipped.
    if (!mobiles)
        return false;
    if (*mobiles && MDL_Msgbox(FrmKmSodorSaveTexts::SmsQuestion, MsgKind::WarningQuestion, FrmKmSodorSaveTexts::SmsTitle) == MsgAnswer::Yes)
        messages = sms.text;
    return true;
}

void frm_KM_Sodor_Save::CmdSave_Click()
{
    if (!saveAllowed() || !MDL_Check_Required(Z_SH[0], CheckRule::NotEmpty))
        return;
    // A receipt without a real issue date would leave its benefactor's next due date unreadable.
    if (!MDL_Date_ADD(Z_Date[0]->Text(), 0)) {
        MDL_Msgbox(FrmKmSodorSaveTexts::Incomplete, MsgKind::Notice, windowTitle());
        Z_Date[0]->setFocus();
        return;
    }
    if (MDL_Msgbox(FrmKmSodorSaveTexts::Confirm, MsgKind::Warning, windowTitle()) != MsgAnswer::Yes)
        return;
    std::optional<QString> messages;
    // The table is filled again right before the amounts are checked and the run starts, because
    // messagesWanted can return true without having filled it.
    if (!messagesWanted(messages) || !MDL_Fill_Chosen(m_chosen))
        return;
    // Gathered before the run but reported after it: an oversized amount does not stop the other
    // benefactors' receipts, while a failed check does stop everything.
    const auto tooLarge = MDL_Issue_Amounts_Too_Large();
    if (!tooLarge)
        return;
    const ReceiptIssue issue{.collector = qint32(Z_SH[0]->z_ID()),
                             .issueDate = Z_Date[0]->Text(),
                             .description = MDL_Stored_Letters(TxT[DescriptionBox]->text()),
                             .documentNumber = qint32(MDL_Val(TxT[DocumentBox]->text())),
                             .benefactors = m_chosen};
    {
        // The inner block ends the progress window's life before the message boxes and the print
        // below.
        ReportProgressWindow progress(this, FrmKmSodorSaveTexts::Issuing);
        if (!MDL_Run_Receipt_Issue(issue, messages, windowTitle(), m_issued, progress.callback()))
            return;
    }
    // Set only once the run has succeeded; each earlier return leaves the flag untouched.
    g_Is_Save = true;
    if (!tooLarge->isEmpty()) {
        // One line for each benefactor left out, joined into a single message so that the user
        // answers one box and not a series.
        QStringList lines;
        for (const auto& [benefactor, amount] : *tooLarge)
            lines << FrmKmSodorSaveTexts::AmountTooLarge.arg(benefactor).arg(MDL_Group_Digits(amount));
        MDL_Msgbox(lines.join(QLatin1Char('\n')), MsgKind::Warning, windowTitle());
    }
    // A run can succeed and still issue nothing, so success is not enough to start the print.
    if (m_issued.isEmpty())
        MDL_Msgbox(FrmKmSodorSaveTexts::NoneIssued, MsgKind::Warning, windowTitle());
    else
        MDL_Print_Receipts(this, windowTitle(), m_issued);
    MDL_Form_Close(this);
}
