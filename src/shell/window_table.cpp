/*
 * Holds the fixed list of windows and opens them by key. Entries is the source: MDL_Windows copies
 * it once into an array indexed by window number for the look-ups, and entryOf tells how a key
 * opens. The openers live in a registry filled at run time, with separate maps for forms, key
 * routines, menu routines and lists, so a key opens only after something has been registered for
 * it. MDL_Open_Window joins the two: it finds the row, picks the map from the row's opening kind
 * and runs what is registered there.
 */
#include "shell/window_table.h"

#include "core/globals.h"
#include "forms_common/form_show.h"
#include "shell/users.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

// In the order the table is filled. Frm_K_Tahsildar (13) and frm_SMS_Setting_K (98) open their
// forms here too, so a shortcut button holding them is not a dead button.
const std::vector<WindowEntry> Entries = {
        {1, "zn_K_Velmar", "تعريف ولمارين", WindowOpening::List, 40},
        {2, "frm_K_G_Velmar", "گزارش كل ولمارين", WindowOpening::Form, 0},
        {3, "Frm_K_Setting", "تنظيمات ولمارين", WindowOpening::Form, 0},
        {10, "frm_B_Naghd", "دريافت كمك نقدي از ولمارين", WindowOpening::Form, 0},
        {11, "zn_B_KNaghd", "حذف و اصلاح كمكهاي نقدي", WindowOpening::List, 43},
        {12, "zn_B_Kelvash", "تعريف صندوقداران", WindowOpening::List, 24},
        {13, "Frm_K_Tahsildar", "تعريف تحصيلداران", WindowOpening::Form, 0},
        {14, "zn_K_Tahsildar", "حذف و اصلاح تحصيلداران", WindowOpening::List, 44},
        {15, "Frm_A_Havale", "دريافت كمك غير نقدي از ولمارين", WindowOpening::Form, 0},
        {16, "zn_A_KHavale", "حذف و اصلاح كمك غير نقدي", WindowOpening::Operation, 0},
        {17, "zn_K_Bedehi", "ثبت تعهدات ولمارين", WindowOpening::List, 58},
        {18, "zn_K_Check", "ثبت چكهاي دريافتي", WindowOpening::List, 49},
        {20, "zn_KM_Velmar", "تعريف ولمارين مشاركتي", WindowOpening::List, 42},
        {21, "frm_KM_G_Velmar", "گزارش كل ولمارين مشاركتي", WindowOpening::Form, 0},
        {22, "frm_KM_Sodor", "صدور قبوض مشاركت", WindowOpening::Form, 0},
        {23, "frm_KM_Vosol", "وصول قبوض مشاركت", WindowOpening::Form, 0},
        {24, "frm_KM_Setting", "تنظيمات قبوض مشاركت", WindowOpening::Form, 0},
        {25, "frm_KM_Barcode", "عمليات قبوض مشاركت", WindowOpening::Form, 0},
        {26, "frm_KM_Barcode_T", "عمليات تعهدات ولمارين", WindowOpening::Form, 0},
        {30, "frm_K_Ghabz", "تعريف قبوض چاپي", WindowOpening::Form, 0},
        {31, "frm_K_Gh_Tahvil", "تحويل قبوض چاپي", WindowOpening::Form, 0},
        {32, "zn_K_Ghabz_Tahvil", "تسويه قبوض چاپي", WindowOpening::List, 56},
        {33, "zn_K_Ghabz_Tasvie", "عمليات قبوض تسويه شده", WindowOpening::List, 57},
        {39, "frm_K_G_Ghabz", "گزارش قبوض چاپي", WindowOpening::Form, 0},
        {40, "zn_KT_Taj", "سفارش تاج گل", WindowOpening::List, 60},
        {41, "zn_KT_Pardakht", "تسويه تاج گل", WindowOpening::List, 61},
        {42, "frm_KT_G_Reprot", "گزارش تاج گل", WindowOpening::Form, 0},
        {43, "zn_K_Khadamat", "دريافت خدمات از ولمارين", WindowOpening::List, 50},
        {44, "zn_KH_Khadamat", "سفارش خدمات", WindowOpening::List, 51},
        {45, "zn_KH_Pardakht", "تسويه خدمات", WindowOpening::List, 52},
        {60, "frm_BB_Sefaresh", "سفارش و ذبح گوسفند", WindowOpening::Form, 0},
        {61, "zn_K_BB_Sefaresh", "حذف و اصلاح سفارشات ذبح", WindowOpening::List, 80},
        {62, "zn_K_BB_Pardakht", "پرداخت وجه گوسفند قرباني", WindowOpening::List, 81},
        {63, "zn_K_BB_Zebh", "حذف و اصلاح ثبت ذبح", WindowOpening::List, 82},
        {64, "zn_K_BB_Tahvil", "حذف و اصلاح ثبت تحويل گوشت", WindowOpening::List, 83},
        {65, "frm_BB_Tahvil", "تحويل گوشت", WindowOpening::Form, 0},
        {66, "frm_BB_Zebh", "ثبت ذبح", WindowOpening::Form, 0},
        {70, "zn_B_Tasvie", "دريافت وجه از تحصيلدار", WindowOpening::List, 62},
        {71, "frm_B_Tasvie", "حذف و اصلاح وجه از تحصيلدار", WindowOpening::Form, 0},
        {51, "frm_K_G_Tagmi", "گزارش تجميعي ولمارين", WindowOpening::Form, 0},
        {90, "frm_H_SelSanad", "صدور سند حسابداري", WindowOpening::Form, 0},
        {91, "frm_A_SelSend", "صدور فاكتورها به انبار", WindowOpening::Form, 0},
        {92, "frm_H_Setting", "تنظيمات ارتباط با حسابدراي", WindowOpening::Form, 0},
        {96, "frm_Z_Active", "فعال سازي قبوض مشاركت", WindowOpening::Form, 0},
        {98, "frm_SMS_Setting_K", "تنظيمات ارسال پيامك", WindowOpening::Form, 0},
        {99, "Frm_K_Setting", "تنظيمات برنامه", WindowOpening::Form, 0},
        {100, "MD_Back_Data", "پشتيبانگيري از اطلاعات", WindowOpening::Operation, 0},
        {101, "MD_Restore_Data", "بازيابي اطلاعات", WindowOpening::Operation, 0},
        {102, "frmSQL", "SQL پردازشگر فرامين", WindowOpening::EnglishForm, 0},
        {103, "frmTUser", "تعريف كاربران", WindowOpening::Form, 0},
        {104, "frm_Z_GUsers", "گزارش كاربران", WindowOpening::Nothing, 0},
        {110, "frm_KM_Alert", "اعلام قبوض معوقه", WindowOpening::Form, 0},
        {203, "frm_SMS", "ارسال پيام كوتاه", WindowOpening::Nothing, 0},
        {205, "frmTSetting", "مشخصات موسسه", WindowOpening::Nothing, 0},
};

