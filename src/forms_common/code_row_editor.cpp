/*
 * Edits or adds one row of a code table. CodeNameDialog holds the boxes, the Enter path and the
 * checks; its CmdSave_Click() passes openedCode() to S_Data() and closes the window only on true.
 * frm_Z_Sel_New does the reading and writing: its constructor loads the row in Code_Data or
 * proposes a code for a new one. L_Data() notes the code and name in m_read, and S_Data() compares
 * the row with them before it writes. A save sets Sel_Saved, which tells the picker to refill its
 * list.
 */
#include "forms_common/code_row_editor.h"

#include "core/data_helpers.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace CodeRowEditorTexts {
const QString TitlePrefix = QStringLiteral("تعريف ");
const QString Code = QStringLiteral(":كد");
const QString Name = QStringLiteral(":عنوان");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
}

constexpr int CodeLength = 5;
constexpr int NameLength = 50;
constexpr qint32 FirstCode = 1;

// Columns of a code table by position; a street row also writes its region's three.
enum Column { CodeColumn = 0, NameColumn = 1, RegionColumn = 3, RegionCodeColumn = 4, RegionNameColumn = 5 };

}

CodeNameDialog::CodeNameDialog(QWidget* parent)
    : ExitForm(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TxT_0 = new QLineEdit(this);
    TxT_0->setObjectName(QStringLiteral("TxT_0"));
    TxT_0->setMaxLength(CodeLength);
    MDL_Digits_Only(TxT_0);
    TxT_1 = new QLineEdit(this);
    TxT_1->setObjectName(QStringLiteral("TxT_1"));
    TxT_1->setMaxLength(NameLength);
    for (QLineEdit* box : {TxT_0, TxT_1}) {
        // Marks the boxes as handling Enter themselves, which eventFilter() does.
        box->setProperty("handlesEnter", true);
        box->installEventFilter(this);
    }
    SkinLabel1_0 = new QLabel(CodeRowEditorTexts::Code, this);
    SkinLabel1_0->setObjectName(QStringLiteral("SkinLabel1_0"));
    SkinLabel1_1 = new QLabel(CodeRowEditorTexts::Name, this);
    SkinLabel1_1->setObjectName(QStringLiteral("SkinLabel1_1"));
    cmdSave = new QPushButton(CodeRowEditorTexts::Save, this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(CodeRowEditorTexts::Exit, this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* fields = new QHBoxLayout;
    fields->addWidget(SkinLabel1_0);
    fields->addWidget(TxT_0);
    fields->addWidget(SkinLabel1_1);
    fields->addWidget(TxT_1, 1);
    auto* frame = new QGroupBox(this);
    auto* buttons = new QHBoxLayout(frame);
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addWidget(frame);
    TxT_0->setFixedWidth(70);
    setMinimumWidth(460);
}

// The boxes take the bold focus look; Enter goes from the code to the name and from the name to
// Save, each only once it is filled.
bool CodeNameDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* focusBox = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusIn && focusBox)
        MDL_Text_Focus(focusBox, true, static_cast<QFocusEvent*>(event)->reason());
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                       && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!enter || !box)
        return false;
    // Enter in an empty box leaves the focus there. The key is swallowed either way, so it cannot
    // go on to press a button of the dialog. The casts give both branches of the choice one type.
    if (!box->text().isEmpty())
        (box == TxT_0 ? static_cast<QWidget*>(TxT_1) : static_cast<QWidget*>(cmdSave))->setFocus(Qt::OtherFocusReason);
    return true;
}

void CodeNameDialog::CmdSave_Click()
{
    // Takes the focus off the boxes first, so whatever runs when a box is left is done before its
    // text is read.
    cmdSave->setFocus(Qt::OtherFocusReason);
    // Lowered before the checks, so the box shows the code that will be saved.
    if (MDL_Val(TxT_0->text()) > MaxCode)
        TxT_0->setText(QString::number(MaxCode));
    // The name is not checked until the code has passed.
    if (!MDL_Check_Required(TxT_0, CheckRule::Positive) || !MDL_Check_Required(TxT_1, CheckRule::NotEmpty))
        return;
    if (S_Data(openedCode()))
        MDL_Form_Close(this);
}

frm_Z_Sel_New::frm_Z_Sel_New(const CodeTableRow& row, QWidget* parent)
    : CodeNameDialog(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("frm_Z_Sel_New"));
    Form_Load();
    setWindowTitle(CodeRowEditorTexts::TitlePrefix + m_row.me_Caption);
    if (m_row.Code_Data > 0)
        L_Data(m_row.Code_Data);
    else
        proposeNextCode();
}

