/*
 * Runs the window in which a cash donation is entered, corrected and printed. showDonation fills
 * the fields from the row and keeps a stamp of it in m_read; checkInput tests the fields; S_Data
 * gathers them into a CashDonation and writes it together with its sheet in one transaction. Only
 * when that stands do m_code and m_read move on to the saved row, and afterSave sends the message
 * and prints the receipt. The free functions at the top build the fields, the layout and the Enter
 * chain, in that order.
 */
#include "cash/frm_b_naghd.h"

#include "cash/cash_donation.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "documents/cash_controls.h"
#include "documents/cash_texts.h"
#include "documents/choose_sharh.h"
#include "documents/payer_choice.h"
#include "documents/taken_code.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "forms_common/text_limit.h"
#include "receipt_common/receipt_input.h"
#include "receipt_common/sheet_label.h"
#include "report_engine/report_launch.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

namespace {

namespace FrmBNaghdTexts {
const QString Caption = CashTexts::Donation;
const QString Deposit = QStringLiteral(":شماره فيش بانكي");
const QString Posted = QStringLiteral("اين كمك نقدي به حسابداري ارسال شده است و قابل اصلاح نمي باشد");
const QString Sender = QStringLiteral("Naghd_Save");
}

constexpr int CodeBox = 0;
constexpr int DescriptionBox = 1;
constexpr int DepositBox = 2;
constexpr int GeneralBox = 0;
constexpr int ParticipatingBox = 1;
constexpr int CashierBox = 2;
// Nine digits reach 999999999 at most, which stays within LargestCode.
constexpr int CodeDigits = 9;
constexpr int DepositDigits = 15;
constexpr int DescriptionLength = 50;
constexpr qint64 LargestCode = std::numeric_limits<qint32>::max();

// Returns the choice of benefactor it made.
PayerChoice* createFields(frm_B_Naghd& w)
{
    auto* code = w.TxT.create<QLineEdit>(&w, CodeBox);
    code->setMaxLength(CodeDigits);
    MDL_Digits_Only(code);
    // Lets eventFilter see the code box lose the focus.
    code->installEventFilter(&w);
    auto* description = w.TxT.create<QPlainTextEdit>(&w, DescriptionBox);
    // A QPlainTextEdit has no length limit of its own, unlike the line edits here.
    MDL_Limit_Text(description, DescriptionLength);
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the next field instead of being typed into the description.
    description->setTabChangesFocus(true);
    auto* deposit = w.TxT.create<QLineEdit>(&w, DepositBox);
    deposit->setMaxLength(DepositDigits);
    MDL_Digits_Only(deposit);

    w.Z_Date.create(&w, 0);
    MDL_Bind_Account(w.Z_Select.create(&w, 0));
    // The caption stays empty until the constructor sets it from g_KNX1.
    MDL_Bind_Extra_Code(w.Z_Select.create(&w, 1), QString());
    // The payer choice is given places 0 and 1 of the record boxes, which is why the cashier takes
    // place 2.
    auto* payer = new PayerChoice(&w, w.ChBox, w.Z_SH, GeneralBox, ParticipatingBox);
    MDL_Create_Amount(&w, w.Z_Price, w.lblHorof);
    MDL_Bind_Cashier(w.Z_SH.create(&w, CashierBox));
    w.lbl_Code = MDL_New_Control<QLabel>(&w, QStringLiteral("lbl_Code"), QString());
    return payer;
}

QVBoxLayout* fieldsLayout(frm_B_Naghd& w)
{
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(CashTexts::Receipt, &w), 0, 0);
    head->addWidget(w.TxT[CodeBox], 0, 1);
    head->addWidget(w.lbl_Code, 0, 2);
    head->addWidget(new QLabel(CashTexts::Date, &w), 1, 0);
    head->addWidget(w.Z_Date[0], 1, 1);
    head->addWidget(w.Z_Select[0], 2, 0, 1, 3);
    head->setColumnStretch(2, 1);

    auto* money = new QGridLayout;
    MDL_Lay_Out_Amount(money, 0, w.Z_Price[0], w.lblHorof[0], 4);
    money->addWidget(w.Z_SH[CashierBox], 2, 0, 1, 4);
    money->addWidget(new QLabel(FrmBNaghdTexts::Deposit, &w), 3, 0);
    money->addWidget(w.TxT[DepositBox], 3, 1);
    money->setColumnStretch(3, 1);

    auto* window = new QVBoxLayout;
    window->addLayout(head);
    window->addWidget(w.payer().frame());
    window->addLayout(money);
    MDL_Add_Cash_Record_Foot(window, w.Z_Select[1], w.TxT[DescriptionBox]);
    return window;
}

