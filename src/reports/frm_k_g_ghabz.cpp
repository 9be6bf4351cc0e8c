/*
 * Lists printed receipt sheets by choosing their keys first and reading the rows back through
 * them. The conditions set in the filter rows go into MDL_Make_K_Ghabz_View, which selects the
 * matching sheet keys for tmp_K_Ghabz_Keys and defines V_tmp_K_Ghabz as the sheets joined to those
 * keys. The print source then adds the names of kind, cashier, collector and heading to that view,
 * so the view must be built before printing.
 */
#include "reports/frm_k_g_ghabz.h"

#include "core/party_names.h"
#include "reports/detail_view.h"
#include "reports/report_lookups.h"

namespace {

// Shared by the key selection and the view, so both know the same two table names and keep the
// same sheets. It starts with a space because it is glued to a column list.
const QString SheetsOfBooks = QStringLiteral(" FROM K_D_Ghabz INNER JOIN K_Ghabz ON K_D_Ghabz.ID_K_D_Ghabz = K_Ghabz.ID_K_D_Ghabz");

// Frames give a caption with the first and last row they enclose, so rows 0 to 4, 5 to 6 and 7 to
// 9 are framed and row 10 stands alone; a row inserted earlier shifts these bounds. The print
// source uses left joins so that a sheet with no collector or heading yet is still printed.
ReportTable booksTable()
{
    return {
        .key = "frm_K_G_Ghabz",
        .caption = QStringLiteral("گزارش قبوض چاپي"),
        .rows = MDL_Receipt_Books_Rows(),
        // The books, their sheets' hand-over to collectors, the settlement; the state row below.
        .frames = {{"تعريف قبوض چاپي", 0, 4}, {"تحويل قبوض", 5, 6}, {"تسويه قبوض", 7, 9}},
        .selects = MDL_Lookup_Range(0, {"K_NG", "ID_K_NG", "Name_K_NG"}) + MDL_Lookup_Range(2, MDL_Accounts_Lookup),
        .codes = MDL_Code_Range(0, {0, "K_D_Ghabz", "ID_K_D_Ghabz", "Name_K_D_Ghabz", 45}) + MDL_Code_Range(2, MDL_Cashier_Code)
                 + MDL_Code_Range(4, MDL_Collector_Code),
        .choices = {{0, {QStringLiteral("1 - تحويل سورانه"), QStringLiteral("2 - تحويل تحصيلدار"),
                         QStringLiteral("3 - تسويه شده")}}},
        .digits = {0, 1, 2, 3},
        .sortCombo = 1,
        .layoutCombo = 2,
        .sorts = {{"1 - دسته قبض", "ID_K_D_Ghabz"},
                  {"2 - نوع قبض", "ID_K_NG"},
                  {"3 - شماره سريال", "SN"},
                  {"4 - تاريخ ورود", "Date_G"},
                  {"5 - تاريخ تحويل", "Date_T"},
                  {"6 - تاريخ تسويه", "Date_S"},
                  {"7 - مبلغ", "Price"},
                  {"8 - وضعبت قبض", "BGN"}},
        .layouts = {{"1 - گزارش ساده", "K_P_Ghabz", true}},
        .firstMode = 1,
        .enterLists = {1, 2},
        // Enter opens the state, sort and layout lists in turn; the Enter that picks from one goes on.
        .openListsGoOn = {0, 1, 2},
        .fromDates = {0, 2, 4},
        .firstDate = QStringLiteral("1370/01/01"),
        .toDates = {1, 3, 5},
        .sms = false,
        .chartKinds = {15},
        // Opened from the menu, over no hub's benefactors.
        .population = -1,
        .makeView = MDL_Where_Only<MDL_Make_K_Ghabz_View>,
        .printSource = QStringLiteral("SELECT V.*, K_NG.Name_K_NG, ") + MDL_Cashier_Name(QStringLiteral("B_Kelvash"))
                       + QStringLiteral(" AS Name_Kelvash, K_Tahsildar.Name_KT, K_SetN.Name_K_SetN FROM V_tmp_K_Ghabz V "
                                      "LEFT JOIN K_NG ON V.ID_K_NG = K_NG.ID_K_NG "
                                      "LEFT JOIN B_Kelvash ON V.Code_SN = B_Kelvash.Code_SN "
                                      "LEFT JOIN K_Tahsildar ON V.Code_KT = K_Tahsildar.Code_KT "
                                      "LEFT JOIN K_SetN ON V.ID_K_SetN = K_SetN.ID_K_SetN"),
        .keepColumn = QStringLiteral("ID_K_D_Ghabz"),
    };
}

}  // namespace

