/*
 * Lists one code table in a grid and lets the user search, pick, add, edit and delete its rows.
 * SMA() builds the SQL from the CodeTableRow, reads the rows and swaps the grid's model; a search,
 * a delete that did not fail and a saved edit all end in it. The choice leaves through globals:
 * the constructor clears Sel_OK, cmdSelect_Click() sets it with Sel_ID, and MDL_Pick_Code()
 * returns it after the window has closed. Row numbers in the methods count data rows from 1, while
 * the model counts from 0.
 */
#include "forms_common/code_picker.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/read_stamp.h"
#include "db/dialect.h"
#include "forms_common/code_row_editor.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

bool Sel_OK = false;
qint32 Sel_ID = 0;
bool Sel_Saved = false;
qint32 Sel_Edit_ID = 0;

Connection& MDL_Unbound_Connection()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // its callers.
    static Connection unbound(QStringLiteral("Z_No_Connection"));
    return unbound;
}

void MDL_Reset_Picker_Values()
{
    Sel_OK = false;
    Sel_ID = 0;
    Sel_Saved = false;
    Sel_Edit_ID = 0;
}

namespace {

namespace CodePickerTexts {
const QString Search = QStringLiteral(":جستجو");
const QString RowNumber = QStringLiteral("رديف");
const QString Code = QStringLiteral("كد ");
const QString Title = QStringLiteral("عنوان ");
const QString New = QStringLiteral("جديد");
const QString Edit = QStringLiteral("اصلاح");
const QString Delete = QStringLiteral("حذف");
const QString Select = QStringLiteral("انتخاب");
const QString Exit = QStringLiteral("خروج");
}

// Grid columns: the running number, the code, the name, in the proportions of the original layout.
enum Column { RowColumn, CodeColumn, NameColumn };
// Indexed by Column, so the order must follow the enum's. SMA() stretches the last section, so the
// name column also takes the space left over.
constexpr int ColumnWidths[] = {48, 72, 214};
constexpr int SearchLength = 50;

// The tables whose rows have editors of their own; compared exactly, as the opener names them.
const QString TemplateTable = QStringLiteral("SMS_Template");
bool isAccountLinkedTable(const QString& table)
{
    // The comparison is case-sensitive: "k_setk" would count as an ordinary table and get
    // frm_Z_Sel_New as its editor.
    return table == QLatin1String("K_SetK") || table == QLatin1String("K_SetN") || table == QLatin1String("M_SetK")
           || table == QLatin1String("M_SetN");
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QString cellText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

}

frm_Z_Sel_HPS::frm_Z_Sel_HPS(const CodeTableRow& table, QWidget* parent)
    : ExitForm(parent)
    , m_table(table)
{
    setObjectName(QStringLiteral("frm_Z_Sel_HPS"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist before layOut() places them and SMA() fills the grid.
    createControls();
    layOut();
    // Whichever way the window closes, no row is chosen unless Select chose one.
    Sel_OK = false;
    Form_Load();
    SMA();
    setWindowTitle(m_table.me_Caption);
    // The grid starts with the focus, so typed digits and letters reach typeAhead() at once.
    MSH->setFocus(Qt::OtherFocusReason);
}

void frm_Z_Sel_HPS::createControls()
{
    TxT_0 = new QLineEdit(this);
    TxT_0->setObjectName(QStringLiteral("TxT_0"));
    TxT_0->setMaxLength(SearchLength);
    // Enter in the search box goes to the grid, not to the next field.
    TxT_0->setProperty("handlesEnter", true);
    TxT_0->installEventFilter(this);
    // textChanged also fires when code sets the text. typeAhead() relies on this to start a
    // search, and openEditor() has to block it.
    connect(TxT_0, &QLineEdit::textChanged, this, &frm_Z_Sel_HPS::search);
    SkinLabel1 = new QLabel(CodePickerTexts::Search, this);
    SkinLabel1->setObjectName(QStringLiteral("SkinLabel1"));

    MSH = new QTableView(this);
    MSH->setObjectName(QStringLiteral("MSH"));
    MSH->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSH->setSelectionMode(QAbstractItemView::SingleSelection);
    MSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSH->setItemDelegate(new GridDelegate({}, MSH));
    MSH->verticalHeader()->hide();
    // The filter sees a key before the view does, so typed characters go to typeAhead() and not to
    // the view's own keyboard search.
    MSH->installEventFilter(this);
    connect(MSH, &QTableView::doubleClicked, this, [this] {
        if (Rows() > 1)
            cmdSelect_Click();
    });

    cmdNew = button(this, "cmdNew", CodePickerTexts::New);
    cmdEdit = button(this, "cmdEdit", CodePickerTexts::Edit);
    cmdDelete = button(this, "cmdDelete", CodePickerTexts::Delete);
    cmdSelect = button(this, "cmdSelect", CodePickerTexts::Select);
    cmdExit = button(this, "cmdExit", CodePickerTexts::Exit);
    // A table whose own editor is not part of the program yet offers no New and Edit.
    cmdNew->setEnabled(editorAvailable());
    cmdEdit->setEnabled(editorAvailable());

    // Each digit restarts this timer, so the typed code is dropped 700 ms after the last digit,
    // not the first: 1 and 2 typed 500 ms apart still look for 12.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(TypeAheadMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &frm_Z_Sel_HPS::Timer1_Timer);
}

void frm_Z_Sel_HPS::layOut()
{
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(SkinLabel1);
    searchRow->addWidget(TxT_0, 1);
    auto* frame = new QGroupBox(this);
    auto* buttons = new QHBoxLayout(frame);
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdSelect, cmdExit})
        buttons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(searchRow);
    page->addWidget(MSH, 1);
    page->addWidget(frame);
    setMinimumSize(360, 520);
    setTabOrder(MSH, TxT_0);
}

Connection& MDL_Table_Connection(const CodeTableRow& table)
{
    return table.zCon ? *table.zCon : MDL_Unbound_Connection();
}

bool MDL_Pick_Code(const CodeTableRow& table, QWidget* owner)
{
    // The QPointer turns null if the window is destroyed while it is shown, for instance with its
    // owner; the delete below then does nothing.
    QPointer<frm_Z_Sel_HPS> picker = new frm_Z_Sel_HPS(table, owner);
    MDL_Show_Child(picker);
    delete picker.data();
    return Sel_OK;
}

int frm_Z_Sel_HPS::Rows() const
{
    // Three data rows give 4; 1 means an empty list or one never filled. totalRows() is used
    // because rowCount() covers only the rows fetched so far.
    return m_model ? m_model->totalRows() + 1 : 1;
}

QString frm_Z_Sel_HPS::codeAt(int row) const
{
    // Row 1 reads model row 0. Row 0, which currentRow() gives for no selection, yields an empty
    // text, so cmdEdit_Click() may call this before it checks the row.
    return m_model && row >= 1 ? cellText(m_model->rawValue(row - 1, CodeColumn)) : QString();
}

QString frm_Z_Sel_HPS::nameAt(int row) const
{
    return m_model && row >= 1 ? cellText(m_model->rawValue(row - 1, NameColumn)) : QString();
}

int frm_Z_Sel_HPS::currentRow() const
{
    const QModelIndex current = MSH->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void frm_Z_Sel_HPS::SMA()
{
    // SQL_Plus comes before the search condition, so its values must also come first in the
    // parameter list. If the statement cannot be opened, the grid keeps its old rows.
    const QString sql = QStringLiteral("Select * from ") + m_table.Name_Fild + QStringLiteral(" Where ")
                        + m_table.Name_ID + QStringLiteral(" > 0 ") + m_table.SQL_Plus + m_searchCondition
                        + QStringLiteral(" Order By ") + m_table.Name_ID;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, MDL_Table_Connection(m_table), sql, RecordsetMode::Read, m_table.SQL_Plus_Params + m_searchParams))
        return;
    QList<QVariantList> rows;
    int counter = 1;
    // Columns are taken by position, 0 for the code and 1 for the name, so the table's own column
    // order matters.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++counter)
        rows.append({QString::number(counter), cellText(rs.value(0)), cellText(rs.value(1))});
    rs.close();
    // Digits typed against the old rows must not run on into a search of the new ones.
    m_typed.clear();
    auto* model = new GridModel({CodePickerTexts::RowNumber, CodePickerTexts::Code, CodePickerTexts::Title}, rows, GridLook(), MSH);
    // setModel() gives the view a new selection model without deleting the old one, so the old one
    // is fetched before the call and deleted after it. The old model goes only when the view no
    // longer uses it; on the first fill m_model is null, which delete accepts.
    QItemSelectionModel* oldSelection = MSH->selectionModel();
    MSH->setModel(model);
    delete oldSelection;
    delete m_model;
    m_model = model;
    for (int column = RowColumn; column <= NameColumn; ++column)
        MSH->setColumnWidth(column, ColumnWidths[column]);
    MSH->horizontalHeader()->setStretchLastSection(true);
    // With the first row current, Select, Edit and Delete have a row to act on without a click.
    if (Rows() > 1)
        showRow(1);
    // Dropped after one use, so a refill after a delete lists the whole table again.
    m_searchCondition.clear();
    m_searchParams.clear();
}

