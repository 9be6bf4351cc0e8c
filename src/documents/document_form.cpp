#include "documents/document_form.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/pause_points.h"
#include "db/read_ahead.h"
#include "documents/lines_panel.h"
#include "documents/payer_choice.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {
namespace DocumentFormTexts {
const QString Date = QStringLiteral(":تاريخ");
const QString Total = QStringLiteral(":جمع كل");
}

constexpr int NumberBox = 0;
constexpr int DescriptionBox = 1;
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
                               const QString& deleteWhat, const QString& deleteAfter)
{
    m_deleteColumn = deleteColumn;
    m_deleteWhat = deleteWhat;
    m_deleteAfter = deleteAfter;
    m_lines = new LinesPanel(this, columns, amountColumn, countColumn, buttons);
    m_lines->totalChanged = [this] { Jame(); };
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

void DocumentForm::attachLineDialogLater(std::function<LineDialog*()> make)
{
    m_lines->setDialogMaker([make = std::move(make)] {
        LineDialog* dialog = make();
        dialog->setWindowFlag(Qt::Window);
        return dialog;
    });
}

QHBoxLayout* DocumentForm::lineButtonRow() const
{
    return MDL_Leading_Button_Row({m_lines->newButton(), m_lines->editButton(), m_lines->deleteButton()});
}

QGridLayout* DocumentForm::numberDateHead(const QString& numberCaption)
{
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(numberCaption, this), 0, 0);
    head->addWidget(TxT[NumberBox], 0, 1);
    head->addWidget(new QLabel(DocumentFormTexts::Date, this), 0, 2);
    head->addWidget(Z_Date[0], 0, 3);
    head->addWidget(Z_Select[0], 1, 0, 1, 4);
    head->setColumnStretch(4, 1);
    return head;
}

QGridLayout* DocumentForm::descriptionTotalFoot(const QString& descriptionCaption)
{
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(descriptionCaption, this), 0, 0);
    foot->addWidget(TxT[DescriptionBox], 0, 1);
    foot->addWidget(new QLabel(DocumentFormTexts::Total, this), 0, 2);
    foot->addWidget(TxTJame, 0, 3);
    foot->setColumnStretch(1, 1);
    return foot;
}

void DocumentForm::layOutDocument(QLayout* head, QWidget* extra, QLayout* foot, QSize size)
{
    auto* window = new QVBoxLayout(this);
    window->addLayout(head);
    window->addWidget(m_payer->frame());
    if (extra)
        window->addWidget(extra);
    window->addLayout(lineButtonRow());
    window->addWidget(m_lines->grid(), 1);
    window->addLayout(foot);
    window->addLayout(entryButtonRow(ButtonOrder::NewFirst));
    resize(size);
}

bool DocumentForm::clearForShowing(const std::function<void()>& clearOwn)
{
    MDL_Form_Clear(this);
    m_lines->clear();
    if (clearOwn)
        clearOwn();
    m_read.forget();
    m_readLines.clear();
    return m_code != 0;
}

// The header read once, shown and named from the same row; the lines named as the statement that
// shows them read them. What another workstation saves in between is then refused by the next
// save rather than written over.
void DocumentForm::showCurrent(const std::function<void()>& clearOwn, const std::function<void(const Recordset&)>& header,
                               const std::function<StoredLines(qint64)>& lines)
{
    if (!clearForShowing(clearOwn))
        return;
    const std::unique_ptr<Recordset> rs = headerRow(m_code);
    if (rs)
        header(*rs);
    MDL_Pause_Point(PausePoint::DocumentHeaderShown);
    const StoredLines stored = lines(m_code);
    if (rs && stored) {
        m_read.takeRow(*rs);
        m_readLines = *stored;
    }
    Jame();
}

// A showing empties every box before the header fills it: after a save the header's boxes are
// filled again at once, and a date or an amount set costs its text's layout each time. The row the
// save left is the one its next save names (S_Data took it), as a row read now would be.
void DocumentForm::showSavedOver(const Recordset& header, const std::function<void(const Recordset&)>& show,
                                 const std::function<StoredLines(qint64)>& lines)
{
    // The lines shown are let go first: a thousand of them take a while, which the server's
    // reading of them back (sent ahead) then covers.
    m_lines->clear();
    for (::Z_SH* box : Z_SH.elements())
        box->Clear();
    show(header);
    if (const StoredLines stored = lines(m_code)) {
        m_readLines = *stored;
    } else {
        m_read.forget();
        m_readLines.clear();
    }
    Jame();
}

