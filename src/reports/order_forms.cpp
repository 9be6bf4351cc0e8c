// The order reports and the payments reports of their orders, as data of the detail-report window.
#include "controls/z_select.h"
#include "core/globals.h"
#include "print_rows/wreath_order_rows.h"
#include "reports/order_report.h"
#include "reports/order_views.h"
#include "reports/report_lookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// List number that cashierBox puts into the cashier boxes of the three payments reports.
constexpr int OrderCashierList = 24;
constexpr LookupTable Accounts{"K_SetN", "ID_K_SetN", "Name_K_SetN"};
// Indexes of date boxes, not dates: the main date row of the service, sacrifice and payments
// reports uses box 0 for its start and box 1 for its end.
constexpr int FromDate[] = {0};
constexpr int ToDate[] = {1};

// Sacrifice and service orders and the donated services have no chart of their own in the
// chart window's first kinds; these are theirs.
constexpr qint16 SacrificeChart = 1;
// Handed to payments() for the service payments report; the wreath payments pass 22 there and the
// sacrifice payments pass 0, which means no chart.
constexpr qint16 ServicePaymentsChart = 2;

// Fits MDL_Make_Wreath_View to the ReportViewBuilder signature. Population and hub condition are
// dropped because the wreath report is defined with detail false and filters by its own rows
// alone.
bool wreathView(qint16, const ChartCondition&, const FilterConditions& own)
{
    return MDL_Make_Wreath_View(own);
}

// A definition stores plain function pointers, which can carry no argument of their own, so the
// member is fixed at compile time. The view it builds picks payments through the key table of the
// matching order report, which therefore has to be filled first.
template <PaymentsMember M>
bool paymentsView(qint16, const ChartCondition&, const FilterConditions& own)
{
    return MDL_Make_Payments_View(M, own);
}

// Gives MDL_Payments_Rows the argument-free form that OrderReportDef::rows needs; the two
// templates below do the same for the print source and the audience.
template <PaymentsMember M>
QList<ReportRow> paymentsRows()
{
    return MDL_Payments_Rows(M);
}

template <PaymentsMember M>
QString paymentsPrint()
{
    return MDL_Payments_Print_Source(M);
}

template <PaymentsMember M>
SmsAudience paymentsAudience()
{
    return MDL_Payments_Audience(M);
}

// For reports that print their view unchanged: the print source is just the view's name. The
// wreath report needs names its view lacks and so uses a full query instead.
template <const char* View>
QString viewItself()
{
    return QLatin1String(View);
}

// Named arrays because a string literal cannot be a template argument. Their text must equal the
// view names in the specs of order_views.cpp, or the report would print from a view that was never
// built.
constexpr char Khadamat[] = "V_tmp_Khadamat";
constexpr char KT_Khadamat[] = "V_tmp_KT_Khadamat";
constexpr char Sefaresh[] = "V_tmp_Sefaresh";

// --- Wreath orders ---------------------------------------------------------------------------

constexpr LookupTable WreathSelects[] = {
    {"KT_Taj", "ID_KT_Taj", "Name_KT_Taj"}, {"KT_Taj", "ID_KT_Taj", "Name_KT_Taj"},
    {"KT_Marhom", "ID_KT_Marhom", "Name_KT_Marhom"}, {"KT_Marhom", "ID_KT_Marhom", "Name_KT_Marhom"},
    Accounts, Accounts,
    {"KT_Noe", "ID_KT_Noe", "Name_KT_Noe"}, {"KT_Noe", "ID_KT_Noe", "Name_KT_Noe"},
    {"AD_Mantaghe", "ID_AM", "Name_AM"}, {"AD_Koche", "ID_AK", "Name_AK"},
};
// Boxes 0 and 1 are the two ends of the order-code row, so both carry the same binding.
constexpr CodeBinding WreathCodes[] = {{0, nullptr, "Code_TJ", Velmaris::WreathOrderName, 60, Velmaris::wreathOrderNames},
                                      {1, nullptr, "Code_TJ", Velmaris::WreathOrderName, 60, Velmaris::wreathOrderNames}};
