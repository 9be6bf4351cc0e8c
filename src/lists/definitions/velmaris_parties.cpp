// The parties of the benefactor side: general benefactors (40), participating benefactors (42),
// cashiers (24) and collectors (44).
#include "core/globals.h"
#include "core/party_names.h"
#include "core/payment_ids.h"
#include "forms_common/edit_keys.h"
#include "lists/definitions/velmaris_common.h"

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Velmaris::rowNumber;
using Velmaris::staffList;

// A cashier's name, over B_Kelvash alone.
const QString CashierOwnName = MDL_Cashier_Name({});

// A benefactor leaves the list for a reason, whose position gives his status; the note the user
// adds follows his own note. `dateColumn` gets the date, when the table keeps one.
ListArchive benefactorArchive(const QString& name, const QString& dateColumn = {})
{
    // The position of a reason decides the status, so a new one belongs at the end: inserted in
    // the middle, it would shift the status of those after it. The digits inside the labels are
    // plain text and have to be kept in step by hand.
    return ListArchive{.name = name,
                       .reasons = {QStringLiteral("1-انصراف"), QStringLiteral("2-جابجايي"), QStringLiteral("3-فوت")},
                       .codeByReason = true,
                       .dateColumn = dateColumn,
                       .noteColumn = QStringLiteral("Matn"),
                       .appendNote = true};
}

// List 40: the general benefactors.
ListDefinition generalBenefactors()
{
    ListDefinition list;
    list.number = 40;
    list.archiveBox = true;
    // Other members point into these columns by position, counted from 0 with the key: the mobile
    // number is 2 and the name is 7. Adding, removing or moving a column means adjusting `remove`
    // and `sms` below. The width fractions add up to 0.974, so a wider column has to take its
    // share from another.
    list.columns = {
        {"K.Code_K", {}, 0, Key},
        {"K.Matn", "توضيحات", 0.239},
        {"K.Mobile", "همراه", 0.1, NumberFont},
        {"K.Fax", "فاكس", 0.09, NumberFont},
        {"K.Tel", "تلفن", 0.09, NumberFont},
        {"K_Jop.Name_K_Jop", "شغل خير", 0.105},
        {"K.Date_S", "تاريخ شروع", 0.1, NumberFont},
        {MDL_General_Name("K"), "نام خير", 0.15},
        {"K.Code_K", "كد خير", 0.06, NumberFont},
        rowNumber(0.04, "0"),
    };
    // The inner join drops a benefactor whose job has no row in K_Jop, while the left join keeps
    // one without a K_X1 row.
    list.from = "K_Velmar K INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop "
                "LEFT JOIN K_X1 ON K.ID_K_X1 = K_X1.ID_K_X1";
    // A left join never drops a benefactor, and adds no rows as long as ID_K_X1 is unique in K_X1,
    // so the count can do without it. The text repeats the join in `from` letter for letter;
    // change both together.
    list.countLeftOut = {"LEFT JOIN K_X1 ON K.ID_K_X1 = K_X1.ID_K_X1"};
    // The job join can drop rows, so it is not simply left out like the one above: the count gets
    // the join with the two columns it matches.
    list.countLookup = ListDefinition::CountedLookup{"INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop", "K.ID_K_Jop",
                                                     "K_Jop.ID_K_Jop"};
    list.status = "K.BGN";
    list.orderBy = "K.Code_K";
    // The two fields with empty captions carry the address of a global instead.
    list.search = {
        {"K.Code_K", "كد خير", true},
        {.name = MDL_General_Name("K"), .caption = "نام خير", .storedFold = "K.Name_Fold"},
        {"K.Date_S", "تاريخ شروع"},
        {"K_Jop.Name_K_Jop", "شغل خير"},
        {"K.Tel", "تلفن"},
        {"K.Fax", "فاكس"},
        {"K.Mobile", "همراه"},
        {"K.Matn", "توضيحات"},
        {"K.K_SM1", {}, false, &g_SXM1},
        {"K_X1.Name_K_X1", {}, false, &g_SX1},
        {"K.ID_G_Groh", "كد گروه"},
        Velmaris::paymentIdSearch(MDL_PayId_Velmar(true, "K.")),
    };
    list.table = "K_Velmar";
    list.key = "Code_K";
    list.editor = {.form = "frm_K_Velmar", .key = &g_Edit_K_Velmar};
    list.remove = ListDelete{.column = 7};
    // The name is built without the K prefix here, as are `key` and `reactivate`, because that
    // alias exists only in `from`. No date column is passed, so this list's archive records no
    // date.
    list.archive = benefactorArchive(MDL_General_Name({}));
    list.reactivate = "BGN = 1";
    list.sms = ListSms{.numberColumn = 2, .audience = 10};
    return list;
}

