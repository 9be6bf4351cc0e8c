#include "reports/general_hub.h"

#include "core/connection.h"
#include "core/data_helpers.h"

namespace {

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

}  // namespace

QList<FilterRowDef> MDL_General_Hub_Rows()
{
    using K = FilterKind;
    return {
        {0, K::CodeRange, QStringLiteral("K_Velmar.Code_K")},
        {1, K::DateRange, QStringLiteral("K_Velmar.Date_S")},
        {2, K::DateRange, QStringLiteral("K_Velmar.Date_E")},
        {3, K::CodeRange, QStringLiteral("K_Velmar.ID_K_Jop")},
        {4, K::Lookup, QStringLiteral("AD_Koche.ID_AM")},
        {5, K::Lookup, QStringLiteral("AD_Koche.ID_AK")},
        {6, K::TextRange, QStringLiteral("K_Velmar.K_SM1")},
        {7, K::CodeRange, QStringLiteral("K_Velmar.ID_K_X1")},
        {10, K::GroupSubtree, QStringLiteral("G_Groh.Code_GC")},
        {8, K::Choice, QStringLiteral("K_Velmar.BGN")},
        {9, K::Choice, QStringLiteral("K_Velmar.Jens")},
    };
}

bool MDL_Make_Velmar_View(const ChartCondition& where)
{
    // The codes are chosen by one bound statement; the view joins them back, so that the
    // layouts, the cards and the audience read one fixed text.
    return run(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS tmp_Velmar_Keys (Code_K INTEGER PRIMARY KEY)"))
        && run(QStringLiteral("DELETE FROM tmp_Velmar_Keys"))
        && run(QStringLiteral("INSERT INTO tmp_Velmar_Keys (Code_K) SELECT K_Velmar.Code_K FROM K_Velmar "
                              "INNER JOIN G_Groh ON K_Velmar.ID_G_Groh = G_Groh.ID_G_Groh "
                              "INNER JOIN AD_Koche ON K_Velmar.ID_AKx = AD_Koche.ID_AKx "
                              "WHERE K_Velmar.Code_K > 0")
                   + where.text,
               where.values)
        && run(QStringLiteral("ANALYZE tmp_Velmar_Keys"))
        && run(QStringLiteral("DROP VIEW IF EXISTS V_tmp_Velmar"))
        && run(QStringLiteral("CREATE TEMPORARY VIEW V_tmp_Velmar AS SELECT K_Velmar.* FROM K_Velmar "
                              "INNER JOIN tmp_Velmar_Keys ON K_Velmar.Code_K = tmp_Velmar_Keys.Code_K"));
}

bool MDL_Write_Cards(qint32 workstation)
{
    return MDL_Run_In_Transaction(Con_H, QStringLiteral("MDL_Write_Cards"), [workstation] {
        return run(QStringLiteral("DELETE FROM tmp_K_Cart WHERE ID_Sys = ?"), {workstation})
            && run(QStringLiteral("INSERT INTO tmp_K_Cart (ID_Sys, Code_K, Name_K, Fame_K, Date_S, ID_K_X1, Radif, xZoj) "
                                  "SELECT ?, Code_K, Name_K, Fame_K, Date_S, ID_K_X1, (n + 1) / 2 + 1, (n + 1) % 2 "
                                  "FROM (SELECT Code_K, coalesce(Name_K, '') AS Name_K, coalesce(Fame_K, '') AS Fame_K, "
                                  "coalesce(Date_S, '') AS Date_S, ID_K_X1, ROW_NUMBER() OVER (ORDER BY Code_K) AS n "
                                  "FROM V_tmp_Velmar) Cards"),
                   {workstation});
    });
}

QString MDL_Card_Pairs_Select()
{
    return QStringLiteral("SELECT F.Radif, F.Code_K, F.Name_K, F.Fame_K, F.Date_S, F.ID_K_X1, Z.Code_K AS Code_K2, "
                          "Z.Name_K AS Name_K2, Z.Fame_K AS Fame_K2, Z.Date_S AS Date_S2, Z.ID_K_X1 AS ID_K_X12 "
                          "FROM tmp_K_Cart F LEFT JOIN tmp_K_Cart Z ON Z.ID_Sys = F.ID_Sys AND Z.Radif = F.Radif "
                          "AND Z.xZoj = 1 WHERE F.ID_Sys = ? AND F.xZoj = 0");
}
