/*
 * Adds or edits one row of four similar code tables: a Shape gives each table's column names, so
 * one set of boxes and statements serves them all. The constructor builds the boxes, then either
 * loads the row through L_Data or proposes a code for a new one. Loading leaves a stamp of the
 * values read in m_read, and an update is refused without it. Saving runs from CmdSave_Click
 * through S_Data, which in one transaction checks that an edited row still exists and that a
 * changed key is not in use, then calls writeRow.
 */
#include "forms_common/one_table_editor.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "db/dialect.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <array>

// A table the dialog serves, by its column names: the accounting codes of boxes 2 to 5, nullptr
// where the table has none (the heading code of the goods kinds).
struct frm_Z_Noe::Shape {
    const char* table;
    // Also the column name that codeInUse looks for in the other tables.
    const char* key;
    const char* name;
    std::array<const char*, 4> codes;
    bool accountIsText;  // the account code holds up to 25 digits: it is text
};

namespace {

namespace OneTableEditorTexts {
const QString TitlePrefix = QStringLiteral("تعريف ");
const QString NamePrefix = QStringLiteral(":نام ");
const QString Code = QStringLiteral(":كد");
const QString Account = QStringLiteral(":كد حساب");
const QString Heading = QStringLiteral(":كد سرفصل");
const QString Project = QStringLiteral(":كد پروژه");
const QString CostCentre = QStringLiteral(":كد مركز هزينه");
const QString Accounting = QStringLiteral("ارتباط با حسابداري");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
}

// The numbers serve as TxT indexes and as column positions in the SELECT of L_Data, so reordering
// them means reordering that statement and Shape::codes as well.
enum Box { CodeBox = 0, TitleBox = 1, AccountBox = 2, HeadingBox = 3, ProjectBox = 4, CostCentreBox = 5 };
constexpr int FirstCodeBox = AccountBox;

constexpr int CodeLength = 5;
constexpr int TitleLength = 50;
constexpr int AccountLength = 25;
// Replaces AccountLength in the constructor for tables without a heading code.
constexpr int GoodsAccountLength = 6;
constexpr qint32 FirstCode = 1;
// The key columns are small integers.
constexpr qint64 LargestCode = 32767;

// The label index of each box: the labels are numbered 0, 1, then 3 to 6.
constexpr std::array<int, 6> LabelOf = {0, 1, 3, 4, 5, 6};

// A table name the catalogue gives, usable as an identifier in a statement.
bool plainName(const QString& name)
{
    // K_SetN matches; a name with a blank inside, a quote or a leading digit does not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// The entries of codes stand in box order: entry 0 belongs to box 2, entry 3 to box 5.
constexpr frm_Z_Noe::Shape Shapes[] = {
    {"K_SetN", "ID_K_SetN", "Name_K_SetN", {"Code_H", "Code_SF", "Code_Pr", "Code_Hz"}, true},
    {"M_SetN", "ID_M_SetN", "Name_M_SetN", {"Code_H", "Code_SF", "Code_Pr", "Code_Hz"}, true},
    {"K_SetK", "ID_K_SetK", "Name_K_SetK", {"Code_HT", nullptr, "Code_Pr", "Code_Hz"}, false},
    {"M_SetK", "ID_M_SetK", "Name_M_SetK", {"Code_HT", nullptr, "Code_Pr", "Code_Hz"}, false},
};

// The match is exact, case included. The pointer leads into the constant array, so a dialog can
// keep it for its whole life.
const frm_Z_Noe::Shape* shapeOf(const QString& table)
{
    for (const frm_Z_Noe::Shape& shape : Shapes) {
        if (table == QLatin1String(shape.table))
            return &shape;
    }
    return nullptr;
}

}  // namespace

// For a table where this is false the constructor still builds a dialog, but m_shape is null and
// loading, proposing and saving return early.
bool frm_Z_Noe::Serves(const QString& table)
{
    return shapeOf(table) != nullptr;
}

frm_Z_Noe::frm_Z_Noe(const CodeTableRow& row, QWidget* parent)
    : ExitForm(parent)
    , m_row(row)
    , m_shape(shapeOf(row.Name_Fild))
{
    setObjectName(QStringLiteral("frm_Z_Noe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    createControls();
    layOut();
    Form_Load();
    setWindowTitle(OneTableEditorTexts::TitlePrefix + m_row.me_Caption);
    SkinLabel1[1]->setText(OneTableEditorTexts::NamePrefix + m_row.me_Caption);
    // Done after the controls exist and before the row is loaded: the heading box is hidden rather
    // than left out, so box numbers stay the same for every table.
    if (fiveColumns()) {
        TxT[HeadingBox]->hide();
        SkinLabel1[LabelOf[HeadingBox]]->hide();
        TxT[AccountBox]->setMaxLength(GoodsAccountLength);
    }
    // A positive code means an existing row, zero or less a new one; S_Data makes the same
    // distinction.
    if (m_row.Code_Data > 0)
        L_Data(m_row.Code_Data);
    else
        proposeNextCode();
}

void frm_Z_Noe::createControls()
{
    // The title's label is empty here because its text depends on the row's caption, which the
    // constructor fills in.
    const QStringList labels = {OneTableEditorTexts::Code, {}, OneTableEditorTexts::Account, OneTableEditorTexts::Heading, OneTableEditorTexts::Project, OneTableEditorTexts::CostCentre};
    Frame1 = MDL_New_Control<QGroupBox>(this, QStringLiteral("Frame1"), OneTableEditorTexts::Accounting);
    for (int box = CodeBox; box <= CostCentreBox; ++box) {
        // Boxes 2 to 5 belong to the accounting frame, the code and title to the dialog itself.
        QWidget* parent = box >= FirstCodeBox ? static_cast<QWidget*>(Frame1) : this;
        QLineEdit* edit = TxT.create(parent, box);
        edit->setMaxLength(box == TitleBox ? TitleLength : box == AccountBox ? AccountLength : CodeLength);
        if (box != TitleBox)
            MDL_Digits_Only(edit);
        edit->setProperty("handlesEnter", true);
        // Routes the box's key presses through eventFilter, which moves the focus on Enter.
        edit->installEventFilter(this);
        SkinLabel1.create(parent, LabelOf[box], labels.at(box));
    }
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), OneTableEditorTexts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), OneTableEditorTexts::Exit);
}

