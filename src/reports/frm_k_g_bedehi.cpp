/*
 * Describes the pledge report as data and leaves running the window to TableReport. pledgeTable
 * gathers the filter rows, lookups, sorts, layouts and callbacks, and the constructor hands the
 * result to the base class. The view is built from pledgeColumns and pledgeJoins, called for each
 * half; printing and the audience then read V_tmp_Bedehi by name, so it must have been made first.
 * Control indexes appear both in the filter rows and in the table, and the two must agree.
 */
#include "reports/frm_k_g_bedehi.h"

#include "controls/z_sh.h"
#include "core/payment_ids.h"
#include "reports/detail_view.h"
#include "reports/report_lookups.h"

#include <QComboBox>

namespace {

// The state column is added at the end in both forms, and both halves of population 3 take the
// same form, so their columns line up in the UNION ALL. BGN is written with its table because the
// benefactor has a BGN of his own, shown as K_BGN.
QString pledgeColumns(const DetailHalf& half, qint16 population)
{
    const QString state = QStringLiteral(", Noe_Ghabz(K_Bedehi.BGN) AS Vaziat");
    if (population != 3)
        return QStringLiteral("K_SetN.Name_K_SetN, K_Bedehi.*, ") + MDL_Detail_Person(half) + state;
    return QStringLiteral("K_Bedehi.*, ") + MDL_Detail_Party(half)
        + QStringLiteral(", K_SetN.Name_K_SetN, Name_K_Jop, AD_Mantaghe.Name_AM, Name_G, ") + MDL_Detail_Person(half)
        + QStringLiteral(", ID_K_Jazb") + state;
}

// The benefactor and the pledge share the key's column name, so half.key is used on both sides. A
// pledge whose account has no K_SetN row is left out by the inner join.
QString pledgeJoins(const DetailHalf& half, qint16 population)
{
    return QStringLiteral(" INNER JOIN K_Bedehi ON ") + half.name + QLatin1Char('.') + half.key + QStringLiteral(" = K_Bedehi.")
        + half.key + QStringLiteral(" INNER JOIN K_SetN ON K_Bedehi.ID_K_SetN = K_SetN.ID_K_SetN")
        + MDL_Detail_Name_Joins(population);
}

// Code_B is the row key, and no extra condition is kept. keysRead stays false, so the key table is
// filled only when a condition binds a value.
const DetailViewSpec BedehiView{QStringLiteral("V_tmp_Bedehi"), QStringLiteral("tmp_Bedehi_Keys"),
                                QStringLiteral("K_Bedehi.Code_B"), QString(), pledgeColumns, pledgeJoins};

// Positions in the form's control arrays. StateList must equal the first control of the state row
// in MDL_Pledge_Report_Rows, and CollectorTo the second control of the collector row.
constexpr int StateList = 2;
constexpr int SortList = 0;
constexpr int CollectorTo = 1;

// The state list stands open on the first look, though it counts only while its row is ticked;
// from the first tick on it follows the tick like every other row. The collector row ends the rows
// Enter walks: from it Enter goes straight to the sort list, past the dates and the state row.
void pledgeSetUp(TableReport& form)
{
    form.Combox[StateList]->setEnabled(true);
    form.jumpEnter(form.Z_SH[CollectorTo], form.Combox[SortList]);
}

ReportTable pledgeTable()
{
    // The indexes follow the filter rows: select boxes 0 and 1 hold accounts, and 2 and 3 kinds of
    // pledge; digit boxes 0 to 3 are the receipt and amount ranges. The three date rows use the
    // pairs 0-1, 2-3 and 4-5, which is why the from-dates are even and the to-dates odd. Moving a
    // control in a row means changing it here too.
    return {
        .key = "frm_K_G_Bedehi",
        .caption = QStringLiteral("گزارش تعهدات ولمارين"),
        .rows = MDL_Pledge_Report_Rows(),
        .selects = MDL_Lookup_Range(0, MDL_Accounts_Lookup)
                   + MDL_Lookup_Range(2, {"K_NBedehi", "ID_K_NBedehi", "Name_K_NBedehi"}),
        .codes = MDL_Code_Range(0, MDL_Collector_Code),
        .choices = {{StateList, MDL_Collection_State_Items()}},
        .digits = {0, 1, 2, 3},
        .sortCombo = SortList,
        .layoutCombo = 1,
        .sorts = {{"كد خير", "Code_K", "Code_KM"},
                  {"نام خير", "Name_S", MDL_Participating_Surname},
                  {"شماره رسيد", "Code_B"},
                  {"تاريخ رسيد", "Date_B"},
                  {"مبلغ", "Price"},
                  {"حساب", "Name_K_SetN"},
                  {"نوع تعهد", "ID_K_NBedehi"}},
        .layouts = {{"1 - گزارش ساده", "K_Bedehi", true, false}, {"2 -فيش", "KT_Ghabz", true, false}},
        .firstMode = 0,
        .enterLists = {0, 1},
        .fromDates = {0, 2, 4},
        .firstDate = QStringLiteral("1387/01/01"),
        .toDates = {1, 3, 5},
        .chartKinds = {24, 25, 26},
        .makeView = MDL_Where_Only<MDL_Make_Bedehi_View>,
        .audience = MDL_Pledge_Audience,
        .printSource = QStringLiteral("V_tmp_Bedehi"),
        .setUp = pledgeSetUp,
    };
}

}  // namespace

