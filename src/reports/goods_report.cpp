/*
 * Supplies the goods-donation report with its filter rows, its database view and its message
 * audience. Conditions built from the rows name A_Faktor and A_FFaktor directly, and
 * MDL_Make_Faktor_View hands them with the hub's condition to MDL_Make_Detail_View, which works
 * from FaktorView and its two SQL callbacks. The audience query reads V_tmp_Faktor by name, so the
 * view has to be built before that query runs.
 */
#include "reports/goods_report.h"

namespace {

QString goodsColumns(const DetailHalf& half, qint16)
{
    // The line's own Code_K is renamed Code_KL, which leaves the name Code_K in the view to the
    // note's column from A_Faktor.*, the one the audience selects.
    return QStringLiteral("Mobile, ") + half.person + QStringLiteral(" AS Name_S, Tel, ") + MDL_Detail_Address(half)
        + QStringLiteral(", K_SetK.Name_K_SetK, A_Faktor.*, A_FFaktor.ID_FF, A_FFaktor.ID_K, "
                         "A_FFaktor.Num_K, A_FFaktor.Code_K AS Code_KL, A_FFaktor.Price, "
                         "Get_NameKala(A_FFaktor.ID_K, A_Faktor.Dore) AS Name_Kala, "
                         "Get_VahedKala(A_FFaktor.ID_K, A_Faktor.Dore) AS Vahed_Kala, Jens");
}

QString goodsJoins(const DetailHalf& half, qint16)
{
    return QStringLiteral(" INNER JOIN A_Faktor ON ") + half.name + QLatin1Char('.') + half.key
        + QStringLiteral(" = A_Faktor.") + half.key
        + QStringLiteral(" INNER JOIN K_SetK ON A_Faktor.ID_K_SetK = K_SetK.ID_K_SetK"
                         " INNER JOIN A_FFaktor ON A_Faktor.Code_F = A_FFaktor.Code_F");
}

// Keyed by ID_FF, so the view has one row per goods line, not per note.
const DetailViewSpec FaktorView{QStringLiteral("V_tmp_Faktor"), QStringLiteral("tmp_Faktor_Keys"),
                                QStringLiteral("A_FFaktor.ID_FF"), QStringLiteral(" AND A_Faktor.BGN > 0"), goodsColumns,
                                goodsJoins};

}  // namespace

QList<ReportRow> MDL_Goods_Report_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    return {
        {{0, K::NumberRange, QStringLiteral("A_Faktor.Code_F")}, "شماره حواله", C::Text, 0, 1, 0, 0},
        {{1, K::NumberRange, QStringLiteral("A_FFaktor.Price")}, "مبلغ", C::Text, 2, 3, 1, 1},
        {{2, K::DateRange, QStringLiteral("A_Faktor.Date_F")}, "تاريخ", C::Date, 0, 1, 2, 2},
        {{3, K::CodeRange, QStringLiteral("A_Faktor.ID_K_SetK")}, "حساب", C::Select, 0, 1, 3, 3},
        // Goods codes are text of one fixed length: compared as text, their leading zeros kept.
        {{4, K::TextRange, QStringLiteral("A_FFaktor.Code_K")}, "كد كالا", C::Goods, 0, 1, 4, 4},
    };
}

bool MDL_Make_Faktor_View(qint16 population, const ChartCondition& hub, const ChartCondition& own)
{
    return MDL_Make_Detail_View(FaktorView, population, hub, own);
}

SmsAudience MDL_Goods_Audience()
{
    namespace A = SmsAudienceColumn;
    // The ten names match the ten selected columns by position. DISTINCT merges lines of one note
    // that share a unit price.
    return {{A::Code_S, QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD,
             A::Onvan, A::Price, A::Date_S},
            QStringLiteral("SELECT DISTINCT Code_F, Code_K, Code_KM, Mobile, Tel, Name_S, P_ADD, Jens(Jens), Price, Date_F "
                           "FROM V_tmp_Faktor WHERE Code_F > -1"),
            {}};
}
