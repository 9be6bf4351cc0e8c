/*
 * Builds the controls for choosing a range of one book's sheets and keeps two counts beside it. A
 * derived window calls createRangeControls first, since the layouts and range() use the controls
 * made there, and openEntry last. Each edit of a text box then makes countSheets read the range
 * and write both labels, and checkRange takes the second count back from its label instead of
 * querying again.
 */
#include "cash/sheet_range_form.h"

#include "controls/z_date.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "documents/cash_texts.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Nine digits hold a serial to 999,999,999, which is below the signed 32-bit limit.
constexpr int SheetSerialDigits = 9;
constexpr int BookList = 45;
}

SheetRangeForm::SheetRangeForm(qint32 state, QString movableCaption, QWidget* parent)
    : DialogForm(parent)
    , m_state(state)
    , m_movableCaption(std::move(movableCaption))
{
}

void SheetRangeForm::createRangeControls()
{
    Z_SH.create(this, 0)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_D_Ghabz")},
                                          {QStringLiteral("z_ID_Name"), QStringLiteral("ID_K_D_Ghabz")},
                                          {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K_D_Ghabz")},
                                          {QStringLiteral("z_Caption"), CashTexts::Book},
                                          {QStringLiteral("z_Noe"), BookList}});
    for (int box : {0, 1}) {
        QLineEdit* serial = TxT.create(this, box);
        serial->setMaxLength(SheetSerialDigits);
        MDL_Digits_Only(serial);
    }
    lblHrf.create(this, 0);
    lblHrf.create(this, 1);
    cmdNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNew"), CashTexts::New);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), CashTexts::Save);
    cmdCancel = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdCancel"), CashTexts::Cancel);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), CashTexts::Exit);
}

QLayout* SheetRangeForm::rangeLayout()
{
    auto* grid = new QGridLayout;
    grid->addWidget(Z_SH[0], 0, 0, 1, 4);
    grid->addWidget(new QLabel(CashTexts::FirstSerial, this), 1, 0);
    grid->addWidget(TxT[0], 1, 1);
    grid->addWidget(new QLabel(CashTexts::Chosen, this), 1, 2);
    grid->addWidget(lblHrf[0], 1, 3);
    grid->addWidget(new QLabel(CashTexts::LastSerial, this), 2, 0);
    grid->addWidget(TxT[1], 2, 1);
    grid->addWidget(new QLabel(m_movableCaption, this), 2, 2);
    grid->addWidget(lblHrf[1], 2, 3);
    // The last column takes the spare width, so the serial boxes do not stretch with the window.
    grid->setColumnStretch(3, 1);
    return grid;
}

QLayout* SheetRangeForm::buttonLayout()
{
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdNew, cmdSave, cmdCancel, cmdExit})
        buttons->addWidget(button);
    return buttons;
}

void SheetRangeForm::openEntry()
{
    // Covers the boxes TxT holds at this moment; one that a derived window creates later would not
    // start a recount.
    for (QLineEdit* box : TxT.elements())
        connect(box, &QLineEdit::textChanged, this, &SheetRangeForm::countSheets);
    MDL_Open_Browsing(this);
    // A virtual call: made from a derived window's constructor, it reaches that window's own
    // override.
    cmdNew_Click();
}

SheetRange SheetRangeForm::range() const
{
    return {qint32(Z_SH[0]->z_ID()), MDL_Box_Number(TxT[0]), MDL_Box_Number(TxT[1])};
}

qint64 SheetRangeForm::movableSheets() const
{
    // An empty label converts to 0, so nothing counts as movable before the first count.
    return lblHrf[1]->text().toLongLong();
}

void SheetRangeForm::countSheets()
{
    const SheetRange chosen = range();
    lblHrf[0]->setText(QString::number(chosen.serials()));
    // Serials 101 to 150 show 50 in the first label; 101 to 90 show -10 there and 0 in the second,
    // with no query run.
    lblHrf[1]->setText(QString::number(chosen.serials() > 0 ? MDL_Count_Sheets(chosen, m_state) : 0));
}

bool SheetRangeForm::checkRange()
{
    // The count dates from the last edit, and another workstation may have moved sheets since; the
    // statements that move them test the state again.
    if (range().serials() > 0 && movableSheets() > 0)
        return true;
    MDL_Msgbox(CashTexts::WrongSerial, MsgKind::Notice);
    TxT[1]->setFocus(Qt::OtherFocusReason);
    return false;
}

void SheetRangeForm::cmdNew_Click()
{
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
}

void SheetRangeForm::cmdCancel_Click()
{
    MDL_Form_Cancel(this, [this] { MDL_Form_Clear(this); });
}