// The sort columns come from MDL_Wreath_Print_Source, not from the view alone: Name_Party,
// Name_KT_Marhom, Name_AM and Name_AK exist only after its joins. The last choice sorts by region,
// then street, then the rest of the address.
constexpr SortChoice WreathSorts[] = {
    {"1 - كد خدمات", "Code_TJ"},         {"2 - سفارش دهنده", "Name_Party"}, {"3 - تاريخ ثبت", "Date_TJ"},
    {"4 - عنوان خدمات", "Name_KT_Marhom"}, {"5 - مبلغ تعهد", "Price"},     {"6 - مبلغ باقيمانده", "Price_M"},
    {"7 - آدرس", "Name_AM,Name_AK,P_ADD"},
};
constexpr LayoutChoice WreathLayouts[] = {{"1 - گزارش ساده", "KTJ_Khadamat", true},
                                          {"2 - گزارش نوع دو", "KTJ_Khadamat2", true},
                                          {"3 - گزارش گروهي", "KTJ_Khadamat_G", true},
                                          {"4 - قبض تاج گل", "KT_R_Taj_R", true}};
// Start boxes of the three date rows; with WreathToDates they pair as 0-1, 2-3 and 4-5, the same
// pairs MDL_Wreath_Report_Rows gives to registration, ceremony and return date.
constexpr int WreathFromDates[] = {0, 2, 4};
constexpr int WreathToDates[] = {1, 3, 5};

// Runs on the finished form, since it reaches into the text boxes, selects and combos by index.
// Text boxes 0 and 1 belong to the two name rows, and selects 8 and 9 are region and street, as
// placed in WreathSelects.
void wreathSetUp(TableReport& form)
{
    for (const int box : {0, 1})
        form.TxT[box]->setMaxLength(50);
    form.streetsOfRegion(8, 9, 10);
    // A chosen street ends the address: Enter goes on to the sort list, past the name rows.
    form.jumpEnter(form.Z_Select[9], form.Combox[0]);
}

// --- Donated services and service orders -----------------------------------------------------

constexpr LookupTable DonatedSelects[] = {Accounts, Accounts, {"KH_Sharh", "Code_KHS", "Name_KHS"},
                                          {"KH_Sharh", "Code_KHS", "Name_KHS"}};
// Position is meaning here: entries 0 and 1 serve the account row, 2 and 3 the service-code row of
// serviceRows. The donated list differs in its catalogue table alone, so a changed order must be
// made in both lists and in the rows.
constexpr LookupTable OrderedSelects[] = {Accounts, Accounts, {"KT_Sharh", "Code_KTHS", "Name_KTHS"},
                                          {"KT_Sharh", "Code_KTHS", "Name_KTHS"}};
// The participating population sorts by its own code and by surname.
constexpr SortChoice DonatedSorts[] = {
    {"كد خير", "Code_K", "Code_KM"}, {"نام خير", "Name_S", MDL_Participating_Surname}, {"شماره حواله", "Code_KH"},
    {"مبلغ", "Price"},               {"تعداد", "Num"},      {"تاريخ حواله", "Date_KH"},
    {"حساب", "Name_K_SetN"},         {"كد خدمات", "Code_KHS"}, {"نام خدمات", "Name_Khadamat"},
};
// Same choices as DonatedSorts with the KTH column names. A third value replaces the second for
// the participating population, so sorting by code uses Code_KM there instead of Code_K.
constexpr SortChoice OrderedSorts[] = {
    {"كد خير", "Code_K", "Code_KM"}, {"نام خير", "Name_S", MDL_Participating_Surname}, {"شماره حواله", "Code_KTH"},
    {"مبلغ", "Price"},               {"تعداد", "Num"},      {"تاريخ حواله", "Date_KTH"},
    {"حساب", "Name_K_SetN"},         {"كد خدمات", "Code_KTHS"}, {"نام خدمات", "Name_Khadamat"},
};
constexpr LayoutChoice DonatedLayouts[] = {
    {"گزارش ساده", "KT_Kh_D", true}, {"گزارش گروهي خير", "KT_Kh_D2", true}, {"گزارش گروهي خدمات", "KT_Kh_D_G", true}};
