/*
 * Describes the participating-benefactor hub as data: which filter rows it shows, how its view is
 * rebuilt and who receives its messages. The row list drives both the controls and the conditions,
 * the conditions fill V_tmp_Velmar_M, and the audience query reads that view, so the view must be
 * built before the audience is used.
 */
#include "reports/participating_hub.h"

#include "core/party_names.h"
#include "core/payment_ids.h"
#include "reports/benefactor_view.h"

// Control numbers count separately for each kind of control and must not repeat within a kind: the
// Select rows use 0 to 11 and the Text rows 0 to 7. A row with one input leaves out the second
// number and both label numbers. Check box 17 stands before 16 because list order, not check
// number, decides the order of the conditions.
QList<ReportRow> MDL_Participating_Hub_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    // The payment period of each item of its list: the seventh, "yearly", is 12 months.
    const QVariantList periods = {1, 2, 3, 4, 5, 6, 12};
    return {
        {{0, K::CodeRange, QStringLiteral("K_Velmar_M.Code_KM")}, "كد عضويت", C::Code, 0, 1, 0, 0},
        {{1, K::DateRange, QStringLiteral("K_Velmar_M.Date_S")}, "شروع همكاري", C::Date, 0, 1, 1, 1},
        {{2, K::DateRange, QStringLiteral("K_Velmar_M.Date_E")}, "اتمام همكاري", C::Date, 2, 3, 2, 2},
        {{3, K::CodeRange, QStringLiteral("K_Velmar_M.ID_K_Jop")}, "شغل ولمار", C::Select, 0, 1, 3, 3},
        {{4, K::CodeRange, QStringLiteral("K_Velmar_M.ID_K_SetN")}, "كد حساب", C::Select, 2, 3, 4, 4},
        {{5, K::CodeRange, QStringLiteral("K_Velmar_M.ID_K_M")}, "مسير", C::Select, 4, 5, 5, 5},
        {{6, K::NumberRange, QStringLiteral("K_Velmar_M.Price")}, "مبلغ كمك", C::Text, 0, 1, 6, 6},
        {{7, K::Lookup, QStringLiteral("AD_Koche.ID_AM")}, "منطقه", C::Select, 6},
        {{8, K::Lookup, QStringLiteral("AD_Koche.ID_AK")}, "خيابان", C::Select, 7},
        {{9, K::TextRange, QStringLiteral("K_Velmar_M.KM_SM1")}, "", C::Text, 2, 3, 7, 7},
        {{10, K::CodeRange, QStringLiteral("K_Velmar_M.ID_KM_X1")}, "", C::Select, 8, 9, 8, 8},
        {{11, K::NumberRange, QStringLiteral("K_Velmar_M.Radif")}, "رديف", C::Text, 4, 5, 9, 9},
        {{12, K::GroupSubtree, QStringLiteral("G_Groh.Code_GC")}, "گروه", C::Group, 0, 1, 10, 10},
        // Addresses are text: compared as text, whatever they hold.
        {{13, K::TextRange, QStringLiteral("K_Velmar_M.Email")}, "ايميل", C::Text, 6, 7, 11, 11},
        {{14, K::CodeRange, QStringLiteral("K_Velmar_M.ID_K_Jazb")}, "جذب كننده", C::Select, 10, 11, 12, 12},
        {{15, K::Choice, QStringLiteral("K_Velmar_M.BGN")}, "بايگاني", C::Choice, 0},
        {{17, K::Choice, QStringLiteral("K_Velmar_M.Jens")}, "جنسيت", C::Choice, 4},
        {{16, K::Choice, QStringLiteral("K_Velmar_M.Modat"), FilterPlace::Where, periods}, "شيوه پرداخت", C::Choice, 1},
    };
}

bool MDL_Make_Velmar_M_View(const ChartCondition& where)
{
    return MDL_Make_Benefactor_View(ParticipatingBenefactors, where);
}

// The column names and the SELECT expressions pair by position, ten of each, so adding or moving
// one means changing the other at the same place. That is why Code_KM is selected twice, once as
// A::Code_S and once under its own name.
SmsAudience MDL_Participating_Audience()
{
    namespace A = SmsAudienceColumn;
    return {{A::Code_S, QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD, A::Onvan, A::Price, A::Date_S,
             A::Payment_ID_Meli},
            QStringLiteral("SELECT Code_KM, Code_KM, Mobile, Tel, ") + MDL_Participating_Name({})
                + QStringLiteral(", Get_Add(ID_AKx, P_ADD), Jens(Jens), Price, Date_S, ")
                + MDL_PayId_Velmar_M(true, {}) + QStringLiteral(" FROM V_tmp_Velmar_M WHERE Code_KM > -1"),
            {}};
}
