/*
 * Turns one PUser row into the rights and window list that the rest of the program asks about.
 * MDL_Find_User matches a login code and password to a row key, MDL_User_Load reads that row and
 * fills the g_ variables below, and the checks answer from those variables. The window checks also
 * go through the window table: a key or list number becomes a window number, and that number is
 * searched for in g_EN_List. MDL_Register_Rights_Check hands the checks to the form code as
 * callbacks.
 */
#include "shell/users.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/msgbox.h"
#include "core/status_socket.h"
#include "forms_common/form_show.h"
#include "forms_common/service_hooks.h"
#include "forms_common/input_helpers.h"
#include "shell/passwords.h"
#include "shell/usage_log.h"
#include "shell/window_table.h"

#include <QTimer>
#include <QWidget>

// MDL_Reset_User restores these same start values, so a default changed here has to change there
// too.
QString g_Code_U_Text = QStringLiteral("100");
qint32 g_User_Noe_BG = 0;
bool g_EN_Delete = false;
bool g_EN_Archive = false;
bool g_EN_Edit = false;
bool g_EN_Add = false;
bool g_EN_Shortcut = false;
bool g_EN_Report = false;
QStringList g_EN_List;
bool g_Is_Login = false;

namespace {

namespace UsersTexts {
const QString AccessCut = QStringLiteral("دسترسي شما قطع شده است -با مدير سيستم تماس بگيريد");
const QString FormRefused = QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد");
const QString DeleteRefused = QStringLiteral("شما اجازه حذف اطلاعات را نداريد");
const QString ArchiveRefused = QStringLiteral("شما اجازه بايگاني اطلاعات را نداريد");
const QString EditRefused = QStringLiteral("شما اجازه اصلاح اطلاعات را نداريد");
const QString AddRefused = QStringLiteral("شما اجازه اضافه كردن اطلاعات را نداريد");
const QString ReportRefused = QStringLiteral("شما اجازه گزارشگيري از اطلاعات را نداريد");
const QString LevelClosed = QStringLiteral("اين فرم توسط مديريت بسته شده است");
const QString LevelTitle = QStringLiteral("سطح دسترسي");
}

// The record-list window's own list, open to every user.
constexpr qint32 AlwaysOpenList = 11;

// The window list and action flags of each program kind of the suite.
constexpr KindColumns ColumnsByKind[] = {
    {1, "EN_S", "SLW"},
    {2, "EN_M", "MLW"},
    {3, "EN_K", "KLW"},
    {4, "EN_R", "RLW"},
};


// A status that is set and is not 1 (archived, blocked) closes the door; an unset one does not.
bool accessCut(const Recordset& row)
{
    const QVariant status = row.value(QStringLiteral("BGN"));
    if (!status.isValid() || status.isNull())
        return false;
    bool ok = false;
    // Text that is not a number fails the conversion and cuts access just as 2 would, while 1 or
    // the text "1" lets the user in.
    return status.toInt(&ok) != 1 || !ok;
}

void setRights(const UserRights& rights)
{
    g_EN_Delete = rights.remove;
    g_EN_Archive = rights.archive;
    g_EN_Edit = rights.edit;
    g_EN_Add = rights.add;
    g_EN_Shortcut = rights.shortcut;
    g_EN_Report = rights.report;
}

bool right(bool granted, const QString& refusal)
{
    if (!granted)
        MDL_Msgbox(refusal, MsgKind::Stop);
    return granted;
}

}

UserRights MDL_Parse_Rights(const QString& flags)
{
    // The length is tested before the character is read, because QString::at must not be given a
    // position past the end. The text "101" gives remove and edit; archive is 0, and the last
    // three rights, having no character, stay false.
    const auto flag = [&flags](int position) {
        return position < flags.size() && MDL_Val(QString(flags.at(position))) != 0;
    };
    return {.remove = flag(0), .archive = flag(1), .edit = flag(2), .add = flag(3), .shortcut = flag(4), .report = flag(5)};
}

QStringList MDL_Parse_Window_List(const QString& list)
{
    constexpr int EntryWidth = 3;
    if (list.size() < EntryWidth)
        return {QString()};
    QStringList entries;
    // "0010431" gives "001" and "043"; at position 6 the test 6 + 3 <= 7 fails and the last "1" is
    // dropped.
    for (qsizetype at = 0; at + EntryWidth <= list.size(); at += EntryWidth)
        entries << list.mid(at, EntryWidth);
    return entries;
}

bool MDL_List_Has_Window(const QStringList& entries, qint32 number)
{
    // An empty entry counts as 0, so callers have to deal with window number 0 before they ask
    // here.
    for (const QString& entry : entries) {
        if (MDL_Val(entry) == number)
            return true;
    }
    return false;
}

qint32 MDL_Find_User(const QString& code, const QString& password)
{
    const auto number = MDL_Whole_Int32(MDL_Val(code));
    if (!number)
        return 0;
    Recordset users;
    if (!MDL_Open_Recordset(users, Con, QStringLiteral("Select ID_U, ID_S From PUser Where Code_U = ? Order By ID_U"), RecordsetMode::Read,
                            {*number}))
        return 0;
    // Several rows may share a login code; they are tried in ID_U order and the first whose hash
    // fits the password wins.
    for (; !users.eof(); users.moveNext()) {
        if (MDL_Password_Verify(password, users.value(1).toString()))
            return users.value(0).toInt();
    }
    return 0;
}

