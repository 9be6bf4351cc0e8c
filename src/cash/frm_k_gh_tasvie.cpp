/*
 * Settles sheets a collector holds and, for a single sheet, can write the money as a cash donation
 * in the same transaction. The donation's check box decides the path: it shows the extra frames,
 * lengthens the Enter steps, adds checkDonation to the checks of CmdSave_Click and makes S_Data
 * write the second record and send the message. The account, amount, date and description are
 * entered once and serve both records. A sheet key set before the window shows is turned into a
 * book and a one-serial range by showEvent.
 */
#include "cash/frm_k_gh_tasvie.h"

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
#include "documents/payer_choice.h"
#include "documents/record_editor.h"
#include "documents/taken_code.h"
#include "forms_common/form_controls.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "receipt_common/receipt_input.h"
#include "receipt_common/sheet_label.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace FrmKGhTasvieTexts {
const QString Caption = QStringLiteral("تسويه قبوض چاپي تحويلي");
const QString Movable = QStringLiteral(":تعداد قابل تسويه");
const QString Date = QStringLiteral(":تاريخ تسويه");
const QString AlsoDonation = QStringLiteral("ذخيره در (دريافت كمك نقدي از ولمارين )");
const QString DonationFrame = QStringLiteral("دريافت كمك نقدي از ولمارين ");
const QString OneSerialOnly = QStringLiteral("امكان ذخيره مركب چند سريال در دريافت نقدي نيست");
const QString Sender = QStringLiteral("Naghd_Save_Ghabz");
}
// The first two numbers index TxT and the next three index Z_SH, so the repeated 2 and 3 name
// different controls.
constexpr int DescriptionBox = 2;
constexpr int ReceiptBox = 3;
constexpr int GeneralBox = 1;
constexpr int CashierBox = 2;
constexpr int ParticipatingBox = 3;
constexpr int TextLength = 50;
// Nine digits keep the number at 999999999 or less, below the 2147483647 of LargestCode. With ten
// digits the limit test in checkDonation would decide.
constexpr int ReceiptDigits = 9;
constexpr qint64 LargestCode = std::numeric_limits<qint32>::max();
}

frm_K_Gh_Tasvie::frm_K_Gh_Tasvie(QWidget* parent)
    : SheetRangeForm(SheetState::WithCollector, FrmKGhTasvieTexts::Movable, parent)
{
    setObjectName(QStringLiteral("frm_K_Gh_Tasvie"));
    setWindowTitle(FrmKGhTasvieTexts::Caption);
    createRangeControls();
    TxT.create(this, DescriptionBox)->setMaxLength(TextLength);
    QLineEdit* receipt = TxT.create(this, ReceiptBox);
    receipt->setMaxLength(ReceiptDigits);
    MDL_Digits_Only(receipt);
    MDL_Bind_Account(Z_Select.create(this, 0));
    MDL_Bind_Extra_Code(Z_Select.create(this, 1), g_KNX1);
    Z_Date.create(this, 0);
    MDL_Create_Amount(this, Z_Price, lblHorof);
    CheBox.create(this, 0, FrmKGhTasvieTexts::AlsoDonation);
    // showDonation uses m_payer and m_donationFrame, which are set further down, so the box must
    // not be ticked before layOutDonation has run.
    connect(CheBox[0], &QCheckBox::toggled, this, &frm_K_Gh_Tasvie::showDonation);
    // Needed before layOutDonation and the Enter steps: they use its frame and the ChBox buttons,
    // which no other line here creates.
    m_payer = new PayerChoice(this, ChBox, Z_SH, GeneralBox, ParticipatingBox);
    MDL_Bind_Cashier(Z_SH.create(this, CashierBox));
    layOutDonation();
    connect(Z_SH[0], &::Z_SH::Selected, this, [this] { TxT[0]->setFocus(Qt::OtherFocusReason); });

    const auto filled = [](QLineEdit* box) { return [box] { return !box->text().isEmpty(); }; };
    // A hidden benefactor box yields no target, so Enter does not send the focus to a control the
    // user cannot see.
    const auto visible = [](QWidget* box) -> QWidget* { return box->isHidden() ? nullptr : box; };
    setEnterSteps({
        // Enter in the first serial proposes the one sheet of that serial.
        {TxT[0],
         [this]() -> QWidget* {
             // A last serial typed earlier is overwritten: with 1001 and 1020 in the boxes, Enter
             // in the first makes the range 1001 to 1001. A longer range needs its last serial
             // typed after this step.
             TxT[1]->setText(TxT[0]->text());
             return TxT[1];
         },
         filled(TxT[0])},
        {TxT[1], [this] { return Z_Select[0]; }, filled(TxT[1])},
        {Z_Select[0], [this] { return Z_Date[0]; }},
        {Z_Date[0], [this] { return Z_Price[0]; }},
        // The amount box lets its Enter go on to the window: moved at once, the description
        // would take that same Enter and pass it on.
        {Z_Price[0],
         [this]() -> QWidget* {
             // A zero timer runs once control is back in the event loop, after the current Enter
             // has been dealt with. Giving the box as context drops the call if the box is
             // destroyed first.
             QTimer::singleShot(0, TxT[DescriptionBox], [box = TxT[DescriptionBox]] { box->setFocus(Qt::OtherFocusReason); });
             return nullptr;
         }},
        {TxT[DescriptionBox], [this] { return CheBox[0]; }},
        {CheBox[0], [this] { return CheBox[0]->isChecked() ? static_cast<QWidget*>(TxT[ReceiptBox]) : cmdSave; }},
        {TxT[ReceiptBox], [this] { return Z_SH[CashierBox]; }, filled(TxT[ReceiptBox])},
        {Z_SH[CashierBox], [this] { return MDL_Extra_Code_Or(Z_Select[1], ChBox[0]); }},
        {Z_Select[1], [this] { return ChBox[0]; }},
        {ChBox[0], [this, visible] { return visible(m_payer->box(true)); }},
        {ChBox[1], [this, visible] { return visible(m_payer->box(false)); }},
        {Z_SH[GeneralBox], [this] { return cmdSave; }},
        {Z_SH[ParticipatingBox], [this] { return cmdSave; }},
    });
    openEntry();
    // The toggled signal comes only with a change, so a box that starts unticked would not hide
    // the frames by itself.
    showDonation(false);
}

