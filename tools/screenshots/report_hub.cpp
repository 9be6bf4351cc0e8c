#include "report_hub.h"

#include "controls/z_sh.h"
#include "core/globals.h"
#include "forms_common/report_document.h"
#include "reports/frm_k_g_velmar.h"
#include "reports/general_hub.h"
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
    if (!shotWindow(&window, out + QStringLiteral("/report-hub.png")))
        return false;

    // The card sheet of the benefactors the hub lists, as its preview would show it.
    if (!MDL_Make_Velmar_View(window.conditions().where) || !MDL_Write_Cards(g_ID_Sys))
        return shotFail(QStringLiteral("the membership cards: ") + g_Error_Text);
    QString error;
    std::unique_ptr<ReportDocument> document = MDL_Report_Prepare(window.cardRequest(), &error);
    if (!document || !document->paginate({}))
        return shotFail(QStringLiteral("the membership cards: ") + error);
    return document->writePdf(out + QStringLiteral("/report-cards.pdf"), {}, &error) || shotFail(error);
}
