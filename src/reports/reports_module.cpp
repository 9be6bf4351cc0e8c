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
#include "shell/window_table.h"

void MDL_Install_Reports()
{
    MDL_Register_Form(QStringLiteral("frm_K_G_Velmar"), [](QWidget* owner) { return new frm_K_G_Velmar(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Kala"), [](QWidget* owner) { return new frm_K_G_Kala(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Naghd"), [](QWidget* owner) { return new frm_K_G_Naghd(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Checks"), [](QWidget* owner) { return new frm_K_G_Checks(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Bedehi"), [](QWidget* owner) { return new frm_K_G_Bedehi(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Ghabz"), [](QWidget* owner) { return new frm_K_G_Ghabz(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Kol"), [](QWidget* owner) { return new frm_K_G_Kol(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_G_Tagmi"), [](QWidget* owner) { return new frm_K_G_Tagmi(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_G_Ghabz"), [](QWidget* owner) { return new frm_KM_G_Ghabz(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_G_Velmar"), [](QWidget* owner) { return new frm_KM_G_Velmar(owner); });
    MDL_Install_Order_Reports();
}
