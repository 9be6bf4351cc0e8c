/*
 * Keeps the list definitions by number and links them to the window table. MDL_Install_Lists runs
 * the definition modules and hands each result to MDL_Define_List, which stores it and registers a
 * function that opens the list. A window looks its definition up with MDL_List_Definition and
 * keeps the pointer, so the stored definition must outlive the window.
 */
#include "lists/list_registry.h"

#include "lists/definitions/definitions.h"
#include "lists/definitions/suite_lists.h"
#include "forms_common/service_hooks.h"
#include "lists/list_services.h"
#include "lists/list_window.h"
#include "shell/window_table.h"

#include <QHash>
#include <map>

namespace {

// The titles the window shows after "حذف و اصلاح "; numbers without a title have none.
const QHash<int, QString>& titles()
{
    static const QHash<int, QString> table = {
        {1, "تعريف صندوقها"},
        {2, "تخليه صندوقها"},
        {3, "تعريف تحصيلداران"},
        {10, "پرونده مددجويان"},
        {11, "مددجويان"},
        {12, "تعريف محققين"},
        {13, "تعريف نهادها و موسسات"},
        {14, "معرفي به نهادها و موسسات"},
        {15, "ثبت وام"},
        {17, "تعريف حاميان ايتام"},
        {18, "معرفي مددجو به حامي"},
        {19, "ثبت كمك حاميان ايتام"},
        {20, "ثبت تحقيقات پرونده"},
        {21, "حواله كالا"},
        {22, "سبد كالا"},
        {23, "كمكهاي نقدي"},
        {24, "تعريف صندوقداران"},
        {26, "ثبت اعتبار تخصيصي"},
        {27, "ثبت خدمات به مددجويان"},
        {28, "پرداخت چك به مددجويان"},
        {29, "ثبت درخواستها"},
        {30, "تعريف پزشكان"},
        {31, "معرفي نامه به پزشكان"},
        {40, "تعريف ولمارين"},
        {41, "كمك غير نقدي ولمارين"},
        {42, "تعريف ولمارين مشاركتي"},
        {43, "كمك نقدي ولمارين"},
        {44, "تعريف تحصيلداران"},
        {49, "ثبت چكهاي دريافتي"},
        {51, "سفارش خدمات"},
        {52, "تسويه خدمات"},
        {58, "ثبت تعهدات ولمارين"},
        {60, "سفارش تاج گل"},
        {61, "تسويه تاج گل"},
        {75, "كسر و اضافات مستمري"},
    };
    return table;
}

// A std::map does not move its entries when others are added, so the pointers MDL_List_Definition
// gives out last until MDL_Reset_Lists. Its order also makes MDL_Defined_Lists ascending.
std::map<int, ListDefinition>& definitions()
{
    static std::map<int, ListDefinition> held;
    return held;
}

}

QString MDL_List_Title(int listNumber)
{
    return titles().value(listNumber);
}

const ListDefinition* MDL_List_Definition(int listNumber)
{
    const auto found = definitions().find(listNumber);
    return found == definitions().end() ? nullptr : &found->second;
}

QList<int> MDL_Defined_Lists()
{
    QList<int> numbers;
    for (const auto& [number, definition] : definitions())
        numbers << number;
    return numbers;
}

void MDL_Define_List(ListDefinition definition)
{
    // Copied first, because the definition is moved from in the next statement and the registered
    // function needs the number later.
    const int number = definition.number;
    definitions().insert_or_assign(number, std::move(definition));
    MDL_Register_List(number, [number] { MDL_Open_List(nullptr, number); });
}

void MDL_Install_Lists()
{
    // When two modules define the same number, the later one here replaces the earlier.
    for (QList<ListDefinition> (*module)() : {&MdlZSH_Kelvash_Lists, &MdlZSH_Velmaris_Lists, &MdlZSH_Kelvash_Boxes,
                                               &MdlZSH_Norel_Files, &MdlZSH_Norel_Care}) {
        for (ListDefinition& definition : module())
            MDL_Define_List(std::move(definition));
    }
    // Opens the list in pick mode, so the answer is the chosen number, or 0 when the window closes
    // without a choice.
    serviceHooks().pickFromList = [](QWidget* owner, qint32 listNumber) {
        return MDL_Open_List(owner, listNumber, true);
    };
}

void MDL_Reset_Lists()
{
    // Destroys what list windows point to, so none may be open.
    definitions().clear();
    listServices() = {};
}
