// Sacrifice orders (the table BB_Sefartvk): the active orders with their amount and remainder
// (80), the payments on them (81), the slaughtered orders (82) and the delivered ones (83). An
// order is ordered, slaughtered (Zebh_Date set) or delivered (Tahvil_Date set) by which of its
// columns are filled; deleting in 82 or 83 empties those columns again.
#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "forms_common/edit_keys.h"
#include "lists/definitions/velmaris_common.h"
#include "lists/list_follow_up.h"
#include "lists/list_window.h"

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Velmaris::partyCode;
using Velmaris::partyColumns;
using Velmaris::partyJoins;
using Velmaris::partySearch;
using Velmaris::rowNumber;

const QStringList PrintKinds = {QStringLiteral("فرم نمونه 1"), QStringLiteral("فرم نمونه 2"), QStringLiteral("فرم نمونه 3")};
const QString OrderCaption = QStringLiteral("ثبت ذبح گوسفند");

const auto weightOf = Velmaris::sacrificeWeight;
const auto amountOf = Velmaris::sacrificeAmount;
const QString Weight = weightOf(QStringLiteral("BB"));
const QString OrderAmount = amountOf(QStringLiteral("BB"));
const QString OrderedAmount = QStringLiteral("CAST(ROUND(BB.Price * BB.Vazn, 0) AS BIGINT)");
// What the order's payments, whatever their status, leave owing: negative while it owes. The
// amount is over the order's own grouped columns, so it counts once however many payments.
const QString Paid = QStringLiteral("COALESCE(SUM(BB_Pardakht.Price), 0)");
const QString Slaughtered = QStringLiteral("CASE WHEN BB.Zebh_Date IS NULL THEN 0 ELSE 1 END");
const QString Delivered = QStringLiteral("CASE WHEN BB.Tahvil_Date IS NULL THEN 0 ELSE 1 END");

// The mobile number of an order's benefactor, general or participating.
QString benefactorMobile(Connection& con, qint64 order)
{
    return Velmaris::recordBenefactor(con, QStringLiteral("BB_Sefartvk"), QStringLiteral("Code_BB"), order).number;
}

// Messages about an order (80, 82, 83) go to its benefactor.
ListSms orderSms()
{
    return ListSms{.number = [](frm_Z_SH& list, qint64 order) { return benefactorMobile(list.connection(), order); },
                   .audience = 17,
                   .amount = true};
}

// What the order's print layouts read: the order with its amount (Mablagh), its benefactor's name,
// contacts, address, job, group, region and account, for a general or a participating benefactor.
QString printedOrders()
{
    const auto half = [](const QString& kind, const char* table, const char* code, const QString& name) {
        return QStringLiteral("SELECT O.*, ") + amountOf(QStringLiteral("O")) + QStringLiteral(" AS Mablagh, '") + kind
               + QStringLiteral("' AS Noe_Velmar, K.BGN AS K_BGN, K_SetN.Name_K_SetN, K_Jop.Name_K_Jop, "
                                "AD_Mantaghe.Name_AM, G_Groh.Name_G, K.Mobile, ")
               + name + QStringLiteral(" AS Name_S, K.Tel, ") + Velmaris::address(QStringLiteral("K"))
               + QStringLiteral(" AS P_ADD, K.Jens, K.ID_K_Jazb FROM ")
               + QLatin1String(table)
               + QStringLiteral(" K INNER JOIN G_Groh ON K.ID_G_Groh = G_Groh.ID_G_Groh "
                                "INNER JOIN AD_Koche ON K.ID_AKx = AD_Koche.ID_AKx "
                                "INNER JOIN BB_Sefartvk O ON K.")
               + QLatin1String(code) + QStringLiteral(" = O.") + QLatin1String(code)
               + QStringLiteral(" INNER JOIN K_SetN ON O.ID_K_SetN = K_SetN.ID_K_SetN "
                                "INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop "
                                "INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM");
    };
    return half(QStringLiteral("ولمارين عمومي"), "K_Velmar", "Code_K", MDL_General_Name(QStringLiteral("K")))
           + QStringLiteral(" UNION ALL ")
           + half(QStringLiteral("ولمارين مشاركتي"), "K_Velmar_M", "Code_KM",
                  MDL_Participating_Name(QStringLiteral("K")));
}