// Read before they are shown, for the same reason.
void DocumentForm::showCurrentLinesApart(const std::function<void()>& clearOwn,
                                         const std::function<void(const Recordset&)>& header,
                                         const std::function<void(qint64)>& lines)
{
    if (!clearForShowing(clearOwn))
        return;
    if (const std::unique_ptr<Recordset> rs = headerRow(m_code)) {
        if (const StoredLines stored = MDL_Read_Rows(Con_H, storedLinesQuery(), {m_code})) {
            m_read.takeRow(*rs);
            m_readLines = *stored;
        }
        header(*rs);
    }
    lines(m_code);
    Jame();
}

void DocumentForm::showHeaderRow(qint64 code, const HeaderColumns& columns,
                                 const std::function<void(const Recordset&)>& more)
{
    if (const std::unique_ptr<Recordset> rs = headerRow(code))
        showHeaderRow(*rs, columns, more);
}

void DocumentForm::showHeaderRow(const Recordset& rs, const HeaderColumns& columns,
                                 const std::function<void(const Recordset&)>& more, HeaderShown shown)
{
    const auto value = [&rs](const char* column) { return rs.value(QLatin1String(column)); };
    const bool saved = shown == HeaderShown::Saved;
    TxT[NumberBox]->setText(value(m_store.key).toString());
    Z_Date[0]->setText(value(columns.date).toString());
    const qint32 choice = value(columns.choice).toInt();
    if (!saved || !Z_Select[0]->showsNameOf(choice))
        Z_Select[0]->setZ_ID(choice);
    const QVariant general = value("Code_K");
    const QVariant participating = value("Code_KM");
    if (!saved || !m_payer->holds(general, participating))
        m_payer->load(general, participating);
    TxT[DescriptionBox]->setText(MDL_Null_To_Empty(value(columns.description)).toString());
    more(rs);
}

void DocumentForm::showHandedOver(qint64 key)
{
    m_code = key;
    if (handedOverGone(m_code)) {
        m_code = 0;
        MDL_Form_Clear(this);
        return;
    }
    if (m_code != 0)
        MDL_Form_Mode(this);
    showFound();
}

// The row that tells whether the document is still there is the one shown: read once, it cannot
// be deleted between the two.
bool DocumentForm::handedOverGone(qint64 code)
{
    m_found.reset();
    if (code <= 0)
        return false;
    auto rs = std::make_unique<Recordset>();
    // A row that could not be read was reported as the error it is: the document is not shown,
    // but it was not deleted either.
    if (!MDL_Read_Row(*rs, m_store.table, m_store.key, code))
        return true;
    if (rs->eof()) {
        MDL_Tell_Record_Gone(this);
        return true;
    }
    m_found = std::move(rs);
    m_foundCode = code;
    return false;
}

// Kept no longer than this showing: a later SMA() (after a refused save) reads what is stored then.
void DocumentForm::showFound()
{
    SMA();
    m_found.reset();
}

std::unique_ptr<Recordset> DocumentForm::headerRow(qint64 code)
{
    if (m_found && m_foundCode == code)
        return std::move(m_found);
    m_found.reset();
    auto rs = std::make_unique<Recordset>();
    if (!MDL_Open_Row(*rs, m_store.table, m_store.key, code))
        return nullptr;
    return rs;
}

void DocumentForm::newDocument()
{
    m_code = 0;
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
    m_lines->clear();
    clearOwnFields();
    MDL_Show_Next_Code(TxT[NumberBox], QLatin1String(m_store.key), QLatin1String(m_store.table));
}

void DocumentForm::showLineValuesFlat(QVariantList values)
{
    m_lines->lines().setLineValuesFlat(std::move(values));
    if (m_lines->lines().lineCount() > 0)
        m_lines->selectLine(0);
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
    m_lines->deleteLine(m_deleteColumn, m_deleteWhat, m_deleteAfter);
}

bool DocumentForm::saveEntry()
{
    return m_lines->lines().lineCount() > 0 && checkInput() && S_Data(m_code);
}

bool DocumentForm::mayCancel()
{
    return !m_lines->busy() && m_lines->mayDrop(m_code);
}

// The names are the window's own, never typed text.
QString DocumentForm::storedLinesQuery() const
{
    return MDL_Stored_Lines_Query(Con_H, m_store.lines);
}

