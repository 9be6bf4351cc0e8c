/*
 * Gives the receipt filter windows their common rows, buttons, Enter steps and Confirm action.
 * createCriteria sets the row count that later loops run over, and criterion(row), supplied by the
 * derived window, gives each row's widgets. The derived window therefore calls createCriteria,
 * makes its inputs and calls createButtons before layOutCriteria. Confirm then goes through
 * checkInput, S_Data and beforeList to the receipt list.
 */
#include "receipts/criteria_window.h"

#include "core/msgbox.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "receipts/frm_km_pr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace CriteriaWindowTexts {
const QString From = QStringLiteral("از");
const QString To = QStringLiteral("تا");
const QString Select = QStringLiteral("تائيد");
}

// A text box goes on once it holds a number; the other inputs go on with their own event.
std::function<bool()> holdsNumber(QWidget* input)
{
    auto* box = qobject_cast<QLineEdit*>(input);
    // The number must be above 0, so a typed 0 does not go on either.
    return box ? std::function<bool()>([box] { return MDL_Box_Number(box) > 0; }) : std::function<bool()>();
}
}

CriteriaWindow::CriteriaWindow(QWidget* parent, const QString& name, const QString& caption)
    : DialogForm(parent, name, caption)
{
}

void CriteriaWindow::cmdSelect_Click()
{
    // S_Data runs only after checkInput has passed; a false from either leaves this window open
    // without a list.
    if (!checkInput() || !S_Data())
        return;
    beforeList();
    // beforeList has run by now, so what it sets is in place when the list window is constructed.
    // The window is a local object and is destroyed once MDL_Show_Child returns.
    frm_KM_Pr list(this);
    MDL_Show_Child(&list);
}

void CriteriaWindow::createCriteria(const QStringList& captions, int rangeRows)
{
    m_rows = int(captions.size());
    for (int row = 0; row < m_rows; ++row) {
        QCheckBox* tick = CheBox.create(this, row, captions.at(row));
        // criterion(row) is asked for at each toggle and not here, where the derived window may
        // not have made its inputs yet.
        connect(tick, &QCheckBox::toggled, this, [this, row] { MDL_Follow_Criterion(criterion(row)); });
    }
    for (int row = 0; row < rangeRows; ++row) {
        lblAZ.create(this, row, CriteriaWindowTexts::From);
        lblTa.create(this, row, CriteriaWindowTexts::To);
    }
}

void CriteriaWindow::createButtons()
{
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), CriteriaWindowTexts::Select);
    createExitButton();
}

void CriteriaWindow::layOutCriteria(const QString& caption, QLayout* more, QSize size)
{
    auto* frame = new QGroupBox(caption, this);
    auto* grid = new QGridLayout(frame);
    QList<CriterionRow> rows;
    for (int row = 0; row < m_rows; ++row)
        rows << criterion(row);
    MDL_Lay_Out_Criteria(grid, rows);

    auto* window = new QVBoxLayout(this);
    window->addWidget(frame);
    if (more)
        window->addLayout(more);
    // createButtons must have run by now, as cmdSelect is null until then.
    window->addLayout(MDL_Button_Row({cmdSelect, cmdExit}));
    resize(size);
}

void CriteriaWindow::followCriteria()
{
    // The toggled signal comes only on a change, so rows whose tick box has not been touched need
    // this call to match it.
    for (int row = 0; row < m_rows; ++row)
        MDL_Follow_Criterion(criterion(row));
}

QList<EnterStep> CriteriaWindow::rowSteps(int row, QWidget* next, bool checkFrom) const
{
    const QList<QWidget*> inputs = criterion(row).inputs;
    QCheckBox* tick = CheBox[row];
    // The tick is read when the step is taken, not when the steps are built. A row needs at least
    // one input, since first() must not be called on an empty list.
    QList<EnterStep> steps{{tick, [tick, inputs, next] { return tick->isChecked() ? inputs.first() : next; }}};
    // A row with one input gets only the tick box's step; its input adds none here.
    if (inputs.size() == 2) {
        steps << EnterStep{inputs.first(), [inputs] { return inputs.last(); },
                           checkFrom ? holdsNumber(inputs.first()) : std::function<bool()>()};
        steps << EnterStep{inputs.last(), [next] { return next; }, holdsNumber(inputs.last())};
    }
    return steps;
}

bool CriteriaWindow::refuseRow(int row, const QString& message)
{
    // refuseReversed uses the enumeration value as the row, so the captions must stand in the
    // enumeration's order: CollectionRange::Route is 4 and names the fifth tick box.
    MDL_Msgbox(message.arg(CheBox[row]->text()), MsgKind::Warning, windowTitle());
    return true;
}
