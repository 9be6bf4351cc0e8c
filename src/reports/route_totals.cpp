#include "reports/route_totals.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "report_engine/report_launch.h"

#include <QWidget>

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

bool MDL_Build_Route_Totals(qint32 workstation, const QString& source)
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
    // The table is made from its rows in one statement, which PostgreSQL can run with several
    // processes where an INSERT into a table made first runs with one.
    return run(QStringLiteral("DROP VIEW IF EXISTS V_tmp_Velmar_M_GR"))
        && run(QStringLiteral("DROP TABLE IF EXISTS ") + table)
        && run(QStringLiteral("CREATE TEMPORARY TABLE ") + table
               + QStringLiteral(" AS SELECT CAST(K_Mantaghe.Name_K_M AS VARCHAR(100)) AS Name_GRP, CAST(L.Modat AS SMALLINT) "
                                "AS Modat, CAST(COUNT(*) AS INTEGER) AS Num_P, CAST(SUM(L.Price) AS BIGINT) AS Price FROM ")
               + source
               + QStringLiteral(" L LEFT JOIN K_Mantaghe ON L.ID_K_M = K_Mantaghe.ID_K_M GROUP BY L.Modat, K_Mantaghe.Name_K_M"))
        && run(view);
}

QString MDL_Route_Totals_Select()
{
    return QStringLiteral("SELECT * FROM V_tmp_Velmar_M_GR WHERE Name_GRP <> '' ORDER BY Name_GRP");
}

QString MDL_Route_Totals_Layout()
{
    return QStringLiteral("KM_GRP");
}

bool MDL_Print_Route_Totals(QWidget* owner, qint32 workstation, const QString& source)
{
    if (!MDL_Build_Route_Totals(workstation, source))
        return false;
    ReportRequest request;
    request.owner = owner;
    request.title = owner->windowTitle();
    request.name = MDL_Route_Totals_Layout();
    // The totals page keeps the preview's window, from either window that prints it.
    request.keepWindow = true;
    request.data.source = MDL_Route_Totals_Select();
    request.data.sort = {QStringLiteral("Name_GRP")};
    MDL_Print_Report(request);
    return true;
}