// Lists whose window rows the table holds but whose governing key would otherwise be empty
// (50, 62, 80 to 83) are governed by those rows, so that a user can be given them.
const QHash<qint32, QString>& permissionKeys()
{
    // A key here need not have a row in Entries: zn_V_Vam, for list 15, has none, so its number is
    // 0 and MDL_Window_Allowed lets everyone in. Adding a row for such a key would start to
    // restrict its list. List and window numbers are separate: list 45 is governed by frm_K_Ghabz,
    // window 30, and list 98 by frmTUser, window 103.
    static const QHash<qint32, QString> keys = {
        {1, "zn_S_Kelvash"},       {2, "zn_S_Takhlie"},       {3, "zn_S_Tahsildar"},
        {10, "zn_M_Norel"},        {12, "zn_M_Mohaghegh"},    {13, "zn_M_Moasese"},
        {14, "zn_M_Moarefi"},      {15, "zn_V_Vam"},          {17, "zn_M_Hami"},
        {18, "zn_M_Hami_Ertebat"}, {19, "zn_M_Hami_Daryaft"}, {21, "zn_A_Havale"},
        {22, "zn_A_Sabad"},        {23, "zn_B_Naghd"},        {24, "zn_B_Kelvash"},
        {25, "zn_A_Havale_ALL"},   {26, "zn_M_Etebar"},       {27, "zn_M_Khadamat"},
        {29, "zn_M_Darkhast"},     {30, "zn_D_Doctor"},       {31, "zn_D_Moarefi"},
        {32, "zn_M_A_Tozie"},      {40, "zn_K_Velmar"},       {41, "zn_A_KHavale"},
        {42, "zn_KM_Velmar"},      {43, "zn_B_KNaghd"},       {44, "zn_K_Tahsildar"},
        {45, "frm_K_Ghabz"},       {49, "zn_K_Check"},        {51, "zn_KH_Khadamat"},
        {52, "zn_KH_Pardakht"},    {56, "zn_K_Ghabz_Tahvil"}, {57, "zn_K_Ghabz_Tasvie"},
        {58, "zn_K_Bedehi"},       {60, "zn_KT_Taj"},         {61, "zn_KT_Pardakht"},
        {70, "zn_MP_Paziresh"},    {71, "zn_MP_Tahghigh"},    {75, "zn_M_HG_Kasr"},
        {98, "frmTUser"},
        {50, "zn_K_Khadamat"},     {62, "zn_B_Tasvie"},       {80, "zn_K_BB_Sefaresh"},
        {81, "zn_K_BB_Pardakht"},  {82, "zn_K_BB_Zebh"},      {83, "zn_K_BB_Tahvil"},
    };
    return keys;
}

