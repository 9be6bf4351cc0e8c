/*
 * Runs a window that edits one table's rows, with the row key linking the grid to the boxes. A
 * derived class adds its own boxes and then calls finishBuilding, which lays the window out, loads
 * the form and fills the grid through SMA. The click handlers then flip between browsing and
 * editing with MDL_Form_Mode, and whether cmdSave is enabled tells which of the two holds. m_key
 * is 0 for a new record, and moving in the grid does not change it during editing.
 */
#include "forms_common/table_rows_editor.h"

#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/standard_controls.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
namespace TableRowsEditorTexts {
const QString New = QStringLiteral("جديد");
const QString Edit = QStringLiteral("اصلاح");
const QString Delete = QStringLiteral("حذف");
const QString Save = QStringLiteral("ذخيره");
const QString Cancel = QStringLiteral("انصراف");
const QString Exit = QStringLiteral("خروج");
}
constexpr int KeyColumn = 1;
constexpr int RowsTwipsPerPixel = 15;
}

// finishBuilding is left to the derived class: it leads to the pure virtual L_Data, which cannot
// be called while this base is still being constructed.
TableRowsEditor::TableRowsEditor(QWidget* parent, const QString& name, const QString& caption, Rows rows)
    : ExitForm(parent, name, caption)
    , m_rows(std::move(rows))
{
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    MSH->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNew"), TableRowsEditorTexts::New);
    cmdEdit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdEdit"), TableRowsEditorTexts::Edit);
    cmdDelete = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdDelete"), TableRowsEditorTexts::Delete);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), TableRowsEditorTexts::Save);
    cmdCancel = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdCancel"), TableRowsEditorTexts::Cancel);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), TableRowsEditorTexts::Exit);
}

void TableRowsEditor::finishBuilding(QLayout* fields, const QList<QPushButton*>& buttons, QSize size)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* window = new QVBoxLayout(this);
    window->addLayout(fields);
    window->addWidget(MSH, 1);
    window->addLayout(row);
    resize(size);
    Form_Load();
    // Browsing, as the window opens: the boxes and Save and Cancel wait for New or Edit.
    for (QLineEdit* box : TxT.elements())
        box->setEnabled(false);
    // editing() reads this button, so it must be off before SMA runs; otherwise the row handler
    // connected there would ignore the selection.
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    SMA();
}

bool TableRowsEditor::editing() const
{
    return cmdSave->isEnabled();
}

int TableRowsEditor::rowCount() const
{
    // The grid's count includes the heading row: a count of 4 means 3 rows of data.
    return MSH->model() ? MDL_Grid_Row_Count(MSH) - 1 : 0;
}

qint64 TableRowsEditor::rowKey(int row) const
{
    // Row 0 of the model is row 1 here, below the heading.
    return MDL_Grid_Value(MSH, row + 1, KeyColumn).toLongLong();
}

void TableRowsEditor::selectRow(int row)
{
    MSH->setCurrentIndex(MSH->model()->index(row, KeyColumn + 1));
}

bool TableRowsEditor::mayAdd() const
{
    return cmdNew->isEnabled();
}

bool TableRowsEditor::mayEdit() const
{
    return cmdEdit->isEnabled();
}

void TableRowsEditor::SMA()
{
    // Cleared first, so that an empty table or a failed fill does not leave an old record in the
    // boxes.
    MDL_Form_Clear(this);
    GridLook look;
    look.rowNumberColumn = 0;
    for (int column = 0; column < m_rows.widths.size(); ++column)
        look.sizedColumns.insert(column);
    if (!MDL_Grid_Fill(MSH, *m_rows.connection, m_rows.select, look))
        return;
    for (int column = 0; column < m_rows.widths.size(); ++column) {
        // A width of 1500 twips becomes 100 pixels. Hiding goes by the width in twips, since a
        // width under 15 also divides to 0.
        MSH->setColumnWidth(column, m_rows.widths[column] / RowsTwipsPerPixel);
        MSH->setColumnHidden(column, m_rows.widths[column] == 0);
    }
    connect(MSH->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // While editing, a move in the grid must not load another row over what has been typed.
        if (!current.isValid() || current.row() >= rowCount() || editing())
            return;
        m_key = rowKey(current.row());
        L_Data(m_key);
    });
    m_key = rowCount() > 0 ? rowKey(0) : 0;
    if (m_key == 0)
        return;
    // Loaded directly because currentRowChanged is not emitted if row 0 is already current.
    L_Data(m_key);
    selectRow(0);
}

void TableRowsEditor::cmdNew_Click()
{
    // By default this also stops a second New during editing, which would toggle the window back
    // to browsing.
    if (!mayAdd())
        return;
    m_key = 0;
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
    TxT[0]->setFocus(Qt::OtherFocusReason);
}

void TableRowsEditor::cmdEdit_Click()
{
    if (rowCount() <= 0 || m_key == 0 || !mayEdit())
        return;
    MDL_Form_Mode(this);
    TxT[0]->setFocus(Qt::OtherFocusReason);
}

void TableRowsEditor::cmdCancel_Click()
{
    if (!editing())
        return;
    MDL_Form_Mode(this);
    // A cancelled New has left m_key at 0, so the first row's key takes its place.
    if (rowCount() > 0 && m_key == 0)
        m_key = rowKey(0);
    if (m_key > 0)
        L_Data(m_key);
    cmdNew->setFocus(Qt::OtherFocusReason);
}

void TableRowsEditor::afterSave()
{
    // Call this only while editing, since it toggles. It precedes SMA so that the row handler
    // finds editing() false.
    MDL_Form_Mode(this);
    SMA();
}

void TableRowsEditor::cmdExit_Click()
{
    if (cmdExit->isEnabled())
        MDL_Form_Close(this);
}
