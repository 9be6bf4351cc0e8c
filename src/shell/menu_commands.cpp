/*
 * Turns constant tables into the menu bar and carries out what the user picks. MDL_Build_Menus
 * makes a menu for each header and an action for each matching row of Commands, and ties the
 * action to its row by address. When a menu with entries is about to show, each entry is enabled
 * or disabled by what is registered at that moment. A chosen entry goes to MDL_Menu_Run, except
 * those of the exit menu, which are sent to the receiver given at the build. Menus of other
 * program kinds are built too and then hidden.
 */
#include "shell/menu_commands.h"

#include "core/globals.h"
#include "core/named_controls.h"
#include "shell/window_table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace {

// The order of the rows is the order on the screen; the index is an identity and may have gaps. It
// becomes part of the action's object name, and for the exit menu it is the number sent to the
// window. Actions keep the addresses of these rows, so the table has to stay unchanged while menus
// exist, which const ensures.
const std::vector<MenuCommand> Commands = {
    {"MNU_K_Tarif", 0, "تعريف ولمارين", MenuAction::List, 40, nullptr},
    {"MNU_K_Tarif", 1, "تعريف ولمارين مشاركتي", MenuAction::List, 42, nullptr},
    {"MNU_K_Tarif", 5, "تنظيمات ولمارين", MenuAction::Form, 0, "Frm_K_Setting"},
    {"MNU_K_Tarif", 6, "تنظيمات قبوض مشاركت", MenuAction::Form, 0, "frm_KM_Setting"},
    {"MNU_K_Tarif", 7, "تنظيمات چاپ گزارشات", MenuAction::Form, 0, "frm_K_C_Setting"},
    {"MNU_K_Tarif", 20, "تنظيمات ارسال پيامك", MenuAction::Form, 0, "frm_SMS_Setting_K"},
    {"MNU_K_Komak", 0, "دريافت كمك نقدي", MenuAction::Form, 0, "frm_B_Naghd"},
    {"MNU_K_Komak", 1, "حذف و اصلاح كمك نقدي", MenuAction::List, 43, nullptr},
    {"MNU_K_Komak", 3, "دريافت كمك غير نقدي", MenuAction::Form, 0, "Frm_A_Havale"},
    {"MNU_K_Komak", 4, "حذف و اصلاح كمك غير نقدي", MenuAction::List, 41, nullptr},
    {"MNU_K_Komak", 10, "ثبت چكهاي دريافتي از ولمارين", MenuAction::List, 49, nullptr},
    {"MNU_K_Komak", 20, "ثبت تعهدات ولمارين", MenuAction::List, 58, nullptr},
    {"MNU_K_Komak", 30, "دريافت خدمات از ولمارين", MenuAction::List, 50, nullptr},
    {"MNU_K_Komak", 36, "تعريف كالاها", MenuAction::GoodsFinder, 0, "MDL_Anbar_FindKala"},
    {"MNU_K_Ghabz", 0, "صدور قبوض مشاركتي", MenuAction::Form, 0, "frm_KM_Sodor"},
    {"MNU_K_Ghabz", 5, "وصول قبوض مشاركتي", MenuAction::Form, 0, "frm_KM_Vosol"},
    {"MNU_K_Ghabz", 10, "عمليات قبوض مشاركتي", MenuAction::Form, 0, "frm_KM_Barcode"},
    {"MNU_K_Ghabz", 20, "عمليات قبوض تعهدات", MenuAction::Form, 0, "frm_KM_Barcode_T"},
    {"MNU_K_Hesab", 0, "صدور سند حسابداري", MenuAction::Form, 0, "frm_H_SelSanad"},
    {"MNU_K_Hesab", 2, "صدور فاكتورها به انبار", MenuAction::Form, 0, "frm_A_SelSend"},
    {"MNU_K_Hesab", 4, "تنظيمات ارتباط با حسابدراي", MenuAction::Form, 0, "frm_H_Setting"},
    {"MNU_K_Hesab", 11, "دريافت وجه از تحصيلدار", MenuAction::List, 62, nullptr},
    {"MNU_K_GH", 0, "تعريف قبوض چاپي", MenuAction::Form, 0, "frm_K_Ghabz"},
    {"MNU_K_GH", 2, "تحويل قبوض چاپي", MenuAction::Form, 0, "frm_K_Gh_Tahvil"},
    {"MNU_K_GH", 10, "تسويه قبوض چاپي", MenuAction::List, 56, nullptr},
    {"MNU_K_GH", 15, "عمليات قبوض تسويه شده", MenuAction::List, 57, nullptr},
    {"MNU_K_KT", 0, "سفارش تاج گل", MenuAction::List, 60, nullptr},
    {"MNU_K_KT", 1, "تسويه تاج گل", MenuAction::List, 61, nullptr},
    {"MNU_K_KT", 10, "سفارش خدمات", MenuAction::List, 51, nullptr},
    {"MNU_K_KT", 11, "تسويه خدمات", MenuAction::List, 52, nullptr},
    {"MNU_BB", 0, "سفارش و ذبح گوسفند", MenuAction::Form, 0, "frm_BB_Sefaresh"},
    {"MNU_BB", 1, "حذف و اصلاح سفارشات ذبح", MenuAction::List, 80, nullptr},
    {"MNU_BB", 3, "تسويه وجه قرباني", MenuAction::List, 81, nullptr},
    {"MNU_BB", 5, "فرم ذبح قرباني", MenuAction::List, 82, nullptr},
    {"MNU_BB", 6, "فرم تحويل گوشت به خير", MenuAction::List, 83, nullptr},
    {"MNU_K_Report", 0, "گزارش كل ولمارين", MenuAction::Form, 0, "frm_K_G_Velmar"},
    {"MNU_K_Report", 5, "گزار كل ولمارين مشاركتي", MenuAction::Form, 0, "frm_KM_G_Velmar"},
    {"MNU_K_Report", 10, "گزارش قبوض چاپي", MenuAction::Form, 0, "frm_K_G_Ghabz"},
    {"MNU_K_Report", 15, "گزارش تجميعي ولمارين", MenuAction::Form, 0, "frm_K_G_Tagmi"},
    {"MNU_K_Report", 20, "گزارش تاج گل", MenuAction::Form, 0, "frm_KT_G_Reprot"},
    {"MNU_Modir", 0, "پشتيبانگيري از اطلاعات", MenuAction::Operation, 0, "MD_Back_Data"},
    {"MNU_Modir", 1, "بازيابي اطلاعات", MenuAction::Operation, 0, "MD_Restore_Data"},
    {"MNU_Modir", 2, "-", MenuAction::Separator, 0, nullptr},
    {"MNU_Modir", 3, "SQL پردازشگر فرامين", MenuAction::Form, 0, "frmSQL"},
    {"MNU_Modir", 4, "-", MenuAction::Separator, 0, nullptr},
    {"MNU_Modir", 5, "تعريف كاربران", MenuAction::List, 98, nullptr},
    {"MNU_Modir", 8, "-", MenuAction::Separator, 0, nullptr},
    {"MNU_Modir", 9, "مشخصات موسسه", MenuAction::Form, 0, "frmTSetting"},
    {"MNU_Modir", 20, "-", MenuAction::Separator, 0, nullptr},
    {"MNU_Modir", 21, "گزارش كاربران", MenuAction::Form, 0, "frm_Z_GUsers"},
    {"MNU_Exit", 0, "بستن", MenuAction::Exit, 0, nullptr, "F12"},
    {"MNU_Exit", 1, "خروج از برنامه", MenuAction::Exit, 0, nullptr, "Ctrl+F12"},
    {"MNU_Exit", 2, "-", MenuAction::Separator, 0, nullptr},
    {"MNU_Exit", 3, "پوسته", MenuAction::Exit, 0, nullptr},
    {"MNU_Exit", 4, "تصوير زمينه", MenuAction::Exit, 0, nullptr},
    {"MNU_Exit", 5, "حذف تصوير زمينه", MenuAction::Exit, 0, nullptr},
};