// Taking back a slaughter or a delivery asks its own question, naming the order.
std::function<bool(frm_Z_SH&, const QString&)> confirmTakeBack(const QString& form)
{
    return [form](frm_Z_SH&, const QString& key) {
        return MDL_Msgbox(QStringLiteral("مايل به حذف فرم ") + form + QStringLiteral(" شماره ") + key
                              + QStringLiteral(" هستيد؟"),
                          MsgKind::WarningQuestion)
               == MsgAnswer::Yes;
    };
}

// List 80: the active orders. Its conditions stand in the HAVING clause of the grouped query;
// every searchable field is grouped or summed.
ListDefinition orders()
{
    ListDefinition list;
    list.number = 80;
    list.caption = "ثبت سفارش ذبح گوسفند";
    list.width = 15000;
    list.columns = QList<GridColumn>{{"BB.Code_BB", {}, 0, Key}}
                   + Velmaris::orderAmountColumns(Paid + QStringLiteral(" - ") + OrderAmount, 0.08, OrderAmount, 0.08)
                   + QList<GridColumn>{
                       {Weight, "وزن ذبح", 0.05, NumberFont},
                       {Slaughtered, "ذبح", 0.04},
                       {Delivered, "تحويلي", 0.04},
                       {"BB.Num_Zebh", "تعداد", 0.04, NumberFont},
                       {"BB.Matn_BB", "توضيحات", 0.15},
                       {"BB_Noe.Name_BB_Noe", "نوع", 0.07},
                       {"K_SetN.Name_K_SetN", "حساب", 0.07},
                       {"BB.Date_BB", "تاريخ", 0.1, NumberFont},
                   }
                   + partyColumns("BB", 0.11, 0.05)
                   + QList<GridColumn>{
                       {"BB.Code_BB", "شماره رسيد", 0.05, NumberFont},
                       rowNumber(0.05),
                   };
    list.fontColumns = 3;
    list.from = "BB_Sefartvk BB INNER JOIN BB_Noe ON BB.ID_BB_Noe = BB_Noe.ID_BB_Noe"
                " INNER JOIN K_SetN ON BB.ID_K_SetN = K_SetN.ID_K_SetN"
                + partyJoins("BB") + " LEFT JOIN BB_Pardakht ON BB_Pardakht.Code_BB = BB.Code_BB";
    list.status = "BB.BGN";
    list.groupBy = "BB.Zebh_Date, BB.Tahvil_Date, BB.Zebh_Vazn, BB.Code_BB, BB.Matn_BB, KM.Name_KM, KM.Fame_KM, "
                   "K.Name_K, K.Fame_K, BB.Date_BB, BB.Code_K, BB.Code_KM, K_SetN.Name_K_SetN, BB.Price, BB.Vazn, "
                   "BB_Noe.Name_BB_Noe, BB.Num_Zebh";
    list.having = "BB.Code_BB > 0";
    list.filtersInHaving = true;
    list.orderBy = "BB.Code_BB";
    list.rowLimit = false;
    list.search = QList<SearchField>{{"BB.Code_BB", "شماره حواله", true}} + partySearch("BB")
                  + QList<SearchField>{
                      {"BB.Date_BB", "تاريخ"},
                      {"K_SetN.Name_K_SetN", "حساب"},
                      {"BB_Noe.Name_BB_Noe", "نوع"},
                      {"BB.Matn_BB", "توضيحات"},
                      {"BB.Num_Zebh", "تعداد", true},
                      {Delivered, "تحويلي"},
                      {Slaughtered, "ذبح"},
                      {"BB.Zebh_Vazn", "وزن ذبح", true},
                      {OrderedAmount, "مبلغ كل", true},
                      {"BB_Noe.Name_BB_Noe", "نوع سفارش"},
                      Velmaris::remainderSearch(Paid + QStringLiteral(" - ") + OrderedAmount),
                  };
    list.table = "BB_Sefartvk";
    list.key = "Code_BB";
    list.editor = {.form = "frm_BB_Sefaresh", .key = &g_Edit_BB_Sefaresh};
    list.remove = ListDelete{.prefix = " سفارش شماره "};
    list.print = ListPrint{.title = "سفارشات ذبح قرباني",
                           .layouts = {"K_BB_R1", "K_BB_R2", "K_BB_R3"},
                           .kinds = PrintKinds,
                           .source = printedOrders(),
                           .keyColumn = "Code_BB"};
    list.sms = orderSms();
    list.followUps = {
        Velmaris::paymentsFollowUp(&g_Edit_BB_Sefaresh, 81),
        MDL_Follow_Up_Form(ListButton::Tahghigh, "ذبح", &g_Edit_BB_Zebh, "frm_BB_Zebh", true),
        MDL_Follow_Up_Form(ListButton::Peyvast, "تحويل", &g_Edit_BB_Tahvil, "frm_BB_Tahvil", false),
    };
    return list;
}

