#include "charts/charts_module.h"

#include "charts/gfrm_chart.h"
#include "forms_common/report_launch.h"

void MDL_Install_Charts()
{
    reportHooks().chartWindow = [](QWidget* owner) -> QWidget* { return new GfrmChart(owner); };
}
