/*
 * Registers four window factories with the window table, each under its window's name. A factory
 * builds its window on the owner it is given, so no window exists until its factory is called.
 */
#include "benefactors/benefactors_module.h"

#include "benefactors/frm_k_bedehi.h"
#include "benefactors/frm_k_tahsildar.h"
#include "benefactors/frm_k_velmar.h"
#include "benefactors/frm_km_velmar.h"
#include "shell/window_table.h"

void MDL_Install_Benefactors()
{
    MDL_Register_Form(QStringLiteral("frm_K_Velmar"), [](QWidget* owner) { return new frm_K_Velmar(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Velmar"), [](QWidget* owner) { return new frm_KM_Velmar(owner); });
    MDL_Register_Form(QStringLiteral("Frm_K_Tahsildar"), [](QWidget* owner) { return new Frm_K_Tahsildar(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_Bedehi"), [](QWidget* owner) { return new frm_K_Bedehi(owner); });
}
