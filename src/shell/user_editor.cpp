/*
 * Edits one row of PUser: login code, name, password hash, level, and the allowed windows and
 * action rights for the running program kind. The constructor builds the boxes, then starts a new
 * user or loads the one g_Edit_TUser names. m_user decides between insert (0) and update, and
 * cmdSave being enabled stands for the edit state. CmdSave_Click checks the input; S_Data hashes
 * the password and runs writeUser in one transaction. The stamp m_read, taken in L_Data, lets an
 * update through only while the row is still as it was shown.
 */
#include "shell/user_editor.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "shell/passwords.h"
#include "shell/usage_log.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {
namespace UserEditorTexts {
const QString Caption = QStringLiteral("تعريف كاربران");
const QString Code = QStringLiteral(":كد كاربر");
const QString Name = QStringLiteral(":نام كاربر");
const QString Password = QStringLiteral(":كلمه عبور");
const QString Repeat = QStringLiteral(":تكرار");
const QString Level = QStringLiteral(":سطح كاربري");
// A level's position is the number stored in User_Noe_BG, so the order must stay: the third entry
// is saved as 2.
const QStringList Levels = {QStringLiteral("كاربر ساده"), QStringLiteral("كاربر ارشد"), QStringLiteral("مديريت")};
// A right's position here is also its position in the stored flags; another order would change
// what the stored flags mean. The list needs RightCount entries, because createControls takes them
// by index.
const QStringList Rights = {QStringLiteral("اجازه حذف اطلاعات"),        QStringLiteral("اجازه بايگاني اطلاعات"),
                            QStringLiteral("اجازه اصلاح اطلاعات"),      QStringLiteral("اجازه اضافه كردن اطلاعات"),
                            QStringLiteral("اجازه مديريت ميانبرها"),    QStringLiteral("اجازه گزارشگيري")};
const QString New = QStringLiteral("جديد");
const QString Save = QStringLiteral("ذخيره");
const QString Cancel = QStringLiteral("انصراف");
const QString Exit = QStringLiteral("خروج");
const QString RepeatDiffers = QStringLiteral("تكرار كلمه عبور با كلمه عبور يكسان نيست، دوباره سعي كنيد");
const QString CodeRefused = QStringLiteral("كد كاربري شما قابل پذيرش نمي باشد");
const QString CodeTaken = QStringLiteral("اين كد كاربري به كاربر ديگري داده شده است");
const QString TooManyWindows = QStringLiteral("تعداد فرمهاي انتخاب شده بيش از حد مجاز است");
const QString UserGone = QStringLiteral("اين كاربر در ايستگاه كاري ديگري حذف شده است و ديگر وجود ندارد؛ اطلاعات ذخيره نشد");
}

// Serves both the reading in L_Data and the new stamp after a save, so the two stamps cover the
// same columns.
const QString UserRow = QStringLiteral("SELECT * FROM PUser WHERE ID_U = ?");

constexpr int CodeLength = 5;
constexpr int TextLength = 50;
constexpr int WindowListLength = 250;
constexpr int FlagsLength = 10;
constexpr int RightCount = 6;
constexpr int BoxesPerColumn = 22;
constexpr qint64 RefusedCode = 90;
constexpr int FirstCode = 100;
// The stored allowed-window list's column holds 150 characters: 50 windows.
constexpr int WindowListColumn = 150;
const QString NoWindows = QStringLiteral("");  // empty, not null
const QString NoRights = QStringLiteral("00000");

}

// The order matters: Load_MNU_OB needs the frame's layout from createControls, and
// createEnterChain needs the window boxes made by Load_MNU_OB. When MDL_Form_Guard refuses, no
// user is loaded and g_Edit_TUser keeps its value.
frmTUser::frmTUser(QWidget* parent)
    : ExitForm(parent, QStringLiteral("frmTUser"), UserEditorTexts::Caption)
{
    createControls();
    Load_MNU_OB();
    createEnterChain();
    Form_Load();
    Combox[0]->setCurrentIndex(0);
    if (!MDL_Form_Guard(this))
        return;
    if (g_Edit_TUser <= 0) {
        cmdNew_Click();
        return;
    }
    m_user = g_Edit_TUser;
    // The request is used up here, so a later opening that sets no user starts a new one instead
    // of editing this one again.
    g_Edit_TUser = 0;
    L_Data(m_user);
    MDL_Form_Mode(this);
}

