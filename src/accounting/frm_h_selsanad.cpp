#include "accounting/frm_h_selsanad.h"

#include "accounting/frm_h_sanad.h"
#include "cash/cash_controls.h"
#include "controls/z_date.h"
#include "controls/z_select.h"
#include "core/globals.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace Texts {
const QString Caption = QStringLiteral("صدور سند حسابداري");
const QString Source = QStringLiteral(":ارسال");
const QString Headings = QStringLiteral("حساب");
const QString Dates = QStringLiteral("تاريخ رسيد");
const QString From = QStringLiteral("از");
const QString To = QStringLiteral("تا");
const QString Select = QStringLiteral("تائيد");
const QString Exit = QStringLiteral("خروج");
const QString FirstDate = QStringLiteral("1387/01/01");
}
constexpr int HeadingRow = 0;
constexpr int DateRow = 1;
}

frm_H_SelSanad::frm_H_SelSanad(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frm_H_SelSanad"));
    setWindowTitle(Texts::Caption);
    QComboBox* sources = Combox.create(this, 0);
    for (int source = 0; source < VoucherSourceCount; ++source)
        sources->addItem(MDL_Voucher_Source_Caption(source));
    const QString ranges[] = {Texts::Headings, Texts::Dates};
    for (int row : {HeadingRow, DateRow}) {
        CheBox.create(this, row, ranges[row]);
        lblAZ.create(this, row, Texts::From);
        lblTa.create(this, row, Texts::To);
        connect(CheBox[row], &QCheckBox::toggled, this, [this, row] { rangeTicked(row); });
    }
    for (int box : {0, 1}) {
        MDL_Bind_Account(Z_Select.create(this, box));
        Z_Date.create(this, box);
    }
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), Texts::Select);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), Texts::Exit);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Texts::Source, this), 0, 0);
    grid->addWidget(sources, 0, 1, 1, 4);
    for (int row : {HeadingRow, DateRow}) {
        QWidget* first = row == HeadingRow ? static_cast<QWidget*>(Z_Select[0]) : Z_Date[0];
        QWidget* last = row == HeadingRow ? static_cast<QWidget*>(Z_Select[1]) : Z_Date[1];
        grid->addWidget(CheBox[row], row + 1, 0);
        grid->addWidget(lblAZ[row], row + 1, 1);
        grid->addWidget(first, row + 1, 2);
        grid->addWidget(lblTa[row], row + 1, 3);
        grid->addWidget(last, row + 1, 4);
        rangeTicked(row);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);
    auto* window = new QVBoxLayout(this);
    window->addLayout(grid);
    window->addLayout(buttons);

    connect(Z_Select[0], &::Z_Select::Selected, this, [this] { Z_Select[1]->setFocus(Qt::OtherFocusReason); });
    connect(Z_Select[1], &::Z_Select::Selected, this, [this] { CheBox[DateRow]->setFocus(Qt::OtherFocusReason); });
    m_enter.setSteps({
        {CheBox[HeadingRow],
         [this]() -> QWidget* { return Z_Select[0]->isEnabled() ? static_cast<QWidget*>(Z_Select[0]) : CheBox[DateRow]; }},
        {CheBox[DateRow],
         [this]() -> QWidget* { return Z_Date[0]->isEnabled() ? static_cast<QWidget*>(Z_Date[0]) : Combox[0]; }},
        {Z_Date[0], [this] { return Z_Date[1]; }},
        {Z_Date[1], [this] { return Combox[0]; }},
        {sources, [this] { return cmdSelect; }},
    });
    Form_Load();
    MDL_Set_Cancel_Button(this, cmdExit);
    Z_Date[0]->setText(Texts::FirstDate);
    Z_Date[1]->setText(g_Today);
}

void frm_H_SelSanad::rangeTicked(int row)
{
    const bool on = CheBox[row]->isChecked();
    lblAZ[row]->setEnabled(on);
    lblTa[row]->setEnabled(on);
    QWidget* first = row == HeadingRow ? static_cast<QWidget*>(Z_Select[0]) : Z_Date[0];
    QWidget* last = row == HeadingRow ? static_cast<QWidget*>(Z_Select[1]) : Z_Date[1];
    first->setEnabled(on);
    last->setEnabled(on);
}

VoucherSelection frm_H_SelSanad::selection() const
{
    VoucherSelection chosen;
    chosen.source = Combox[0]->currentIndex();
    if (CheBox[HeadingRow]->isChecked()) {
        chosen.headingRange = true;
        chosen.headingFrom = Z_Select[0]->z_ID();
        chosen.headingTo = Z_Select[1]->z_ID();
    }
    if (CheBox[DateRow]->isChecked()) {
        chosen.dateRange = true;
        chosen.dateFrom = Z_Date[0]->Text();
        chosen.dateTo = Z_Date[1]->Text();
    }
    return chosen;
}

bool frm_H_SelSanad::S_Data()
{
    auto* preview = new frm_H_Sanad(selection(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    MDL_Show_Child(preview, Showing::Modal, RightsCheck::None);
    return true;
}

void frm_H_SelSanad::cmdSelect_Click()
{
    S_Data();
}

void frm_H_SelSanad::cmdExit_Click()
{
    MDL_Form_Close(this);
}

bool frm_H_SelSanad::Form_KeyDown(QKeyEvent* event)
{
    return m_enter.keyPressed(event) || Form::Form_KeyDown(event);
}
