/*
 * Asks for an optional range of order numbers and an optional range of ceremony dates, then
 * archives the settled wreath orders within them. CmdSave_Click tests the archive right, S_Data
 * gathers the ranges, asks the user and runs the archive, and the window closes once the user has
 * said yes. With neither range ticked no limit is handed on.
 */
#include "orders/frm_kt_bgn.h"

#include "controls/z_date.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "criteria/criteria_rows.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "orders/orders_texts.h"
#include "orders/wreath_archive.h"
#include "shell/users.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace FrmKtBgnTexts {
const QString Caption = QStringLiteral("بايگاني تسويه شده ها");
const QString Numbers = QStringLiteral("شماره قبض");
const QString Dates = QStringLiteral("تاريخ صدور");
const QString From = QStringLiteral("از");
const QString To = QStringLiteral("تا");
const QString Question = QStringLiteral("آيا مايل به بايگاني تسويه شده ها هستيد؟") + QStringLiteral("\r\n")
                         + QStringLiteral("با اين كار اطلاعات بايگاني مي شود");
}
constexpr int NumberRow = 0;
constexpr int DateRow = 1;
// Six digits allow numbers up to 999999, which is also the largest code the wreath order window
// takes.
constexpr int CodeDigits = 6;
}

frm_KT_BGN::frm_KT_BGN(QWidget* parent)
    : DialogForm(parent, QStringLiteral("frm_KT_BGN"), FrmKtBgnTexts::Caption)
{
    auto* grid = new QGridLayout;
    const QString ranges[] = {FrmKtBgnTexts::Numbers, FrmKtBgnTexts::Dates};
    for (int row : {NumberRow, DateRow}) {
        CheBox.create(this, row, ranges[row]);
        lblAZ.create(this, row, FrmKtBgnTexts::From);
        lblTa.create(this, row, FrmKtBgnTexts::To);
    }
    for (int box : {0, 1}) {
        QLineEdit* edit = TxT.create(this, box);
        edit->setMaxLength(CodeDigits);
        MDL_Digits_Only(edit);
        Z_Date.create(this, box);
    }
    for (int row : {NumberRow, DateRow}) {
        // The cast gives both branches one type: a QLineEdit pointer and a Z_Date pointer do not
        // convert to each other.
        QWidget* first = row == NumberRow ? static_cast<QWidget*>(TxT[0]) : Z_Date[0];
        QWidget* last = row == NumberRow ? static_cast<QWidget*>(TxT[1]) : Z_Date[1];
        // A range applies only while ticked; its boxes keep what they hold either way.
        const CriterionRow range{CheBox[row], {first, last}, lblAZ[row], lblTa[row]};
        MDL_Lay_Out_Range(grid, row, range);
        // The Enter steps below ask whether a row's first box is enabled, so they rely on this tie
        // between the tick and its boxes.
        MDL_Tie_Criterion(range);
    }
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), OrderTexts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), OrderTexts::Exit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* window = new QVBoxLayout(this);
    window->addLayout(grid);
    window->addLayout(buttons);

    QLineEdit* first = TxT[0];
    QLineEdit* last = TxT[1];
    // A tick leads into its own boxes when they are enabled and past them otherwise: an unticked
    // number row goes to the date tick, an unticked date row to the save button.
    m_enter.setSteps({
        {CheBox[NumberRow], [this]() -> QWidget* { return TxT[0]->isEnabled() ? TxT[0] : static_cast<QWidget*>(CheBox[DateRow]); }},
        {first, [last] { return last; }, [first] { return MDL_Val(first->text()) > 0; }},
        {last, [this] { return CheBox[DateRow]; }, [last] { return MDL_Val(last->text()) > 0; }},
        {CheBox[DateRow], [this]() -> QWidget* { return Z_Date[0]->isEnabled() ? static_cast<QWidget*>(Z_Date[0]) : cmdSave; }},
        {Z_Date[0], [this] { return Z_Date[1]; }},
        {Z_Date[1], [this] { return cmdSave; }},
    });
    Form_Load();
    MDL_Set_Cancel_Button(this, cmdExit);
    Z_Date[1]->setText(g_Today);
}

bool frm_KT_BGN::S_Data()
{
    // Only a ticked row fills its pair. With the numbers ticked as 100 to 250 and the dates
    // unticked, codes holds 100 and 250 while ceremonyDates stays as constructed.
    WreathArchiveRange range;
    if (CheBox[NumberRow]->isChecked())
        range.codes = std::pair{MDL_Box_Number(TxT[0]), MDL_Box_Number(TxT[1])};
    if (CheBox[DateRow]->isChecked())
        range.ceremonyDates = std::pair{Z_Date[0]->Text(), Z_Date[1]->Text()};
    // Nothing has been changed up to this point, so any answer but Yes leaves the window open with
    // its ranges intact.
    if (MDL_Msgbox(FrmKtBgnTexts::Question, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
        return false;
    // A run that fails leaves g_Is_Save as it was; the result below is still true, so the window
    // closes in that case too.
    if (MDL_Archive_Settled_Wreaths(range))
        g_Is_Save = true;
    return true;
}

void frm_KT_BGN::CmdSave_Click()
{
    // The right is tested here and not in S_Data, so other callers of S_Data must test it
    // themselves.
    if (!MDL_Can_Archive())
        return;
    if (S_Data())
        MDL_Form_Close(this);
}

