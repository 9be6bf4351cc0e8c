#include "reports/route_totals.h"

#include "core/connection.h"
#include "core/data_helpers.h"

namespace {

constexpr int Periods[] = {1, 2, 3, 4, 5, 6, 12};

bool run(const QString& sql)
{
    return MDL_Command_Recordset(Con_H, sql, true);
}

// The sum of a work-table column over one period's rows, as <name>_<period>.
QString sumOfPeriod(const char* column, const char* name, int period)
{
    const QString digits = QString::number(period);
    return QStringLiteral(",CAST(SUM(CASE WHEN Modat = ") + digits + QStringLiteral(" THEN ") + QLatin1String(column)
        + QStringLiteral(" END) AS BIGINT) AS ") + QLatin1String(name) + QLatin1Char('_') + digits;
}

}  // namespace

QString MDL_Route_Totals_Table(qint32 workstation)
{
    return QStringLiteral("TMP_KM_GR") + QString::number(workstation);
}

bool MDL_Build_Route_Totals(qint32 workstation)
{
    const QString table = MDL_Route_Totals_Table(workstation);
    QString view = QStringLiteral("CREATE TEMPORARY VIEW V_tmp_Velmar_M_GR AS SELECT Name_GRP");
    for (const int period : Periods) {
        view += sumOfPeriod("Num_P", "Num", period);
        view += sumOfPeriod("Price", "Price", period);
    }
    view += QStringLiteral(",CAST(SUM(Num_P) AS BIGINT) AS Num_J,CAST(SUM(Price) AS BIGINT) AS Price_J FROM ") + table
        + QStringLiteral(" GROUP BY Name_GRP");
    // One pass over the list gives every route and period; the view only spreads the periods out.
    return run(QStringLiteral("DROP VIEW IF EXISTS V_tmp_Velmar_M_GR"))
        && run(QStringLiteral("DROP TABLE IF EXISTS ") + table)
        && run(QStringLiteral("CREATE TEMPORARY TABLE ") + table
               + QStringLiteral(" (Name_GRP VARCHAR(100), Modat SMALLINT, Num_P INTEGER, Price BIGINT)"))
        && run(QStringLiteral("INSERT INTO ") + table
               + QStringLiteral(" SELECT K_Mantaghe.Name_K_M, V_tmp_Velmar_M.Modat, COUNT(*), CAST(SUM(V_tmp_Velmar_M.Price) AS BIGINT) "
                                "FROM V_tmp_Velmar_M LEFT JOIN K_Mantaghe ON V_tmp_Velmar_M.ID_K_M = K_Mantaghe.ID_K_M "
                                "GROUP BY V_tmp_Velmar_M.Modat, K_Mantaghe.Name_K_M"))
        && run(view);
}

QString MDL_Route_Totals_Select()
{
    return QStringLiteral("SELECT * FROM V_tmp_Velmar_M_GR WHERE Name_GRP <> '' ORDER BY Name_GRP");
}