// The inputs, Save and Cancel start disabled, so inEditState answers false until something enables
// cmdSave.
void frmTUser::createControls()
{
    auto* fields = new QFormLayout;
    for (const auto& [index, label] : {std::pair{0, UserEditorTexts::Code}, std::pair{1, UserEditorTexts::Name},
                                       std::pair{2, UserEditorTexts::Password}, std::pair{3, UserEditorTexts::Repeat}}) {
        QLineEdit* box = TxT.create(this, index);
        // Five digits at most, so 99999 is the largest code that can be typed.
        box->setMaxLength(index == 0 ? CodeLength : TextLength);
        box->setEnabled(false);
        fields->addRow(label, box);
    }
    // A login code is a whole number: the column is numeric.
    MDL_Digits_Only(TxT[0]);
    TxT[2]->setEchoMode(QLineEdit::Password);
    TxT[3]->setEchoMode(QLineEdit::Password);
    Combox.create(this, 0)->addItems(UserEditorTexts::Levels);
    Combox[0]->setEnabled(false);
    fields->addRow(UserEditorTexts::Level, Combox[0]);

    FrameMNU.create(this, 0)->setEnabled(false);
    // Load_MNU_OB casts this frame's layout to a grid without a check, so the grid has to exist
    // before it runs.
    new QGridLayout(FrameMNU[0]);
    FrameMNU.create(this, 1)->setEnabled(false);
    auto* rights = new QVBoxLayout(FrameMNU[1]);
    for (int right = 0; right < RightCount; ++right) {
        rights->addWidget(ChBox.create(FrameMNU[1], right, UserEditorTexts::Rights.at(right)));
        ChBox[right]->setEnabled(false);
    }
    rights->addStretch();

    cmdNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNew"), UserEditorTexts::New);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), UserEditorTexts::Save);
    cmdCancel = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdCancel"), UserEditorTexts::Cancel);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), UserEditorTexts::Exit);
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(FrameMNU[1]);
    top->addLayout(left);
    top->addWidget(FrameMNU[0], 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdNew, cmdSave, cmdCancel})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(buttons);
}

// Enter goes on from a box only once it holds something; from the last password box to the
// windows, through them to the rights and from the last right to Save. The level box is left out:
// any key typed there goes to the name.
void frmTUser::createEnterChain()
{
    // The steps are built once from the boxes that exist now; a window box created later would
    // have no step.
    QList<EnterStep> steps;
    for (int index = 0; index < 4; ++index) {
        QLineEdit* box = TxT[index];
        steps << EnterStep{box,
                           [this, index]() -> QWidget* {
                               if (index < 3)
                                   return TxT[index + 1];
                               // Without titled windows there is no first window box, so Enter
                               // goes straight to the rights.
                               return CheBox.elements().isEmpty() ? static_cast<QWidget*>(ChBox[0]) : CheBox[0];
                           },
                           [box] { return !box->text().isEmpty(); }};
    }
    const QList<QCheckBox*> windows = CheBox.elements();
    // With three windows the chain runs from box 0 to 1 to 2, and from there to the first right.
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QWidget* next = i + 1 < windows.size() ? static_cast<QWidget*>(windows.at(i + 1)) : ChBox[0];
        steps << EnterStep{windows.at(i), [next] { return next; }};
    }
    for (int right = 0; right < RightCount; ++right) {
        QWidget* next = right + 1 < RightCount ? static_cast<QWidget*>(ChBox[right + 1]) : cmdSave;
        steps << EnterStep{ChBox[right], [next] { return next; }};
    }
    m_enter.setSteps(steps);
}