// Forms without a row of their own, judged by the row of the window they are given with.
const QHash<QString, QString>& formPermissionKeys()
{
    // frm_K_C_Setting is judged as Frm_K_Setting, window 3. Without this entry it would get number
    // 0, and MDL_Form_Allowed would refuse it to everyone but the master.
    static const QHash<QString, QString> keys = {
        {QStringLiteral("frm_K_C_Setting"), QStringLiteral("Frm_K_Setting")},
    };
    return keys;
}

// By key, compared exactly like the table's keys.
struct Registry {
    QHash<QString, FormFactory> forms;
    QHash<QString, std::function<void()>> windows;
    QHash<QString, std::function<void()>> menuWindows;
    QHash<qint32, std::function<void()>> lists;
    // QPointer turns null by itself when the window is destroyed, so later forms are not given a
    // dangling parent.
    QPointer<QWidget> owner;
};

Registry& registry()
{
    // Built on first use, so a registration made during another file's static initialisation finds
    // it ready.
    static Registry instance;
    return instance;
}

const WindowEntry* entryOf(const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    // Rows are tried in the order of Entries and the first match wins. Frm_K_Setting stands there
    // twice, as 3 and as 99; 3 comes first, which agrees with MDL_Window_Number, where the lowest
    // slot wins.
    for (const WindowEntry& entry : Entries)
        if (QString::fromUtf8(entry.key) == key)
            return &entry;
    return nullptr;
}

}  // namespace

const std::array<WindowRow, WindowSlots>& MDL_Windows()
{
    static const std::array<WindowRow, WindowSlots> table = [] {
        std::array<WindowRow, WindowSlots> filled;
        // The array index is not checked, so a number in Entries has to be from 1 to 250 and used
        // once. A repeated number would overwrite the earlier row, and slot 0 has to stay empty
        // because 0 stands for no number.
        for (const WindowEntry& entry : Entries)
            filled[entry.number] = {QString::fromUtf8(entry.key), QString::fromUtf8(entry.title), entry.number};
        return filled;
    }();
    return table;
}

void MDL_Window_Table()
{
    MDL_Windows();
}

int MDL_Window_Number(const QString& key)
{
    if (key.isEmpty())
        return 0;
    for (const WindowRow& row : MDL_Windows())
        if (row.Name_Win == key)
            return row.ID_Win;
    return 0;
}

QString MDL_Window_Caption(const QString& key)
{
    if (key.isEmpty())
        return {};
    // Rows 104, 110, 203 and 205 lie past the last shortcut slot, so their keys give no title here
    // although MDL_Window_Number still finds them.
    for (int slot = 0; slot < ShortcutSlots; ++slot) {
        const WindowRow& row = MDL_Windows()[slot];
        if (row.Name_Win == key)
            return row.Caption_Win;
    }
    return {};
}

QString MDL_Window_Name(const QString& title)
{
    if (title.isEmpty())
        return {};
    // Title and key do not always lead back to each other: the title of slot 99 gives
    // Frm_K_Setting, and the title of that key is the one of slot 3.
    for (int slot = 0; slot < ShortcutSlots; ++slot) {
        const WindowRow& row = MDL_Windows()[slot];
        if (row.Caption_Win == title)
            return row.Name_Win;
    }
    return {};
}

QString MDL_Permission_Key(int listNumber)
{
    // An unknown list gives an empty key, which MDL_Window_Number turns into 0.
    return permissionKeys().value(listNumber);
}

QString MDL_Form_Permission_Key(const QString& key)
{
    // The second argument is the fallback: a form without an entry is judged by its own key.
    return formPermissionKeys().value(key, key);
}

void MDL_Register_Form(const QString& key, FormFactory make)
{
    // Registering a key again replaces its factory. The key is not compared with Entries; a form
    // without a row there can still go through MDL_Open_Form, but MDL_Open_Window will not open
    // it.
    registry().forms.insert(key, std::move(make));
}

void MDL_Register_Window(const QString& key, std::function<void()> open)
{
    registry().windows.insert(key, std::move(open));
}

void MDL_Register_Menu_Window(const QString& key, std::function<void()> open)
{
    // Kept apart from the window routines, so MDL_Window_Registered does not see these, and a key
    // that has only a menu routine counts as not openable.
    registry().menuWindows.insert(key, std::move(open));
}