// The menus of the suite's other kinds are never shown by this program; they stay empty.
const std::vector<MenuHeader> TopMenus = {
    {"MNU_Titr", 0, "صندوقها", nullptr},
    {"MNU_Titr", 1, "مددكاري", nullptr},
    {"MNU_Titr", 2, "عمليات مددكاري", nullptr},
    {"MNU_Titr", 3, "واحد ولمارين", nullptr},
    {"MNU_Titr", 7, "مديريت برنامه", "MNU_Modir"},
    {"MNU_Titr", 9, "خروج", "MNU_Exit"},
};

// A row without a menu becomes a separator here, whereas in TopMenus such a row still gives a
// menu, only without entries from the command table.
const std::vector<MenuHeader> VelmarisMenus = {
    {"MNU_Velmaris", 0, "تعاريف", "MNU_K_Tarif"},
    {"MNU_Velmaris", 1, "كمك هاي نقدي و غير نقدي", "MNU_K_Komak"},
    {"MNU_Velmaris", 2, "قبوض مشاركتي", "MNU_K_Ghabz"},
    {"MNU_Velmaris", 3, "عمليات حسابداري", "MNU_K_Hesab"},
    {"MNU_Velmaris", 5, "قبوض چاپي", "MNU_K_GH"},
    {"MNU_Velmaris", 6, "خدمات و تاج گل", "MNU_K_KT"},
    {"MNU_Velmaris", 7, "قرباني", "MNU_BB"},
    {"MNU_Velmaris", 8, "-", nullptr},
    {"MNU_Velmaris", 10, "گزارشات", "MNU_K_Report"},
};