// List 42: the participating benefactors, who pledge a sum every one, two, three or six months.
ListDefinition participatingBenefactors()
{
    ListDefinition list;
    list.number = 42;
    list.width = 15000;
    list.archiveBox = true;
    // The payment interval is shown as text, a Modat of 3 becoming "3 ماهه", while the search
    // below works on the bare K.Modat.
    list.columns = {
        {"K.Code_KM", {}, 0, Key},
        {Velmaris::address("K"), "آدرس", 0.25, Plain, 9},
        {"K_Mantaghe.Name_K_M", "مسير", 0.1},
        {"K.Radif", "رديف", 0.05, NumberFont},
        {"CAST(K.Modat AS VARCHAR(3)) || ' ماهه'", "شيوه پرداخت", 0.05, NumberFont},
        {"K.Price", "مبلغ", 0.07, Amount},
        {"K.Mobile", "همراه", 0.1, NumberFont},
        {"K.Tel", "تلفن", 0.07, NumberFont},
        {MDL_Participating_Name("K"), "نام خير", 0.18},
        {"K.Code_KM", "كد خير", 0.06, NumberFont},
        rowNumber(0.04, "0"),
    };
    // K_Jop and K_SetN feed no column of the grid; they are joined for the search fields on job
    // and account. Being inner joins, they also hide a benefactor whose job, account or region has
    // no matching row.
    list.from = "K_Velmar_M K INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop "
                "INNER JOIN K_SetN ON K.ID_K_SetN = K_SetN.ID_K_SetN "
                "INNER JOIN K_Mantaghe ON K.ID_K_M = K_Mantaghe.ID_K_M "
                "LEFT JOIN KM_X1 ON K.ID_KM_X1 = KM_X1.ID_KM_X1";
    list.countLeftOut = {"LEFT JOIN KM_X1 ON K.ID_KM_X1 = KM_X1.ID_KM_X1"};
    list.status = "K.BGN";
    list.orderBy = "K.Code_KM";
    list.search = {
        {"K.Code_KM", "كد خير", true},
        {.name = MDL_Participating_Name("K"), .caption = "نام خير", .storedFold = "K.Name_Fold"},
        {"K.Tel", "تلفن"},
        {"K.Mobile", "همراه"},
        {"K.Price", "مبلغ تعهد", true},
        {"K.Modat", "شيوه پرداخت", true},
        {"K.Radif", "رديف", true},
        {"K_Mantaghe.Name_K_M", "مسير"},
        Velmaris::addressSearch("K"),
        {"K_Jop.Name_K_Jop", "شغل خير"},
        {"K_SetN.Name_K_SetN", "حساب"},
        {"K.KM_SM1", {}, false, &g_KMXM1},
        {"KM_X1.Name_KM_X1", {}, false, &g_KMX1},
        {"K.ID_G_Groh", "كد گروه"},
        Velmaris::paymentIdSearch(MDL_PayId_Velmar_M(true, "K.")),
    };
    list.table = "K_Velmar_M";
    list.key = "Code_KM";
    list.editor = {.form = "frm_KM_Velmar", .key = &g_Edit_KM_Velmar};
    // The question names the benefactor (column 8), not his telephone number (column 7).
    list.remove = ListDelete{.column = 8};
    // Unlike list 40, leaving this list also fills a date, in Date_E.
    list.archive = benefactorArchive(MDL_Participating_Name({}), "Date_E");
    list.reactivate = "BGN = 1";
    // Column 6 is the mobile number; column 7 beside it is the telephone.
    list.sms = ListSms{.numberColumn = 6, .audience = 11};
    return list;
}

// List 24: the cashiers, who keep the cash boxes.
ListDefinition cashiers()
{
    // staffList supplies the starting definition from the table, key and name; the assignments
    // below replace whatever it set in those members.
    ListDefinition list = staffList(24, "B_Kelvash", "Code_SN", CashierOwnName);
    list.columns = {
        {"Code_SN", {}, 0, Key},
        {"Code_SFH", "سرفصل حسابداري", 0.12, NumberFont},
        {"Code_H", "كد حسابداري", 0.12, NumberFont},
        {CashierOwnName, "نام و نام خانوادگي", 0.45},
        {"Code_SN", "كد صندوقدار", 0.15, NumberFont},
        rowNumber(0.1),
    };
    list.search = {
        {"Code_SN", "كد صندوقدار", true},
        {CashierOwnName, "نام صندوقدار"},
        {"Code_H", "كد حسابداري", true},
        {"Code_SFH", "سرفصل حسابداري", true},
    };
    list.editor = {.form = "frm_B_Kelvash", .key = &g_Edit_B_Kelvash};
    // The question names the cashier (column 3), not the row number (column 5).
    list.remove = ListDelete{.column = 3};
    return list;
}

// List 44: the collectors, who carry receipts to the participating benefactors.
ListDefinition collectorsList()
{
    ListDefinition list = staffList(44, "K_Tahsildar", "Code_KT", "Name_KT");
    list.columns = {
        {"Code_KT", {}, 0, Key},
        {"Mobile", "همراه", 0.2, NumberFont},
        {"Tel", "تلفن", 0.15, NumberFont},
        {"Name_KT", "نام تحصيلدار", 0.4, NumberFont},
        {"Code_KT", "كد تحصيلدار", 0.1, NumberFont},
        rowNumber(0.11),
    };
    list.search = {
        {"Code_KT", "كد تحصيلدار", true},
        {"Name_KT", "نام تحصيلدار"},
        {"Tel", "تلفن"},
        {"Mobile", "همراه"},
    };
    list.editor = {.form = "Frm_K_Tahsildar", .key = &g_Edit_K_Tahsildar};
    // The question identifies the collector by a prefix meaning "collector code", where the other
    // three lists point to the name column.
    list.remove = ListDelete{.prefix = "تحصيلدار كد "};
    // Mobile stands at position 1 here, directly after the key.
    list.sms = ListSms{.numberColumn = 1, .audience = 0};
    return list;
}

}  // namespace

// The only function here visible outside the file. Each call builds the four definitions anew and
// returns them by value, though the copies still point to the same g_Edit_ globals.
QList<ListDefinition> MdlZSH_Velmaris_Parties()
{
    return {generalBenefactors(), participatingBenefactors(), cashiers(), collectorsList()};
}
