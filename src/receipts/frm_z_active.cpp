/*
 * Reopens a single receipt by its number. CmdSave_Click checks the number and the right to edit,
 * then S_Data reads the receipt, asks the user and calls MDL_Reactivate_Receipt. Reading, judging
 * and writing share one ReceiptWrite value, so one switch reports their results. The window stays
 * open afterwards with an emptied box, ready for the next number.
 */
#include "receipts/frm_z_active.h"

#include "core/msgbox.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "receipts/receipt_marking.h"
#include "shell/users.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace FrmZActiveTexts {
const QString Caption = QStringLiteral("فعال سازي قبوض مشاركتي");
const QString Number = QStringLiteral(":شماره قبض");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
const QString NotFound = QStringLiteral("شماره قبض معتبر نمي باشد");
const QString Done = QStringLiteral("فعال سازي با موفقيت انجام شد");
const QString AlreadyOpen = QStringLiteral("اين قبض هم اكنون فعال است و نيازي به فعال سازي ندارد");
// The receipt shown before it is reopened: number, benefactor, code, amount.
const QString Confirm = QStringLiteral("قبض شماره %1\nولمار: %2 (كد %3)\nمبلغ: %4 ريال\nاين قبض دوباره فعال شود؟");
}

constexpr int NumberBox = 0;
// Ten digits can exceed the 32-bit range (9,999,999,999 against 2,147,483,647), so the number is
// kept as qint64 in S_Data.
constexpr int NumberDigits = 10;
constexpr int PlainLook = 0;

}

frm_Z_Active::frm_Z_Active(QWidget* parent)
    : ExitForm(parent, QStringLiteral("frm_Z_Active"), FrmZActiveTexts::Caption)
{
    QLineEdit* number = TxT.create(this, NumberBox);
    number->setMaxLength(NumberDigits);
    MDL_Digits_Only(number);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), FrmZActiveTexts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), FrmZActiveTexts::Exit);

    auto* field = new QHBoxLayout;
    field->addWidget(new QLabel(FrmZActiveTexts::Number, this));
    field->addWidget(number, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* window = new QVBoxLayout(this);
    window->addLayout(field);
    window->addLayout(buttons);
    resize(360, 120);
    Form_Load(PlainLook);
    MDL_Track_Focus_Look(number, true);
}

void frm_Z_Active::CmdSave_Click()
{
    // The number is checked before the right to edit, so an empty or zero entry is turned down
    // first.
    if (!MDL_Check_Required(TxT[NumberBox], CheckRule::Positive) || !MDL_Can_Edit())
        return;
    // The result is not used: after a success, a refusal or a failure alike, the box gets the
    // focus and the form is cleared. A number that was refused has to be typed again.
    S_Data();
    TxT[NumberBox]->setFocus();
    MDL_Form_Clear(this);
}

// The receipt is shown (benefactor and amount) and reopened only when the user says so; one
// already open, or held by accounting, is left as it is with a word why.
bool frm_Z_Active::S_Data()
{
    const qint64 number = MDL_Box_Number(TxT[NumberBox]);
    ReceiptSummary summary;
    // Done means here only that the receipt was read. A missing receipt or a failed read skips the
    // block below and goes straight to the switch.
    ReceiptWrite outcome = MDL_Read_Receipt_Summary(number, summary);
    if (outcome == ReceiptWrite::Done) {
        // Posting is tested before the state, so a posted receipt that is also open is reported as
        // posted. Neither case reaches the question.
        if (summary.status == ReceiptStatus::Posted)
            outcome = ReceiptWrite::Posted;
        else if (summary.state == ReceiptState::Issued)
            outcome = ReceiptWrite::AlreadyOpen;
        else if (MDL_Msgbox(FrmZActiveTexts::Confirm.arg(number)
                                .arg(summary.name)
                                .arg(summary.benefactor)
                                .arg(MDL_Group_Digits(summary.amount)),
                            MsgKind::Question)
                 != MsgAnswer::Yes)
            return false;
        else
            outcome = MDL_Reactivate_Receipt(number, windowTitle());
    }
    // By now Done can only come from MDL_Reactivate_Receipt, since each other path through the
    // block replaces the value or returns. That is why declining the question returns at once:
    // falling through would announce a success.
    switch (outcome) {
    case ReceiptWrite::Done:
        MDL_Msgbox(FrmZActiveTexts::Done, MsgKind::Notice);
        return true;
    case ReceiptWrite::Missing:
        MDL_Msgbox(FrmZActiveTexts::NotFound, MsgKind::Notice);
        return false;
    case ReceiptWrite::Posted:
        MDL_Msgbox(MDL_Receipt_Posted_Text, MsgKind::Warning);
        return false;
    case ReceiptWrite::AlreadyOpen:
        MDL_Msgbox(FrmZActiveTexts::AlreadyOpen, MsgKind::Notice);
        return false;
    // No message is shown here for a failure; the caller only gets false.
    case ReceiptWrite::Failed:
        return false;
    }
    // Reached only by a value outside the cases above; it gives each path a result.
    return false;
}

bool frm_Z_Active::Form_KeyDown(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a plain Enter in the number box is handled here; with a modifier such as Shift, or with
    // the focus elsewhere, the key goes to the base class.
    if (enter && event->modifiers() == Qt::NoModifier && focusWidget() == TxT[NumberBox]) {
        // Enter moves to the save button without pressing it, so a second key press is needed to
        // start. In an empty box the key is swallowed and the focus stays.
        if (!TxT[NumberBox]->text().isEmpty())
            cmdSave->setFocus();
        return true;
    }
    return Form::Form_KeyDown(event);
}
