/*
 * Common part of the documents that have a numbered header row and a list of lines. A derived
 * window calls the create functions first, since the later methods use the boxes and the lines
 * panel they make. Line edits stay in the panel until the document is saved; then saveEntry checks
 * the input and S_Data writes header, lines and details in one transaction. m_code ties the steps
 * together: 0 stands for a new document, otherwise it is the number under which the shown one is
 * stored.
 */
#include "services/document_form.h"

#include "cash/payer_choice.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "forms_common/input_helpers.h"
#include "forms_common/lines_panel.h"
#include "forms_common/standard_controls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {
constexpr int NumberBox = 0;
constexpr qint32 FirstNumber = 1;
}

DocumentForm::DocumentForm(QWidget* parent, const QString& name, const QString& caption, DocumentStore store,
                           qint32* handOver)
    : EntryForm(parent, name, caption, handOver)
    , m_store(std::move(store))
{
}

void DocumentForm::createNumberBox(int digits)
{
    QLineEdit* number = TxT.create(this, NumberBox);
    number->setMaxLength(digits);
    MDL_Digits_Only(number);
}

void DocumentForm::createPayer()
{
    m_payer = new PayerChoice(this, ChBox, Z_SH, 0, 1);
}

void DocumentForm::createLines(const QList<LineColumn>& columns, int amountColumn, int countColumn,
                               const QStringList& buttons, AfterLineCommand after, int deleteColumn,
                               const QString& deleteWhat)
{
    m_deleteColumn = deleteColumn;
    m_deleteWhat = deleteWhat;
    m_lines = new LinesPanel(this, columns, amountColumn, countColumn, buttons);
    m_lines->totalChanged = [this] { Jame(); };
    // Where the focus goes after a line command. With NumberElseNewLine a filled list leads to the
    // number box and an empty one to the New button; otherwise a filled list leads to New and an
    // empty one to the grid. A disabled target is left alone.
    m_lines->commandEnded = [this, after] {
        const bool any = m_lines->lines().lineCount() > 0;
        QWidget* next = nullptr;
        if (after == AfterLineCommand::NumberElseNewLine)
            next = any ? static_cast<QWidget*>(TxT[NumberBox]) : m_lines->newButton();
        else
            next = any ? static_cast<QWidget*>(m_lines->newButton()) : m_lines->grid();
        if (next->isEnabled())
            next->setFocus(Qt::OtherFocusReason);
    };
}

void DocumentForm::createTotal()
{
    TxTJame = MDL_New_Control<::Z_Price>(this, QStringLiteral("TxTJame"));
    TxTJame->setLocked(true);
}

void DocumentForm::attachLineDialog(LineDialog* dialog)
{
    dialog->setWindowFlag(Qt::Window);
    m_lines->setDialog(dialog);
}

QHBoxLayout* DocumentForm::lineButtonRow() const
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {m_lines->newButton(), m_lines->editButton(), m_lines->deleteButton()})
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

bool DocumentForm::handedOverGone(qint64 code)
{
    // Code 0 means nothing was handed over, so nothing can be gone.
    if (code <= 0)
        return false;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(m_store.table) + QStringLiteral(" WHERE ")
                        + QLatin1String(m_store.key) + QStringLiteral(" = ?");
    if (MDL_Find_Data(Con_H, sql, {code}).toInt() > 0)
        return false;
    MDL_Tell_Record_Gone(this);
    return true;
}

void DocumentForm::newDocument()
{
    m_code = 0;
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
    m_lines->clear();
    clearOwnFields();
    // Asked for after MDL_Form_Clear, which would wipe the proposed number; if none comes back the
    // box stays empty.
    const QVariant next = MDL_Max_Data(Con_H, QLatin1String(m_store.key), QLatin1String(m_store.table), FirstNumber);
    TxT[NumberBox]->setText(next.isValid() ? next.toString() : QString());
}

void DocumentForm::showLines(const QList<QStringList>& lines)
{
    m_lines->lines().setLines(lines);
    if (m_lines->lines().lineCount() > 0)
        m_lines->selectLine(0);
}

void DocumentForm::Jame()
{
    TxTJame->setPrice(m_lines->lines().total());
}

void DocumentForm::cmdSNew_Click()
{
    m_lines->newLine();
}

void DocumentForm::cmdSEdit_Click()
{
    m_lines->editLine();
}

void DocumentForm::cmdSDelete_Click()
{
    m_lines->deleteLine(m_deleteColumn, m_deleteWhat);
}

bool DocumentForm::saveEntry()
{
    // A document without lines is not saved, and the checks run before anything is written.
    return m_lines->lines().lineCount() > 0 && checkInput() && S_Data(m_code);
}

bool DocumentForm::mayCancel()
{
    return !m_lines->busy() && m_lines->mayDrop(m_code);
}

// `code` finds the stored row and `typed` becomes its key, so a header saved as 12 and retyped as
// 15 is renumbered.
RowWrite DocumentForm::writeRow(qint64 code, qint64 typed)
{
    Recordset rs;
    const RowWrite opened = MDL_Open_Row_For_Write(rs, m_store.table, m_store.key, code);
    if (opened != RowWrite::Written)
        return opened;
    rs.setValue(QLatin1String(m_store.key), typed);
    writeHeader(rs);
    return MDL_Save_Row(rs, this, m_store.sender);
}

bool DocumentForm::S_Data(qint64 code)
{
    const qint64 typed = MDL_Box_Number(TxT[NumberBox]);
    const QList<QVariantList> values = lineValues();
    RowWrite written = RowWrite::Failed;
    // A false from one step ends the chain and the save counts as failed. The header goes first,
    // because the lines are written under its new number.
    const bool saved = MDL_Run_In_Transaction(Con_H, m_store.sender, [&] {
        written = writeRow(code, typed);
        return written == RowWrite::Written && beforeLines(code, typed)
               && MDL_Rewrite_Lines(Con_H, m_store.lines, typed, values, m_store.sender) && writeDetails(typed);
    });
    if (!saved) {
        MDL_Tell_Row_Write(this, written, TxT[NumberBox], m_store.key, m_store.table, m_store.takenQuestion);
        return false;
    }
    // Set only once the transaction has succeeded, so a failed save is tried again under the old
    // number. documentSaved still gets the old code, 0 for a new document.
    m_code = typed;
    g_Is_Save = true;
    MDL_Form_Mode(this);
    SMA();
    documentSaved(code);
    return true;
}
