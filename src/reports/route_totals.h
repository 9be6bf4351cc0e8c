// The totals of the participating benefactors of the hub's last list (V_tmp_Velmar_M) by
// collection route and payment period: the work table TMP_KM_GR<workstation> holds the count
// and the pledged sum per route and period, and V_tmp_Velmar_M_GR turns it into one row per
// route with a count and a sum per period (1 to 6 and 12) and for the route as a whole. Both
// belong to the connection, so workstations never read one another's totals.
#pragma once

#include <QString>

class QWidget;

// The work table's name for the workstation.
QString MDL_Route_Totals_Table(qint32 workstation);

// Rebuilds the work table and the view from a list with the columns ID_K_M, Modat and Price:
// the hub's benefactors (V_tmp_Velmar_M) or the receipts report's receipts (V_tmp_Ghabz), one
// row counted per row of the list. False after a reported failure.
bool MDL_Build_Route_Totals(qint32 workstation, const QString& source = QStringLiteral("V_tmp_Velmar_M"));

// The view's rows as the totals layout prints them: named routes, in order of their names.
QString MDL_Route_Totals_Select();

// The layout the totals print with.
QString MDL_Route_Totals_Layout();

// Rebuilds the totals and prints them with the layout KM_GRP, titled as the window `owner`.
// False after a reported failure.
bool MDL_Print_Route_Totals(QWidget* owner, qint32 workstation, const QString& source);
