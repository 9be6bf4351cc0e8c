// The current user and his rights: loaded once at login from the user's PUser row, then asked by
// every guarded window, list, button and record editor. The checks read only the variables
// below; they never go back to the database. A refusal shows its message and is never logged.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <span>

class QWidget;

// The current user beyond what core/globals.h holds (g_ID_U, g_Code_U, g_Name_U, g_Is_Master).
extern QString g_Code_U_Text;  // the login code as typed
extern qint32 g_User_Noe_BG;   // access level: 0 ordinary user, 1 senior user, 2 management
extern bool g_EN_Delete;       // right 1
extern bool g_EN_Archive;      // right 2, archive and re-activate
extern bool g_EN_Edit;         // right 3
extern bool g_EN_Add;          // right 4
extern bool g_EN_Shortcut;     // right 5, edit the shortcut bar (read directly by the bar)
extern bool g_EN_Report;       // right 6, reports and printing
extern QStringList g_EN_List;  // allowed windows, three characters each, compared by numeric value
extern bool g_Is_Login;        // a user or the master has logged in

// The six rights of an action-flag string (KLW), in stored order: delete, archive, edit, add,
// shortcut bar, report. Character k gives right k when its numeric value is not 0; a blank, a
// missing character or anything not a digit gives no right.
struct UserRights {
    bool remove = false;
    bool archive = false;
    bool edit = false;
    bool add = false;
    bool shortcut = false;
    bool report = false;
    bool operator==(const UserRights&) const = default;
};
UserRights MDL_Parse_Rights(const QString& flags);

// An allowed-window list (EN_K) cut into three-character entries; characters after the last
// whole entry are ignored, and a text shorter than three characters gives one empty entry.
QStringList MDL_Parse_Window_List(const QString& list);

// True when some entry of `entries` has the numeric value `number` (blanks and empty entries are 0).
bool MDL_List_Has_Window(const QStringList& entries, qint32 number);

// The PUser row key of the user with this login code (taken by its numeric value, bound) whose
// stored hash the password verifies; 0 when none, when the code is not a whole number that fits
// the column, or when the look-up failed (reported).
qint32 MDL_Find_User(const QString& code, const QString& password);

// Loads the user of row `ID` of PUser into the variables above, for this program kind.
// False (the caller's window stays open) when the row cannot be read or does not exist. A user
// whose BGN is set and not 1 is told his access was cut and the program ends (false). On
// success writes the login rows of both logs and sends the login status line.
bool MDL_User_Load(qint32 ID);

// The master login: every window and right, level 0, no user row, nothing logged. The user code
// and name keep what they held.
void MDL_Master_Login_Apply();

// True when the user may open the window with this key (a form's objectName or another key of
// the window table). A key the table does not hold is refused to all but the master. With
// `showMessage` a refusal is announced.
bool MDL_Form_Allowed(const QString& key, bool showMessage);

// For a window's load: false (refusal shown) when the user may not open it; the window is then
// closed by the helper's unload timer once its load has returned, and the caller returns at once.
bool MDL_Form_Guard(QWidget* form);

// True when the user may open the record-list window of this list number; a refusal is always
// announced. List 11, and a list that no window number governs, are open to every user.
bool MDL_Window_Allowed(qint32 listNumber);

// The right; when it is missing its message is shown first.
bool MDL_Can_Delete();
bool MDL_Can_Archive();
bool MDL_Can_Edit();
bool MDL_Can_Add();
bool MDL_Can_Report();

// The level the record editors stamp into a record's Noe_BG.
qint32 MDL_Access_Level();
// True when the user's level reaches the record's saved level; otherwise the record is closed to
// him and he is told so.
bool MDL_Check_Level(qint32 level);
// The same without a word: for showing again a record he has been told of.
bool MDL_Level_Reached(qint32 level);

// The PUser columns of a program kind: its allowed-window list and its action flags (EN_K and
// KLW for kind 3); nullptr for a kind outside 1 to 4.
struct KindColumns {
    qint32 kind;
    const char* windows;
    const char* flags;
};
const KindColumns* MDL_User_Kind_Columns(qint32 kind);
std::span<const KindColumns> MDL_User_All_Kind_Columns();

// Makes MDL_Show_Child ask MDL_Form_Allowed before it shows a checked window, and hands the
// rights and the operation log to the form services and input controls.
void MDL_Register_Rights_Check();

// Forgets the current user: the start-up defaults (tests, and nothing else).
void MDL_Reset_User();
