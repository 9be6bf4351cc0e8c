/*
 * Connects the names of the receipt windows with the code that creates them and with the layout
 * they print. Each registration pairs a name with a function that builds the window for a given
 * owner, so no window is built here. The names must match between the layout list and the form
 * registrations, since the text alone links them.
 */
#include "receipts/receipts_module.h"

#include "receipt_common/receipt_state.h"
#include "receipts/frm_km_alert.h"
#include "receipts/frm_km_barcode.h"
#include "receipts/frm_km_ghabz.h"
#include "receipts/frm_km_pr.h"
#include "receipts/frm_km_setting.h"
#include "receipts/frm_km_sodor.h"
#include "receipts/frm_km_sodor_save.h"
#include "receipts/frm_km_vosol.h"
#include "receipts/frm_km_vosol_bgn.h"
#include "receipts/frm_z_active.h"
#include "receipts/receipt_print.h"
#include "shell/window_table.h"

void MDL_Install_Receipts()
{
    // The save, the reprint from the collection list and the barcode lists print receipts.
    for (const char* window : {"frm_KM_Sodor_Save", "frm_KM_Pr", "frm_KM_Barcode", "frm_KM_Barcode_T"})
        MDL_Register_Layouts(QLatin1String(window), {MDL_Receipt_Layout()});
    // The lambda captures nothing and builds a new window at each call, so no window is shared
    // between two openings.
    MDL_Register_Form(QStringLiteral("frm_KM_Sodor"), [](QWidget* owner) { return new frm_KM_Sodor(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Pr"), [](QWidget* owner) { return new frm_KM_Pr(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Sodor_Save"), [](QWidget* owner) { return new frm_KM_Sodor_Save(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Setting"), [](QWidget* owner) { return new frm_KM_Setting(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Vosol"), [](QWidget* owner) { return new frm_KM_Vosol(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Vosol_BGN"), [](QWidget* owner) { return new frm_KM_Vosol_BGN(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Ghabz"), [](QWidget* owner) { return new frm_KM_Ghabz(owner); });
    MDL_Register_Form(QStringLiteral("frm_Z_Active"), [](QWidget* owner) { return new frm_Z_Active(owner); });
    MDL_Register_Form(QStringLiteral("frm_KM_Alert"), [](QWidget* owner) { return new frm_KM_Alert(owner); });
    // Both barcode names open the same class and differ only in this global. It is set before the
    // constructor runs, so the constructor can already read it, and each entry sets its own value
    // so that none is left over from the other.
    MDL_Register_Form(QStringLiteral("frm_KM_Barcode"), [](QWidget* owner) {
        g_Barcode_Mode = false;
        return new frm_KM_Barcode(owner);
    });
    MDL_Register_Form(QStringLiteral("frm_KM_Barcode_T"), [](QWidget* owner) {
        g_Barcode_Mode = true;
        return new frm_KM_Barcode(owner);
    });
}
