/*
 * Looks up one maker function by name in the chart's module, both to test availability and to
 * build the chart.
 */
#include "charts/bars2d.h"

#include "core/plugin_module.h"

namespace {

constexpr const char* Maker = "velmaris_new_bars2d";

}

bool MDL_Bars2D_Available()
{
    return MDL_Module_Function(QLatin1String(Bars2DModule), Maker) != nullptr;
}

std::unique_ptr<Bars2D> MDL_New_Bars2D(QWidget* parent)
{
    return MDL_Module_Make<Bars2D>(QLatin1String(Bars2DModule), Maker, parent);
}
