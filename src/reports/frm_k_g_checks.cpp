/*
 * Turns one table of settings into a complete cheque report: checkTable names the filter rows,
 * sorts, layouts and hooks, and the window's constructor passes it to TableReport, which does the
 * rest. The conditions from the rows reach MDL_Make_Check_View, which lets MDL_Make_Detail_View
 * build V_tmp_Check from the column and join texts in CheckView. The print source and the message
 * audience both read V_tmp_Check, so it has to be rebuilt before either is used.
 */
#include "reports/frm_k_g_checks.h"

#include "reports/detail_view.h"
#include "reports/report_lookups.h"

namespace {

// The branch is chosen by the report's population and not by the half, so the halves of one report
// get the same columns in the same order.
QString checkColumns(const DetailHalf& half, qint16 population)
{
    // The receipt's text is renamed because K_Check_Dtl has a Matn of its own, which the star also
    // brings in.
    const QString receipt = QStringLiteral("K_Check.BGN, K_Check.Code_SN, K_Check.Date_Ch, K_Check.ID_KN_X1, "
                                           "K_Check.Matn AS Matn_CH, K_Check.Code_K, K_Check.Code_KM, ");
    if (population != 3)
        return QStringLiteral("K_SetN.Name_K_SetN, ") + receipt + QStringLiteral("K_Check_Dtl.*, ") + MDL_Detail_Person(half);
    return QStringLiteral("K_Check_Dtl.*, ") + receipt + MDL_Detail_Party(half)
        + QStringLiteral(", K_SetN.Name_K_SetN, Name_K_Jop, AD_Mantaghe.Name_AM, Name_G, ") + MDL_Detail_Person(half)
        + QStringLiteral(", ID_K_Jazb");
}

// Inner joins decide what is listed: a receipt without cheque lines, or a line whose heading is
// not in K_SetN, gives no row, while a receipt with three cheques gives three.
QString checkJoins(const DetailHalf& half, qint16 population)
{
    return QStringLiteral(" INNER JOIN K_Check ON ") + half.name + QLatin1Char('.') + half.key + QStringLiteral(" = K_Check.")
        + half.key
        + QStringLiteral(" INNER JOIN K_Check_Dtl ON K_Check.Code_Ch = K_Check_Dtl.Code_Ch"
                         " INNER JOIN K_SetN ON K_Check_Dtl.ID_K_Setn = K_SetN.ID_K_SetN")
        + MDL_Detail_Name_Joins(population);
}

// Rows are keyed by ID_Check since the cheques of one receipt share its Code_Ch.
const DetailViewSpec CheckView{QStringLiteral("V_tmp_Check"), QStringLiteral("tmp_Check_Keys"),
                               QStringLiteral("K_Check_Dtl.ID_Check"), QString(), checkColumns, checkJoins};

// Control numbers here must agree with MDL_Check_Report_Rows: selects 0 and 1 hold the accounts
// and 2 and 3 the extra code, as its rows 6 and 8 expect. Mah_Ch is the year and month of the
// receipt, so 1387/01/15 gives 1387/01.
ReportTable checkTable()
{
    return {
        .key = "frm_K_G_Checks",
        .caption = QStringLiteral("گزارش چكهاي دريافتي از ولمارين"),
        .rows = MDL_Check_Report_Rows(),
        .selects = MDL_Lookup_Range(0, MDL_Accounts_Lookup) + MDL_Lookup_Range(2, MDL_Extra_Code_Lookup),
        .codes = MDL_Code_Range(0, MDL_Cashier_Code),
        .digits = {0, 1, 2, 3, 4, 5, 6, 7},
        .sortCombo = 0,
        .layoutCombo = 1,
        .sorts = {{"كد خير", "Code_K", "Code_KM"},
                  {"نام خير", "Name_S", MDL_Participating_Surname},
                  {"شماره رسيد", "Code_Ch"},
                  {"تاريخ ثبت", "Date_Ch"},
                  {"تاريخ سررسيد", "Date_SC"},
                  {"مبلغ", "Price"},
                  {"حساب", "Name_K_SetN"},
                  {"صندوقدار", "Code_SN"}},
        // Every population prints the same three layouts.
        .layouts = {{"1 - گزارش ساده", "KT_Check", true, false},
                    {"2 - گزارش نوع 2", "KT_Check2", true, true},
                    {"3 - گزارش ماهيانه", "KT_Check_Mah", true, true}},
        .firstMode = 0,
        .enterLists = {0},
        .fromDates = {0},
        .firstDate = QStringLiteral("1387/01/01"),
        .toDates = {1},
        .extraCaptionCheck = 8,
        // Kinds of their own over the cheques, by population.
        .chartKinds = {28, 29, 30},
        .makeView = MDL_Where_Only<MDL_Make_Check_View>,
        .audience = MDL_Check_Audience,
        .printSource = QStringLiteral("SELECT V.*, substr(V.Date_Ch, 1, 7) AS Mah_Ch FROM V_tmp_Check V"),
    };
}

}  // namespace