void frm_Z_Sel_HPS::search()
{
    m_searchCondition.clear();
    m_searchParams.clear();
    if (!TxT_0->text().isEmpty()) {
        // Matched as the lists match text: folded on both engines alike, "%" and "_" literal.
        m_searchCondition = QStringLiteral(" And ") + MDL_Table_Connection(m_table).dialect().textMatch(m_table.Name_Name);
        // The outer "%" signs find the text anywhere in the name. The value is bound to a
        // placeholder and never joined into the SQL.
        m_searchParams = {QLatin1Char('%') + Dialect::likeLiteral(TxT_0->text()) + QLatin1Char('%')};
    }
    SMA();
}

bool frm_Z_Sel_HPS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == TxT_0)
        MDL_Text_Focus(TxT_0, true, static_cast<QFocusEvent*>(event)->reason());
    else if (event->type() == QEvent::FocusOut && watched == TxT_0)
        MDL_Text_Blur(TxT_0);
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys of the number pad carry a modifier flag of their own; without dropping it, the pad's
    // Enter would not count as a plain Enter.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (watched == TxT_0) {
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            MSH->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    // Ctrl and Alt combinations stay with the view. Shift passes, since capital letters need it.
    if (watched != MSH || (modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    int KeyAscii = 0;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        KeyAscii = 13;
        break;
    case Qt::Key_Backspace:
        KeyAscii = 8;
        break;
    default:
        // Keys without text, such as the arrows, give 0 and go on to the view. The whole UTF-16
        // unit is kept, so Persian letters come through.
        KeyAscii = key->text().size() == 1 ? key->text().at(0).unicode() : 0;
        break;
    }
    return KeyAscii != 0 && typeAhead(KeyAscii);
}