// The three invoice layouts set a further flag and take their rows from MDL_Service_Invoices,
// while the first three print the view. Such layouts need a definition whose invoices function is
// not null.
constexpr LayoutChoice OrderedLayouts[] = {
    {"گزارش ساده", "KT_KTh_D", true},          {"گزارش گروهي خير", "KT_KTh_D2", true},     {"گزارش گروهي خدمات", "KT_KTh_D_G", true},
    {"گزارش فاكتور 1", "KTH_Faktor", true, false, true}, {"گزارش فاكتور 2", "KTH_Faktor2", true, false, true}, {"گزارش فاكتور 3", "KTH_Faktor3", true, false, true},
};

// Shared by the donated services and the service orders, whose rows use the same boxes: 0 and 1
// hold the note or order number with 6 digits, 2 and 3 the amount with 15.
void servicesSetUp(TableReport& form)
{
    form.digitBoxes({0, 1}, 6);
    form.digitBoxes({2, 3}, 15);
    // The service-code look-ups stand open on the first look, though they count only while their
    // row is ticked; from the first tick on they follow the tick like every other row.
    for (const int select : {2, 3})
        form.Z_Select[select]->setEnabled(true);
}

// --- Sacrifice orders ------------------------------------------------------------------------

constexpr LookupTable SacrificeSelects[] = {Accounts, Accounts, {"KN_X1", "ID_KN_X1", "Name_KN_X1"},
                                            {"KN_X1", "ID_KN_X1", "Name_KN_X1"}, {"BB_Noe", "ID_BB_Noe", "Name_BB_Noe"},
                                            {"BB_Noe", "ID_BB_Noe", "Name_BB_Noe"}};
// Here the code and name choices have no variant for the participating population, unlike those of
// the two service reports.
constexpr SortChoice SacrificeSorts[] = {
    {"كد خير", "Code_K"},       {"نام خير", "Name_S"}, {"شماره رسيد", "Code_BB"},    {"تاريخ رسيد", "Date_BB"},
    {"مبلغ", "Price"},          {"حساب", "Name_K_SetN"}, {"نوع سفارش", "ID_BB_Noe"},
};
constexpr LayoutChoice SacrificeLayouts[] = {
    {"1 - گزارش ساده", "KT_Sefaresh", true}, {"2 - فرم 1", "K_BB_R1", true}, {"3 - فرم 2", "K_BB_R2", true}, {"4 - فرم 3", "K_BB_R3", true}};

// Enter goes from the sort list to "تائيد"; in the layout list it stays.
constexpr int SacrificeEnterLists[] = {0};

// The rows of a tick box alone: Enter on their boxes goes nowhere.
constexpr int SacrificeTickRows[] = {8, 9, 10, 11, 12};

// The digit boxes are the three pairs of the number, amount and weight rows.
void sacrificeSetUp(TableReport& form)
{
    form.digitBoxes({0, 1, 2, 3, 4, 5}, 15);
    // MDL_Sacrifice_Report_Rows leaves the label of row 5 empty because its wording is held in
    // g_KNX1; without this line the tick box would have no text.
    form.CheBox[5]->setText(g_KNX1);
    for (const int tick : SacrificeTickRows)
        form.stayOnEnter(form.CheBox[tick]);
}

// --- Payments of the three kinds of order ----------------------------------------------------

// The payments' cashier box at `index`.
constexpr CodeBinding cashierBox(int index)
{
    // Starts from a copy of the shared cashier binding, so table and columns stay those of
    // MDL_Cashier_Code and just the box index and list number change. cashierBox(2) and
    // cashierBox(3) give the two ends of the cashier row.
    CodeBinding box = MDL_Cashier_Code;
    box.index = index;
    box.list = OrderCashierList;
    return box;
}
// Boxes 0 and 1 are the receipt row and 2 and 3 the cashier row, the numbering used by
// MDL_Payments_Rows. The next two arrays follow the same layout.
constexpr CodeBinding WreathPaymentCodes[] = {{0, "KT_Pardakht", "Code_TP", "Code_TJ", 61},
                                             {1, "KT_Pardakht", "Code_TP", "Code_TJ", 61},
                                             cashierBox(2),
                                             cashierBox(3)};
constexpr CodeBinding ServicePaymentCodes[] = {{0, "KTH_Pardakht", "Code_TPH", "Code_KTH", 52},
                                              {1, "KTH_Pardakht", "Code_TPH", "Code_KTH", 52},
                                              cashierBox(2),
                                              cashierBox(3)};