bool frmTUser::Form_KeyDown(QKeyEvent* event)
{
    // Shift and the keypad flag are ignored, so a capital letter counts as typing too, while Ctrl
    // and Alt combinations keep their usual handling.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // Keys without text, such as the arrows, still change the level. The key that moves the focus
    // is swallowed, not typed into the name. The test comes before the Enter chain because Enter
    // carries text as well and also leads to the name.
    if (QApplication::focusWidget() == Combox[0] && modifiers == Qt::NoModifier && !event->text().isEmpty()
        && event->key() != Qt::Key_Escape) {
        TxT[1]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return m_enter.keyPressed(event) || Form::Form_KeyDown(event);
}

// Columns of 22 boxes, in window-number order.
void frmTUser::Load_MNU_OB()
{
    auto* grid = static_cast<QGridLayout*>(FrameMNU[0]->layout());
    int index = 0;
    for (const WindowRow& row : MDL_Windows()) {
        // An untitled window uses up no index, so the indexes have no gaps and need not equal the
        // window numbers. The number travels in the "tag" property, which loading and saving go
        // by.
        if (row.Caption_Win.isEmpty())
            continue;
        QCheckBox* box = CheBox.create(FrameMNU[0], index, row.Caption_Win);
        box->setProperty("tag", int(row.ID_Win));
        box->setEnabled(false);
        // The remainder gives the row and the quotient the column: box 45 stands in row 1 of
        // column 2, both counted from 0.
        grid->addWidget(box, index % BoxesPerColumn, index / BoxesPerColumn);
        ++index;
    }
}

// Sets ticks but never removes one, so the boxes must be cleared beforehand, as L_Data does
// through clearUser.
void frmTUser::Load_S_BIN(const QString& list)
{
    const QStringList entries = MDL_Parse_Window_List(list);
    for (QCheckBox* box : CheBox.elements()) {
        if (MDL_List_Has_Window(entries, box->property("tag").toInt()))
            box->setChecked(true);
    }
}

QString frmTUser::Save_S_BIN() const
{
    QString list;
    for (const QCheckBox* box : CheBox.elements()) {
        // Windows 3 and 12 give "003012". The width of three is a minimum, so the fixed-width
        // format holds only for window numbers up to 999.
        if (box->isChecked())
            list += QStringLiteral("%1").arg(box->property("tag").toInt(), 3, 10, QLatin1Char('0'));
    }
    // The padding is blank and the entries are digits, so trimmed() gives the bare list back for
    // the length check and for storing.
    return list.left(WindowListLength).leftJustified(WindowListLength, QLatin1Char(' '));
}

// With only the first and third rights ticked the result is "101000" and four blanks.
QString frmTUser::Save_S_Od() const
{
    QString flags;
    for (int right = 0; right < RightCount; ++right)
        flags += ChBox[right]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return flags.leftJustified(FlagsLength, QLatin1Char(' '));
}

void frmTUser::clearUser()
{
    MDL_Form_Clear(this);
    for (QCheckBox* box : ChBox.elements())
        box->setChecked(false);
}

// The button is the only record of the mode, so enabling or disabling cmdSave for any other reason
// would change what New and Cancel do.
bool frmTUser::inEditState() const
{
    return cmdSave->isEnabled();
}

void frmTUser::cmdNew_Click()
{
    if (!MDL_Can_Add())
        return;
    // In the edit state the mode is left alone and only the contents start over.
    if (!inEditState())
        MDL_Form_Mode(this);
    clearUser();
    // From here on a save inserts a row instead of updating the one shown before.
    m_user = 0;
    // This is only a proposal: it can be overtyped, and another workstation may use it first, so
    // writeUser checks the code again when saving.
    TxT[0]->setText(MDL_Max_Data(Con, QStringLiteral("Code_U"), QStringLiteral("PUser"), FirstCode).toString());
    Combox[0]->setCurrentIndex(0);
}

void frmTUser::L_Data(qint32 ID_U)
{
    clearUser();
    // Forgotten before the read, so a failed read or a missing row does not leave the previous
    // user's stamp behind.
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con, UserRow, RecordsetMode::Read, {ID_U}) || rs.eof())
        return;
    m_read.takeRow(rs);
    TxT[0]->setText(rs.value(QStringLiteral("Code_U")).toString());
    TxT[1]->setText(rs.value(QStringLiteral("Name_U")).toString());
    // A stored level outside the list is shown as the nearest entry, 7 as index 2 for example, and
    // the next save writes the index shown.
    Combox[0]->setCurrentIndex(std::clamp(rs.value(QStringLiteral("User_Noe_BG")).toInt(), 0, 2));
    // When this program kind has no columns, the windows and rights stay unticked; writeUser then
    // leaves those columns out of an update, so the stored ones are kept.
    const KindColumns* columns = MDL_User_Kind_Columns(g_Noe_Pr);
    if (!columns)
        return;
    Load_S_BIN(rs.value(QLatin1String(columns->windows)).toString());
    const QString flags = rs.value(QLatin1String(columns->flags)).toString();
    for (int right = 0; right < RightCount; ++right)
        ChBox[right]->setChecked(MDL_Val(flags.mid(right, 1)) != 0);
}