// List 81: the active payments; of the one order whose payments were asked for in list 80 while
// g_Edit_BB_Sefaresh holds it.
ListDefinition payments()
{
    ListDefinition list = Velmaris::orderPayments({.number = 81,
                                                   .from = "BB_Pardakht BBP INNER JOIN BB_Sefartvk BB ON BBP.Code_BB = BB.Code_BB",
                                                   .payments = "BBP",
                                                   .orders = "BB",
                                                   .key = "Code_BBP",
                                                   .date = "Date_BBP",
                                                   .orderColumn = "Code_BB",
                                                   .order = &g_Edit_BB_Sefaresh});
    list.table = "BB_Pardakht";
    list.key = "Code_BBP";
    list.editor = {.form = "frm_BB_Pardakht", .key = &g_Edit_BB_Pardakht};
    list.remove = ListDelete{.prefix = " رسيد شماره "};
    // The payment's own key goes with the message to the benefactor of its order (column 7).
    list.sms = ListSms{.number = [](frm_Z_SH& list, qint64) {
                           return benefactorMobile(list.connection(), qint64(list.currentNumber(7)));
                       },
                       .audience = 18,
                       .amount = true};
    return list;
}

// Lists 82 and 83 share their window; their grids end, and their search fields begin, with the
// order's own. `step` holds the columns after the key and `stepSearch` the fields after the order's.
ListDefinition stepList(int number, const QList<GridColumn>& step, const QList<SearchField>& stepSearch)
{
    ListDefinition list;
    list.number = number;
    list.caption = OrderCaption;
    list.width = 15000;
    list.columns = QList<GridColumn>{{"BB.Code_BB", {}, 0, Key}} + step
                   + QList<GridColumn>{{"BB.Date_BB", "تاريخ سفارش", 0.1, NumberFont}} + partyColumns("BB", 0.15, 0.06)
                   + QList<GridColumn>{
                       {"BB.Code_BB", "شماره رسيد", 0.04, NumberFont},
                       rowNumber(0.04),
                   };
    list.fontColumns = 3;
    list.orderBy = "BB.Code_BB";
    list.rowLimit = false;
    // The note searched is the order's, whatever note the grid shows under that caption.
    list.search = QList<SearchField>{{"BB.Code_BB", "شماره حواله", true}} + partySearch("BB")
                  + QList<SearchField>{
                      {"BB.Date_BB", "تاريخ سفارش"},
                      {"BB.Matn_BB", "توضيحات"},
                  }
                  + stepSearch;
    list.table = "BB_Sefartvk";
    list.key = "Code_BB";
    // The print forms are offered, and nothing prints for a slaughter or a delivery.
    list.print = ListPrint{.kinds = PrintKinds};
    list.sms = orderSms();
    return list;
}