// Within a street's region the codes count from 1 again.
void frm_Z_Sel_New::proposeNextCode()
{
    // The table argument carries a Where clause, so only codes above 0 within SQL_Plus count. If
    // there are none, as in a street region without streets, the proposal is FirstCode.
    const QVariant next = MDL_Max_Data(MDL_Table_Connection(m_row), m_row.Name_ID,
                                       m_row.Name_Fild + QStringLiteral(" Where ") + m_row.Name_ID
                                           + QStringLiteral("  > 0 ") + m_row.SQL_Plus,
                                       FirstCode, m_row.SQL_Plus_Params);
    // When the lookup fails the box stays empty and the user has to type a code, since the
    // Positive check refuses an empty one.
    TxT_0->setText(next.isValid() ? QString::number(next.toLongLong()) : QString());
}

QString frm_Z_Sel_New::rowStatement() const
{
    // L_Data() and S_Data() share this text, so both address the same row. The code's value comes
    // first, then those of SQL_Plus.
    return QStringLiteral("Select * from ") + m_row.Name_Fild + QStringLiteral(" Where ") + m_row.Name_ID
           + QStringLiteral(" = ?") + m_row.SQL_Plus;
}

void frm_Z_Sel_New::L_Data(qint32 code)
{
    MDL_Form_Clear(this);
    // Forgotten before the read, so that after a failed one S_Data() does not compare with an
    // older state.
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, MDL_Table_Connection(m_row), rowStatement(), RecordsetMode::Read,
                            QVariantList{code} + m_row.SQL_Plus_Params)
        || rs.eof())
        return;
    // The names come from the recordset because they differ from table to table.
    m_read.take(rs, {rs.fieldName(CodeColumn), rs.fieldName(NameColumn)});
    TxT_0->setText(rs.value(CodeColumn).toString());
    TxT_1->setText(rs.value(NameColumn).toString());
}

bool frm_Z_Sel_New::S_Data(qint32 code)
{
    // Looks up the code handed in, not the one in the box: a row opened as 5 and renumbered to 7
    // is found by 5, and 7 is written into it.
    Recordset rs;
    if (!MDL_Open_Recordset(rs, MDL_Table_Connection(m_row), rowStatement(), RecordsetMode::Update,
                            QVariantList{code} + m_row.SQL_Plus_Params))
        return false;
    // For a new row (code 0) finding nothing is the normal case and leads to addNew() below.
    if (rs.eof() && code > 0) {
        // The row edited was deleted by another workstation: saving it would make it anew.
        MDL_Tell_Record_Gone(this);
        return false;
    }
    // Renamed or renumbered by another workstation since it was read: not written over.
    const auto changedMeanwhile = [this, code] {
        MDL_Tell_Changed_Meanwhile(this);
        // Shows the row as it is now in place of the user's entries; the next save is compared
        // with this fresh reading.
        L_Data(code);
        return false;
    };
    if (code > 0 && m_read.isTaken()) {
        if (!m_read.heldBy(rs))
            return changedMeanwhile();
        // Covers the time between the check above and save(): a change made then comes back as an
        // error that MDL_Row_Changed_Meanwhile() recognises.
        rs.matchAsRead(m_read.columns());
    }
    if (rs.eof())
        rs.addNew();
    const qint32 newCode = qint32(MDL_Val(TxT_0->text()));
    const QString name = MDL_Stored_Letters(TxT_1->text().trimmed());
    rs.setValue(CodeColumn, newCode);
    rs.setValue(NameColumn, name);
    // Region 3 with code 12 and name N writes 3, "3_12" and "3_N". The last two are built anew at
    // each save, since the code or the name may have changed.
    if (m_row.ID_AM > 0) {
        const QString region = QString::number(m_row.ID_AM) + QLatin1Char('_');
        rs.setValue(RegionColumn, m_row.ID_AM);
        rs.setValue(RegionCodeColumn, region + QString::number(newCode));
        rs.setValue(RegionNameColumn, region + name);
    }
    AppError error;
    if (!rs.save(false, &error)) {
        // Only a change by another workstation reloads the row; after any other error the entries
        // stay in the boxes for another try.
        if (MDL_Row_Changed_Meanwhile(error))
            return changedMeanwhile();
        MDL_Error_Handler(this, error, QStringLiteral("MDL_Update_Recordset"));
        return false;
    }
    MDL_Service_Log(OperationKind::SaveNew, code, windowTitle());
    // Set only once the row is written, as the picker drops its search and refills on it.
    Sel_Saved = true;
    return true;
}
