/*
 * Ties five window names to functions that each build their window under the owner passed in.
 * Registering builds no window; a name is what its window is asked for by, so renaming one here
 * breaks whoever opens it.
 */
#include "services/services_module.h"

#include "services/frm_k_khadamat.h"
#include "services/frm_kh_khadamat.h"
#include "services/order_payment.h"
#include "shell/window_table.h"

void MDL_Install_Services()
{
    MDL_Register_Form(QStringLiteral("frm_K_Khadamat"), [](QWidget* owner) { return new frm_K_Khadamat(owner); });
    MDL_Register_Form(QStringLiteral("frm_KH_Khadamat"), [](QWidget* owner) { return new frm_KH_Khadamat(owner); });
    MDL_Register_Form(QStringLiteral("frm_KT_Pardakht"), [](QWidget* owner) { return new frm_KT_Pardakht(owner); });
    MDL_Register_Form(QStringLiteral("frm_KH_Pardakht"), [](QWidget* owner) { return new frm_KH_Pardakht(owner); });
    MDL_Register_Form(QStringLiteral("frm_BB_Pardakht"), [](QWidget* owner) { return new frm_BB_Pardakht(owner); });
}