// List 82: the slaughtered orders that name a butcher, whatever their status.
ListDefinition slaughters()
{
    ListDefinition list = stepList(82,
                                   {
                                       {Delivered, "تحويلي", 0.05, NumberFont},
                                       {"BB.Zebh_Vazn", "وزن خالص", 0.05, NumberFont},
                                       {"BB.Zebh_Date", "تاريخ ذبح", 0.1, NumberFont},
                                       {"BB.Zebh_Pelak", "پلاك ذبح", 0.05, NumberFont},
                                       {"BB_Ghasab.Name_BB_Ghasab", "قصاب", 0.15},
                                       {"BB.Zebh_Matn", "توضيحات", 0.18},
                                   },
                                   {
                                       {"BB_Ghasab.Name_BB_Ghasab", "قصاب"},
                                       {"BB.Zebh_Pelak", "پلاك ذبح", true},
                                       {"BB.Zebh_Date", "تاريخ ذبح"},
                                       {"BB.Zebh_Vazn", "وزن خالص", true},
                                       {Delivered, "تحويلي"},
                                   });
    list.from = "BB_Sefartvk BB INNER JOIN BB_Ghasab ON BB.ID_BB_Ghasab = BB_Ghasab.ID_BB_Ghasab" + partyJoins("BB");
    list.where = "BB.Zebh_Date > ''";
    list.editor = {.form = "frm_BB_Zebh", .key = &g_Edit_BB_Zebh};
    // The slaughter tag is text that is never NULL: an order without one holds ''.
    list.remove = ListDelete{.statement = "UPDATE BB_Sefartvk SET Zebh_Pelak = '', Zebh_Date = NULL, ID_BB_Ghasab = NULL, "
                                          "Zebh_Vazn = NULL, Zebh_Matn = NULL WHERE Code_BB = ?",
                             .confirm = confirmTakeBack(QStringLiteral("ذبح"))};
    return list;
}

// List 83: the delivered orders, whatever their status.
ListDefinition deliveries()
{
    ListDefinition list = stepList(83,
                                   {
                                       {"BB.Tahvil_Vazn", "وزن تحويلي", 0.05, NumberFont},
                                       {"BB.Tahvil_Date", "تاريخ تحويل", 0.1, NumberFont},
                                       {"BB.Tahvil_Name", "تحويل گيرنده", 0.25},
                                       {"BB.Tahvil_Matn", "توضيحات", 0.18},
                                   },
                                   {
                                       {"BB.Tahvil_Name", "تحويل گيرنده"},
                                       {"BB.Tahvil_Date", "تاريخ تحويل"},
                                       {"BB.Tahvil_Vazn", "وزن تحويلي", true},
                                   });
    list.from = "BB_Sefartvk BB" + partyJoins("BB");
    list.where = "BB.Tahvil_Date > ''";
    list.editor = {.form = "frm_BB_Tahvil", .key = &g_Edit_BB_Tahvil};
    list.remove = ListDelete{.statement = "UPDATE BB_Sefartvk SET Tahvil_Name = NULL, Tahvil_Date = NULL, Tahvil_Vazn = NULL, "
                                          "Tahvil_Matn = NULL, T_IS_Jigar = NULL, T_IS_Kale = NULL, T_IS_Ran = NULL, "
                                          "T_IS_Shaghe = NULL WHERE Code_BB = ?",
                             .confirm = confirmTakeBack(QStringLiteral("تحويل"))};
    return list;
}

}  // namespace

QList<ListDefinition> MdlZSH_Velmaris_Sacrifices()
{
    return {orders(), payments(), slaughters(), deliveries()};
}