// A stored document is written only while its header holds every value read and its lines are
// those read: another workstation's save of the same document in between is never replaced. The
// lines of a document kept under its number are compared by their rewrite; those of a renumbered
// one here, before they move.
RowWrite DocumentForm::writeRow(Recordset& rs, qint64 code, qint64 typed)
{
    // A stored document whose reading failed is not written over blind.
    if (code > 0 && !m_read.isTaken())
        return RowWrite::Changed;
    // Kept under its number and read whole (every column: the header is read and saved as
    // "SELECT *"), the header is written in one statement that finds it only as read and holds it
    // for the unit as the lock below would, so the lines stay one workstation's at a time. A row
    // it does not find is told apart the long way.
    if (code == typed && MDL_Open_Row_As_Read(rs, m_store.table, m_store.key, code, m_read)) {
        rs.setValue(QLatin1String(m_store.key), typed);
        writeHeader(rs);
        const RowWrite written = MDL_Save_Row(rs, this, m_store.sender);
        if (written != RowWrite::Changed)
            return written;
    }
    const RowWrite opened = MDL_Open_Row_For_Write(rs, m_store.table, m_store.key, code, m_read);
    if (opened != RowWrite::Written)
        return opened;
    if (code > 0 && code != typed) {
        // The header is this unit's now: lines another workstation saved before are seen here.
        const std::optional<QList<QVariantList>> lines = MDL_Read_Rows(Con_H, storedLinesQuery(), {code});
        if (!lines)
            return RowWrite::Failed;
        if (!MDL_Same_Rows(*lines, m_readLines))
            return RowWrite::Changed;
    }
    rs.setValue(QLatin1String(m_store.key), typed);
    writeHeader(rs);
    return MDL_Save_Row(rs, this, m_store.sender);
}

// The lines under the number `typed`, the header written: true when written, else `written` says
// why not where they had changed meanwhile.
bool DocumentForm::writeLines(qint64 code, qint64 typed, const QList<QVariantList>& values, RowWrite& written,
                              StoredLines& stored)
{
    QList<QVariantList>* keep = nullptr;
    if (linesShownAsSaved()) {
        stored.emplace();
        keep = &*stored;
    }
    if (code > 0 && code == typed) {
        const LinesWrite lines = MDL_Rewrite_Lines_As_Read(Con_H, m_store.lines, typed, values, m_readLines, m_store.sender, keep);
        if (lines == LinesWrite::Changed)
            written = RowWrite::Changed;
        return lines == LinesWrite::Written;
    }
    if (!MDL_Rewrite_Lines(Con_H, m_store.lines, typed, values, m_store.sender))
        return false;
    if (!keep)
        return true;
    stored = MDL_Read_Rows(Con_H, storedLinesQuery(), {typed});
    return stored.has_value();
}

bool DocumentForm::S_Data(qint64 code)
{
    const qint64 typed = MDL_Box_Number(TxT[NumberBox]);
    QList<QVariantList> values = lineValues();
    RowWrite written = RowWrite::Failed;
    // The header row as this save leaves it (the statement's own RETURNING row).
    Recordset header;
    StoredLines storedLines;
    const bool saved = MDL_Run_In_Transaction(Con_H, m_store.sender, [&] {
        storedLines.reset();
        written = writeRow(header, code, typed);
        return written == RowWrite::Written && beforeLines(code, typed)
               && writeLines(code, typed, values, written, storedLines) && writeDetails(typed);
    });
    if (!saved) {
        MDL_Tell_Row_Write(this, written, TxT[NumberBox], m_store.key, m_store.table, m_store.takenQuestion);
        // The document as the other workstation left it, to be saved again from there.
        if (written == RowWrite::Changed)
            SMA();
        return false;
    }
    ReadAhead readBack;
    if (const QString sql = linesReadBack(); !sql.isEmpty())
        readBack.send(Con_H.database(), sql, {typed});
    // The lines as sent are let go while the server reads them back.
    values = QList<QVariantList>();
    // What this save stored is what the next one names, whether or not the window reads it again.
    m_read.takeRow(header);
    m_readLines = storedLines.value_or(QList<QVariantList>());
    m_code = typed;
    g_Is_Save = true;
    MDL_Form_Mode(this);
    showSaved(header);
    documentSaved(code);
    return true;
}