bool MDL_User_Load(qint32 ID)
{
    Recordset row;
    if (!MDL_Open_Recordset(row, Con, QStringLiteral("Select * From PUser Where ID_U = ?"), RecordsetMode::Read, {ID}) || row.eof())
        return false;
    // Tested before any variable below is written, so a user who is turned away does not replace
    // the rights already loaded.
    if (accessCut(row)) {
        MDL_Msgbox(UsersTexts::AccessCut, MsgKind::Notice);
        MDL_End_Program();
        return false;
    }
    MDL_Log_Operation(0, QVariant(), QString());

    g_Is_Login = true;
    g_Is_Master = false;
    g_Name_U = row.value(QStringLiteral("Name_U")).toString();
    g_User_Noe_BG = row.value(QStringLiteral("User_Noe_BG")).toInt();
    QString windows;
    QString flags;
    // Each program kind reads its own pair of columns. For a kind outside the table both texts
    // stay empty, which grants no right and no numbered window.
    if (const KindColumns* columns = MDL_User_Kind_Columns(g_Noe_Pr)) {
        windows = row.value(QLatin1String(columns->windows)).toString();
        flags = row.value(QLatin1String(columns->flags)).toString();
    }
    row.close();
    setRights(MDL_Parse_Rights(flags));
    g_EN_List = MDL_Parse_Window_List(windows);

    MDL_Log_Use(1);
    MDL_Socket_Send(3, g_Name_U);
    return true;
}

// g_EN_List is not filled, because both window checks pass on g_Is_Master without looking at the
// list.
void MDL_Master_Login_Apply()
{
    g_Is_Login = true;
    g_ID_U = 0;
    g_Is_Master = true;
    setRights({.remove = true, .archive = true, .edit = true, .add = true, .shortcut = true, .report = true});
}

bool MDL_Form_Allowed(const QString& key, bool showMessage)
{
    // Number 0 skips the list search, since a blank or empty entry also reads as 0 and would let
    // an ordinary user into a window the table does not hold.
    bool allowed = g_Is_Master;
    const qint16 number = MDL_Window_Number(MDL_Form_Permission_Key(key));
    if (number != 0 && !g_Is_Master)
        allowed = MDL_List_Has_Window(g_EN_List, number);
    if (!allowed && showMessage)
        MDL_Msgbox(UsersTexts::FormRefused, MsgKind::Stop);
    return allowed;
}

const KindColumns* MDL_User_Kind_Columns(qint32 kind)
{
    for (const KindColumns& columns : ColumnsByKind) {
        if (columns.kind == kind)
            return &columns;
    }
    return nullptr;
}

std::span<const KindColumns> MDL_User_All_Kind_Columns()
{
    return ColumnsByKind;
}

bool MDL_Form_Guard(QWidget* form)
{
    if (!form)
        return false;
    // The right is looked up by objectName, so the form must have its name before it calls this.
    if (MDL_Form_Allowed(form->objectName(), true))
        return true;
    HelperObject* helper = frmLoad();
    helper->FrmUnload = form;
    helper->timUnload->start();
    return false;
}

bool MDL_Window_Allowed(qint32 listNumber)
{
    if (g_Is_Master || listNumber == AlwaysOpenList)
        return true;
    // A list no window number governs is open to all, whatever the padding of the user's list.
    const qint16 number = MDL_Window_Number(MDL_Permission_Key(listNumber));
    // List 40 maps to zn_K_Velmar and so to number 1, which needs an entry such as "001". List 15
    // maps to zn_V_Vam, which has no window row, so its number is 0 and it opens for everybody.
    const bool allowed = number == 0 || MDL_List_Has_Window(g_EN_List, number);
    if (!allowed)
        MDL_Msgbox(UsersTexts::FormRefused, MsgKind::Stop);
    return allowed;
}

bool MDL_Can_Delete()
{
    return right(g_EN_Delete, UsersTexts::DeleteRefused);
}

bool MDL_Can_Archive()
{
    return right(g_EN_Archive, UsersTexts::ArchiveRefused);
}

bool MDL_Can_Edit()
{
    return right(g_EN_Edit, UsersTexts::EditRefused);
}

bool MDL_Can_Add()
{
    return right(g_EN_Add, UsersTexts::AddRefused);
}

bool MDL_Can_Report()
{
    return right(g_EN_Report, UsersTexts::ReportRefused);
}

qint32 MDL_Access_Level()
{
    return g_User_Noe_BG;
}

bool MDL_Level_Reached(qint32 level)
{
    return g_User_Noe_BG >= level;
}

bool MDL_Check_Level(qint32 level)
{
    if (MDL_Level_Reached(level))
        return true;
    MDL_Msgbox(UsersTexts::LevelClosed, MsgKind::Stop, UsersTexts::LevelTitle);
    return false;
}

void MDL_Register_Rights_Check()
{
    // Only the functions are stored. They read the rights when they are called, so this may run
    // before the login and need not be repeated for another user.
    formShowHooks().formAllowed = &MDL_Form_Allowed;
    ServiceHooks& services = serviceHooks();
    services.canAdd = &MDL_Can_Add;
    services.canEdit = &MDL_Can_Edit;
    services.canDelete = &MDL_Can_Delete;
    services.logOperation = [](qint32 kind, const QVariant& code, const QString& text) { MDL_Log_Operation(kind, code, text); };
}

void MDL_Reset_User()
{
    g_ID_U = 0;
    g_Code_U = 100;
    g_Code_U_Text = QStringLiteral("100");
    g_Name_U = QStringLiteral("مدير");
    g_Is_Master = false;
    g_Is_Login = false;
    g_User_Noe_BG = 0;
    setRights({});
    g_EN_List.clear();
}
