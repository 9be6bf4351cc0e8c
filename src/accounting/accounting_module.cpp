/*
 * Wires the accounting link into the program: sets the hook that picks a ready description and
 * registers, by form name, a maker for each of three windows, which builds a new one for the owner
 * given.
 */
#include "accounting/accounting_module.h"

#include "accounting/frm_a_selsend.h"
#include "accounting/frm_h_selsanad.h"
#include "accounting/frm_h_setting.h"
#include "accounting/frmh_tshath.h"
#include "documents/choose_sharh.h"
#include "shell/window_table.h"

void MDL_Install_Accounting()
{
    sharhHooks().choose = &MDL_Pick_Ready_Description;
    MDL_Register_Form(QStringLiteral("frm_H_SelSanad"), [](QWidget* owner) { return new frm_H_SelSanad(owner); });
    MDL_Register_Form(QStringLiteral("frm_A_SelSend"), [](QWidget* owner) { return new frm_A_SelSend(owner); });
    MDL_Register_Form(QStringLiteral("frm_H_Setting"), [](QWidget* owner) { return new frm_H_Setting(owner); });
}
