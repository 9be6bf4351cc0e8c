#include "accounting_windows.h"
#include "shot_helpers.h"
#include "../stderr_prompter.h"

#include "accounting/frm_h_sanad.h"
#include "core/globals.h"
#include "forms_common/form_show.h"

bool MDL_Shoot_Accounting_Windows(const QString& out)
{
    StderrPrompter prompter;
    MDL_Set_Modal_Showing(false);
    const qint16 period = g_Dore;
    g_Dore = 94;
    frm_H_Sanad window(VoucherSelection{});
    window.resize(1100, 620);
    const bool shot = shotWindow(&window, out + QStringLiteral("/voucher.png"));
    g_Dore = period;
    MDL_Set_Modal_Showing(true);
    return shot;
}
