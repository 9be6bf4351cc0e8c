#include "charts/bars3d.h"

#include "core/plugin_module.h"

namespace {

using Make = Bars3D* (*)(QWidget*);

Make maker()
{
    static const auto make = reinterpret_cast<Make>(MDL_Module_Function(QStringLiteral("velmaris_bars3d"), "velmaris_new_bars3d"));
    return make;
}

}

bool MDL_Bars3D_Available()
{
    return maker() != nullptr;
}

std::unique_ptr<Bars3D> MDL_New_Bars3D(QWidget* parent)
{
    const Make make = maker();
    return std::unique_ptr<Bars3D>(make ? make(parent) : nullptr);
}
