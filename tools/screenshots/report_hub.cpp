#include "report_hub.h"

#include "controls/z_sh.h"
#include "reports/frm_k_g_velmar.h"
#include "shot_helpers.h"

#include <QCheckBox>
#include <QComboBox>

bool MDL_Shoot_Report_Hub(const QString& out)
{
    frm_K_G_Velmar window;
    window.CheBox[0]->setChecked(true);
    window.Z_SH[0]->setZ_ID(1);
    window.Z_SH[1]->setZ_ID(3000);
    window.CheBox[1]->setChecked(true);
    window.CheBox[8]->setChecked(true);
    window.Combox[3]->setCurrentIndex(1);
    return shotWindow(&window, out + QStringLiteral("/report-hub.png"));
}