constexpr CodeBinding SacrificePaymentCodes[] = {{0, "BB_Pardakht", "Code_BBP", "Code_BBP", 81},
                                                {1, "BB_Pardakht", "Code_BBP", "Code_BBP", 81},
                                                cashierBox(2),
                                                cashierBox(3)};
// These columns come from the payment table through P.* in the print source, so sorting needs no
// column of the order.
constexpr SortChoice WreathPaymentSorts[] = {{"شماره رسيد", "Code_TP"},  {"مبلغ دريافتي", "Price"},
                                             {"تاريخ رسيد", "Date_TP"},  {"صندوقدار", "Code_SN"},
                                             {"كد خدمات", "Code_TJ"}};
constexpr SortChoice ServicePaymentSorts[] = {{"شماره رسيد", "Code_TPH"}, {"مبلغ دريافتي", "Price"},
                                              {"تاريخ رسيد", "Date_TPH"}, {"صندوقدار", "Code_SN"},
                                              {"كد خدمات", "Code_KTH"}};
// Date_BBP is the payment's date. The print source also has Date_BB, the order's date, so the two
// names must not be swapped here.
constexpr SortChoice SacrificePaymentSorts[] = {{"شماره رسيد", "Code_BBP"}, {"مبلغ دريافتي", "Price"},
                                                {"تاريخ رسيد", "Date_BBP"}, {"صندوقدار", "Code_SN"}};
constexpr LayoutChoice WreathPaymentLayouts[] = {{"گزارش ساده", "KTJ_Khadamat_P", true}, {"گزارش گروهي", "KTJ_Khadamat_PG", true}};
constexpr LayoutChoice ServicePaymentLayouts[] = {{"گزارش ساده", "KTH_Khadamat_P", true}, {"گزارش گروهي", "KTH_Khadamat_PG", true}};
constexpr LayoutChoice SacrificePaymentLayouts[] = {
    {"گزارش ساده", "K_BB_P", true}, {"گزارش گروهي", "K_BB_PG", true}, {"فرم شماره 3", "K_BP_R3", true}};

// Just the amount row uses text boxes in a payments report; receipt and cashier are code boxes
// with their own numbering, so text boxes 0 and 1 are the amount.
void paymentsSetUp(TableReport& form)
{
    form.digitBoxes({0, 1}, 15);
}

// The members differ in their table, look-ups, lists, chart and audience only.
constexpr OrderReportDef payments(const char* key, const char* caption, std::span<const CodeBinding> codes,
                                  std::span<const SortChoice> sorts, std::span<const LayoutChoice> layouts,
                                  QList<ReportRow> (*rows)(),
                                  ReportViewBuilder view,
                                  QString (*print)(), qint16 chart, qint32 smsKind, SmsAudience (*audience)())
{
    // Filled by position, so a new field in OrderReportDef shifts everything after it unless it is
    // added at the end with a default. The layout list is combo 0 and the sort list combo 1; with
    // no enterLists given, orderTable sends Enter through 0 and then 1. The spans point at arrays
    // of static lifetime, as the definition keeps no copy.
    return {key, caption, rows, false, view, {}, codes, 1, sorts, 0, layouts, 1, print, "BGN", nullptr, chart,
            smsKind, audience, nullptr, nullptr, 0, "1390/01/01", FromDate, ToDate, paymentsSetUp};
}

}  // namespace

// Sort list is combo 0 and layout list combo 1. The keep column is Code_TJ, and the view holds
// orders with Code_TJ above 0 to begin with, so that test drops no row here.
const OrderReportDef frm_KT_G_Reprot{"frm_KT_G_Reprot", "گزارش تاج گل", MDL_Wreath_Report_Rows, false, wreathView,
                                     WreathSelects, WreathCodes, 0, WreathSorts, 1, WreathLayouts, 1,
                                     MDL_Wreath_Print_Source, "Code_TJ", nullptr, 21, 15, MDL_Wreath_Audience,
                                     "frm_KT_G_Pardakht", "پرداختها", 0, "1390/01/01", WreathFromDates, WreathToDates,
                                     wreathSetUp};

