/*
 * Supplies the SQL fragments and row definitions of the cash-donation report. NaghdView carries
 * cashColumns and cashJoins as function pointers, and MDL_Make_Detail_View calls them for each
 * half of the population. The print statement and the audience read V_tmp_Naghd by name, so the
 * view must be made on the same connection before either runs.
 */
#include "reports/cash_report.h"

namespace {

// On population 3 the two halves meet in a UNION ALL, which matches columns by position, so a
// column added here must stand at the same place for both.
QString cashColumns(const DetailHalf& half, qint16 population)
{
    if (population != 3)
        return QStringLiteral("K_SetN.Name_K_SetN, B_Naghd.*, ") + MDL_Detail_Person(half);
    return QStringLiteral("B_Naghd.*, ") + MDL_Detail_Party(half)
        + QStringLiteral(", K_SetN.Name_K_SetN, Name_K_Jop, AD_Mantaghe.Name_AM, Name_G, ") + MDL_Detail_Person(half)
        + QStringLiteral(", ID_K_Jazb");
}

// One key name serves both sides of the join: K_Velmar_M.Code_KM = B_Naghd.Code_KM on population
// 2. The inner join drops a donation whose account has no K_SetN row.
QString cashJoins(const DetailHalf& half, qint16 population)
{
    return QStringLiteral(" INNER JOIN B_Naghd ON ") + half.name + QLatin1Char('.') + half.key + QStringLiteral(" = B_Naghd.")
        + half.key + QStringLiteral(" INNER JOIN K_SetN ON B_Naghd.ID_K_SetN = K_SetN.ID_K_SetN")
        + MDL_Detail_Name_Joins(population);
}

const DetailViewSpec NaghdView{QStringLiteral("V_tmp_Naghd"), QStringLiteral("tmp_Naghd_Keys"),
                               QStringLiteral("B_Naghd.Code_N"), QString(), cashColumns, cashJoins};

}  // namespace

QList<ReportRow> MDL_Cash_Report_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    return {
        {{0, K::NumberRange, QStringLiteral("B_Naghd.Code_N")}, "شماره رسيد", C::Text, 0, 1, 0, 0},
        {{1, K::NumberRange, QStringLiteral("B_Naghd.Price")}, "مبلغ", C::Text, 2, 3, 1, 1},
        {{2, K::DateRange, QStringLiteral("B_Naghd.Date_N")}, "تاريخ", C::Date, 0, 1, 2, 2},
        {{3, K::CodeRange, QStringLiteral("B_Naghd.ID_K_SetN")}, "حساب", C::Select, 0, 1, 3, 3},
        {{4, K::CodeRange, QStringLiteral("B_Naghd.Code_SN")}, "صندوقدار", C::Code, 0, 1, 4, 4},
        {{5, K::CodeRange, QStringLiteral("B_Naghd.ID_KN_X1")}, "", C::Select, 2, 3, 5, 5},
        // The slip number is text: a slip of digits compares as its number, any other never.
        {{6, K::NumberRange,
          QStringLiteral("CAST(CASE WHEN B_Naghd.Fish <> '' AND TRIM(B_Naghd.Fish, '0123456789') = '' "
                         "THEN B_Naghd.Fish END AS BIGINT)")},
         "فيش بانكي", C::Text, 4, 5, 6, 6},
    };
}

bool MDL_Make_Naghd_View(qint16 population, const ChartCondition& hub, const ChartCondition& own)
{
    return MDL_Make_Detail_View(NaghdView, population, hub, own);
}

QString MDL_Cash_Print_Source()
{
    // The first seven characters are year and month: "1394/06/01" gives "1394/06".
    return QStringLiteral("SELECT V.*, substr(V.Date_N, 1, 7) AS Mah_N FROM V_tmp_Naghd V");
}

SmsAudience MDL_Cash_Audience()
{
    namespace A = SmsAudienceColumn;
    // Names and selected columns pair by position, Code_S with Code_N and Onvan with Jens(Jens).
    // Code_N also keeps DISTINCT from merging two equal donations of one payer.
    return {{A::Code_S, QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD,
             A::Onvan, A::Price, A::Date_S},
            QStringLiteral("SELECT DISTINCT Code_N, Code_K, Code_KM, Mobile, Tel, Name_S, P_ADD, Jens(Jens), Price, Date_N "
                           "FROM V_tmp_Naghd WHERE Code_N > -1"),
            {}};
}
