#include "documents/lines_panel.h"

#include "core/msgbox.h"
#include "forms_common/column_widths.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/measured_header.h"
#include "forms_common/standard_controls.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <utility>

namespace {
namespace LinesPanelTexts {
const QString DeleteAsk = QStringLiteral("آيا مايل به حذف ");
const QString DeleteAskEnd = QStringLiteral(" هستيد");
const QString DropAsk = QStringLiteral("بدون ذخيره خارج مي شويد");
}

// A twip is a fifteenth of a pixel on the 96 dots per inch screens the widths were drawn for.
constexpr int LinesTwipsPerPixel = 15;

// Enter in the grid edits the selected line, as a double click does.
class LinesGrid : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void()> enterPressed;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enterPressed) {
            enterPressed();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};
}

LineDialog::LineDialog(QWidget* parent, const QString& name, const QString& caption)
    : DialogForm(parent, name, caption)
{
}

void LineDialog::createLineButtons()
{
    cmdSave = createSaveButton();
    createExitButton();
}

void LineDialog::layOutLine(QLayout* fields, QSize size)
{
    layOutSaveExit(fields, cmdSave, size);
}

void LineDialog::CmdSave_Click()
{
    const std::optional<QStringList> cells = entered();
    if (!cells || !m_panel)
        return;
    m_panel->take(*cells, Is_Edit == -1);
    Is_Edit = 0;
    clearForNextLine();
}

void LineDialog::clearForNextLine()
{
    QList<std::pair<QWidget*, QString>> kept;
    for (QWidget* field : keptForNextLine())
        kept.append({field, MDL_Get_Text(field)});
    MDL_Form_Clear(this);
    for (const auto& [field, text] : kept)
        MDL_Set_Text(field, text);
    clearEntries();
}

void LineDialog::closeEvent(QCloseEvent* event)
{
    Is_Edit = 0;
    DialogForm::closeEvent(event);
}

LinesPanel::LinesPanel(QWidget* form, QList<LineColumn> columns, int amountColumn, int countColumn,
                       const QStringList& buttonCaptions)
    : QObject(form)
{
    m_lines = new DocumentLines(columns, amountColumn, countColumn, this);
    auto* grid = MDL_New_Control<LinesGrid>(form, QStringLiteral("MSH"));
    grid->enterPressed = [this] { editLine(); };
    m_grid = grid;
    m_grid->setHorizontalHeader(new HeadingsMeasuredOnce(m_grid, HeadingsMeasuredOnce::Lines::UpToTwo));
    // The column captions are measured for the header's height once the grid is laid out on
    // screen, not again as each column is set up: a note opened to be saved as it is never needs
    // them measured.
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->hide();
    m_grid->setModel(m_lines);
    m_grid->setItemDelegate(new GridDelegate({}, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The design's widths until the grid is laid out; from then on their proportions of the
    // grid's width, each column at least as wide as its heading in two lines, shared out again
    // whenever the grid changes size.
    qint64 designWidth = 0;
    for (const LineColumn& column : columns)
        designWidth += column.widthTwips;
    for (int column = 0; column < columns.size(); ++column) {
        m_grid->setColumnWidth(column, columns[column].widthTwips / LinesTwipsPerPixel);
        m_shares << (designWidth > 0 ? double(columns[column].widthTwips) / double(designWidth) : 0);
    }
    m_grid->viewport()->installEventFilter(this);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->show();
    connect(m_grid, &QTableView::doubleClicked, this, [this] { editLine(); });
    m_new = MDL_New_Control<QPushButton>(form, QStringLiteral("cmdSNew"), buttonCaptions.value(0));
    m_edit = MDL_New_Control<QPushButton>(form, QStringLiteral("cmdSEdit"), buttonCaptions.value(1));
    m_delete = MDL_New_Control<QPushButton>(form, QStringLiteral("cmdSDelete"), buttonCaptions.value(2));
}

bool LinesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        MDL_Share_Columns(m_grid, m_shares);
    return QObject::eventFilter(watched, event);
}

void LinesPanel::setDialog(LineDialog* dialog)
{
    m_dialog = dialog;
    dialog->attach(this);
    // The flag is lowered when the dialog closes, however it closes; a dialog shown without a
    // modal loop (tests) keeps it raised as long as it is open, as the modal one does.
    connect(dialog, &QDialog::finished, this, [this] {
        if (!m_busy)
            return;
        m_busy = false;
        if (commandEnded)
            commandEnded();
    });
}

void LinesPanel::setDialogMaker(std::function<LineDialog*()> make)
{
    m_makeDialog = std::move(make);
}

LineDialog* LinesPanel::dialog()
{
    if (!m_dialog && m_makeDialog)
        setDialog(std::exchange(m_makeDialog, nullptr)());
    return m_dialog;
}

int LinesPanel::selectedLine() const
{
    const int row = m_grid->currentIndex().row();
    if (row >= 0 && row < m_lines->lineCount())
        return row;
    return m_lines->lineCount() > 0 ? 0 : -1;
}

void LinesPanel::selectLine(int line)
{
    m_grid->setCurrentIndex(m_lines->index(line, 0));
}

void LinesPanel::showDialog()
{
    m_busy = true;
    MDL_Show_Child(m_dialog, Showing::Modal, RightsCheck::None);
}

void LinesPanel::newLine()
{
    if (m_busy || !dialog())
        return;
    m_dialog->Is_Edit = 0;
    showDialog();
}

void LinesPanel::editLine()
{
    if (m_busy || !m_edit->isEnabled() || !dialog())
        return;
    m_edit->setFocus(Qt::OtherFocusReason);
    const int line = selectedLine();
    if (line < 0)
        return;
    QStringList cells;
    for (int column = 1; column < m_lines->columnCount(); ++column)
        cells.append(m_lines->cell(line, column));
    m_dialog->Is_Edit = -1;
    m_dialog->fill(cells);
    showDialog();
}

void LinesPanel::deleteLine(int textColumn, const QString& what, const QString& after)
{
    const int line = selectedLine();
    if (line < 0)
        return;
    if (MDL_Msgbox(LinesPanelTexts::DeleteAsk + what + m_lines->cell(line, textColumn) + after + LinesPanelTexts::DeleteAskEnd,
                   MsgKind::WarningQuestion)
        != MsgAnswer::Yes)
        return;
    m_lines->removeLine(line);
    if (totalChanged)
        totalChanged();
}

void LinesPanel::clear()
{
    m_lines->clear();
    if (totalChanged)
        totalChanged();
}

void LinesPanel::take(const QStringList& cells, bool overwrite)
{
    const int selected = selectedLine();
    if (overwrite && selected >= 0) {
        m_lines->setLine(selected, cells);
    } else {
        const int line = m_lines->appendLine(cells);
        if (selected < 0)
            selectLine(line);
    }
    if (lineTaken)
        lineTaken();
    if (totalChanged)
        totalChanged();
}

bool LinesPanel::mayDrop(qint64 currentCode) const
{
    if (currentCode != 0 || m_lines->lineCount() == 0)
        return true;
    return MDL_Msgbox(LinesPanelTexts::DropAsk, MsgKind::WarningQuestion) == MsgAnswer::Yes;
}
