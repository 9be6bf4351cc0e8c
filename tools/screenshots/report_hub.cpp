/*
 * Pictures two report windows and prints two reports from the rows in the database. The first
 * window also drives the membership cards: its conditions build a view, the cards are written from
 * it, and its cardRequest is turned into a PDF. The receipt totals need no window; they are built
 * from a view of the receipts and printed with a request put together here. Both prints rest on
 * rows that earlier steps left in the database, and a failing step stops the rest.
 */
#include "report_hub.h"

#include "controls/z_sh.h"
#include "core/globals.h"
#include "report_engine/report_document.h"
#include "reports/frm_k_g_tagmi.h"
#include "reports/frm_k_g_velmar.h"
#include "reports/frm_km_g_ghabz.h"
#include "reports/general_hub.h"
#include "reports/route_totals.h"
#include "shot_helpers.h"

#include <QCheckBox>
#include <QComboBox>

bool MDL_Shoot_Report_Hub(const QString& out)
{
    frm_K_G_Velmar window;
    window.CheBox[0]->setChecked(true);
    window.Z_SH[0]->setZ_ID(1);
    // The codes 1001 to 1006 that addBenefactors inserts lie between the 1 and the 3000 set here.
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
    // Asked for after the cards are written, because preparing the report reads its data.
    std::unique_ptr<ReportDocument> document = MDL_Report_Prepare(window.cardRequest(), &error);
    if (!document || !document->paginate({}))
        return shotFail(QStringLiteral("the membership cards: ") + error);
    if (!document->writePdf(out + QStringLiteral("/report-cards.pdf"), {}, &error))
        return shotFail(error);

    frm_K_G_Tagmi aggregated;
    aggregated.CheBox[6]->setChecked(true);
    aggregated.CheBox[7]->setChecked(true);
    aggregated.Combox[3]->setCurrentIndex(2);
    if (!shotWindow(&aggregated, out + QStringLiteral("/report-aggregated.png")))
        return false;

    // The totals by collection route and payment period of every participation receipt; the
    // receipts' benefactors join a group first, as the report lists only benefactors in one.
    if (!shotExec(Con_H, QStringLiteral("UPDATE K_Velmar_M SET ID_G_Groh = 1 WHERE ID_G_Groh IS NULL"))
        || !MDL_Make_Ghabz_View(2, {}, {}) || !MDL_Build_Route_Totals(g_ID_Sys, QStringLiteral("V_tmp_Ghabz")))
        return shotFail(QStringLiteral("the receipt totals: ") + g_Error_Text);
    ReportRequest totals;
    totals.title = QStringLiteral("گزارش قبوض مشاركت");
    totals.name = QStringLiteral("KM_GRP");
    // Selects from the totals built just above for g_ID_Sys, so the request is of use only after
    // that build has succeeded.
    totals.data.source = MDL_Route_Totals_Select();
    totals.data.sort = {QStringLiteral("Name_GRP")};
    // Assigning to the same pointer frees the card document, whose PDF has already been written.
    document = MDL_Report_Prepare(totals, &error);
    if (!document || !document->paginate({}))
        return shotFail(QStringLiteral("the receipt totals: ") + error);
    return document->writePdf(out + QStringLiteral("/report-receipt-totals.pdf"), {}, &error) || shotFail(error);
}