// A character typed while the grid has the focus: digits jump to a code, letters search.
bool frm_Z_Sel_HPS::typeAhead(int KeyAscii)
{
    // True makes eventFilter() swallow the key; false leaves it to the view.
    switch (KeyAscii) {
    case 13:
        // On an empty list Enter offers New, because cmdSelect_Click() would close the window.
        if (Rows() <= 1)
            cmdNew->setFocus(Qt::OtherFocusReason);
        else
            cmdSelect_Click();
        return true;
    case 10:
        return true;
    case 8:
        TxT_0->setFocus(Qt::OtherFocusReason);
        return true;
    case 27:
        return false;
    default:
        break;
    }
    // Tab (9), for one, must still move the focus and not end up in the search box.
    if (KeyAscii < 32)
        return false;
    const QChar typed{char16_t(KeyAscii)};
    if (typed == QLatin1Char('/') || typed.isDigit()) {
        // isDigit() also accepts Persian digits. digitValue() turns them into Latin ones, so ۱۲ is
        // kept as 12 and can match a code written that way.
        m_typed += typed.isDigit() ? QChar(u'0' + typed.digitValue()) : typed;
        Timer1->start();
        jumpTo(m_typed);
        return true;
    }
    // The changed text runs search() through textChanged, while the focus stays in the grid for
    // the next letter.
    TxT_0->setText(TxT_0->text() + typed);
    return true;
}

// The first row whose code is exactly the typed text (12 does not find 120).
void frm_Z_Sel_HPS::jumpTo(const QString& code)
{
    // Without a match the current row stays. With codes 1 and 120, typing 1, 2, 0 goes to 1, stays
    // there at 12 and then moves to 120.
    for (int row = 1; row < Rows(); ++row) {
        if (codeAt(row) == code) {
            MSH->setFocus(Qt::OtherFocusReason);
            showRow(row);
            return;
        }
    }
}

