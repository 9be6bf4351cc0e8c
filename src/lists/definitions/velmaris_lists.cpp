#include "core/globals.h"
#include "core/payment_ids.h"
#include "forms_common/edit_keys.h"
#include "lists/definitions/definitions.h"

namespace {

// List 40: the general benefactors.
ListDefinition generalBenefactors()
{
    ListDefinition list;
    list.number = 40;
    list.archiveBox = true;
    list.columns = {
        {"K.Code_K", {}, 0, Key},
        {"K.Matn", "توضيحات", 0.239},
        {"K.Mobile", "همراه", 0.1, NumberFont},
        {"K.Fax", "فاكس", 0.09, NumberFont},
        {"K.Tel", "تلفن", 0.09, NumberFont},
        {"K_Jop.Name_K_Jop", "شغل خير", 0.105},
        {"K.Date_S", "تاريخ شروع", 0.1, NumberFont},
        {"K.Name_K || ' ' || K.Fame_K", "نام خير", 0.15},
        {"K.Code_K", "كد خير", 0.06, NumberFont},
        {"0", "رديف", 0.04, RowNumber | NumberFont},
    };
    list.from = "K_Velmar K INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop "
                "LEFT JOIN K_X1 ON K.ID_K_X1 = K_X1.ID_K_X1";
    list.status = "K.BGN";
    list.orderBy = "K.Code_K";
    list.search = {
        {"K.Code_K", "كد خير", true},
        {"K.Name_K || ' ' || K.Fame_K", "نام خير"},
        {"K.Date_S", "تاريخ شروع"},
        {"K_Jop.Name_K_Jop", "شغل خير"},
        {"K.Tel", "تلفن"},
        {"K.Fax", "فاكس"},
        {"K.Mobile", "همراه"},
        {"K.Matn", "توضيحات"},
        {"K.K_SM1", {}, false, &g_SXM1},
        {"K_X1.Name_K_X1", {}, false, &g_SX1},
        {"K.ID_G_Groh", "كد گروه"},
        {MDL_PayId_Velmar(true, "K."), "كد شناسه بانك ملي", true},
    };
    list.table = "K_Velmar";
    list.key = "Code_K";
    list.editor = {.form = "frm_K_Velmar", .key = &g_Edit_K_Velmar};
    list.remove = ListDelete{.column = 7};
    list.archive = ListArchive{.name = "Name_K || ' ' || Fame_K",
                               .reasons = {"1-انصراف", "2-جابجايي", "3-فوت"},
                               .codeByReason = true,
                               .noteColumn = "Matn",
                               .appendNote = true};
    list.reactivate = "BGN = 1";
    list.sms = ListSms{.numberColumn = 2, .audience = 10};
    return list;
}

}

QList<ListDefinition> MdlZSH_Velmaris_Lists()
{
    return {generalBenefactors()};
}