QList<ReportRow> MDL_Pledge_Report_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    // addRow picks the bound value by the list index, so these values must stand in the same order
    // as the items of MDL_Collection_State_Items.
    const QVariantList states = MDL_Collection_State_Values();
    return {
        {{0, K::NumberRange, QStringLiteral("K_Bedehi.Code_B")}, "شماره رسيد", C::Text, 0, 1, 0, 0},
        {{1, K::NumberRange, QStringLiteral("K_Bedehi.Price")}, "مبلغ", C::Text, 2, 3, 1, 1},
        {{2, K::DateRange, QStringLiteral("K_Bedehi.Date_B")}, "تاريخ", C::Date, 0, 1, 2, 2},
        {{3, K::CodeRange, QStringLiteral("K_Bedehi.ID_K_SetN")}, "حساب", C::Select, 0, 1, 3, 3},
        {{4, K::CodeRange, QStringLiteral("K_Bedehi.ID_K_NBedehi")}, "نوع تعهد", C::Select, 2, 3, 4, 4},
        {{5, K::CodeRange, QStringLiteral("K_Bedehi.Code_KT")}, " تحصيلدار", C::Code, 0, 1, 5, 5},
        {{6, K::DateRange, QStringLiteral("K_Bedehi.Date_KT")}, "تاريخ تحويل", C::Date, 2, 3, 6, 6},
        {{7, K::DateRange, QStringLiteral("K_Bedehi.Date_V")}, "تاريخ وصول", C::Date, 4, 5, 7, 7},
        {{8, K::Choice, QStringLiteral("K_Bedehi.BGN"), FilterPlace::Where, states}, "وضعيت", C::Choice, 2},
    };
}

bool MDL_Make_Bedehi_View(qint16 population, const ChartCondition& hub, const ChartCondition& own)
{
    return MDL_Make_Detail_View(BedehiView, population, hub, own);
}

SmsAudience MDL_Pledge_Audience()
{
    namespace A = SmsAudienceColumn;
    // Names and selected columns pair by position, so the payment expression must stay last,
    // opposite Payment_ID_Meli. Code_B keeps two otherwise equal pledges as two rows under
    // DISTINCT.
    return {{A::Code_S, QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD,
             A::Onvan, A::Price, A::Date_S, A::Payment_ID_Meli},
            QStringLiteral("SELECT DISTINCT Code_B, Code_K, Code_KM, Mobile, Tel, Name_S, P_ADD, Jens(Jens), Price, Date_B, ")
                + MDL_PayId_Bedehi(true, {}) + QStringLiteral(" FROM V_tmp_Bedehi WHERE Code_B > -1"),
            {}};
}

ReportTable frm_K_G_Bedehi::reportTable()
{
    return pledgeTable();
}

// reportTable runs before the base class is built, so it must not read any state of the window; it
// only returns what pledgeTable makes.
frm_K_G_Bedehi::frm_K_G_Bedehi(QWidget* parent)
    : TableReport(parent, reportTable())
{
}
