/*
 * Registers the chart window's report layouts and gives the report launch a hook that makes a new
 * chart window for its owner.
 */
#include "charts/charts_module.h"

#include "charts/gfrm_chart.h"
#include "core/error_handler.h"
#include "core/plugin_module.h"
#include "report_engine/report_launch.h"

void MDL_Install_Charts()
{
    MDL_Register_Layouts(QStringLiteral("GfrmChart"), GfrmChart::layoutNames());
    reportHooks().chartWindow = [](QWidget* owner) -> QWidget* {
        if (!MDL_Bars2D_Available()) {
            MDL_Error_Handler(owner, ErrorNumber::Fail, MDL_Module_Missing_Text(QLatin1String(Bars2DModule)),
                              QStringLiteral("MDL_Open_Chart"));
            // The caller gets null after the message.
            return nullptr;
        }
        return new GfrmChart(owner);
    };
}
