/*
 * Describes the receipts list as data: filter rows, lists, layouts and queries go into one
 * ReportTable, which TableReport runs. The rows become conditions on the base tables, from which
 * MDL_Make_Ghabz_View rebuilds V_tmp_Ghabz. Printing, the message audience and the route totals
 * all read that view, so it has to be made before them. S_Data steps in for the totals mode alone.
 */
#include "reports/frm_km_g_ghabz.h"

#include "core/globals.h"
#include "core/payment_ids.h"
#include "reports/detail_view.h"
#include "reports/report_lookups.h"
#include "reports/route_totals.h"
#include "sql/reading_expressions.h"

namespace {

// Position of KM_GRP among the layouts below, counted from firstMode 0: it is the seventh entry,
// hence 6. A layout added ahead of it shifts this number.
constexpr int TotalsMode = 6;

// Jens is cut from the shared person columns because it comes back below as K_Velmar_M.Jens; left
// in, the view would name it twice. Sorting, the print joins and the audience can use just what is
// selected here.
QString receiptColumns(const DetailHalf& half, qint16)
{
    return MDL_Detail_Person(half).remove(QStringLiteral(", Jens"))
        + QStringLiteral(", K_KM_Ghabz.*, ") + MDL_Receipt_State_Expression(QStringLiteral("K_KM_Ghabz.BGM"))
        + QStringLiteral(" AS Noe_Ghabz, K_SetN.Name_K_SetN, AD_Koche.ID_AM, K_Velmar_M.ID_K_Jop, K_Velmar_M.Jens, "
                         "K_Velmar_M.Modat, K_Velmar_M.ID_K_M, G_Groh.ID_G_Groh, K_Velmar_M.ID_K_Jazb");
}

// Inner joins, so a benefactor without receipts gives no row, and receipts drop out when their
// benefactor's heading has no K_SetN entry. AD_Koche and G_Groh, which the columns name, have to
// be joined by the rest of the view's statement.
QString receiptJoins(const DetailHalf&, qint16)
{
    return QStringLiteral(" INNER JOIN K_KM_Ghabz ON K_Velmar_M.Code_KM = K_KM_Ghabz.Code_KM"
                          " INNER JOIN K_SetN ON K_Velmar_M.ID_K_SetN = K_SetN.ID_K_SetN");
}

// The view's name is written again in the print source, the audience and the totals call; a rename
// has to reach them all.
const DetailViewSpec GhabzView{QStringLiteral("V_tmp_Ghabz"), QStringLiteral("tmp_Ghabz_Keys"),
                               QStringLiteral("K_KM_Ghabz.ID_K_MG"), QString(), receiptColumns, receiptJoins};

ReportTable receiptsTable()
{
    // The ten digit boxes are the from and to pairs of the five number rows. Default dates go to
    // date boxes 0 and 1, the issue date, and not to the collection date in 2 and 3. The print
    // source uses left joins so that a receipt with no matching collector or route is still
    // printed.
    return {
        .key = "frm_KM_G_Ghabz",
        .caption = QStringLiteral("گزارش قبوض مشاركت"),
        .rows = MDL_Receipts_Report_Rows(),
        .selects = MDL_Lookup_Range(0, MDL_Accounts_Lookup),
        .codes = MDL_Code_Range(0, MDL_Collector_Code),
        .choices = {{0, MDL_Collection_State_Items()}},
        .digits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        .sortCombo = 2,
        .layoutCombo = 1,
        .sorts = {{"كد خير", "Code_KM"},
                  {"نام خير", "Name_S", MDL_Participating_Surname},
                  {"شماره قبض", "ID_K_MG"},
                  {"مبلغ", "Price"},
                  {"تاريخ صدور", "Date_S"},
                  {"تاريخ وصول", "Date_V"},
                  {"حساب", "Name_K_SetN"},
                  {"تحصيلدار", "Code_KT"},
                  {"وضعيت قبض", "Noe_Ghabz"},
                  {"آدرس", "P_ADD"},
                  {"مسير", "ID_K_M"}},
        .layouts = {{"گزارش ساده", "KM_Ghabz", true},
                    {"گزارش گروهي خير", "KM_Ghabz_G", true},
                    {"گزارش آدرس دار", "KM_Ghabz2", true},
                    {"گزارش فيش بانكي", "KM_Ghabz_Fish", true},
                    {"رسيد تحويل قبوض", "KM_Ghabz_ResidT", true},
                    {"رسيد تسويه قبوض", "KM_Ghabz_ResidV", true},
                    {"گزارش مجموع", "KM_GRP", true, false, false, true},
                    {"گزارش كار تحصيلدار", "KM_Ghabz_GC", true}},
        .firstMode = 0,
        .enterLists = {1, 2},
        .fromDates = {0},
        .firstDate = QStringLiteral("1387/01/01"),
        .toDates = {1},
        .smsKind = 11,
        .chartKinds = {10},
        // Only the participating hub opens it.
        .population = 2,
        .makeView = MDL_Where_Only<MDL_Make_Ghabz_View>,
        .audience = MDL_Receipts_Audience,
        .printSource = QStringLiteral("SELECT V.*, K_Tahsildar.Name_KT, K_Mantaghe.Name_K_M FROM V_tmp_Ghabz V "
                                      "LEFT JOIN K_Tahsildar ON V.Code_KT = K_Tahsildar.Code_KT "
                                      "LEFT JOIN K_Mantaghe ON V.ID_K_M = K_Mantaghe.ID_K_M"),
    };
}

}  // namespace

