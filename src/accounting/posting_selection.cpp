/*
 * Builds the common part of a window where ranges are ticked and then confirmed. The constructor
 * makes the range ends and the buttons, a derived constructor places its ranges through addRange,
 * and finishLoad closes the work by joining grid and buttons and filling in the dates. A click on
 * cmdSelect goes to the derived S_Data, which can hand its preview to openPreview.
 */
#include "accounting/posting_selection.h"

#include "accounting/posting_preview.h"
#include "controls/z_date.h"
#include "controls/z_select.h"
#include "core/globals.h"
#include "criteria/criteria_rows.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace PostingSelectionTexts {
const QString From = QStringLiteral("از");
const QString To = QStringLiteral("تا");
const QString Select = QStringLiteral("تائيد");
const QString Exit = QStringLiteral("خروج");
const QString FirstDate = QStringLiteral("1387/01/01");
}
}

PostingSelection::PostingSelection(const QString& objectName, const QString& caption, QWidget* parent)
    : DialogForm(parent, objectName, caption)
{
    // Made before the derived constructor's body runs, so that it can pass these controls to
    // addRange as range ends.
    for (int box : {0, 1}) {
        Z_Select.create(this, box);
        Z_Date.create(this, box);
    }
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), PostingSelectionTexts::Select);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), PostingSelectionTexts::Exit);
}

void PostingSelection::addRange(QGridLayout* grid, int line, int row, const QString& caption, QWidget* first, QWidget* last)
{
    // `row` numbers the check box and both labels, so two ranges of one window need different
    // values; `line` is only the place in the grid.
    const CriterionRow range{CheBox.create(this, row, caption), {first, last}, lblAZ.create(this, row, PostingSelectionTexts::From),
                             lblTa.create(this, row, PostingSelectionTexts::To)};
    MDL_Lay_Out_Range(grid, line, range);
    MDL_Tie_Criterion(range);
}

void PostingSelection::finishLoad(QGridLayout* grid)
{
    QHBoxLayout* buttons = MDL_Leading_Button_Row({cmdSelect, cmdExit});
    auto* window = new QVBoxLayout(this);
    window->addLayout(grid);
    window->addLayout(buttons);
    Form_Load();
    MDL_Set_Cancel_Button(this, cmdExit);
    Z_Date[0]->setText(PostingSelectionTexts::FirstDate);
    Z_Date[1]->setText(g_Today);
}

bool PostingSelection::openPreview(PostingPreview* preview)
{
    // Qt deletes the preview on close, so it must come from new, and the caller must not rely on
    // the pointer afterwards.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    MDL_Show_Child(preview, Showing::Modal, RightsCheck::None);
    return true;
}

void PostingSelection::cmdSelect_Click()
{
    S_Data();
}

