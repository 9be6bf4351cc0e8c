// The service business: services benefactors gave in kind (50), service orders with what is
// still owed on each (51) and the payments on them (52). A line is worth its Price times NUM. A
// message from any of them goes to the benefactor the service or the order names.
#include "forms_common/edit_keys.h"
#include "lists/definitions/velmaris_common.h"
#include "lists/list_window.h"
#include "print_rows/service_print_rows.h"

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Velmaris::DocumentJoin;
using Velmaris::linedDocument;
using Velmaris::partyColumns;
using Velmaris::partySearch;
using Velmaris::rowNumber;

// List 50: the services received, one row per service with the total of its lines.
ListDefinition servicesReceived()
{
    ListDefinition list;
    list.number = 50;
    list.caption = "ثبت فاكتور خدمات";
    list.width = 14000;
    list.columns = QList<GridColumn>{
                       {"KH_Khadamat.Code_KH", "كد", 0, Key},
                       {"KH_Khadamat.Babat", "توضيحات", 0.34},
                       {"KH_Khadamat.Date_KH", "تاريخ", 0.1, NumberFont},
                       {"K_SetN.Name_K_SetN", "حساب", 0.09},
                       {"SUM(D.Price * D.NUM)", "مبلغ كل/ريال", 0.12, Amount},
                   }
                   + partyColumns("KH_Khadamat", 0.165, 0.06)
                   + QList<GridColumn>{
                       {"KH_Khadamat.Code_KH", "شماره رسيد", 0.06, NumberFont},
                       rowNumber(0.04),
                   };
    list.fontColumns = 3;
    linedDocument(list, "KH_Khadamat", "Code_KH", "KH_Khadamat_Dtl", "KH_Khadamat.Babat, KH_Khadamat.Date_KH");
    list.search = QList<SearchField>{{"KH_Khadamat.Code_KH", "شماره حواله", true}} + partySearch("KH_Khadamat")
                  + QList<SearchField>{
                      {"SUM(D.Price * D.NUM)", "مبلغ كل", true},
                      {"K_SetN.Name_K_SetN", "حساب"},
                      {"KH_Khadamat.Date_KH", "تاريخ"},
                      {"KH_Khadamat.Babat", "توضيحات"},
                  };
    list.table = "KH_Khadamat";
    list.key = "Code_KH";
    list.lines = ListLines{"KH_Khadamat_Dtl", "ID_KK", "Code_KH", {"Code_KHS", "Sharh", "Price", "num"}};
    list.editor = {.form = "frm_K_Khadamat", .key = &g_Edit_K_Khadamat};
    list.remove = ListDelete{.prefix = " خدمات شماره ", .column = 7, .levelCheck = true};
    list.print = ListPrint{.title = "خدمات", .layouts = {"KH_Faktor"},
                           .source = Velmaris::serviceDocumentRows("KH_Khadamat", "Code_KH", "Date_KH", "KH_Khadamat_Dtl",
                                                                   "KH_Sharh", "Code_KHS", "Name_KHS"),
                           .keyColumn = "Code_KH"};
    list.sms = Velmaris::benefactorSms("KH_Khadamat", "Code_KH");
    return list;
}

// An order's total counts each of its lines once and what it has paid each payment once, whatever
// the payment's status: the payments are summed per order before they meet the lines.
const QString OrderTotal = QStringLiteral("SUM(D.Price * D.NUM)");
const QString OrderRemainder = QStringLiteral("SUM(D.Price * D.NUM) - COALESCE(P.Paid, 0)");

