// The main window's menu bar as data: the top menus of every program kind, the submenus of the
// benefactor unit, the management menu and the exit menu. One row per entry says what it opens
// and which window number guards it; one routine runs any row. An entry whose window is not
// registered yet (window_table.h) is disabled, so nothing pretends to open.
#pragma once

#include <QString>
#include <vector>

class QAction;
class QMenuBar;
class QObject;

enum class MenuAction {
    Separator,
    List,           // the record-list window of `list` (it applies the list's right itself)
    Form,           // the form of `key`, modal, with the rights check on `key` (MDL_Form_Permission_Key)
    Operation,      // the registered routine of `key` (backup, restore: they check their rights)
    GoodsFinder,    // the registered routine of `key`, only while no accounting year is set
    Exit,           // an entry of the exit menu: the main window's MNU_Exit_Click(index)
};

struct MenuCommand {
    const char* menu;     // control array: "MNU_K_Tarif"
    int index;
    const char* caption;  // "-" for a separator
    MenuAction action;
    int list;             // MenuAction::List
    const char* key;      // window key or routine key
    const char* shortcut = nullptr;
};

struct MenuHeader {
    const char* array;    // "MNU_Titr", "MNU_Velmaris"
    int index;
    const char* caption;
    const char* menu;     // the entries' control array; nullptr for a separator or an empty menu
};


// The top menu indexes shown for a program kind (the management and exit menus for every kind).
std::vector<int> MDL_Menus_Of_Kind(int programKind);

// Builds the menus into `bar`. Each action is named "<array>_<index>" and carries its row;
// exit entries call `exitReceiver`'s MNU_Exit_Click(int). Top menus are named "MNU_Titr_<index>".
void MDL_Build_Menus(QMenuBar* bar, QObject* exitReceiver);
// Shows the top menus of `programKind` and hides the others.
void MDL_Show_Kind_Menus(QMenuBar* bar, int programKind);
// Enables every entry whose window is registered, disables the others; menus refresh themselves
// each time they open, so a window registered later is offered from then on.
void MDL_Refresh_Menu_States(QMenuBar* bar);

// The window number that judges the entry, from the window table: a list's governing window,
// a form's or routine's own window; 0 for entries no window judges.
int MDL_Menu_Guard(const MenuCommand& command);

// True when the entry opens something: its window, list or routine is registered.
bool MDL_Menu_Available(const MenuCommand& command);
// Runs an entry as its click does. False when it opened nothing.
bool MDL_Menu_Run(const MenuCommand& command);
// The row of a menu entry, or nullptr.
const MenuCommand* MDL_Menu_Command(const QString& array, int index);
