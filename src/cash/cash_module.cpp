/*
 * Connects the cash desk with the rest of the program by registering a factory for each window
 * under its name. The donation window also registers its receipt layout, and a report hook gets
 * the acknowledgement window. MDL_Install_Cash has to run before these names are looked up.
 */
#include "cash/cash_module.h"

#include "cash/cash_donation.h"
#include "cash/frm_b_kelvash.h"
#include "cash/frm_b_naghd.h"
#include "cash/frm_b_tasvie.h"
#include "cash/frm_k_check.h"
#include "cash/frm_k_gh_tahvil.h"
#include "cash/frm_k_gh_tasvie.h"
#include "cash/frm_k_ghabz.h"
#include "cash/frm_resid.h"
#include "documents/choose_sharh.h"
#include "report_engine/report_launch.h"
#include "shell/window_table.h"

void MDL_Install_Cash()
{
    // The factory creates the window only when called and passes the owner on as its parent.
    MDL_Register_Form(QStringLiteral("frm_B_Kelvash"), [](QWidget* owner) { return new frm_B_Kelvash(owner); });
    MDL_Register_Form(QStringLiteral("frm_B_Naghd"), [](QWidget* owner) { return new frm_B_Naghd(owner); });
    MDL_Register_Layouts(QStringLiteral("frm_B_Naghd"), {MDL_Cash_Receipt_Layout()});
    MDL_Register_Form(QStringLiteral("frm_K_Ghabz"), [](QWidget* owner) { return new frm_K_Ghabz(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_Gh_Tahvil"), [](QWidget* owner) { return new frm_K_Gh_Tahvil(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_Gh_Tasvie"), [](QWidget* owner) { return new frm_K_Gh_Tasvie(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_Check"), [](QWidget* owner) { return new frm_K_Check(owner); });
    MDL_Register_Form(QStringLiteral("frm_B_Tasvie"), [](QWidget* owner) { return new frm_B_Tasvie(owner); });
    // A single slot, not a list: a later assignment replaces this one.
    reportHooks().receiptWindow = [](QWidget* owner, const ReceiptTitles& titles) { return new frmResid(titles, owner); };
}

void MDL_Reset_Cash_State()
{
    // Empties the hooks, so MDL_Choose_Sharh returns an empty text until one is set again.
    sharhHooks() = {};
}