void frm_K_Gh_Tasvie::layOutDonation()
{
    auto* fields = new QGridLayout;
    fields->addWidget(Z_Select[0], 0, 0, 1, 3);
    fields->addWidget(new QLabel(FrmKGhTasvieTexts::Date, this), 1, 0);
    fields->addWidget(Z_Date[0], 1, 1, Qt::AlignLeading);
    MDL_Lay_Out_Amount(fields, 2, Z_Price[0], lblHorof[0], 3);
    fields->addWidget(new QLabel(CashTexts::Description, this), 4, 0);
    fields->addWidget(TxT[DescriptionBox], 4, 1, 1, 2);
    fields->setColumnStretch(2, 1);

    m_donationFrame = new QGroupBox(FrmKGhTasvieTexts::DonationFrame, this);
    auto* donation = new QGridLayout(m_donationFrame);
    donation->addWidget(Z_SH[CashierBox], 0, 0, 1, 2);
    donation->addWidget(new QLabel(CashTexts::Receipt, m_donationFrame), 1, 0);
    donation->addWidget(TxT[ReceiptBox], 1, 1);
    donation->addWidget(Z_Select[1], 2, 0, 1, 2);

    auto* page = new QVBoxLayout(this);
    page->addLayout(rangeLayout());
    page->addLayout(fields);
    page->addWidget(CheBox[0]);
    page->addWidget(m_donationFrame);
    page->addWidget(m_payer->frame());
    page->addLayout(buttonLayout());
    page->addStretch(1);
    resize(540, 420);
}

// The donation's two frames show only while the donation is asked for; the window takes the
// height of what it shows.
void frm_K_Gh_Tasvie::showDonation(bool shown)
{
    m_donationFrame->setVisible(shown);
    m_payer->frame()->setVisible(shown);
    adjustSize();
}

// The sheet chosen in list 56: its book, and its serial as the whole range.
void frm_K_Gh_Tasvie::showEvent(QShowEvent* event)
{
    SheetRangeForm::showEvent(event);
    // Without a sheet key the window opens for free entry. The key has to be set between
    // construction and the first show to take effect.
    if (m_sheet == 0)
        return;
    QVariant serial;
    const QVariant book = MDL_Find_DualData(Con_H, QStringLiteral("SELECT ID_K_D_Ghabz, SN FROM K_Ghabz WHERE ID_Ghabz = ?"),
                                            {m_sheet}, &serial);
    // Cleared even when the sheet is not found, so that showing the window again does not
    // overwrite what the user has entered since.
    m_sheet = 0;
    if (!book.isValid())
        return;
    Z_SH[0]->setZ_ID(book.toDouble());
    TxT[0]->setText(serial.toString());
    TxT[1]->setText(serial.toString());
    // The focus skips the first serial, whose book and range are already filled in; Enter here
    // leads on to the account.
    TxT[1]->setFocus(Qt::OtherFocusReason);
}

void frm_K_Gh_Tasvie::cmdNew_Click()
{
    SheetRangeForm::cmdNew_Click();
    // The number is a proposal, not a reservation: another donation may take it before the save,
    // which S_Data handles through DonationWrite::Taken.
    MDL_Show_Next_Code(TxT[ReceiptBox], QStringLiteral("Code_N"), QStringLiteral("B_Naghd"));
    if (Z_SH[0]->isEnabled())
        Z_SH[0]->setFocus(Qt::OtherFocusReason);
}