// Each range takes a pair of controls that booksTable must also set up. The collector's date, row
// 6, uses dates 2 and 3, and these appear there as a from date and a to date.
QList<ReportRow> MDL_Receipt_Books_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    // The states of the list's items: at the institution, with a collector, settled.
    const QVariantList states = {1, 2, 5};
    // The states pair with the items of choice 0 by position, so the third item filters on BGN 5
    // and not 3. An item added to the list needs its state at the same place.
    return {
        {{0, K::CodeRange, QStringLiteral("K_D_Ghabz.ID_K_D_Ghabz")}, "دسته قبض", C::Code, 0, 1, 0, 0},
        {{1, K::CodeRange, QStringLiteral("K_D_Ghabz.ID_K_NG")}, "نوع قبض", C::Select, 0, 1, 1, 1},
        // Serials and amounts are numbers: boxes of digits, compared as numbers.
        {{2, K::NumberRange, QStringLiteral("K_Ghabz.SN")}, "شماره سريال", C::Text, 0, 1, 2, 2},
        {{3, K::CodeRange, QStringLiteral("K_D_Ghabz.Code_SN")}, "صندوقدار", C::Code, 2, 3, 3, 3},
        {{4, K::DateRange, QStringLiteral("K_D_Ghabz.Date_G")}, "تاريخ تحويل", C::Date, 0, 1, 4, 4},
        {{5, K::CodeRange, QStringLiteral("K_Ghabz.Code_KT")}, " تحصيلدار", C::Code, 4, 5, 5, 5},
        {{6, K::DateRange, QStringLiteral("K_Ghabz.Date_T")}, "تاريخ تحويل", C::Date, 2, 3, 6, 6},
        {{7, K::CodeRange, QStringLiteral("K_Ghabz.ID_K_SetN")}, "حساب", C::Select, 2, 3, 7, 7},
        {{8, K::DateRange, QStringLiteral("K_Ghabz.Date_S")}, "تاريخ تسويه", C::Date, 4, 5, 8, 8},
        {{9, K::NumberRange, QStringLiteral("K_Ghabz.Price")}, "مبلغ قبض", C::Text, 2, 3, 9, 9},
        {{10, K::Choice, QStringLiteral("K_Ghabz.BGN"), FilterPlace::Where, states}, "وضعيت قبض", C::Choice, 0},
    };
}

// The population and the hub's conditions are ignored. The fixed test on ID_K_D_Ghabz leaves out
// sheets with book number 0 or less and gives own.text a WHERE to follow, so that text must be
// empty or begin with AND.
bool MDL_Make_K_Ghabz_View(qint16, const ChartCondition&, const ChartCondition& own)
{
    // The key rows carry a constant 0 beside the sheet's key, as there is one kind of row here and
    // the join back needs Row_Key alone. The bound values belong to the key selection; the view's
    // own text holds none.
    return MDL_Make_Keyed_View(
        QStringLiteral("V_tmp_K_Ghabz"), QStringLiteral("tmp_K_Ghabz_Keys"),
        QStringLiteral("SELECT K_Ghabz.ID_Ghabz, 0") + SheetsOfBooks + QStringLiteral(" WHERE K_Ghabz.ID_K_D_Ghabz > 0") + own.text,
        own.values,
        QStringLiteral("SELECT K_Ghabz.*, K_D_Ghabz.Name_K_D_Ghabz, Noe_PGhabz(K_Ghabz.BGN) AS Noe, K_D_Ghabz.ID_K_NG, "
                       "K_D_Ghabz.Code_SN, K_D_Ghabz.Date_G, K_D_Ghabz.Matn, K_D_Ghabz.MN, K_D_Ghabz.MX")
            + SheetsOfBooks + QStringLiteral(" INNER JOIN tmp_K_Ghabz_Keys T ON T.Row_Key = K_Ghabz.ID_Ghabz"));
}

// Builds a fresh table at each call, so a caller may change its copy without affecting another's.
ReportTable frm_K_G_Ghabz::reportTable()
{
    return booksTable();
}

frm_K_G_Ghabz::frm_K_G_Ghabz(QWidget* parent)
    : TableReport(parent, reportTable())
{
}
