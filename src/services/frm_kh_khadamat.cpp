/*
 * Binds the service order's tables, columns and texts to ServiceDocument, which runs the window
 * from them.
 */
#include "services/frm_kh_khadamat.h"

#include "forms_common/edit_keys.h"

namespace {
// Must stay above Kind: constants of one file are initialised in the order they are written, and
// Kind takes this text twice, for the window and for its line dialog.
const QString Caption = QStringLiteral("سفارش خدمات");

const ServiceDocumentKind Kind{
    .name = QStringLiteral("frm_KH_Khadamat"),
    .caption = Caption,
    .table = "KT_Khadamat",
    .key = "Code_KTH",
    .date = "Date_KTH",
    .linesTable = "KT_Khadamat_Dtl",
    .lineKind = "Code_KTHS",
    .handOver = &g_Edit_KH_Khadamat,
    .sender = QStringLiteral("Faktor_KTH_Save"),
    .opensForNew = true,
    .levelled = false,
    .line = {.name = QStringLiteral("frm_KH_Khadamat_Dtl"),
             .caption = Caption,
             .unitLabel = QStringLiteral(":مبلغ تعهد"),
             .catalogue = "KT_Sharh",
             .catalogueKey = "Code_KTHS",
             .catalogueName = "Name_KTHS"},
};
}

frm_KH_Khadamat::frm_KH_Khadamat(QWidget* parent)
    : ServiceDocument(Kind, parent)
{
}