bool frm_K_Gh_Tasvie::checkDonation()
{
    // Both tests are needed. 1001 to 1003 fails for its three serials, while 1001 to 1001 passes
    // the first test but fails the second if that sheet is not one that can be settled.
    if (range().serials() != 1 || movableSheets() != 1) {
        MDL_Msgbox(FrmKGhTasvieTexts::OneSerialOnly, MsgKind::Warning);
        return false;
    }
    // The amount is demanded only here; a settlement without a donation is checked for its upper
    // limit alone.
    if (!MDL_Check_Required(Z_Price[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[ReceiptBox], CheckRule::Positive))
        return false;
    if (MDL_Box_Number(TxT[ReceiptBox]) > LargestCode) {
        MDL_Msgbox(CashTexts::TooLarge, MsgKind::Notice, windowTitle());
        TxT[ReceiptBox]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return MDL_Check_Required(Z_SH[CashierBox], CheckRule::NotEmpty) && m_payer->checkRequired()
           && MDL_Check_Extra_Code(Z_Select[1]);
}

void frm_K_Gh_Tasvie::CmdSave_Click()
{
    if (!cmdSave->isEnabled())
        return;
    cmdSave->setFocus(Qt::OtherFocusReason);
    // The checks shared by both kinds of settlement come first, and checkRange runs only after the
    // book and both serials have passed. What concerns the donation alone is left to
    // checkDonation.
    if (!MDL_Check_Required(Z_SH[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[0], CheckRule::Positive)
        || !MDL_Check_Required(TxT[1], CheckRule::Positive) || !MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty)
        || !MDL_Check_Date_Form(Z_Date[0], windowTitle()) || !checkRange())
        return;
    // Each sheet keeps its amount in a 32-bit column.
    if (Z_Price[0]->Price() > LargestSheetPrice) {
        MDL_Msgbox(CashTexts::TooLarge, MsgKind::Notice, windowTitle());
        Z_Price[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (CheBox[0]->isChecked() && !checkDonation())
        return;
    if (S_Data())
        cmdNew->setFocus(Qt::OtherFocusReason);
}

bool frm_K_Gh_Tasvie::S_Data()
{
    // Read once, so the transaction and the message sent after it follow the same choice.
    const bool withDonation = CheBox[0]->isChecked();
    // Filled even when no donation is wanted, because the settlement takes its account, amount,
    // date and description from here. The receipt number, cashier and extra code matter only to
    // the donation.
    CashDonation donation;
    donation.code = MDL_Box_Number(TxT[ReceiptBox]);
    donation.date = Z_Date[0]->Text();
    donation.account = Z_Select[0]->z_ID();
    donation.amount = Z_Price[0]->Price();
    donation.cashier = qint32(Z_SH[CashierBox]->z_ID());
    if (MDL_Extra_Code_In_Use(Z_Select[1]))
        donation.extraCode = Z_Select[1]->z_ID();
    donation.description = MDL_Box_Text(TxT[DescriptionBox]);
    // Starts as Written so that a failure before the donation is tried, such as no sheet settled,
    // is not mistaken for a taken receipt number.
    DonationWrite written = DonationWrite::Written;
    const bool saved = MDL_Run_In_Transaction(Con_H, FrmKGhTasvieTexts::Sender, [&] {
        const qint64 settled =
            MDL_Settle_Sheets(range(), donation.account, donation.amount, donation.date, donation.description);
        // With no sheet settled the donation must not be written either, so the unit ends here as
        // failed.
        if (settled <= 0)
            return false;
        if (!withDonation)
            return true;
        written = MDL_Write_Cash_Donation(0, donation, *m_payer, FrmKGhTasvieTexts::Sender);
        // Any other result fails the whole unit, and the settlement just made does not stand
        // without its donation.
        return written == DonationWrite::Written;
    });
    if (!saved) {
        // Asked after the transaction has ended, so it is not held open while the user answers.
        // The save is not repeated here; the user starts it again with the new number.
        if (written == DonationWrite::Taken)
            MDL_Ask_New_Code(TxT[ReceiptBox], "Code_N", "B_Naghd");
        return false;
    }
    g_Is_Save = true;
    // Sent only after the transaction has succeeded, so no payer hears of a donation that was not
    // kept.
    if (withDonation)
        MDL_Service_Send_Transaction_Sms(this, donation.code, TxT[DescriptionBox]->text(), donation.amount, donation.date,
                                         m_payer->code(), m_payer->smsKind());
    MDL_Form_Mode(this);
    return true;
}