void frm_Z_Sel_HPS::showRow(int row)
{
    // The model hands out its rows in portions, so a row further down has no valid index until
    // enough of them are fetched.
    while (m_model->rowCount() < row && m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    const QModelIndex index = m_model->index(row - 1, CodeColumn);
    MSH->setCurrentIndex(index);
    MSH->scrollTo(index);
}

void frm_Z_Sel_HPS::Timer1_Timer()
{
    m_typed.clear();
    Timer1->stop();
}

void frm_Z_Sel_HPS::cmdSelect_Click()
{
    if (Rows() <= 1) {
        Sel_OK = false;
        MDL_Form_Close(this);
        return;
    }
    const int row = currentRow();
    // Enter and a double click in the grid arrive here too, so hiding the Select button also stops
    // them from choosing a row.
    if (row < 1 || cmdSelect->isHidden())
        return;
    // Both values are set before the window closes, because the opener reads them right after.
    Sel_OK = true;
    Sel_ID = MDL_Whole_Int32(MDL_Val(codeAt(row))).value_or(0);
    MDL_Form_Close(this);
}

void frm_Z_Sel_HPS::cmdDelete_Click()
{
    if (Rows() <= 1)
        return;
    const int row = currentRow();
    if (row >= 1 && MDL_Service_Can_Delete()) {
        const QString name = nameAt(row);
        const qint64 code = qint64(MDL_Val(codeAt(row)));
        // SQL_Plus keeps the delete within the listed part of the table: street codes start from 1
        // in each region, so the code alone could match another region's row. The code's
        // placeholder stands first, and so does its value.
        const QString sql = QStringLiteral("Delete from ") + m_table.Name_Fild + QStringLiteral(" Where ")
                            + m_table.Name_ID + QStringLiteral(" = ?") + m_table.SQL_Plus;
        const WriteResult removed =
            MDL_Delete_As_Read(this, MDL_Table_Connection(m_table), name, sql, QVariantList{code} + m_table.SQL_Plus_Params);
        if (removed == WriteResult::Written)
            MDL_Service_Log(OperationKind::Delete, code, windowTitle());
        // Only Written is logged, but every result except Failed refills the list, so the grid
        // shows the table as it now stands.
        if (removed != WriteResult::Failed)
            SMA();
    }
    MSH->setFocus(Qt::OtherFocusReason);
}

bool frm_Z_Sel_HPS::editorAvailable() const
{
    // A hook that is not set counts as false. The click slots ask again, since they are public and
    // can be called without the buttons.
    if (m_table.Name_Fild == TemplateTable)
        return bool(serviceHooks().templateEditor);
    if (isAccountLinkedTable(m_table.Name_Fild))
        return bool(serviceHooks().noeEditor);
    return true;
}

void frm_Z_Sel_HPS::cmdEdit_Click()
{
    const int row = currentRow();
    const qint32 code = MDL_Whole_Int32(MDL_Val(codeAt(row))).value_or(0);
    // A code of 0 would open the editor on a new row, so a row whose code yields 0 is not edited.
    if (Rows() <= 1 || row < 1 || code == 0 || !editorAvailable() || !MDL_Service_Can_Edit())
        return;
    openEditor(code);
}

void frm_Z_Sel_HPS::cmdNew_Click()
{
    if (!editorAvailable() || !MDL_Service_Can_Add())
        return;
    openEditor(0);
}

// New (code 0) and Edit hand the row to the table's editor; a save there refills the list.
void frm_Z_Sel_HPS::openEditor(qint32 code)
{
    // A true value left by an earlier editor would cause a refill although nothing was saved.
    Sel_Saved = false;
    QPointer<QDialog> editor;
    if (m_table.Name_Fild == TemplateTable) {
        // The template hook receives only the parent, so the code travels in this global and must
        // be set before the call.
        Sel_Edit_ID = code;
        editor = serviceHooks().templateEditor(this);
    } else {
        // A copy, so that m_table itself keeps its own Code_Data.
        CodeTableRow row = m_table;
        row.Code_Data = code;
        editor = isAccountLinkedTable(m_table.Name_Fild) ? serviceHooks().noeEditor(row, this)
                                                          : new frm_Z_Sel_New(row, this);
    }
    // This window may be destroyed while the editor is shown; the members are touched again only
    // if it still exists.
    QPointer<frm_Z_Sel_HPS> guarded(this);
    if (editor)
        MDL_Show_Child(editor);
    delete editor.data();
    if (!guarded)
        return;
    if (Sel_Saved) {
        // Clearing the box would otherwise run search() and fill the grid a second time. The
        // search is dropped so that a saved row shows even if it does not match the old text.
        const QSignalBlocker quiet(TxT_0);
        TxT_0->clear();
        m_searchCondition.clear();
        m_searchParams.clear();
        SMA();
    }
    MSH->setFocus(Qt::OtherFocusReason);
}