void MDL_Register_List(qint32 listNumber, std::function<void()> open)
{
    registry().lists.insert(listNumber, std::move(open));
}

void MDL_Unregister_All_Windows()
{
    registry().forms.clear();
    registry().windows.clear();
    registry().menuWindows.clear();
    registry().lists.clear();
    registry().owner = nullptr;
}

QStringList MDL_Registered_Form_Keys()
{
    return registry().forms.keys();
}

QList<qint32> MDL_Registered_Lists()
{
    return registry().lists.keys();
}

QWidget* MDL_Build_Form(const QString& key, QWidget* owner)
{
    const auto found = registry().forms.constFind(key);
    return found == registry().forms.cend() ? nullptr : (*found)(owner);
}

bool MDL_Form_Registered(const QString& key)
{
    return !key.isEmpty() && registry().forms.contains(key);
}

bool MDL_Window_Registered(const QString& key)
{
    return !key.isEmpty() && registry().windows.contains(key);
}

bool MDL_List_Registered(qint32 listNumber)
{
    return registry().lists.contains(listNumber);
}

bool MDL_Window_Openable(const QString& key)
{
    const WindowEntry* entry = entryOf(key);
    if (!entry)
        return false;
    // Only the registry is asked, so a right the user lacks does not make a key unopenable. Each
    // kind is looked up in the map that MDL_Open_Window uses for it, so the two switches have to
    // be kept in step.
    switch (entry->opening) {
    case WindowOpening::Nothing:
        return false;
    case WindowOpening::List:
        return MDL_List_Registered(entry->list);
    case WindowOpening::Form:
    case WindowOpening::EnglishForm:
        return MDL_Form_Registered(key);
    case WindowOpening::Operation:
        return MDL_Window_Registered(key);
    }
    return false;
}

void MDL_Set_Window_Owner(QWidget* owner)
{
    registry().owner = owner;
}

QWidget* MDL_Window_Owner()
{
    return registry().owner;
}

// The right is judged by the key, not by the created window's name, so that a window opened
// under a second key (frm_KM_Barcode_T shows frm_KM_Barcode) is judged by that key's number,
// and a refused user never has the window built.
bool MDL_Open_Form(const QString& key, bool check)
{
    // Registration is tested first, so an unregistered key returns false without a refusal
    // message.
    if (!MDL_Form_Registered(key) || (check && !MDL_Form_Allowed(key, true)))
        return false;
    QWidget* form = MDL_Build_Form(key, MDL_Window_Owner());
    if (!form)
        return false;
    form->setAttribute(Qt::WA_DeleteOnClose);
    // A registered form without a row gives null here and is shown with the keyboard layout as it
    // stands.
    const WindowEntry* entry = entryOf(key);
    const bool english = entry && entry->opening == WindowOpening::EnglishForm;
    if (english)
        MDL_Keyboard_Layout(2);
    // With WA_DeleteOnClose the form may already be deleted when this returns, so nothing after it
    // may touch the form; the layout is switched back from the saved flag alone.
    const bool shown = MDL_Show_Child(form);
    if (english)
        MDL_Keyboard_Layout(1);
    return shown;
}

bool MDL_Run_Registered(const QString& key, bool fromMenu)
{
    if (fromMenu) {
        // A key without a menu routine falls through to the window routine, so a caller may set
        // fromMenu for any key.
        const auto own = registry().menuWindows.constFind(key);
        if (own != registry().menuWindows.cend()) {
            (*own)();
            return true;
        }
    }
    const auto found = registry().windows.constFind(key);
    if (found == registry().windows.cend())
        return false;
    (*found)();
    return true;
}

bool MDL_Open_Registered_List(qint32 listNumber)
{
    const auto found = registry().lists.constFind(listNumber);
    if (found == registry().lists.cend())
        return false;
    (*found)();
    // True means that a routine was found and run, not that a window appeared: the routine may
    // still refuse.
    return true;
}

bool MDL_Open_Window(const QString& key)
{
    if (!MDL_Window_Openable(key))
        return false;
    // MDL_Window_Openable has already found this row, so the pointer cannot be null here.
    const WindowEntry* entry = entryOf(key);
    // zn_K_Velmar has the kind List and list number 40, so the routine registered for 40 runs.
    // Only the form branch checks the right here, through the default argument of MDL_Open_Form;
    // list and operation routines have to check their own.
    switch (entry->opening) {
    case WindowOpening::List:
        return MDL_Open_Registered_List(entry->list);
    case WindowOpening::Form:
    case WindowOpening::EnglishForm:
        return MDL_Open_Form(key);
    case WindowOpening::Operation:
        return MDL_Run_Registered(key);
    case WindowOpening::Nothing:
        break;
    }
    return false;
}
