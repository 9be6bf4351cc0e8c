#include "receipts/receipts_module.h"

#include "receipts/frm_km_pr.h"
#include "receipts/frm_km_setting.h"
#include "receipts/frm_km_sodor.h"
#include "receipts/frm_km_sodor_save.h"
#include "shell/window_table.h"

void MDL_Install_Receipts()
{
    MDL_Register_Form(QStringLiteral("frm_KM_Sodor"), [](QWidget* owner) { return new frm_KM_Sodor(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Pr"), [](QWidget* owner) { return new frm_KM_Pr(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Sodor_Save"), [](QWidget* owner) { return new frm_KM_Sodor_Save(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Setting"), [](QWidget* owner) { return new frm_KM_Setting(owner); });
}