// Name of the dynamic property that leads from a QAction back to its table row.
constexpr const char* CommandProperty = "menuCommand";

QString actionName(const char* array, int index)
{
    return MDL_Control_Name(array, index);
}

// Fills one menu with the rows whose menu name equals `array`. The whole table is scanned, so rows
// of one menu need not stand together, though their relative order is kept.
void addEntries(QMenu* menu, const char* array, QObject* exitReceiver)
{
    for (const MenuCommand& command : Commands) {
        // Compares the text, since equal string literals need not share an address.
        if (qstrcmp(command.menu, array) != 0)
            continue;
        QAction* action = command.action == MenuAction::Separator ? menu->addSeparator()
                                                                   : menu->addAction(QString::fromUtf8(command.caption));
        action->setObjectName(actionName(command.menu, command.index));
        // The row's address is stored as a plain const void*, so the type needs no registration
        // with Qt. The reader must cast it back to exactly MenuCommand.
        action->setProperty(CommandProperty, QVariant::fromValue(static_cast<const void*>(&command)));
        if (command.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(command.shortcut)));
        // A separator has its name and property by now but gets no handler.
        if (command.action == MenuAction::Separator)
            continue;
        if (command.action == MenuAction::Exit) {
            // The slot is found by name at run time, so this code needs to know only a QObject and
            // not the window's class. With the receiver as context, the connection ends when the
            // receiver is destroyed.
            QObject::connect(action, &QAction::triggered, exitReceiver, [exitReceiver, index = command.index] {
                QMetaObject::invokeMethod(exitReceiver, "MNU_Exit_Click", Q_ARG(int, index));
            });
        } else {
            // The captured reference means the element of Commands, not a copy local to the loop,
            // so it remains valid after this function returns.
            QObject::connect(action, &QAction::triggered, action, [&command] { MDL_Menu_Run(command); });
        }
    }
    // The states are worked out anew at each opening, so a window registered after the menus were
    // built becomes selectable without a rebuild.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        for (QAction* action : menu->actions()) {
            const auto* command = static_cast<const MenuCommand*>(action->property(CommandProperty).value<const void*>());
            // An action without the property gives a null pointer here and is left as it is.
            if (command && command->action != MenuAction::Separator)
                action->setEnabled(MDL_Menu_Available(*command));
        }
    });
}

QMenu* addMenu(QWidget* parent, const MenuHeader& header)
{
    auto* menu = new QMenu(QString::fromUtf8(header.caption), parent);
    // This name is the one MDL_Show_Kind_Menus searches for. The menu and its action share it, so
    // a lookup has to state which type it wants.
    menu->setObjectName(actionName(header.array, header.index));
    menu->menuAction()->setObjectName(actionName(header.array, header.index));
    return menu;
}

}  // namespace

// The numbers are indexes of TopMenus, not positions: 7 stands in the fifth row. Kind 3 gives {3,
// 7, 9}; a kind that is not listed gets just the management and exit menus, 7 and 9.
std::vector<int> MDL_Menus_Of_Kind(int programKind)
{
    std::vector<int> shown;
    switch (programKind) {
    case 1: shown = {0}; break;
    case 2: shown = {1, 2}; break;
    case 3: shown = {3}; break;
    case 4: shown = {1}; break;
    default: break;
    }
    shown.push_back(7);
    shown.push_back(9);
    return shown;
}