// The conditions name the base tables and not V_tmp_Ghabz, because they are applied while that
// view is being built.
QList<ReportRow> MDL_Receipts_Report_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    // The values behind the items of the state list, which the window takes from
    // MDL_Collection_State_Items; both have to keep the same order.
    const QVariantList states = MDL_Collection_State_Values();
    return {
        {{0, K::NumberRange, QStringLiteral("K_KM_Ghabz.ID_K_MG")}, "شماره قبض", C::Text, 0, 1, 0, 0},
        {{1, K::NumberRange, QStringLiteral("K_KM_Ghabz.Price")}, "مبلغ", C::Text, 2, 3, 1, 1},
        {{2, K::DateRange, QStringLiteral("K_KM_Ghabz.Date_S")}, "تاريخ صدور", C::Date, 0, 1, 2, 2},
        {{3, K::DateRange, QStringLiteral("K_KM_Ghabz.Date_V")}, "تاريخ وصول", C::Date, 2, 3, 3, 3},
        {{4, K::CodeRange, QStringLiteral("K_Velmar_M.ID_K_SetN")}, "حساب", C::Select, 0, 1, 4, 4},
        {{5, K::CodeRange, QStringLiteral("K_KM_Ghabz.Code_KT")}, "تحصيلدار", C::Code, 0, 1, 5, 5},
        {{6, K::NumberRange, QStringLiteral("K_KM_Ghabz.Fish")}, "شماره فيش", C::Text, 4, 5, 6, 6},
        {{7, K::NumberRange, QStringLiteral("K_KM_Ghabz.Resid")}, "شماره رسيد", C::Text, 6, 7, 7, 7},
        {{8, K::NumberRange, QStringLiteral("K_KM_Ghabz.Ghabz_Daste")}, "شماره سند", C::Text, 8, 9, 8, 8},
        {{9, K::Choice, QStringLiteral("K_KM_Ghabz.BGM"), FilterPlace::Where, states}, "وضعيت قبض", C::Choice, 0},
    };
}

// The population passed in is ignored: receipts belong to participating benefactors, so 2 is fixed
// here, as in the table's own population.
bool MDL_Make_Ghabz_View(qint16, const ChartCondition& hub, const ChartCondition& own)
{
    return MDL_Make_Detail_View(GhabzView, 2, hub, own);
}

// Names and selected expressions pair up by position, ten of each, so the receipt number ID_K_MG
// lands in Code_S. It also keeps two receipts of one payer apart under DISTINCT, which merges only
// fully equal rows.
SmsAudience MDL_Receipts_Audience()
{
    namespace A = SmsAudienceColumn;
    return {{A::Code_S, QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD, A::Onvan, A::Price, A::Date_S,
             A::Payment_ID_Meli},
            QStringLiteral("SELECT DISTINCT ID_K_MG, Code_KM, Mobile, Tel, Name_S, P_ADD, Jens(Jens), Price, Date_S, ")
                + MDL_PayId_Ghabz(true, {}) + QStringLiteral(" FROM V_tmp_Ghabz WHERE Code_KM > -1"),
            {}};
}

ReportTable frm_KM_G_Ghabz::reportTable()
{
    return receiptsTable();
}

frm_KM_G_Ghabz::frm_KM_G_Ghabz(QWidget* parent)
    : TableReport(parent, reportTable())
{
}

// In the totals mode a view that could not be made ends the run with false, and nothing is printed
// from an older list.
bool frm_KM_G_Ghabz::S_Data(int mode)
{
    if (mode != TotalsMode)
        return TableReport::S_Data(mode);
    // The totals by route and period count the listed receipts; the sort list has no say.
    return makeView() && MDL_Print_Route_Totals(this, g_ID_Sys, QStringLiteral("V_tmp_Ghabz"));
}
