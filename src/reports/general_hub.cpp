/*
 * Supplies the general-benefactor hub with its filter rows, its list and what is read from that
 * list. MDL_Make_Velmar_View comes first: the cards and the message audience both select from
 * V_tmp_Velmar on the same connection and see whatever it last held. Cards take one step more,
 * being written to tmp_K_Cart under the workstation's number and read back from there.
 */
#include "reports/general_hub.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/party_names.h"
#include "core/payment_ids.h"
#include "reports/benefactor_view.h"

namespace {

}  // namespace

const QStringList& MDL_General_Archive_Items()
{
    static const QStringList items = {QStringLiteral("1-فعال"), QStringLiteral("2-انصراف"), QStringLiteral("3-اخراج"),
                                      QStringLiteral("4-نامعلوم")};
    return items;
}

// List order sets the order of the conditions, while the first number identifies the row; that is
// why row 10, the group, can stand before 8 and 9. Rows 6 and 7 have no caption here because the
// window names them from the settings.
QList<ReportRow> MDL_General_Hub_Report_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    return {
        {{0, K::CodeRange, QStringLiteral("K_Velmar.Code_K")}, "كد ولمار", C::Code, 0, 1, 0, 0},
        {{1, K::DateRange, QStringLiteral("K_Velmar.Date_S")}, "شروع همكاري", C::Date, 0, 1, 1, 1},
        {{2, K::DateRange, QStringLiteral("K_Velmar.Date_E")}, "اتمام همكاري", C::Date, 2, 3, 2, 2},
        {{3, K::CodeRange, QStringLiteral("K_Velmar.ID_K_Jop")}, "شغل ولمار", C::Select, 0, 1, 3, 3},
        {{4, K::Lookup, QStringLiteral("AD_Koche.ID_AM")}, "منطقه", C::Select, 2},
        {{5, K::Lookup, QStringLiteral("AD_Koche.ID_AK")}, "خيابان", C::Select, 3},
        {{6, K::TextRange, QStringLiteral("K_Velmar.K_SM1")}, "", C::Text, 0, 1, 4, 4},
        {{7, K::CodeRange, QStringLiteral("K_Velmar.ID_K_X1")}, "", C::Select, 4, 5, 5, 5},
        {{10, K::GroupSubtree, QStringLiteral("G_Groh.Code_GC")}, "گروه", C::Group, 0, 1, 7, 6},
        {{8, K::Choice, QStringLiteral("K_Velmar.BGN")}, "بايگاني", C::Choice, 0},
        {{9, K::Choice, QStringLiteral("K_Velmar.Jens")}, "جنسيت", C::Choice, 1},
    };
}

QList<FilterRowDef> MDL_General_Hub_Rows()
{
    // Derived from the window's rows, so the two lists cannot drift apart.
    return MDL_Filter_Defs(MDL_General_Hub_Report_Rows());
}

bool MDL_Make_Velmar_View(const ChartCondition& where)
{
    return MDL_Make_Benefactor_View(GeneralBenefactors, where);
}

// With n counting from 1, integer division makes the pairs: n = 1 gives Radif 2, xZoj 0; n = 2
// gives 2 and 1; n = 3 gives 3 and 0. Missing names and dates are stored as empty text.
bool MDL_Write_Cards(qint32 workstation)
{
    return MDL_Run_In_Transaction(Con_H, QStringLiteral("MDL_Write_Cards"), [workstation] {
        return runOnProgram(QStringLiteral("DELETE FROM tmp_K_Cart WHERE ID_Sys = ?"), {workstation})
            && runOnProgram(QStringLiteral("INSERT INTO tmp_K_Cart (ID_Sys, Code_K, Name_K, Fame_K, Date_S, ID_K_X1, Radif, xZoj) "
                                  "SELECT ?, Code_K, Name_K, Fame_K, Date_S, ID_K_X1, (n + 1) / 2 + 1, (n + 1) % 2 "
                                  "FROM (SELECT Code_K, coalesce(Name_K, '') AS Name_K, coalesce(Fame_K, '') AS Fame_K, "
                                  "coalesce(Date_S, '') AS Date_S, ID_K_X1, ROW_NUMBER() OVER (ORDER BY Code_K) AS n "
                                  "FROM V_tmp_Velmar) Cards"),
                   {workstation});
    });
}

// Sets no order itself; the caller has to sort by Radif and xZoj to keep pairs together.
QString MDL_Cards_Select()
{
    return QStringLiteral("SELECT Radif, xZoj, Code_K, Name_K, Fame_K, Date_S, ID_K_X1 FROM tmp_K_Cart WHERE ID_Sys = ?");
}

// Names and expressions match by position, so Code_K is selected twice: once as Code_S, once under
// its own name.
SmsAudience MDL_General_Hub_Audience()
{
    namespace A = SmsAudienceColumn;
    return {{A::Code_S, QStringLiteral("Code_K"), A::Onvan, A::Mobile, A::Tel, A::Name_S, A::P_ADD, A::Payment_ID_Meli},
            QStringLiteral("SELECT Code_K, Code_K, Jens(Jens), Mobile, Tel, ") + MDL_General_Name({})
                + QStringLiteral(", Get_Add(ID_AKx, P_ADD), ")
                + MDL_PayId_Velmar(true, {}) + QStringLiteral(" FROM V_tmp_Velmar WHERE Code_K > -1"),
            {}};
}
