/*
 * Gives the receipt dialogs a common build-up and a gate before saving. createButtons must run
 * before layOutFields, which puts cmdSave into the button row, and before openOverChosen, which
 * may switch it off. The box makers share one digits-only base and differ in the length they
 * allow.
 */
#include "receipts/receipt_dialog.h"

#include "controls/z_sh.h"
#include "core/globals.h"
#include "forms_common/input_helpers.h"
#include "receipt_common/receipt_input.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace ReceiptDialogTexts {
const QString Collector = QStringLiteral(" : تحصيلدار");
}

constexpr int VoucherDigits = 12;
constexpr int DialogDocumentDigits = 6;

}

ReceiptDialog::ReceiptDialog(QWidget* parent, const QString& name)
    : DialogForm(parent, name)
{
}

void ReceiptDialog::createButtons()
{
    cmdSave = createSaveButton();
    createExitButton();
}

void ReceiptDialog::layOutFields(const QList<CaptionedField>& fields, QSize size, bool wideFields)
{
    auto* grid = new QGridLayout;
    MDL_Lay_Out_Fields(grid, fields);
    if (wideFields)
        grid->setColumnStretch(1, 1);
    auto* window = new QVBoxLayout(this);
    window->addLayout(grid);
    window->addLayout(MDL_Button_Row({cmdSave, cmdExit}));
    resize(size);
}

bool ReceiptDialog::saveAllowed()
{
    // isHidden is true only for a button hidden itself, so a window not yet shown does not count
    // as a refusal.
    if (cmdSave->isHidden() || !cmdSave->isEnabled())
        return false;
    cmdSave->setFocus();
    return true;
}

::Z_SH* ReceiptDialog::createCollectorBox(ControlArray<::Z_SH>& boxes, int index)
{
    ::Z_SH* box = boxes.create(this, index);
    MDL_Collector_Box(box, ReceiptDialogTexts::Collector);
    return box;
}

QLineEdit* ReceiptDialog::createDigitsBox(ControlArray<QLineEdit>& boxes, int index, int digits)
{
    QLineEdit* box = boxes.create(this, index);
    MDL_Digits_Only(box);
    box->setMaxLength(digits);
    return box;
}

QLineEdit* ReceiptDialog::createVoucherBox(ControlArray<QLineEdit>& boxes, int index)
{
    return createDigitsBox(boxes, index, VoucherDigits);
}

QLineEdit* ReceiptDialog::createDocumentBox(ControlArray<QLineEdit>& boxes, int index)
{
    return createDigitsBox(boxes, index, DialogDocumentDigits);
}

bool ReceiptDialog::openOverChosen(bool anyChosen)
{
    Form_Load();
    // Cleared after loading, so that a true left by an earlier dialog is not taken for a save in
    // this one.
    g_Is_Save = false;
    // With rows chosen, Save stays as loading left it.
    if (!anyChosen)
        cmdSave->setEnabled(false);
    return anyChosen;
}
