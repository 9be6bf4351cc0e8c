/*
 * Edits one existing receipt in a dialog. The constructor builds the controls and then loads the
 * receipt named by g_Edit_KM_Ghabz through L_Data. Save runs the permission test, checkInput and
 * S_Data in that order, and the window closes only when the write is done. g_Is_Save carries the
 * outcome out of the dialog: it is false from the opening until a write succeeds.
 */
#include "receipts/frm_km_ghabz.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "receipt_common/receipt_input.h"
#include "receipts/receipt_marking.h"
#include "shell/users.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {

namespace FrmKmGhabzTexts {
const QString Caption = QStringLiteral("اصلاح قبوض ماهيانه");
const QString Number = QStringLiteral(":شماره قبض");
const QString Benefactor = QStringLiteral(":نام ولمار");
const QString Amount = QStringLiteral(":مبلغ");
const QString Heading = QStringLiteral(":كد حساب درآمد");
const QString HandReceipt = QStringLiteral(":شماره رسيد دستي");
const QString Missing = QStringLiteral("اين قبض در ايستگاه كاري ديگري حذف شده است");
}

// Indexes into TxT, shared by creation, layout, Enter order, loading and saving.
constexpr int NumberBox = 0;
constexpr int DescriptionBox = 1;
constexpr int VoucherBox = 2;
constexpr int HandReceiptBox = 3;
constexpr int DocumentBox = 4;
// Twelve digits can exceed a 32-bit number, so the length limit alone is not enough and checkInput
// compares the value with LargestInt.
constexpr int HandReceiptDigits = 12;
constexpr qint64 LargestInt = std::numeric_limits<qint32>::max();

}

frm_KM_Ghabz::frm_KM_Ghabz(QWidget* parent)
    : ReceiptDialog(parent, QStringLiteral("frm_KM_Ghabz"))
{
    setWindowTitle(FrmKmGhabzTexts::Caption);
    createControls();
    layOut();
    Form_Load();
    // Reset before the user can act, so closing without saving leaves it false.
    g_Is_Save = false;
    // Without a receipt to edit the form stays empty and Save is disabled, as S_Data writes to an
    // existing key.
    if (g_Edit_KM_Ghabz > 0)
        L_Data(g_Edit_KM_Ghabz);
    else
        cmdSave->setEnabled(false);
}

// Creates the controls that layOut places and L_Data fills, so it has to run before both.
void frm_KM_Ghabz::createControls()
{
    TxT.create(this, NumberBox)->setMaxLength(9);
    TxT[NumberBox]->setReadOnly(true);
    TxT.create(this, DescriptionBox)->setMaxLength(50);
    createVoucherBox(TxT, VoucherBox);
    createDigitsBox(TxT, HandReceiptBox, HandReceiptDigits);
    createDocumentBox(TxT, DocumentBox);
    MDL_Benefactor_Box(Z_SH.create(this, 0), FrmKmGhabzTexts::Benefactor);
    // The benefactor is shown but cannot be changed here; S_Data does not pass it on either.
    Z_SH[0]->setEnabled(false);
    createCollectorBox(Z_SH, 1);
    Z_Date.create(this, 0);
    MDL_Create_Amount(this, Z_Price, lblHorof);
    // The income headings come from K_SetN, whose ID_K_SetN is the value that L_Data sets and
    // S_Data reads back.
    Z_Select.create(this, 0)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_SetN")},
                                              {QStringLiteral("z_ID_Name"), QStringLiteral("ID_K_SetN")},
                                              {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K_SetN")},
                                              {QStringLiteral("z_Caption"), QString()}});
    createButtons();

    // Makes a condition that looks at the box when it is called, not when the steps are set up.
    // The box pointer is copied, so the condition outlives this method.
    const auto filled = [](QLineEdit* box) { return [box] { return !box->text().isEmpty(); }; };
    // The Enter order runs from the number through collector, date, amount, heading, description,
    // voucher, hand-written receipt and document to Save. The benefactor is left out because it is
    // disabled. A field added to the form needs its place in this chain as well as in layOut.
    m_enter.setSteps({{TxT[NumberBox], [this] { return Z_SH[1]; }, filled(TxT[NumberBox])},
                      {Z_SH[1], [this] { return Z_Date[0]; }},
                      {Z_Date[0], [this] { return Z_Price[0]; }},
                      {Z_Price[0], [this] { return Z_Select[0]; }},
                      {Z_Select[0], [this] { return TxT[DescriptionBox]; }},
                      {TxT[DescriptionBox], [this] { return TxT[VoucherBox]; }, filled(TxT[DescriptionBox])},
                      {TxT[VoucherBox], [this] { return TxT[HandReceiptBox]; }},
                      {TxT[HandReceiptBox], [this] { return TxT[DocumentBox]; }},
                      {TxT[DocumentBox], [this] { return cmdSave; }}});
}