// Holds the input checks that need no look at the other users. S_Data does not repeat them, so
// code calling it directly must have made them already.
void frmTUser::CmdSave_Click()
{
    // Takes the focus off the box in use, so that its focus-out handling comes before the checks.
    cmdSave->setFocus(Qt::OtherFocusReason);
    if (!MDL_Check_Required(TxT[0], CheckRule::Positive) || !MDL_Check_Required(TxT[1], CheckRule::NotEmpty))
        return;
    // An edited user keeps his password while both boxes stay empty.
    if (m_user == 0 && !MDL_Check_Required(TxT[2], CheckRule::NotEmpty))
        return;
    if (TxT[3]->text() != TxT[2]->text()) {
        MDL_Msgbox(UserEditorTexts::RepeatDiffers, MsgKind::Notice);
        return;
    }
    if (qint64(MDL_Val(TxT[0]->text())) == RefusedCode) {
        MDL_Msgbox(UserEditorTexts::CodeRefused, MsgKind::Notice);
        return;
    }
    // Three characters a window: 50 windows make 150 and pass, 51 make 153 and are refused before
    // anything is written.
    if (Save_S_BIN().trimmed().size() > WindowListColumn) {
        MDL_Msgbox(UserEditorTexts::TooManyWindows, MsgKind::Notice);
        return;
    }
    S_Data(m_user);
}

// A failed count also answers true, so no row is written with an unchecked code. For a new user
// ID_U is 0, and since inserted keys start at 1, their rows all take part in the comparison.
bool frmTUser::codeTaken(qint64 code, qint32 ID_U)
{
    const QVariant taken = MDL_Find_Data(
        Con, QStringLiteral("SELECT COUNT(*) FROM PUser WHERE Code_U = ? AND ID_U <> ?"), {code, ID_U});
    return !taken.isValid() || taken.toInt() > 0;
}

