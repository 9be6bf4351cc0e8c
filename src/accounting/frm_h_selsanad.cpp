/*
 * Collects the source, the income-heading range and the date range of a voucher, and opens the
 * voucher preview on them. The constructor fills the source list, binds both heading pickers to
 * accounts and sets the Enter path before finishLoad. S_Data then takes the state of the controls
 * through selection(). The source is part of every selection, while the two ranges are included
 * only when their check boxes are ticked.
 */
#include "accounting/frm_h_selsanad.h"

#include "accounting/frm_h_sanad.h"
#include "controls/z_date.h"
#include "controls/z_select.h"
#include "documents/cash_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
namespace FrmHSelsanadTexts {
const QString Caption = QStringLiteral("صدور سند حسابداري");
const QString Source = QStringLiteral(":ارسال");
const QString Headings = QStringLiteral("حساب");
const QString Dates = QStringLiteral("تاريخ رسيد");
}
constexpr int HeadingRow = 0;
constexpr int DateRow = 1;
}

frm_H_SelSanad::frm_H_SelSanad(QWidget* parent)
    : PostingSelection(QStringLiteral("frm_H_SelSanad"), FrmHSelsanadTexts::Caption, parent)
{
    QComboBox* sources = Combox.create(this, 0);
    // Items are added in the order of the source numbers because selection() passes on the list
    // position itself: the third item is source 2. Sorting the list or inserting an entry would
    // change what gets selected.
    for (int source = 0; source < VoucherSourceCount; ++source)
        sources->addItem(MDL_Voucher_Source_Caption(source));
    for (int box : {0, 1})
        MDL_Bind_Account(Z_Select[box]);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(FrmHSelsanadTexts::Source, this), 0, 0);
    grid->addWidget(sources, 0, 1, 1, 4);
    addRange(grid, 1, HeadingRow, FrmHSelsanadTexts::Headings, Z_Select[0], Z_Select[1]);
    addRange(grid, 2, DateRow, FrmHSelsanadTexts::Dates, Z_Date[0], Z_Date[1]);

    connect(Z_Select[0], &::Z_Select::Selected, this, [this] { Z_Select[1]->setFocus(Qt::OtherFocusReason); });
    connect(Z_Select[1], &::Z_Select::Selected, this, [this] { CheBox[DateRow]->setFocus(Qt::OtherFocusReason); });
    // The source stands at the top of the window but comes last on the Enter path, just before the
    // confirm button. A disabled range is skipped, so with both off Enter goes from heading check
    // box to date check box to source.
    m_enter.setSteps({
        {CheBox[HeadingRow],
         [this]() -> QWidget* { return Z_Select[0]->isEnabled() ? static_cast<QWidget*>(Z_Select[0]) : CheBox[DateRow]; }},
        {CheBox[DateRow],
         [this]() -> QWidget* { return Z_Date[0]->isEnabled() ? static_cast<QWidget*>(Z_Date[0]) : Combox[0]; }},
        {Z_Date[0], [this] { return Z_Date[1]; }},
        {Z_Date[1], [this] { return Combox[0]; }},
        {sources, [this] { return cmdSelect; }},
    });
    finishLoad(grid);
}

VoucherSelection frm_H_SelSanad::selection() const
{
    VoucherSelection chosen;
    chosen.source = Combox[0]->currentIndex();
    if (CheBox[HeadingRow]->isChecked())
        chosen.heading = {true, Z_Select[0]->z_ID(), Z_Select[1]->z_ID()};
    if (CheBox[DateRow]->isChecked())
        chosen.date = {true, Z_Date[0]->Text(), Z_Date[1]->Text()};
    return chosen;
}

bool frm_H_SelSanad::S_Data()
{
    // The preview stores its own copy of the selection, so later changes to these controls do not
    // reach it.
    return openPreview(new frm_H_Sanad(selection(), this));
}