void frm_Z_Noe::layOut()
{
    auto* fields = new QGridLayout;
    auto* codes = new QGridLayout(Frame1);
    for (int box = CodeBox; box <= CostCentreBox; ++box) {
        QGridLayout* grid = box >= FirstCodeBox ? codes : fields;
        // Each grid counts its rows from 0: box 4 lands in row 2 of the frame's grid, box 1 in row
        // 1 of the upper one.
        const int row = box >= FirstCodeBox ? box - FirstCodeBox : box;
        grid->addWidget(SkinLabel1[LabelOf[box]], row, 0);
        grid->addWidget(TxT[box], row, 1);
    }
    TxT[CodeBox]->setFixedWidth(70);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addWidget(Frame1);
    page->addLayout(buttons);
    setMinimumWidth(420);
}

// True when the table has no heading column, which leaves key, name and three codes. A null shape
// gives false.
bool frm_Z_Noe::fiveColumns() const
{
    return m_shape && !m_shape->codes[HeadingBox - FirstCodeBox];
}

// The row's key and the picker's extra condition, whose values follow the key's.
QString frm_Z_Noe::condition() const
{
    // SQL_Plus is appended as it stands, so it has to bring its own leading blank and AND; its
    // placeholders come after the key's.
    return QStringLiteral(" WHERE ") + QLatin1String(m_shape->key) + QStringLiteral(" = ?") + m_row.SQL_Plus;
}

QVariantList frm_Z_Noe::conditionValues(qint64 code) const
{
    return QVariantList{code} + m_row.SQL_Plus_Params;
}

void frm_Z_Noe::proposeNextCode()
{
    if (!m_shape)
        return;
    const QString key = QLatin1String(m_shape->key);
    // The condition keeps zero and negative codes out of the maximum, and SQL_Plus limits it to
    // the rows the picker works with.
    const QVariant next = MDL_Max_Data(MDL_Table_Connection(m_row), key,
                                       QLatin1String(m_shape->table) + QStringLiteral(" Where ") + key
                                           + QStringLiteral("  > 0 ") + m_row.SQL_Plus,
                                       FirstCode, m_row.SQL_Plus_Params);
    // Without a valid result the box stays empty, and the required check in CmdSave_Click then
    // asks for a code.
    TxT[CodeBox]->setText(next.isValid() ? QString::number(next.toLongLong()) : QString());
}