void MDL_Build_Menus(QMenuBar* bar, QObject* exitReceiver)
{
    for (const MenuHeader& top : TopMenus) {
        QMenu* menu = addMenu(bar, top);
        bar->addMenu(menu);
        if (top.menu)
            addEntries(menu, top.menu, exitReceiver);
        // Only header 3 has a second level; its submenus come from VelmarisMenus and are filled in
        // the same way as a top menu.
        if (top.index != 3)
            continue;
        for (const MenuHeader& sub : VelmarisMenus) {
            if (!sub.menu) {
                menu->addSeparator()->setObjectName(actionName(sub.array, sub.index));
                continue;
            }
            QMenu* submenu = addMenu(menu, sub);
            menu->addMenu(submenu);
            addEntries(submenu, sub.menu, exitReceiver);
        }
    }
    // Gives the entries their first state, before a menu has been opened.
    MDL_Refresh_Menu_States(bar);
}

// Visibility is set on the menu's action, which is what the bar displays. The menus are hidden and
// not removed, so a later call with another kind can bring them back.
void MDL_Show_Kind_Menus(QMenuBar* bar, int programKind)
{
    const std::vector<int> shown = MDL_Menus_Of_Kind(programKind);
    for (const MenuHeader& top : TopMenus) {
        auto* menu = bar->findChild<QMenu*>(actionName(top.array, top.index));
        if (menu)
            menu->menuAction()->setVisible(std::find(shown.begin(), shown.end(), top.index) != shown.end());
    }
}

// Sends the signal without opening a menu, which runs the handler set up in addEntries. The search
// is recursive and so reaches the submenus; a menu without that handler is unaffected.
void MDL_Refresh_Menu_States(QMenuBar* bar)
{
    for (QMenu* menu : bar->findChildren<QMenu*>())
        emit menu->aboutToShow();
}

// Finds the number of the window whose right guards a command and checks nothing itself. A list
// number and a form key are first turned into a permission key, while an operation's key is used
// as it stands. The kinds without such a number give 0.
int MDL_Menu_Guard(const MenuCommand& command)
{
    switch (command.action) {
    case MenuAction::List:
        return MDL_Window_Number(MDL_Permission_Key(command.list));
    case MenuAction::Form:
        return MDL_Window_Number(MDL_Form_Permission_Key(QString::fromUtf8(command.key)));
    case MenuAction::Operation:
        return MDL_Window_Number(QString::fromUtf8(command.key));
    case MenuAction::Separator:
    case MenuAction::GoodsFinder:
    case MenuAction::Exit:
        break;
    }
    return 0;
}

// Asks only whether the target has been registered, by list number or by key. The user's rights
// are not consulted here, so an enabled entry can still be refused when it is run.
bool MDL_Menu_Available(const MenuCommand& command)
{
    const QString key = command.key ? QString::fromUtf8(command.key) : QString();
    // Without a default label, a compiler that warns about unhandled enum values can point out a
    // new action kind that was forgotten here.
    switch (command.action) {
    case MenuAction::Separator:
        return false;
    case MenuAction::List:
        return MDL_List_Registered(command.list);
    case MenuAction::Form:
        return MDL_Form_Registered(key);
    case MenuAction::Operation:
    case MenuAction::GoodsFinder:
        return MDL_Window_Registered(key);
    case MenuAction::Exit:
        return true;
    }
    return false;
}

// Exit entries do nothing here and give false, because addEntries connects them to the receiver.
// For the other kinds the result is that of the call that opens or runs the target.
bool MDL_Menu_Run(const MenuCommand& command)
{
    const QString key = command.key ? QString::fromUtf8(command.key) : QString();
    switch (command.action) {
    case MenuAction::List:
        return MDL_Open_Registered_List(command.list);
    case MenuAction::Form:
        return MDL_Open_Form(key, true);
    case MenuAction::Operation:
        return MDL_Run_Registered(key, true);
    case MenuAction::GoodsFinder:
        // The goods finder runs only while g_Dore is 0. With another value the second call is not
        // made and the result is false.
        return g_Dore == 0 && MDL_Run_Registered(key, true);
    case MenuAction::Separator:
    case MenuAction::Exit:
        break;
    }
    return false;
}

// Looks a row up by menu name and index: "MNU_Modir" with 5 gives the row that opens list 98. The
// pointer leads into the constant table, so the caller must not free it; an unknown pair gives
// nullptr.
const MenuCommand* MDL_Menu_Command(const QString& array, int index)
{
    for (const MenuCommand& command : Commands)
        if (QLatin1String(command.menu) == array && command.index == index)
            return &command;
    return nullptr;
}
