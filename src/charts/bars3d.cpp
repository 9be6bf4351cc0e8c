/*
 * Tests for and creates the three-dimensional bars through one named module function, so a module
 * lacking it counts as unavailable.
 */
#include "charts/bars3d.h"

#include "core/plugin_module.h"

namespace {

const QString Module = QStringLiteral("velmaris_bars3d");
constexpr const char* Bars3dMaker = "velmaris_new_bars3d";

}

bool MDL_Bars3D_Available()
{
    return MDL_Module_Function(Module, Bars3dMaker) != nullptr;
}

std::unique_ptr<Bars3D> MDL_New_Bars3D(QWidget* parent)
{
    return MDL_Module_Make<Bars3D>(Module, Bars3dMaker, parent);
}
