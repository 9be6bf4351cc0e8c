// The window table: every window a right, a shortcut button or a window key can name, with its
// key, Persian title and window number, and the opener that turns a key into an open window.
// Windows are built by several subsystems; each registers how it opens, and a key whose window
// is not registered opens nothing (MDL_Open_Window returns false and shows nothing).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>
#include <vector>

class QWidget;

struct WindowRow {
    QString Name_Win;     // window key: a form's name, a list key "zn_...", or an operation
    QString Caption_Win;  // Persian title of check boxes and shortcut buttons
    qint16 ID_Win = 0;    // window number: the unit of user rights
};

// How MDL_Open_Window opens a key of the table.
enum class WindowOpening {
    Nothing,      // the key is in the table for the rights only
    List,         // the record-list window with the row's list number
    Form,         // the registered form, modal, with the rights check on the key
    EnglishForm,  // a Form used with the English keyboard layout (the SQL window)
    Operation,    // the registered routine: backup, restore (they check their own rights), the
                  // goods-donation list (MDL_Anbar_OpenList with kind 1)
};

// One row of the table as code writes it: the window row plus how it opens.
struct WindowEntry {
    qint16 number;
    const char* key;
    const char* title;
    WindowOpening opening;
    int list;  // list number for WindowOpening::List, else 0
};

constexpr int WindowSlots = 251;    // window numbers 0 to 250
constexpr int ShortcutSlots = 104;  // the shortcut editor's titles: slots 0 to 103

// g_Windows: slot n holds window number n; slots the table does not fill stay empty.
const std::array<WindowRow, WindowSlots>& MDL_Windows();
// Fills g_Windows (idempotent; the look-ups fill it on first use as well).
void MDL_Window_Table();

// The window number of a key, compared exactly (case and blanks count); the lowest slot wins, so
// "Frm_K_Setting" is 3, never 99. 0 for an empty key or a key the table does not hold.
int MDL_Window_Number(const QString& key);
// Title of a key, and key of a title, within the shortcut slots 0 to 103, compared exactly;
// empty when none.
QString MDL_Window_Caption(const QString& key);
QString MDL_Window_Name(const QString& title);
// The window key that governs a list of the record-list window; empty for other lists.
QString MDL_Permission_Key(int listNumber);
// The window key whose number judges a form: the form's own key, or, for a form the table gives
// no number, the key of the window it is given with (the print settings go with the
// benefactor-side settings, window 3).
QString MDL_Form_Permission_Key(const QString& key);

// Registration. A form registers a factory: the opener checks the right on the key, has the
// factory build the window, shows it modally over the main window through MDL_Show_Child and
// deletes it once shut. A form that its openers put into a mode first (g_Edit_B_Naghd = 0 for a
// new cash donation, g_Havale_Mode, g_Barcode_Mode) sets those values in its factory; the key
// frm_KM_Barcode_T registers a factory that builds frm_KM_Barcode in commitment mode. An
// operation or a list registers the routine that does the whole opening itself (a list's routine
// is MDL_Open_List with its number, which applies the list's right itself).
using FormFactory = std::function<QWidget*(QWidget* owner)>;
void MDL_Register_Form(const QString& key, FormFactory make);
void MDL_Register_Window(const QString& key, std::function<void()> open);
// A routine the management menu runs for a key instead of the one the window key opens (backup
// and restore act on the program database from the menu, on the common one by window key).
void MDL_Register_Menu_Window(const QString& key, std::function<void()> open);
void MDL_Register_List(qint32 listNumber, std::function<void()> open);
// Forgets every registration and the owner, as a new run has it.
void MDL_Unregister_All_Windows();

// What is registered, for a look over every window (the wiring test): the form keys and list
// numbers, and a registered form built without showing it (nullptr for an unknown key).
QStringList MDL_Registered_Form_Keys();
QList<qint32> MDL_Registered_Lists();
QWidget* MDL_Build_Form(const QString& key, QWidget* owner);

bool MDL_Form_Registered(const QString& key);
bool MDL_Window_Registered(const QString& key);
bool MDL_List_Registered(qint32 listNumber);
// True when MDL_Open_Window would open something for the key.
bool MDL_Window_Openable(const QString& key);

// The owner of opened windows: the main window once it exists.
void MDL_Set_Window_Owner(QWidget* owner);
QWidget* MDL_Window_Owner();

// Opens a registered form by its key: MDL_Show_Child, modal, with the rights check on the key
// when `check`; the SQL window is used with the English keyboard layout. False when the form is
// not registered or the user was refused.
bool MDL_Open_Form(const QString& key, bool check = true);
// Runs the routine registered under a key (the menu's own one when `fromMenu` and there is one);
// false when none is.
bool MDL_Run_Registered(const QString& key, bool fromMenu = false);
// Opens a registered list; false when the list is not registered.
bool MDL_Open_Registered_List(qint32 listNumber);

// Opens the window of a key as the shortcut bar asks; false (and nothing visible) for a key that
// opens nothing or whose window is not registered yet.
bool MDL_Open_Window(const QString& key);