// The row, its code checked against the other users' in the same unit of work, and the log row.
bool frmTUser::writeUser(qint32 ID_U, const QString& hash)
{
    const qint64 code = qint64(MDL_Val(TxT[0]->text()));
    if (codeTaken(code, ID_U)) {
        MDL_Msgbox(UserEditorTexts::CodeTaken, MsgKind::Notice);
        return false;
    }
    // Null when the program kind has no columns of its own.
    const KindColumns* own = MDL_User_Kind_Columns(g_Noe_Pr);
    QStringList columns{QStringLiteral("Code_U"), QStringLiteral("Name_U"), QStringLiteral("User_Noe_BG"),
                        QStringLiteral("BGN")};
    // The two lists are bound by position, so each column added below needs its value added at the
    // same place.
    QVariantList values{code, TxT[1]->text(), Combox[0]->currentIndex(), 1};
    // An empty hash means that no password was typed; leaving ID_S out keeps the stored one.
    if (!hash.isEmpty()) {
        columns << QStringLiteral("ID_S");
        values << hash;
    }
    if (own) {
        columns << QLatin1String(own->windows) << QLatin1String(own->flags);
        values << Save_S_BIN().trimmed() << Save_S_Od().trimmed();
    }
    QString sql;
    if (ID_U == 0) {
        // A new row also gets empty windows and rights for the other program kinds. The running
        // kind is skipped because its columns are already listed, and an INSERT may not name a
        // column twice.
        for (const KindColumns& kind : MDL_User_All_Kind_Columns()) {
            if (own && kind.kind == own->kind)
                continue;
            columns << QLatin1String(kind.windows) << QLatin1String(kind.flags);
            values << NoWindows << NoRights;
        }
        // The key follows the largest one, so rows that were given their keys (an upgrade, a
        // restore) never collide with the engine's own count.
        sql = QStringLiteral("INSERT INTO PUser (ID_U, ") + columns.join(QStringLiteral(", "))
              + QStringLiteral(") SELECT COALESCE(MAX(ID_U), 0) + 1, ")
              + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(" FROM PUser");
    } else {
        // The password hash lives in ID_S, not here; Pass receives a fresh random value at each
        // update. ID_U goes in last because its placeholder, in the WHERE clause, is the last one.
        columns << QStringLiteral("Pass");
        values << QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() << ID_U;
        // The separator carries the placeholders: Code_U and Pass become "Code_U = ?, Pass = ?",
        // the final one coming from the closing text.
        sql = QStringLiteral("UPDATE PUser SET ") + columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ID_U = ?");
    }
    // An edited user is written only while his row still holds what was shown: another
    // workstation's change of his rights or password is never undone unseen.
    const WriteResult written = ID_U == 0 ? (MDL_Command_Recordset(Con, sql, true, values) ? WriteResult::Written
                                                                                           : WriteResult::Failed)
                                          : MDL_Write_As_Read(Con, sql, values, m_read);
    // Kept in a member because the transaction's result is only true or false, and S_Data must
    // tell a changed row from other failures.
    m_userChanged = written == WriteResult::Changed;
    // A failed log entry fails the whole save. After an update the stamp is taken anew, so a
    // second save compares with the row just written and not with the older reading.
    return written == WriteResult::Written && MDL_Log_Operation(Con, OperationKind::SaveNew, ID_U, windowTitle())
           && (ID_U == 0 || MDL_Take_Row_Stamp(m_read, Con, UserRow, {ID_U}));
}

// A user deleted meanwhile has his own message; one changed is shown again as stored.
void frmTUser::tellChangedMeanwhile(qint32 ID_U)
{
    // The write reports a changed and a deleted row alike, so a count tells them apart. If the
    // count itself fails, the row is treated as changed.
    const QVariant left = MDL_Find_Data(Con, QStringLiteral("SELECT COUNT(*) FROM PUser WHERE ID_U = ?"), {ID_U});
    if (left.isValid() && left.toLongLong() == 0) {
        MDL_Tell_Record_Gone(this, UserEditorTexts::UserGone);
        return;
    }
    MDL_Tell_Changed_Meanwhile(this);
    L_Data(ID_U);
}

bool frmTUser::S_Data(qint32 ID_U)
{
    QString hash;
    if (!TxT[2]->text().isEmpty()) {
        // A failed hash must stop the save here: writeUser would take the empty string for "no
        // password typed" and go on without it.
        hash = MDL_Password_Hash(TxT[2]->text());
        if (hash.isEmpty())
            return false;
    }
    // Reset because writeUser can return before it sets the flag, for instance on a taken code,
    // and an older result would then be reported.
    m_userChanged = false;
    if (!MDL_Run_In_Transaction(Con, QStringLiteral("S_Data"), [&] { return writeUser(ID_U, hash); })) {
        if (m_userChanged)
            tellChangedMeanwhile(ID_U);
        return false;
    }
    MDL_Form_Mode(this);
    g_Is_Save = true;
    // Users who edit their own row have their data loaded again, so the session does not go on
    // with the old values.
    if (ID_U != 0 && ID_U == g_ID_U)
        MDL_User_Load(ID_U);
    return true;
}

void frmTUser::cmdCancel_Click()
{
    if (inEditState())
        MDL_Form_Cancel(this, [this] {
            // An edited user is read again from the table, which also renews the stamp; a new
            // entry is just emptied.
            if (m_user > 0)
                L_Data(m_user);
            else
                clearUser();
        });
    else if (cmdNew->isEnabled())
        cmdNew->setFocus(Qt::OtherFocusReason);
    m_user = 0;
}

// Hands over a factory, so a window is built only when the key is opened, with the given owner as
// its parent.
void MDL_Register_User_Editor()
{
    MDL_Register_Form(QStringLiteral("frmTUser"), [](QWidget* owner) { return new frmTUser(owner); });
}
