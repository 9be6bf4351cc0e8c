/*
 * Lets a user pick a stored template into a message box, appends placeholder text to a message,
 * and runs the editor for a single template. The picker and the editor exchange codes through
 * globals: Sel_ID brings back the picked code, Sel_Edit_ID hands the editor its template and
 * Sel_Saved reports a save. In the editor, m_code is the template being edited (0 for a new one)
 * and m_read the stamp of the row as last shown. L_Data sets both, and S_Data uses the stamp to
 * refuse overwriting a row that has changed since.
 */
#include "sms/sms_templates.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/read_stamp.h"
#include "forms_common/caret_focus.h"
#include "forms_common/code_picker.h"
#include "forms_common/entry_form.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "shell/usage_log.h"
#include "sms/sms_queue.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

namespace SmsTemplatesTexts {
const QString PickerCaption = QStringLiteral("انتخاب الگو");
const QString Caption = QStringLiteral("تعريف الگوها");
const QString Name = QStringLiteral(":عنوان الگو");
const QString Text = QStringLiteral(":متن الگو");
const QString New = QStringLiteral("جديد");
const QString Save = QStringLiteral("ذخيره");
const QString Cancel = QStringLiteral("انصراف");
const QString Exit = QStringLiteral("خروج");
}

constexpr int TemplateNameLength = 50;

// Read by position below: column 1 is the name and column 2 the text, so the order of the table's
// columns matters.
const QString TemplateRow = QStringLiteral("Select * from SMS_Template Where Code_Tmpl = ?");

// A box of another type, or a null one, fails both casts and is left alone.
void setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
}

}

void MdlSMS_SelectTemplate(QWidget* box)
{
    CodeTableRow templates;
    templates.Name_Fild = QStringLiteral("SMS_Template");
    templates.Name_ID = QStringLiteral("Code_Tmpl");
    templates.me_Caption = SmsTemplatesTexts::PickerCaption;
    templates.Name_Name = QStringLiteral("Name_Tmpl");
    templates.zCon = &Con;
    // Cleared first, so that a code left from an earlier pick is not taken for this one when the
    // picker is cancelled.
    Sel_ID = 0;
    MDL_Pick_Code(templates, box ? box->window() : nullptr);
    if (Sel_ID <= 0 || !box)
        return;
    // Only the code comes back from the picker, so the text is read here; a row that is gone or
    // has a null text changes nothing in the box.
    const QVariant text = MDL_Find_Data(Con, QStringLiteral("Select Matn_Tmpl From SMS_Template Where Code_Tmpl = ?"), {Sel_ID});
    if (text.isValid() && !text.isNull())
        setBoxText(box, text.toString());
}

void MdlSMS_Append_To_Text(QPlainTextEdit* box, const QString& text)
{
    if (!box)
        return;
    // A cursor of its own on the document, not the box's: inserting through it ignores the caret
    // and cannot replace a selection.
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    MDL_Focus_At_End(box);
}

frm_SMS_Template::frm_SMS_Template(QWidget* parent)
    : MessageForm(QStringLiteral("frm_SMS_Template"), SmsTemplatesTexts::Caption, parent)
{
    // The controls must exist before layOut places them and before L_Data or cmdNew_Click works on
    // the form.
    createControls();
    layOut();
    g_Is_Save = false;
    Form_Load();
    // A code above 0 opens that template; 0 or less starts a new one, as if the New button had
    // been pressed.
    const qint32 code = Sel_Edit_ID;
    if (code <= 0) {
        cmdNew_Click();
        return;
    }
    L_Data(code);
    MDL_Form_Mode(this);
}

void frm_SMS_Template::createControls()
{
    lblName = createBoxes(QStringLiteral("lblName"), SmsTemplatesTexts::Name, TemplateNameLength, SmsTemplatesTexts::Text);
    // Enter in the text moves to Save, as in the name box.
    text()->installEventFilter(this);
    cmdNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNew"), SmsTemplatesTexts::New);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), SmsTemplatesTexts::Save);
    cmdCancel = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdCancel"), SmsTemplatesTexts::Cancel);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), SmsTemplatesTexts::Exit);
    // The view state as designed.
    for (QWidget* control : {TxT[0], TxT[1], static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdCancel)})
        control->setEnabled(false);
}