QList<EnterStep> enterSteps(frm_B_Naghd& w)
{
    // The targets are looked up when a step is taken, so the deposit box can lead to the extra
    // code or, when that is not in use, straight to the description. The payer's own steps are
    // appended to close the gap between the choice of benefactor and the amount.
    return QList<EnterStep>{
        MDL_Filled_Step(w.codeBox(), w.Z_Date[0]),
        {w.Z_Date[0], [&w] { return w.Z_Select[0]; }},
        {w.Z_Select[0], [&w] { return w.ChBox[0]; }},
        {w.Z_Price[0], [&w] { return w.Z_SH[CashierBox]; }},
        {w.Z_SH[CashierBox], [&w] { return w.TxT[DepositBox]; }},
        {w.TxT[DepositBox], [&w] { return MDL_Extra_Code_Or(w.Z_Select[1], w.TxT[DescriptionBox]); }},
        {w.Z_Select[1], [&w] { return w.TxT[DescriptionBox]; }},
        MDL_Description_Step(&w, w.descriptionBox(), w.cmdSave),
    } + w.payer().steps(w.Z_Price[0]);
}
}

frm_B_Naghd::frm_B_Naghd(QWidget* parent)
    : MoneyEntryForm(parent, QStringLiteral("frm_B_Naghd"), FrmBNaghdTexts::Caption, &g_Edit_B_Naghd)
{
    // Has to be set before the next calls: the layout and the Enter steps reach the choice through
    // payer().
    m_payer = createFields(*this);
    createEntryButtons(ButtonOrder::NewFirst);
    layOutEntry(fieldsLayout(*this), ButtonOrder::NewFirst, QSize(560, 560));
    m_enter.setSteps(enterSteps(*this));
    // When the guard refuses, the window is left without a record.
    if (!MDL_Form_Guard(this))
        return;
    Z_Select[1]->setZ_Caption(g_KNX1);
    openHandedOver(g_Edit_B_Naghd);
}

// On opening a donation closed to the user says so.
bool frm_B_Naghd::showOpened()
{
    L_Data(m_code);
    return true;
}

QLineEdit* frm_B_Naghd::codeBox() const
{
    return static_cast<QLineEdit*>(TxT[CodeBox]);
}

QPlainTextEdit* frm_B_Naghd::descriptionBox() const
{
    return static_cast<QPlainTextEdit*>(TxT[DescriptionBox]);
}

QLineEdit* frm_B_Naghd::depositBox() const
{
    return static_cast<QLineEdit*>(TxT[DepositBox]);
}

void frm_B_Naghd::cmdNew_Click()
{
    if (!MDL_Can_Add())
        return;
    // A new donation has no level yet: the Save a locked row hid comes back.
    cmdSave->setVisible(true);
    clearForNew();
    // The number is only a proposal. Another workstation may use it first, in which case the save
    // ends as Taken and S_Data asks for a new code.
    MDL_Show_Next_Code(codeBox(), QStringLiteral("Code_N"), QStringLiteral("B_Naghd"));
}

void frm_B_Naghd::L_Data(qint64 code)
{
    showDonation(code, true);
}

void frm_B_Naghd::showDonation(qint64 code, bool tellClosed)
{
    // Clearing the fields and forgetting the stamp come before the query, so a failed read or a
    // missing row leaves an empty window and no trace of the donation shown before.
    MDL_Form_Clear(this);
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM B_Naghd WHERE Code_N = ?"), RecordsetMode::Read, {code})
        || rs.eof())
        return;
    // S_Data hands this stamp to the write, which refuses the save if the row no longer holds
    // these values.
    m_read.takeRow(rs);
    const auto value = [&rs](const char* column) { return rs.value(QLatin1String(column)); };
    codeBox()->setText(value("Code_N").toString());
    Z_Date[0]->setText(value("Date_N").toString());
    Z_Select[0]->setZ_ID(value("ID_K_SetN").toInt());
    m_payer->load(value("Code_K"), value("Code_KM"));
    Z_Price[0]->setPrice(value("Price").toLongLong());
    // Set here directly because S_Data stores the label's text as the donation's words.
    lblHorof[0]->setText(Z_Price[0]->Horof());
    Z_SH[CashierBox]->setZ_ID(value("Code_SN").toDouble());
    descriptionBox()->setPlainText(MDL_Null_To_Empty(value("Matn")).toString());
    depositBox()->setText(MDL_Null_To_Empty(value("Fish")).toString());
    const qint32 level = value("Noe_BG").toInt();
    // Both tests decide whether Save is shown; they differ in whether the user is told that the
    // donation is closed to him. L_Data asks for the telling one, showStored for the quiet one.
    cmdSave->setVisible(tellClosed ? MDL_Check_Level(level) : MDL_Level_Reached(level));
    if (MDL_Extra_Code_In_Use(Z_Select[1]))
        Z_Select[1]->setZ_ID(value("ID_KN_X1").toInt());
}