// The rows stand in the order of the Enter steps, with the benefactor and the amount in words
// between them as display only.
void frm_KM_Ghabz::layOut()
{
    layOutFields(
        {
            {FrmKmGhabzTexts::Number, TxT[NumberBox]},
            {QString(), Z_SH[0]},
            {QString(), Z_SH[1]},
            {ReceiptCaptions::IssueDate, Z_Date[0]},
            {FrmKmGhabzTexts::Amount, Z_Price[0]},
            {QString(), lblHorof[0]},
            {FrmKmGhabzTexts::Heading, Z_Select[0]},
            {ReceiptCaptions::Description, TxT[DescriptionBox]},
            {ReceiptCaptions::Voucher, TxT[VoucherBox]},
            {FrmKmGhabzTexts::HandReceipt, TxT[HandReceiptBox]},
            {ReceiptCaptions::Document, TxT[DocumentBox]},
        },
        QSize(520, 480), true);
}

void frm_KM_Ghabz::L_Data(qint64 key)
{
    // Clearing comes first, so a failed query or a receipt that is gone leaves an empty form and
    // not the values of an earlier one. The number box is then empty, and checkInput requires a
    // positive number there.
    MDL_Form_Clear(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT ID_K_MG, Code_KM, Code_KT, Date_S, Price, ID_K_SetN, Babat, Fish, Resid, "
                                           "Noe_BG, Ghabz_Daste FROM K_KM_Ghabz WHERE ID_K_MG = ?"),
                            RecordsetMode::Read, {key})
        || rs.eof())
        return;
    // Reads a column of the current row as text, with null as an empty string. It refers to the
    // local recordset, so it must not be kept beyond this method.
    const auto text = [&rs](const char* column) { return MDL_Null_To_Empty(rs.value(QLatin1String(column))).toString(); };
    TxT[NumberBox]->setText(text("ID_K_MG"));
    Z_SH[0]->setZ_ID(rs.value(QStringLiteral("Code_KM")).toDouble());
    Z_SH[1]->setZ_ID(rs.value(QStringLiteral("Code_KT")).toDouble());
    Z_Date[0]->setText(text("Date_S"));
    Z_Price[0]->setPrice(rs.value(QStringLiteral("Price")).toLongLong());
    // The words are derived from the price control, so its amount has to be set first.
    lblHorof[0]->setText(Z_Price[0]->Horof());
    Z_Select[0]->setZ_ID(rs.value(QStringLiteral("ID_K_SetN")).toInt());
    TxT[DescriptionBox]->setText(text("Babat"));
    TxT[VoucherBox]->setText(text("Fish"));
    TxT[HandReceiptBox]->setText(text("Resid"));
    TxT[DocumentBox]->setText(text("Ghabz_Daste"));
    // The level stored in Noe_BG decides whether this user gets the Save button.
    cmdSave->setVisible(MDL_Check_Level(rs.value(QStringLiteral("Noe_BG")).toInt()));
}

bool frm_KM_Ghabz::checkInput()
{
    // The tests stop at the first one that fails, so the user deals with one field at a time. The
    // receipt number, the collector, a positive amount and a well-formed date are required; the
    // other fields may stay empty.
    if (!MDL_Check_Required(TxT[NumberBox], CheckRule::Positive) || !MDL_Check_Required(Z_SH[1], CheckRule::NotEmpty)
        || !MDL_Check_Required(Z_Price[0], CheckRule::Positive) || !MDL_Check_Date_Form(Z_Date[0], windowTitle()))
        return false;
    // The amount and the hand-written receipt go into 32-bit columns.
    return MDL_Check_At_Most(Z_Price[0], Z_Price[0]->Price(), LargestInt)
           && MDL_Check_At_Most(TxT[HandReceiptBox], MDL_Box_Number(TxT[HandReceiptBox]), LargestInt);
}

void frm_KM_Ghabz::CmdSave_Click()
{
    // The order matters: nothing is written before the permission and the input have passed, and
    // any false keeps the window open with what was typed.
    if (saveAllowed() && checkInput() && S_Data(g_Edit_KM_Ghabz))
        MDL_Form_Close(this);
}

bool frm_KM_Ghabz::S_Data(qint64 key)
{
    // Takes the values straight from the controls without testing them, so checkInput must have
    // passed before. The level is that of the user who saves, not the one loaded with the receipt.
    const ReceiptEdit edit{.collector = qint32(Z_SH[1]->z_ID()),
                           .issueDate = Z_Date[0]->Text(),
                           .amount = Z_Price[0]->Price(),
                           .heading = Z_Select[0]->z_ID(),
                           .description = MDL_Stored_Letters(TxT[DescriptionBox]->text()),
                           .voucher = MDL_Box_Number(TxT[VoucherBox]),
                           .handReceipt = MDL_Box_Number(TxT[HandReceiptBox]),
                           .document = qint32(MDL_Box_Number(TxT[DocumentBox])),
                           .level = MDL_Access_Level()};
    // Only Done sets g_Is_Save and returns true. A receipt deleted or posted in the meantime gets
    // its own message, and any other result returns false without a message from here.
    switch (MDL_Save_Receipt(key, edit, windowTitle())) {
    case ReceiptWrite::Done:
        g_Is_Save = true;
        return true;
    case ReceiptWrite::Missing:
        MDL_Msgbox(FrmKmGhabzTexts::Missing, MsgKind::Warning, windowTitle());
        return false;
    case ReceiptWrite::Posted:
        MDL_Msgbox(MDL_Receipt_Posted_Text, MsgKind::Warning, windowTitle());
        return false;
    default:
        return false;
    }
}
