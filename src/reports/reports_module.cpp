#include "reports/reports_module.h"

#include "reports/frm_k_g_kala.h"
#include "reports/frm_k_g_naghd.h"
#include "reports/frm_k_g_velmar.h"
#include "reports/frm_km_g_velmar.h"
#include "reports/order_report.h"
#include "shell/window_table.h"

void MDL_Install_Reports()
{
    MDL_Register_Form(QStringLiteral("frm_K_G_Velmar"), [](QWidget* owner) { return new frm_K_G_Velmar(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Kala"), [](QWidget* owner) { return new frm_K_G_Kala(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Naghd"), [](QWidget* owner) { return new frm_K_G_Naghd(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_G_Velmar"), [](QWidget* owner) { return new frm_KM_G_Velmar(owner); });
    MDL_Install_Order_Reports();
}