// List 51: the service orders with their total and remainder; "پرداخت" lists the chosen order's
// payments.
ListDefinition serviceOrders()
{
    ListDefinition list;
    list.number = 51;
    list.caption = "ثبت سفارش خدمات";
    list.width = 15000;
    list.columns = QList<GridColumn>{{"KT_Khadamat.Code_KTH", {}, 0, Key}}
                   + Velmaris::orderAmountColumns(OrderRemainder, 0.1, OrderTotal, 0.1)
                   + QList<GridColumn>{
                       {"KT_Khadamat.Babat", "توضيحات", 0.25},
                       {"K_SetN.Name_K_SetN", "حساب", 0.12},
                       {"KT_Khadamat.Date_KTH", "تاريخ", 0.1, NumberFont},
                   }
                   + partyColumns("KT_Khadamat", 0.15, 0.06)
                   + QList<GridColumn>{
                       {"KT_Khadamat.Code_KTH", "شماره رسيد", 0.06, NumberFont},
                       rowNumber(0.04, "1", {}),
                   };
    list.fontColumns = 3;
    // What each order has paid, summed per order before it meets the lines.
    const DocumentJoin paid{" LEFT JOIN (SELECT Code_KTH, SUM(Price) AS Paid FROM KTH_Pardakht GROUP BY Code_KTH) P"
                            " ON P.Code_KTH = KT_Khadamat.Code_KTH",
                            "P.Paid, "};
    linedDocument(list, "KT_Khadamat", "Code_KTH", "KT_Khadamat_Dtl", "KT_Khadamat.Babat, KT_Khadamat.Date_KTH", paid);
    list.search = QList<SearchField>{{"KT_Khadamat.Code_KTH", "شماره حواله", true}} + partySearch("KT_Khadamat")
                  + QList<SearchField>{
                      {"KT_Khadamat.Date_KTH", "تاريخ"},
                      {"K_SetN.Name_K_SetN", "حساب"},
                      {"KT_Khadamat.Babat", "توضيحات"},
                      {OrderTotal, "مبلغ كل", true},
                      Velmaris::remainderSearch(OrderRemainder),
                  };
    list.table = "KT_Khadamat";
    list.key = "Code_KTH";
    list.lines = ListLines{"KT_Khadamat_Dtl", "ID_KK", "Code_KTH", {"Code_KTHS", "Sharh", "Price", "num"}};
    list.editor = {.form = "frm_KH_Khadamat", .key = &g_Edit_KH_Khadamat};
    // The question names the order by its number (column 8), not its benefactor's code (column 7).
    list.remove = ListDelete{.prefix = " خدمات شماره ", .column = 8};
    list.print = ListPrint{.title = "خدمات",
                           .layouts = {"KTH_Faktor", "KTH_Faktor1", "KTH_Faktor2"},
                           .kinds = {"فاكتور نمونه 1", "فاكتور نمونه 2", "فاكتور نمونه 3"},
                           .source = Velmaris::serviceDocumentRows("KT_Khadamat", "Code_KTH", "Date_KTH", "KT_Khadamat_Dtl",
                                                                   "KT_Sharh", "Code_KTHS", "Name_KTHS"),
                           .keyColumn = "Code_KTH"};
    list.sms = Velmaris::benefactorSms("KT_Khadamat", "Code_KTH");
    list.followUps = {Velmaris::paymentsFollowUp(&g_Edit_KH_Khadamat, 52)};
    return list;
}

// List 52: the active payments of service orders; of the one order whose payments were asked
// for in list 51 while g_Edit_KH_Khadamat holds it.
ListDefinition serviceOrderPayments()
{
    ListDefinition list = Velmaris::orderPayments(
        {.number = 52,
         .from = "KTH_Pardakht INNER JOIN KT_Khadamat ON KTH_Pardakht.Code_KTH = KT_Khadamat.Code_KTH",
         .payments = "KTH_Pardakht",
         .orders = "KT_Khadamat",
         .key = "Code_TPH",
         .date = "Date_TPH",
         .orderColumn = "Code_KTH",
         .order = &g_Edit_KH_Khadamat});
    list.table = "KTH_Pardakht";
    list.key = "Code_TPH";
    list.editor = {.form = "frm_KH_Pardakht", .key = &g_Edit_KH_Pardakht};
    list.remove = ListDelete{.prefix = " پرداخت شماره "};
    // To the benefactor of the payment's order (column 7).
    list.sms = Velmaris::benefactorSms("KT_Khadamat", "Code_KTH", 7);
    return list;
}

}  // namespace

QList<ListDefinition> MdlZSH_Velmaris_Services()
{
    return {servicesReceived(), serviceOrders(), serviceOrderPayments()};
}