void frm_Z_Noe::L_Data(qint32 code)
{
    MDL_Form_Clear(this);
    // Dropped before reading, so that a failed or empty read leaves no stamp and writeRow refuses
    // to update from blank boxes.
    m_read.forget();
    if (!m_shape)
        return;
    QStringList columns = {QLatin1String(m_shape->key), QLatin1String(m_shape->name)};
    // A missing column is selected as NULL to keep result column n in step with box n: for K_SetK
    // the heading is NULL at position 3 and the project code stays at 4.
    for (const char* column : m_shape->codes)
        columns << (column ? QLatin1String(column) : QStringLiteral("NULL"));
    Recordset rs;
    if (!MDL_Open_Recordset(rs, MDL_Table_Connection(m_row),
                            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                + QLatin1String(m_shape->table) + condition(),
                            RecordsetMode::Read, conditionValues(code))
        || rs.eof())
        return;
    // What the save compares: the table's own columns as read, not the empty heading box.
    QStringList read;
    QVariantList values;
    for (int box = CodeBox; box <= CostCentreBox; ++box) {
        // NULL appears as an empty box, and writeRow turns an empty accounting box back into NULL.
        TxT[box]->setText(MDL_Null_To_Empty(rs.value(box)).toString());
        if (columns.at(box) != QLatin1String("NULL")) {
            read << columns.at(box);
            values << rs.value(box);
        }
    }
    m_read.take(read, values);
}

void frm_Z_Noe::CmdSave_Click()
{
    // Taking the focus ends the editing of the box that had it before its text is checked.
    cmdSave->setFocus(Qt::OtherFocusReason);
    // The checks stop at the first failure. The upper limit is needed because five digits admit
    // 99999, beyond the 32767 the key column holds.
    if (!MDL_Check_Required(TxT[CodeBox], CheckRule::Positive)
        || !MDL_Check_At_Most(TxT[CodeBox], MDL_Box_Number(TxT[CodeBox]), LargestCode)
        || !MDL_Check_Required(TxT[TitleBox], CheckRule::NotEmpty))
        return;
    // The row is found by the code it was opened with, not by the one now in the box, which may
    // have been changed. The window stays open when the save fails.
    if (S_Data(m_row.Code_Data))
        MDL_Form_Close(this);
}

// The row and the check that no other row names its old code are one unit of work.
bool frm_Z_Noe::S_Data(qint32 code)
{
    if (!m_shape)
        return false;
    Connection& con = MDL_Table_Connection(m_row);
    const qint64 newCode = qint64(MDL_Val(TxT[CodeBox]->text()));
    // Both flags are set inside the transaction and read after it, so that the message shown can
    // match the reason for the failure.
    bool gone = false;
    bool changed = false;
    const bool written = MDL_Run_In_Transaction(con, QStringLiteral("S_Data"), [&] {
        if (code <= 0)
            return writeRow(code, false, changed);
        Recordset rs;
        if (!MDL_Open_Recordset(rs, con,
                                QStringLiteral("SELECT 1 FROM ") + QLatin1String(m_shape->table) + condition(),
                                RecordsetMode::Read, conditionValues(code)))
            return false;
        // The row edited was deleted by another workstation: saving it would make it anew.
        gone = rs.eof();
        // A key left alone needs no search: 12 saved as 12 goes straight to the write, while 12
        // changed to 15 first looks for rows that still name 12.
        if (gone || (newCode != code && codeInUse(code)))
            return false;
        return writeRow(code, true, changed);
    });
    if (!written) {
        // A code in use has already been reported by codeInUse.
        if (gone) {
            MDL_Tell_Record_Gone(this);
        } else if (changed) {
            MDL_Tell_Changed_Meanwhile(this);
            // Reloading replaces what was typed with the row's present values and takes a new
            // stamp, so the next save compares against those.
            L_Data(code);
        }
        return false;
    }
    MDL_Service_Log(OperationKind::SaveNew, code, windowTitle());
    Sel_Saved = true;
    return true;
}

// Every table of the database with a column of the key's name that holds the code: a changed
// key would leave those rows naming a code that is gone (or, through a cascading key, silently
// move them). Refused with the message of a record in use.
bool frm_Z_Noe::codeInUse(qint64 code)
{
    Connection& con = MDL_Table_Connection(m_row);
    // The first statement is for SQLite, the second for a database with an information_schema.
    // Both ignore letter case and leave out the table itself, whose edited row naturally holds the
    // code.
    const QString tables = con.dialect().choose(
        QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c "
                       "WHERE m.type = 'table' AND lower(c.name) = lower(?) AND lower(m.name) <> lower(?)"),
        QStringLiteral("SELECT c.table_name FROM information_schema.columns c "
                       "INNER JOIN information_schema.tables t "
                       "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                       "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
                       "AND lower(c.column_name) = lower(?) AND lower(c.table_name) <> lower(?)"));
    Recordset rs;
    // A failed search counts as in use: the key is not changed unless the search could be made.
    if (!MDL_Open_Recordset(rs, con, tables, RecordsetMode::Read,
                            {QLatin1String(m_shape->key), QLatin1String(m_shape->table)}))
        return true;
    for (const QVariantList& row : rs.takeRows()) {
        const QString table = row.value(0).toString();
        // A table name cannot be bound as a parameter and goes into the statement as text, so only
        // plain identifiers are let through.
        if (!plainName(table))
            continue;
        const QVariant count = MDL_Find_Data(con,
                                             QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ")
                                                 + QLatin1String(m_shape->key) + QStringLiteral(" = ?"),
                                             {code});
        // COUNT(*) yields a row even when nothing matches, so an invalid value means the query
        // failed; that refuses the change too.
        if (!count.isValid() || count.toLongLong() > 0) {
            MDL_Error_Handler(this,
                              AppError{ErrorNumber::StatementFailed,
                                       QStringLiteral("Code ") + QString::number(code) + QStringLiteral(" of ")
                                           + QLatin1String(m_shape->table) + QStringLiteral(" is named by rows of ")
                                           + table,
                                       ErrorKind::InUse},
                              QStringLiteral("S_Data"));
            return true;
        }
    }
    return false;
}