// Control numbers count separately for each control type, so Text 0, Date 0 and Select 0 are
// different boxes.
QList<ReportRow> MDL_Check_Report_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    return {
        {{0, K::NumberRange, QStringLiteral("K_Check_Dtl.Code_Ch")}, "شماره رسيد", C::Text, 0, 1, 0, 0},
        {{1, K::NumberRange, QStringLiteral("K_Check_Dtl.Price")}, "مبلغ", C::Text, 2, 3, 1, 1},
        // Cheque numbers are stored as text and compare as the numbers they are.
        {{2, K::NumberTextRange, QStringLiteral("K_Check_Dtl.SN_Ch")}, "شماره چك", C::Text, 4, 5, 2, 2},
        {{3, K::TextRange, QStringLiteral("K_Check_Dtl.Hesab_Ch")}, "شماره حساب", C::Text, 6, 7, 3, 3},
        {{4, K::DateRange, QStringLiteral("K_Check.Date_Ch")}, "تاريخ ثبت", C::Date, 0, 1, 4, 4},
        {{5, K::DateRange, QStringLiteral("K_Check_Dtl.Date_SC")}, "سررسيد", C::Date, 2, 3, 5, 5},
        {{6, K::CodeRange, QStringLiteral("K_Check_Dtl.ID_K_Setn")}, "حساب", C::Select, 0, 1, 6, 6},
        {{7, K::CodeRange, QStringLiteral("K_Check.Code_SN")}, "صندوقدار", C::Code, 0, 1, 7, 7},
        {{8, K::CodeRange, QStringLiteral("K_Check.ID_KN_X1")}, "", C::Select, 2, 3, 8, 8},
    };
}

// The conditions name columns of K_Check and K_Check_Dtl, so they resolve only within the tables
// checkJoins brings in.
bool MDL_Make_Check_View(qint16 population, const ChartCondition& hub, const ChartCondition& own)
{
    return MDL_Make_Detail_View(CheckView, population, hub, own);
}

// The two lists pair up by position, ten columns each: Code_Ch fills Code_S and Jens(Jens) fills
// Onvan.
SmsAudience MDL_Check_Audience()
{
    namespace A = SmsAudienceColumn;
    return {{A::Code_S, QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD,
             A::Onvan, A::Price, A::Date_S},
            QStringLiteral("SELECT Code_Ch, Code_K, Code_KM, Mobile, Tel, Name_S, P_ADD, Jens(Jens), Price, Date_Ch "
                           "FROM V_tmp_Check WHERE Code_Ch > -1"),
            {}};
}

ReportTable frm_K_G_Checks::reportTable()
{
    return checkTable();
}

// The table is made before the base class exists, which works because reportTable is static and
// touches no member.
frm_K_G_Checks::frm_K_G_Checks(QWidget* parent)
    : TableReport(parent, reportTable())
{
}