// The result is false in every case, so a check can return the call directly; S_Data uses it for
// the message and the focus alone.
bool frm_B_Naghd::refuseTooLarge(QWidget* field)
{
    MDL_Msgbox(CashTexts::TooLarge, MsgKind::Notice, windowTitle());
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frm_B_Naghd::checkInput()
{
    if (!MDL_Check_Required(codeBox(), CheckRule::Positive))
        return false;
    const qint64 code = MDL_Box_Number(codeBox());
    // Tested before the code is used to look up the sheet below.
    if (code > LargestCode)
        return refuseTooLarge(codeBox());
    if (!MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty) || !m_payer->checkRequired()
        || !MDL_Check_Required(Z_Price[0], CheckRule::NotEmpty) || !MDL_Check_Required(Z_SH[CashierBox], CheckRule::NotEmpty)
        || !MDL_Check_Extra_Code(Z_Select[1])
        || !MDL_Check_Date_Form(Z_Date[0], windowTitle()))
        return false;
    // The sheet the donation settles keeps its amount in a 32-bit column.
    const qint32 sheet = MDL_Sheet_State(code);
    // An amount of 3000000000 passes when no sheet in these two states has the code, and is
    // refused when one does. The settlement tests the limit again inside the transaction, since
    // the sheet's state may change in between.
    if (Z_Price[0]->Price() > LargestSheetPrice && (sheet == SheetState::WithCollector || sheet == SheetState::Settled))
        return refuseTooLarge(Z_Price[0]);
    return true;
}

// The parameter is the code of the row to overwrite, while donation.code is what the box holds
// now; they differ when the user has changed the number.
bool frm_B_Naghd::S_Data(qint64 code)
{
    CashDonation donation;
    donation.code = MDL_Box_Number(codeBox());
    donation.date = Z_Date[0]->Text();
    donation.account = Z_Select[0]->z_ID();
    donation.amount = Z_Price[0]->Price();
    donation.cashier = qint32(Z_SH[CashierBox]->z_ID());
    if (MDL_Extra_Code_In_Use(Z_Select[1]))
        donation.extraCode = Z_Select[1]->z_ID();
    donation.words = lblHorof[0]->text();
    donation.description = MDL_Stored_Letters(descriptionBox()->toPlainText().trimmed());
    // Goes through a number, so an empty box is stored as 0 and leading zeros are dropped: 0012
    // becomes 12.
    donation.deposit = QString::number(MDL_Box_Number(depositBox()));
    // Both start as Failed so that a transaction that ends before either is set matches none of
    // the messages below.
    DonationWrite written = DonationWrite::Failed;
    SheetSettle sheet = SheetSettle::Failed;
    ReadStamp stored;  // the row as this save leaves it, named by the next one
    const bool saved = MDL_Run_In_Transaction(Con_H, FrmBNaghdTexts::Sender, [&] {
        written = MDL_Write_Cash_Donation(code, donation, *m_payer, FrmBNaghdTexts::Sender, m_read, &stored);
        if (written != DonationWrite::Written)
            return false;
        sheet = MDL_Settle_Donation_Sheet(donation);
        // A donation without a sheet is complete as well. Any other result returns false, so the
        // donation just written is undone along with the sheet.
        return sheet == SheetSettle::Settled || sheet == SheetSettle::NoSheet;
    });
    // The messages wait until the transaction is over, so no dialog holds it open. A plain Failed
    // gets none here because it was already reported where it arose.
    if (!saved) {
        if (written == DonationWrite::Taken)
            MDL_Ask_New_Code(codeBox(), "Code_N", "B_Naghd");
        else if (written == DonationWrite::Posted)
            MDL_Msgbox(FrmBNaghdTexts::Posted, MsgKind::Warning, windowTitle());
        else if (written == DonationWrite::Changed)
            showChangedMeanwhile();
        else if (written == DonationWrite::Gone)
            MDL_Tell_Record_Gone(this);
        else if (sheet == SheetSettle::TooLarge)
            refuseTooLarge(Z_Price[0]);
        return false;
    }
    // Changed only after a successful save. With the new stamp a second save from the same window
    // compares against what this one wrote; the old stamp would make it look changed by someone
    // else.
    m_code = donation.code;
    m_read = stored;
    g_Edit_B_Naghd = 0;
    g_Is_Save = true;
    afterSave(donation.code);
    return true;
}

// The message and the receipt follow a save that stands whatever becomes of them.
void frm_B_Naghd::afterSave(qint64 code)
{
    MDL_Service_Send_Transaction_Sms(this, code, descriptionBox()->toPlainText(), Z_Price[0]->Price(), Z_Date[0]->Text(),
                                     m_payer->code(), m_payer->smsKind());
    MDL_Report_Signs(MDL_Cash_Receipt(this, code), false);
    MDL_Form_Mode(this);
}

// The user was told when the donation opened that it is closed to him.
void frm_B_Naghd::showStored()
{
    // Without a stored code there is nothing to go back to, so the fields are only emptied.
    if (m_code > 0)
        showDonation(m_code, false);
    else
        MDL_Form_Clear(this);
}

bool frm_B_Naghd::eventFilter(QObject* watched, QEvent* event)
{
    // The sheet is looked up when the focus leaves the box, not at each key. The event still goes
    // on to the base class, so the normal handling of the focus is kept.
    if (watched == TxT[CodeBox] && event->type() == QEvent::FocusOut)
        MDL_Show_Sheet_Label(lbl_Code, MDL_Box_Number(codeBox()), SheetState::WithCollector);
    return Form::eventFilter(watched, event);
}
