#include "reports/reports_module.h"

#include "reports/frm_k_g_bedehi.h"
#include "reports/frm_k_g_checks.h"
#include "reports/frm_k_g_ghabz.h"
#include "reports/frm_k_g_kala.h"
#include "reports/frm_k_g_kol.h"
#include "reports/frm_k_g_naghd.h"
#include "reports/frm_k_g_tagmi.h"
#include "reports/frm_k_g_velmar.h"
#include "reports/frm_km_g_ghabz.h"
#include "reports/frm_km_g_velmar.h"
#include "reports/order_report.h"
#include "report_engine/report_launch.h"
#include "shell/window_table.h"

namespace {

// A detail report's layouts are named by the population it runs over: its own, none for a report
// of its own from the menu, or that of each hub that opens it.
QList<qint16> populationsOf(const ReportTable& table, const QList<HubLayouts>& hubs)
{
    if (table.standalone)
        return {0};
    if (table.population)
        return {table.population};
    QList<qint16> populations;
    for (const HubLayouts& hub : hubs) {
        for (const DetailReport& detail : hub.details) {
            if (qstrcmp(detail.key, table.key) == 0)
                populations << hub.population;
        }
    }
    return populations.isEmpty() ? QList<qint16>{0} : populations;
}

// The hubs, whose populations name the layouts of the detail reports they open.
QList<HubLayouts> hubs()
{
    return {frm_K_G_Velmar::hubLayouts(), frm_KM_G_Velmar::hubLayouts(), frm_K_G_Tagmi::hubLayouts()};
}

template <class Hub>
void installHub()
{
    const HubLayouts hub = Hub::hubLayouts();
    MDL_Register_Form(QLatin1String(hub.key), [](QWidget* owner) { return new Hub(owner); });
    MDL_Register_Layouts(QLatin1String(hub.key), hub.layouts);
}

// A report run from its description: the window under the description's key, and the layouts
// the description names over the populations `hubs` open it with.
void installTable(const ReportTable& table, FormFactory make, const QList<HubLayouts>& hubs)
{
    MDL_Register_Form(QLatin1String(table.key), std::move(make));
    MDL_Register_Layouts(QLatin1String(table.key), TableReport::layoutNames(table, populationsOf(table, hubs)));
}

template <class Report>
void installTable(const QList<HubLayouts>& hubs)
{
    installTable(Report::reportTable(), [](QWidget* owner) { return new Report(owner); }, hubs);
}

}

void MDL_Install_Reports()
{
    installHub<frm_K_G_Velmar>();
    installHub<frm_KM_G_Velmar>();
    installHub<frm_K_G_Tagmi>();
    const QList<HubLayouts> opening = hubs();
    installTable<frm_K_G_Kala>(opening);
    installTable<frm_K_G_Naghd>(opening);
    installTable<frm_K_G_Checks>(opening);
    installTable<frm_K_G_Bedehi>(opening);
    installTable<frm_K_G_Ghabz>(opening);
    installTable<frm_K_G_Kol>(opening);
    installTable<frm_KM_G_Ghabz>(opening);
    for (const OrderReportDef* def : MDL_Order_Reports())
        installTable(OrderReport::reportTable(*def), [def](QWidget* owner) { return new OrderReport(owner, *def); }, opening);
}
