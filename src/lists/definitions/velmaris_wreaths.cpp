// Funeral-wreath orders (60), with the ordered amount and what is still owed, and the payments on
// them (61). An order's remainder is its Price less every payment it has had, whatever their
// status (KT_Mande); an order without payments owes its whole price.
#include "core/payment_ids.h"
#include "forms_common/edit_keys.h"
#include "lists/definitions/velmaris_common.h"
#include "lists/list_follow_up.h"
#include "lists/list_window.h"
#include "print_rows/wreath_order_rows.h"

#include <QPushButton>

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Velmaris::rowNumber;

const QString WreathOrderRemainder = QStringLiteral("KT_Marasem.Price - COALESCE(KT_Mande(KT_Marasem.Code_TJ), 0)");

// The payments list and the automatic archiving of paid orders: that archiving does not act on the
// chosen row, so it opens from an empty list too.
QList<ListFollowUp> orderFollowUps()
{
    ListFollowUp archiving = MDL_Follow_Up_Form(ListButton::Peyvast, "بايگاني خودكار", nullptr, "frm_KT_BGN", false, true);
    archiving.needsRow = false;
    return {Velmaris::paymentsFollowUp(&g_Edit_KT_Taj, 61), archiving};
}

// List 60: the wreath orders, active or archived as the box says.
ListDefinition wreathOrders()
{
    ListDefinition list;
    list.number = 60;
    list.width = 15000;
    list.archiveBox = true;
    list.columns = QList<GridColumn>{{"KT_Marasem.Code_TJ", {}, 0, Key}}
                   + Velmaris::orderAmountColumns(WreathOrderRemainder, 0.11, "KT_Marasem.Price", 0.1)
                   + QList<GridColumn>{
                       {"KT_Noe.Name_KT_Noe", "نوع مراسم", 0.08},
                       {"KT_Marasem.Date_M", "تاريخ مراسم", 0.1, NumberFont},
                       {"KT_Marasem.Marhom", "اهدا كننده", 0.13},
                       {"KT_Marhom.Name_KT_Marhom", "مرحوم/مرحومه", 0.16, Bold},
                       {"KT_Taj.Name_KT_Taj", "نوع سفارش", 0.1},
                       {"KT_Marasem.Date_TJ", "تاريخ", 0.09, NumberFont},
                       {"KT_Marasem.Code_TJ", "شماره", 0.06, NumberFont},
                       rowNumber(0.05, "''"),
                   };
    list.fontColumns = 3;
    // The orderer is searched as the printouts name him: the benefactor who ordered, else the free
    // name, which is empty when a benefactor ordered.
    list.from = QStringLiteral("KT_Marasem LEFT JOIN KT_Marhom ON KT_Marasem.ID_KT_Marhom = KT_Marhom.ID_KT_Marhom"
                               " INNER JOIN KT_Taj ON KT_Marasem.ID_KT_Taj = KT_Taj.ID_KT_Taj"
                               " INNER JOIN KT_Noe ON KT_Marasem.ID_KT_Noe = KT_Noe.ID_KT_Noe")
                + Velmaris::wreathOrdererJoins(QStringLiteral("KT_Marasem"));
    list.status = "KT_Marasem.BGN";
    list.orderBy = "KT_Marasem.Code_TJ";
    list.rowLimit = false;
    list.search = {
        {"KT_Marasem.Code_TJ", "شماره سفارش", true},
        {"KT_Marasem.Date_TJ", "تاريخ"},
        {"KT_Taj.Name_KT_Taj", "نوع سفارش"},
        {"KT_Marhom.Name_KT_Marhom", "مرحوم/مرحومه"},
        {"KT_Marasem.Marhom", "اهدا كننده"},
        {"KT_Marasem.Date_M", "تاريخ مراسم"},
        {"KT_Noe.Name_KT_Noe", "نوع مراسم"},
        {"KT_Marasem.Price", "مبلغ تعهد", true},
        Velmaris::remainderSearch(WreathOrderRemainder),
        {Velmaris::wreathOrdererName(QStringLiteral("KT_Marasem")), "سفارش دهنده"},
        {"KT_Marasem.Mobile", "شماره همراه"},
        Velmaris::addressSearch("KT_Marasem"),
        Velmaris::paymentIdSearch(MDL_PayId_Taj(true, "KT_Marasem.")),
    };
    list.table = "KT_Marasem";
    list.key = "Code_TJ";
    list.editor = {.form = "frm_KT_Taj", .key = &g_Edit_KT_Taj};
    list.remove = ListDelete{.prefix = " سفارش شماره "};
    list.archive = ListArchive{.name = "Marhom"};
    list.reactivate = "BGN = 1";
    list.print = ListPrint{.title = "سفارش تاج گل", .layouts = {"KT_R_Taj"}, .source = Velmaris::WreathOrderRows, .keyColumn = "Code_TJ"};
    list.sms = ListSms{.lookupTable = "KT_Marasem", .lookupKey = "Code_TJ", .audience = 15, .amount = true};
    list.followUps = orderFollowUps();
    // A window opened to pick an order does not archive.
    list.hooks.settings = [](frm_Z_SH& window) { window.cmdPeyvast->setVisible(!window.IS_Select); };
    return list;
}

