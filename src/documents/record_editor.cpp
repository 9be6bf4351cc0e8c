#include "documents/record_editor.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/edit_keys.h"
#include "forms_common/entry_form.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/posted_record.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "shell/users.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace {
namespace RecordEditorTexts {
const QString Save = QStringLiteral("ذخيره");
const QString New = QStringLiteral("جديد");
const QString Cancel = QStringLiteral("انصراف");
const QString Exit = QStringLiteral("خروج");
const QString CodeInUse = QStringLiteral("اين كد در اطلاعات ديگر استفاده شده است و قابل تغيير نمي باشد");
}

constexpr int RecordCodeDigits = 6;
// The limit a box was designed with, kept while a longer stored text widens it.
constexpr char TypingLimit[] = "typingLimit";
}

void MDL_Show_Stored(QLineEdit* box, const QString& text)
{
    if (!box->property(TypingLimit).isValid())
        box->setProperty(TypingLimit, box->maxLength());
    box->setMaxLength(std::max(box->property(TypingLimit).toInt(), int(text.size())));
    box->setText(text);
}

QString MDL_Box_Text(const QLineEdit* box)
{
    return MDL_Stored_Letters(box->text().trimmed());
}

RecordEditor::RecordEditor(EditedRecord record, qint32* handOver, QWidget* parent)
    : DialogForm(parent)
    , m_record(std::move(record))
    , m_handOver(handOver)
{
    setWindowTitle(m_record.caption);
}

void RecordEditor::createCommonControls()
{
    QLineEdit* code = TxT.create(this, 0);
    code->setMaxLength(RecordCodeDigits);
    MDL_Digits_Only(code);
    cmdSave = MDL_New_Control<QPushButton>(this, "cmdSave", RecordEditorTexts::Save);
    cmdNew = MDL_New_Control<QPushButton>(this, "cmdNew", RecordEditorTexts::New);
    cmdCancel = MDL_New_Control<QPushButton>(this, "cmdCancel", RecordEditorTexts::Cancel);
    cmdExit = MDL_New_Control<QPushButton>(this, "cmdExit", RecordEditorTexts::Exit);
}

void RecordEditor::createColumnBoxes(std::span<const BoxColumn> columns)
{
    m_columns = columns;
    for (int box = 1; box <= int(columns.size()); ++box) {
        QLineEdit* edit = TxT.create(this, box);
        edit->setMaxLength(columns[box - 1].maxLength);
        if (columns[box - 1].kind != StoredAs::Text)
            MDL_Digits_Only(edit);
    }
}

void RecordEditor::chainColumnBoxes(std::initializer_list<int> required)
{
    const int last = int(m_columns.size());
    QList<EnterStep> steps;
    for (int box = 0; box <= last; ++box) {
        QLineEdit* from = TxT[box];
        QWidget* next = box == last ? static_cast<QWidget*>(cmdSave) : TxT[box + 1];
        EnterStep step{from, [next] { return next; }};
        if (std::find(required.begin(), required.end(), box) != required.end())
            step.when = [from] { return !from->text().isEmpty(); };
        steps << step;
    }
    setEnterChain(steps);
}

namespace {

// The digits as the number they write, without the leading zeros; "0" for none.
QString digitsValue(const QString& digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    return first == digits.size() ? QStringLiteral("0") : digits.mid(first);
}

QVariant storedValue(const QLineEdit* box, StoredAs kind)
{
    switch (kind) {
    case StoredAs::Number: return MDL_Box_Number(box);
    case StoredAs::Digits: return digitsValue(MDL_Box_Text(box));
    case StoredAs::Text:
    case StoredAs::DigitText: break;
    }
    return MDL_Box_Text(box);
}

}

void RecordEditor::readRow(const Recordset& rs)
{
    MDL_Show_Stored(TxT[0], MDL_Null_To_Empty(rs.value(QLatin1String(m_record.key))).toString());
    for (int box = 1; box <= int(m_columns.size()); ++box)
        MDL_Show_Stored(TxT[box], MDL_Null_To_Empty(rs.value(QLatin1String(m_columns[box - 1].name))).toString());
}

void RecordEditor::writeRow(Recordset& rs)
{
    rs.setValue(QLatin1String(m_record.key), MDL_Box_Number(TxT[0]));
    for (int box = 1; box <= int(m_columns.size()); ++box)
        rs.setValue(QLatin1String(m_columns[box - 1].name), storedValue(TxT[box], m_columns[box - 1].kind));
}

// The window is designed in its browse state; the first switch takes it into the edit state.
void RecordEditor::openRecord()
{
    MDL_Open_Browsing(this);
    if (*m_handOver <= 0) {
        cmdNew_Click();
        return;
    }
    m_code = *m_handOver;
    L_Data(m_code);
    MDL_Form_Mode(this);
}

void RecordEditor::restoreTypingLimits()
{
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (box->property(TypingLimit).isValid())
            box->setMaxLength(box->property(TypingLimit).toInt());
    }
}

