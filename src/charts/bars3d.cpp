#include "charts/bars3d.h"

#include "core/plugin_module.h"

namespace {

const QString Module = QStringLiteral("velmaris_bars3d");
constexpr const char* Maker = "velmaris_new_bars3d";

}

bool MDL_Bars3D_Available()
{
    return MDL_Module_Function(Module, Maker) != nullptr;
}

std::unique_ptr<Bars3D> MDL_New_Bars3D(QWidget* parent)
{
    return MDL_Module_Make<Bars3D>(Module, Maker, parent);
}
