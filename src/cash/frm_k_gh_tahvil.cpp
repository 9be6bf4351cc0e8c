/*
 * Moves a range of one book's sheets from the institution to a collector and then opens the paper
 * for it. Choosing a book proposes its serials, the Enter steps lead through collector, date and
 * description to the save button, and CmdSave_Click runs its checks, lets S_Data move the sheets
 * in one transaction and passes the saved values to the titles call. SheetRangeForm supplies the
 * range and its check and is told here that movable sheets are those in state AtInstitution.
 */
#include "cash/frm_k_gh_tahvil.h"

#include "controls/z_date.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "documents/cash_controls.h"
#include "documents/cash_texts.h"
#include "documents/record_editor.h"
#include "forms_common/form_controls.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "receipt_common/receipt_input.h"
#include "receipt_common/sheet_label.h"
#include "report_engine/report_launch.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace FrmKGhTahvilTexts {
const QString Caption = QStringLiteral("تحويل قبوض چاپي");
const QString Movable = QStringLiteral(":تعداد قابل تحويل");
const QString Date = QStringLiteral(":تاريخ تحويل");
const QString Receiver = QStringLiteral("مشخصات تحويل گيرنده");
}
constexpr int DescriptionBox = 2;
constexpr int CollectorBox = 1;
constexpr qint16 HandedOverReceipt = 3;
constexpr int TextLength = 50;
}

frm_K_Gh_Tahvil::frm_K_Gh_Tahvil(QWidget* parent)
    : SheetRangeForm(SheetState::AtInstitution, FrmKGhTahvilTexts::Movable, parent)
{
    setObjectName(QStringLiteral("frm_K_Gh_Tahvil"));
    setWindowTitle(FrmKGhTahvilTexts::Caption);
    createRangeControls();
    TxT.create(this, DescriptionBox)->setMaxLength(TextLength);
    MDL_Bind_Collector(Z_SH.create(this, CollectorBox));
    Z_Date.create(this, 0);
    connect(Z_SH[0], &::Z_SH::Selected, this, &frm_K_Gh_Tahvil::bookChosen);

    auto* receiver = new QGroupBox(FrmKGhTahvilTexts::Receiver, this);
    auto* receiverRows = new QGridLayout(receiver);
    receiverRows->addWidget(Z_SH[CollectorBox], 0, 0, 1, 2);
    receiverRows->addWidget(new QLabel(FrmKGhTahvilTexts::Date, receiver), 1, 0);
    receiverRows->addWidget(Z_Date[0], 1, 1, Qt::AlignLeading);
    auto* description = new QHBoxLayout;
    description->addWidget(new QLabel(CashTexts::Description, this));
    description->addWidget(TxT[DescriptionBox], 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(rangeLayout());
    page->addWidget(receiver);
    page->addLayout(description);
    page->addLayout(buttonLayout());
    resize(500, 360);

    const auto filled = [](QLineEdit* box) { return [box] { return !box->text().isEmpty(); }; };
    // Only the two serial boxes carry a condition, that they hold text. The other fields may be
    // passed without an entry, and CmdSave_Click finds what is still needed.
    setEnterSteps({{TxT[0], [this] { return TxT[1]; }, filled(TxT[0])},
                   {TxT[1], [this] { return Z_SH[CollectorBox]; }, filled(TxT[1])},
                   {Z_SH[CollectorBox], [this] { return Z_Date[0]; }},
                   {Z_Date[0], [this] { return TxT[DescriptionBox]; }},
                   {TxT[DescriptionBox], [this] { return cmdSave; }}});
    if (!MDL_Form_Guard(this))
        return;
    openEntry();
}

// The whole book is proposed: its first and last serial.
void frm_K_Gh_Tahvil::bookChosen()
{
    // The focus moves even when the book was cleared; in that case, or when the book has no row,
    // the serials already in the boxes stay.
    TxT[0]->setFocus(Qt::OtherFocusReason);
    if (Z_SH[0]->Text().isEmpty())
        return;
    QVariant last;
    // The first column comes back as the result and the second through the pointer. MN and MX are
    // the limits frm_K_Ghabz::writeRow stored with the book, so a book made as 1001 to 1050 fills
    // in those two serials.
    const QVariant first = MDL_Find_DualData(Con_H, QStringLiteral("SELECT MN, MX FROM K_D_Ghabz WHERE ID_K_D_Ghabz = ?"),
                                             {qint64(Z_SH[0]->z_ID())}, &last);
    if (!first.isValid())
        return;
    TxT[0]->setText(first.toString());
    TxT[1]->setText(last.toString());
}

void frm_K_Gh_Tahvil::CmdSave_Click()
{
    if (!cmdSave->isEnabled())
        return;
    cmdSave->setFocus(Qt::OtherFocusReason);
    // The chain stops at the first failing check. checkRange comes last, when the book is chosen
    // and both serials are known to be positive.
    if (!MDL_Check_Required(Z_SH[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[0], CheckRule::Positive)
        || !MDL_Check_Required(TxT[1], CheckRule::Positive) || !MDL_Check_Required(Z_SH[CollectorBox], CheckRule::NotEmpty)
        || !MDL_Check_Date_Form(Z_Date[0], windowTitle()) || !checkRange())
        return;
    const SheetRange handed = range();
    if (!S_Data())
        return;
    // The date, description and names are read from the boxes after S_Data has changed the form
    // mode, so that change must leave the entries in place.
    MDL_Receipt_Titles(this, qint32(handed.first), HandedOverReceipt, QString::number(handed.book), Z_Date[0]->Text(),
                       TxT[DescriptionBox]->text(), Z_SH[CollectorBox]->Text(), Z_SH[0]->Text(), qint32(handed.last));
    if (cmdNew->isEnabled())
        cmdNew->setFocus(Qt::OtherFocusReason);
}

bool frm_K_Gh_Tahvil::S_Data()
{
    qint64 moved = 0;
    const bool saved = MDL_Run_In_Transaction(Con_H, QStringLiteral("frm_K_Gh_Tahvil.S_Data"), [&] {
        moved = MDL_Hand_Over_Sheets(range(), qint32(Z_SH[CollectorBox]->z_ID()), Z_Date[0]->Text(),
                                     MDL_Box_Text(TxT[DescriptionBox]));
        // A hand-over that moves no sheet counts as failed, so S_Data returns false and
        // CmdSave_Click opens no acknowledgement.
        return moved > 0;
    });
    if (!saved)
        return false;
    // Set only once the transaction has succeeded; a failed save leaves the flag and the form mode
    // as they were.
    g_Is_Save = true;
    MDL_Form_Mode(this);
    return true;
}