void frm_SMS_Template::layOut()
{
    layOutMessage(lblName, nullptr, {cmdNew, cmdSave, cmdCancel, cmdExit}, {cmdSave}, {420, 280});
}

// Forgets the old stamp before reading, so a row that cannot be found leaves empty boxes and no
// stamp of an earlier template. m_code is set even then.
void frm_SMS_Template::L_Data(qint32 code)
{
    m_code = code;
    MDL_Form_Clear(this);
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con, TemplateRow, RecordsetMode::Read, {code}) || rs.eof())
        return;
    m_read.takeRow(rs);
    name()->setText(MDL_Null_To_Empty(rs.value(1)).toString());
    text()->setPlainText(MDL_Null_To_Empty(rs.value(2)).toString());
}

// A template edited is written only while it still holds what was shown; the row, its log row and
// the stamp of what was written are one unit of work.
bool frm_SMS_Template::S_Data(qint32 code)
{
    // Set inside the transaction but acted on after it, so the user is not asked to answer a
    // message while the transaction is open.
    bool changed = false;
    const bool saved = MDL_Run_In_Transaction(Con, QStringLiteral("frm_SMS_Template.S_Data"), [&] {
        if (code > 0) {
            // Must come before the row is opened for writing: anything but Written ends the
            // transaction with nothing saved. A new template has no earlier state to compare and
            // skips this.
            const WriteResult held = MDL_Hold_As_Read(Con, QStringLiteral("SMS_Template"), QStringLiteral("Code_Tmpl"),
                                                      QStringLiteral(" Where Code_Tmpl = ?"), {code}, m_read);
            changed = held == WriteResult::Changed;
            if (held != WriteResult::Written)
                return false;
        }
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con, TemplateRow, RecordsetMode::Update, {code}))
            return false;
        // No row under this code, as for a new template, means one is added; otherwise the row
        // found is overwritten.
        if (rs.eof())
            rs.addNew();
        rs.setValue(1, MDL_Stored_Letters(name()->text().trimmed()));
        rs.setValue(2, MDL_Stored_Letters(text()->toPlainText().trimmed()));
        // Each step runs only if the one before succeeded, and a failure of any fails the whole
        // transaction. The fresh stamp lets the same template be saved again without looking
        // changed; for a new one it is skipped, as code 0 does not lead to the row just added.
        return MDL_Update_Recordset(rs, SaveRows::Current) && MDL_Log_Operation(Con, 4, code, windowTitle())
               && (code <= 0 || MDL_Take_Row_Stamp(m_read, Con, TemplateRow, {code}));
    });
    if (changed) {
        MDL_Tell_Changed_Meanwhile(this);
        // Shows the row as it now stands and takes its stamp; what the user had typed is replaced.
        L_Data(code);
    }
    if (!saved)
        return false;
    Sel_Saved = true;
    return true;
}

void frm_SMS_Template::cmdNew_Click()
{
    // With code 0, S_Data does not look at m_read, so the stamp of the template shown before can
    // stay.
    m_code = 0;
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
}

bool frm_SMS_Template::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxT[1] && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Enter without a modifier is taken over; Shift+Enter still reaches the box, so a
        // text can have several lines.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            cmdSave->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return MessageForm::eventFilter(watched, event);
}

// A box of blanks alone is as empty as an empty one: its text would be stored as nothing.
void frm_SMS_Template::CmdSave_Click()
{
    if (name()->text().trimmed().isEmpty())
        name()->clear();
    if (text()->toPlainText().trimmed().isEmpty())
        text()->clear();
    // The name is checked first, and the text only once the name has passed.
    if (!MDL_Check_Required(TxT[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[1], CheckRule::NotEmpty))
        return;
    // After a failed save the form mode is left as it was, so the user can go on from there.
    if (!S_Data(m_code))
        return;
    MDL_Form_Mode(this);
    // A disabled button cannot take the focus.
    if (cmdNew->isEnabled())
        cmdNew->setFocus(Qt::OtherFocusReason);
}

void frm_SMS_Template::cmdCancel_Click()
{
    MDL_Cancel_Entry(this, m_code, [this](qint32 code) { L_Data(code); });
}

void frm_SMS_Template::cmdExit_Click()
{
    m_code = 0;
    MDL_Form_Close(this);
}