// List 61: the active wreath payments; of the one order whose payments were asked for in list 60
// while g_Edit_KT_Taj holds it.
ListDefinition wreathPayments()
{
    ListDefinition list;
    list.number = 61;
    list.width = 13000;
    list.columns = {
        {"KT_Pardakht.Code_TP", {}, 0, Key},
        {"KT_Pardakht.Matn", "شرح", 0.157},
        {Velmaris::CashierName, "صندوقدار", 0.15},
        {"KT_Pardakht.Price", "مبلغ", 0.08, Amount},
        {"KT_Marasem.Date_M", "تاريخ مراسم", 0.1, NumberFont},
        {"KT_Marhom.Name_KT_Marhom", "مرحوم/مرحومه", 0.2, Bold},
        {"KT_Pardakht.Date_TP", "تاريخ پرداخت", 0.1, NumberFont},
        {"KT_Pardakht.Code_TJ", "كد سفارش", 0.07, NumberFont},
        {"KT_Pardakht.Code_TP", "شماره پرداخت", 0.07, NumberFont},
        rowNumber(0.05, "''"),
    };
    list.fontColumns = 4;
    list.from = "KT_Pardakht INNER JOIN KT_Marasem ON KT_Pardakht.Code_TJ = KT_Marasem.Code_TJ"
                " LEFT JOIN KT_Marhom ON KT_Marasem.ID_KT_Marhom = KT_Marhom.ID_KT_Marhom"
                " INNER JOIN B_Kelvash ON KT_Pardakht.Code_SN = B_Kelvash.Code_SN";
    list.where = "KT_Pardakht.BGN = 1";
    list.orderBy = "KT_Pardakht.Code_TP";
    list.rowLimit = false;
    list.search = {
        {"KT_Pardakht.Code_TP", "شماره پرداخت", true},
        {"KT_Pardakht.Code_TJ", "كد سفارش", true},
        {"KT_Pardakht.Date_TP", "تاريخ پرداخت"},
        {"KT_Marhom.Name_KT_Marhom", "مرحوم/مرحومه"},
        {"KT_Marasem.Date_M", "تاريخ مراسم"},
        {"KT_Pardakht.Price", "مبلغ", true},
        {Velmaris::CashierName, "صندوقدار"},
        {"KT_Pardakht.Matn", "توضيحات"},
    };
    list.table = "KT_Pardakht";
    list.key = "Code_TP";
    list.editor = {.form = "frm_KT_Pardakht", .key = &g_Edit_KT_Pardakht};
    list.remove = ListDelete{.prefix = " پرداخت شماره "};
    list.print = ListPrint{.title = "دريافت نقدي", .layouts = {"KT_R_Naghd"}, .source = Velmaris::WreathPaymentRows, .keyColumn = "Code_TP"};
    // The message is about the chosen payment, its amount and date, and goes to the mobile of its
    // order: the payment's own number names both.
    list.sms = ListSms{.lookupTable = "KT_Pardakht INNER JOIN KT_Marasem ON KT_Pardakht.Code_TJ = KT_Marasem.Code_TJ",
                       .lookupKey = "KT_Pardakht.Code_TP",
                       .audience = 16,
                       .amount = true};
    list.hooks.conditions = Velmaris::oneOrder("KT_Pardakht.Code_TJ", &g_Edit_KT_Taj);
    return list;
}

}  // namespace

QList<ListDefinition> MdlZSH_Velmaris_Wreaths()
{
    return {wreathOrders(), wreathPayments()};
}