void RecordEditor::L_Data(qint32 code)
{
    MDL_Form_Clear(this);
    restoreTypingLimits();
    m_read.forget();
    Recordset rs;
    const QString sql = QStringLiteral("Select * from ") + QLatin1String(m_record.table) + QStringLiteral(" Where ")
                        + QLatin1String(m_record.key) + QStringLiteral(" = ?");
    if (!MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read, {code}) || rs.eof())
        return;
    m_read.takeRow(rs);
    *m_handOver = rs.value(QLatin1String(m_record.key)).toInt();
    readRow(rs);
}

// New needs the add right also inside the editor: a user who may only edit opens a record from
// its list and must not add one from there.
void RecordEditor::cmdNew_Click()
{
    if (!MDL_Can_Add())
        return;
    m_code = 0;
    m_read.forget();
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
    restoreTypingLimits();
    newCleared();
    MDL_Show_Next_Code(TxT[0], QLatin1String(m_record.key), QLatin1String(m_record.table));
}

void RecordEditor::CmdSave_Click()
{
    if (!checkInput() || !checkAtMost(TxT[0], m_record.largestCode) || !confirmSave())
        return;
    S_Data(m_code);
}

bool RecordEditor::S_Data(qint32 code)
{
    const qint32 typed = qint32(MDL_Box_Number(TxT[0]));
    const QString sql = QStringLiteral("Select * from ") + QLatin1String(m_record.table) + QStringLiteral(" Where ")
                        + QLatin1String(m_record.key) + QStringLiteral(" = ?");
    const QString sender = objectName() + QStringLiteral(".S_Data");
    bool gone = false;
    bool posted = false;
    bool changed = false;
    ReadStamp stored;  // the row as this save leaves it, named by the next one
    const bool saved = MDL_Run_In_Transaction(Con_H, sender, [&] {
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Update, {code}))
            return false;
        // The record edited was deleted by another workstation: saving it would make it anew.
        gone = code > 0 && rs.eof();
        posted = m_record.keepPosted && MDL_Is_Posted(rs);
        // Changed by another workstation since it was read (archived, edited): not written over.
        changed = !gone && !posted && code > 0 && m_read.isTaken() && !m_read.heldBy(rs);
        if (gone || posted || changed || (rs.eof() && !rs.addNew()))
            return false;
        if (code > 0)
            rs.matchAsRead(m_read.columns());
        writeRow(rs);
        rs.setValue(QStringLiteral("ID_U"), g_Code_U);
        rs.setValue(QStringLiteral("BGN"), 1);
        rs.setValue(QStringLiteral("ID_SH"), g_ID_SH);
        AppError error;
        if (!rs.save(false, &error)) {
            changed = MDL_Row_Changed_Meanwhile(error);
            if (!changed)
                MDL_Error_Handler(this, error, sender);
            return false;
        }
        stored.takeRow(rs);
        return writeDetails(code);
    });
    if (!saved) {
        if (gone) {
            MDL_Tell_Record_Gone(this);
            return false;
        }
        if (posted) {
            MDL_Tell_Posted(this);
            return false;
        }
        if (changed) {
            MDL_Tell_Changed_Meanwhile(this);
            L_Data(code);
            return false;
        }
        // A changed code that other records still name is refused by the database; the error
        // handler keeps quiet about such a refusal, the user must not be left guessing.
        if (code > 0 && typed != code && MDL_Last_Error_Unshown())
            MDL_Msgbox(RecordEditorTexts::CodeInUse, MsgKind::Notice, windowTitle());
        return false;
    }
    MDL_Service_Log(OperationKind::SaveNew, code, m_record.caption);
    g_Is_Save = true;
    // The hand-over key is the opener's: the list and the payments follow it, so a save leaves
    // it as it was.
    m_code = typed;
    m_read = stored;
    MDL_Form_Mode(this);
    return true;
}

void RecordEditor::cmdCancel_Click()
{
    MDL_Cancel_Entry(this, m_code, [this](qint32 code) { L_Data(code); });
}

bool RecordEditor::checkAtMost(QLineEdit* box, qint64 largest)
{
    return MDL_Check_At_Most(box, MDL_Box_Number(box), largest);
}

bool RecordEditor::refuseCodeChange()
{
    MDL_Msgbox(RecordEditorTexts::CodeInUse, MsgKind::Notice, windowTitle());
    if (TxT[0]->isEnabled())
        TxT[0]->setFocus(Qt::OtherFocusReason);
    return false;
}

// A key left behind would be taken by the next opener (a payments list opened from the menu) as
// the record it is about.
void RecordEditor::closeEvent(QCloseEvent* event)
{
    m_code = 0;
    *m_handOver = 0;
    DialogForm::closeEvent(event);
}

RecordEditor::~RecordEditor()
{
    *m_handOver = 0;
}