// Opened by a hub, hence detail true and a view builder that uses population and hub condition. It
// has no payments report, and chart 0 leaves it without a chart kind.
const OrderReportDef frm_K_G_Khadamat{"frm_K_G_Khadamat", "گزارش خدمات ولمارين", MDL_Services_Report_Rows, true,
                                      MDL_Make_Services_View, DonatedSelects, {}, 1, DonatedSorts, 0, DonatedLayouts, 0,
                                      viewItself<Khadamat>, "BGN", nullptr, 0, 100, MDL_Services_Audience, nullptr,
                                      nullptr, 0, "1387/01/01", FromDate, ToDate, servicesSetUp};

// Shares rows, set-up and list positions with the donated services, and adds invoices and a
// payments report. That report reads tmp_KT_Khadamat_Keys, which MDL_Make_Service_Orders_View
// fills.
const OrderReportDef frm_K_GH_Khadamat{"frm_K_GH_Khadamat", "گزارش سفارش خدمات", MDL_Service_Orders_Report_Rows, true,
                                       MDL_Make_Service_Orders_View, OrderedSelects, {}, 1, OrderedSorts, 0, OrderedLayouts,
                                       1, viewItself<KT_Khadamat>, "BGN", MDL_Service_Invoices, 0, 100,
                                       MDL_Service_Orders_Audience, "frm_K_GH_Pardakht", "پرداختها", 0, "1387/01/01",
                                       FromDate, ToDate, servicesSetUp};

// Passes its own Enter list because the default would run through combos 0 and 1, while here Enter
// leaves after the sort list. The slaughter-date boxes 2 and 3 are not in the two date lists.
const OrderReportDef frm_K_G_BB{"frm_K_G_BB", "گزارش قرباني", MDL_Sacrifice_Report_Rows, true, MDL_Make_Sefaresh_View,
                                SacrificeSelects, {}, 0, SacrificeSorts, 1, SacrificeLayouts, 0, viewItself<Sefaresh>,
                                "BGN", nullptr, SacrificeChart, 100, MDL_Sacrifice_Audience, "frm_G_BB_Pardakht",
                                "گزارش پرداختها", -3, "1387/01/01", FromDate, ToDate, sacrificeSetUp,
                                SacrificeEnterLists};

// The template arguments must name the same member as the code and sort lists; nothing checks that
// they agree, and a mixed pair would filter or sort by columns of another payment table.
const OrderReportDef frm_KT_G_Pardakht = payments(
    "frm_KT_G_Pardakht", "گزارش پرداختهاي تاج گل", WreathPaymentCodes, WreathPaymentSorts, WreathPaymentLayouts,
    paymentsRows<PaymentsMember::Wreath>, paymentsView<PaymentsMember::Wreath>, paymentsPrint<PaymentsMember::Wreath>, 22,
    15, paymentsAudience<PaymentsMember::Wreath>);

const OrderReportDef frm_K_GH_Pardakht = payments(
    "frm_K_GH_Pardakht", "گزارش پرداختهاي سفارش خدمات", ServicePaymentCodes, ServicePaymentSorts, ServicePaymentLayouts,
    paymentsRows<PaymentsMember::Service>, paymentsView<PaymentsMember::Service>, paymentsPrint<PaymentsMember::Service>,
    ServicePaymentsChart, 100, paymentsAudience<PaymentsMember::Service>);

const OrderReportDef frm_G_BB_Pardakht = payments(
    "frm_G_BB_Pardakht", "گزارش پرداخت ذبح", SacrificePaymentCodes, SacrificePaymentSorts, SacrificePaymentLayouts,
    paymentsRows<PaymentsMember::Sacrifice>, paymentsView<PaymentsMember::Sacrifice>,
    paymentsPrint<PaymentsMember::Sacrifice>, 0, 100, paymentsAudience<PaymentsMember::Sacrifice>);

std::span<const OrderReportDef* const> MDL_Order_Reports()
{
    // Static, because the returned span merely points at the array and must stay valid after the
    // return. A new definition has to be added here as well as declared in the header.
    static const OrderReportDef* const reports[] = {&frm_KT_G_Reprot,   &frm_K_G_Khadamat,  &frm_K_GH_Khadamat, &frm_K_G_BB,
                                                    &frm_KT_G_Pardakht, &frm_K_GH_Pardakht, &frm_G_BB_Pardakht};
    return reports;
}