// The boxes by column name: the title trimmed, an empty accounting box as NULL.
bool frm_Z_Noe::writeRow(qint64 code, bool exists, bool& changed)
{
    // Columns and values grow in step: the entry at one position in the first list belongs to the
    // same position in the second.
    QStringList columns = {QLatin1String(m_shape->key), QLatin1String(m_shape->name)};
    QVariantList values = {qint64(MDL_Val(TxT[CodeBox]->text())), MDL_Stored_Letters(TxT[TitleBox]->text().trimmed())};
    for (int box = FirstCodeBox; box <= CostCentreBox; ++box) {
        const char* column = m_shape->codes[box - FirstCodeBox];
        if (!column)
            continue;
        const QString text = TxT[box]->text();
        // Up to 25 digits do not fit a 64-bit integer, which ends at 19, so such an account must
        // not pass through MDL_Val.
        const bool isText = box == AccountBox && m_shape->accountIsText;
        columns << QLatin1String(column);
        // The NULL carries the type the column's values otherwise have, text or integer.
        if (text.isEmpty())
            values << (isText ? QVariant(QMetaType::fromType<QString>()) : QVariant(QMetaType::fromType<qint64>()));
        else
            values << (isText ? QVariant(text) : QVariant(qint64(MDL_Val(text))));
    }
    Connection& con = MDL_Table_Connection(m_row);
    const QString table = QLatin1String(m_shape->table);
    if (!exists) {
        // One placeholder per column: six for the income headings, five for the goods kinds.
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        return MDL_Command_Recordset(con,
                                     QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                                         + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks
                                         + QLatin1Char(')'),
                                     true, values);
    }
    // A row this window could not read is not written over.
    if (!m_read.isTaken()) {
        changed = true;
        return false;
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    // Written only while the row still holds what was shown: another workstation's rename or
    // change of its accounting codes meanwhile is not written over.
    const WriteResult written = MDL_Write_As_Read(
        con, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + condition(),
        values + conditionValues(code), m_read);
    // Tells a row that no longer matches the stamp apart from a write that failed otherwise;
    // S_Data reloads only for the first.
    changed = written == WriteResult::Changed;
    return written == WriteResult::Written;
}

// Null means the focus stays: an empty code or title box does not let Enter move on, whereas the
// accounting boxes may be left empty.
QWidget* frm_Z_Noe::nextAfterEnter(QLineEdit* box) const
{
    if (box == TxT[CodeBox] || box == TxT[TitleBox])
        return box->text().isEmpty() ? nullptr : TxT[box == TxT[CodeBox] ? TitleBox : AccountBox];
    // isHidden reflects the explicit hide in the constructor, whereas isVisible would also be
    // false while the dialog itself is not shown.
    if (box == TxT[AccountBox])
        return TxT[TxT[HeadingBox]->isHidden() ? ProjectBox : HeadingBox];
    if (box == TxT[HeadingBox])
        return TxT[ProjectBox];
    if (box == TxT[ProjectBox])
        return TxT[CostCentreBox];
    return cmdSave;
}

bool frm_Z_Noe::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() != QEvent::KeyPress || !box)
        return Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter arrives with KeypadModifier set, so that bit is masked out; Enter with
    // Shift, Ctrl or Alt goes to the base class.
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                       && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter)
        return Form::eventFilter(watched, event);
    if (QWidget* next = nextAfterEnter(box))
        next->setFocus(Qt::OtherFocusReason);
    // Consumed even when the focus stays, so a plain Enter goes no further than this filter.
    return true;
}

