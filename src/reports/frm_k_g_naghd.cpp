/*
 * Sets up the cash report as a table passed to TableReport. The rows, view builder, audience and
 * print source are taken from shared functions, and only the sorts, layouts, lists and dates are
 * chosen here.
 */
#include "reports/frm_k_g_naghd.h"

#include "reports/cash_report.h"
#include "reports/report_lookups.h"

namespace {

// The control numbers must fit the rows MDL_Cash_Report_Rows returns: selects 0 and 1 are filled
// with accounts, 2 and 3 with the extra code, and codes 0 and 1 with cashiers, a pair for the two
// ends of each range. A row added there needs its controls listed here too.
ReportTable cashTable()
{
    return {
        .key = "frm_K_G_Naghd",
        .caption = QStringLiteral("گزارش كل كمكهاي نقدي از ولمارين"),
        .rows = MDL_Cash_Report_Rows(),
        .selects = MDL_Lookup_Range(0, MDL_Accounts_Lookup) + MDL_Lookup_Range(2, MDL_Extra_Code_Lookup),
        .codes = MDL_Code_Range(0, MDL_Cashier_Code),
        .digits = {0, 1, 2, 3, 4, 5},
        .sortCombo = 0,
        .layoutCombo = 1,
        .sortCaption = QStringLiteral(":ترتيب"),
        .sorts = {{"كد ولمار", "Code_K", "Code_KM"},
                  {"نام ولمار", "Name_S", MDL_Participating_Surname},
                  {"شماره رسيد", "Code_N"},
                  {"تاريخ رسيد", "Date_N"},
                  {"مبلغ", "Price"},
                  {"حساب", "Name_K_SetN"},
                  {"صندوقدار", "Code_SN"}},
        .layouts = {{"1 - گزارش ساده", "_Naghd"},
                    {"2 - گزارش نوع 2", "_Naghd2", false, true},
                    {"3 - گزارش ماهيانه", "_Naghd_Mah", false, true},
                    {"4 - گزارش فيش بانكي", "KT_Naghd_Fish", true, true}},
        .firstMode = 0,
        .enterLists = {0},
        .fromDates = {0},
        .firstDate = QStringLiteral("1387/01/01"),
        .toDates = {1},
        .extraCaptionCheck = 5,
        .chartKinds = {14, 16, 20},
        .makeView = MDL_Where_Only<MDL_Make_Naghd_View>,
        .audience = MDL_Cash_Audience,
        .printSource = MDL_Cash_Print_Source(),
    };
}

}  // namespace

ReportTable frm_K_G_Naghd::reportTable()
{
    return cashTable();
}

// No controls are touched after the base is built, so changes to the window belong in cashTable.
frm_K_G_Naghd::frm_K_G_Naghd(QWidget* parent)
    : TableReport(parent, reportTable())
{
}
