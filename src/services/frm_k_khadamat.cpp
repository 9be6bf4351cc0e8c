/*
 * Describes one service document as data, its tables, key columns, texts and line dialog, and
 * leaves the work to ServiceDocument.
 */
#include "services/frm_k_khadamat.h"

#include "forms_common/edit_keys.h"

namespace {
// Designated initialisers must follow the order of the struct's members. lineKind and catalogueKey
// both name Code_KHS, in the lines and in the catalogue.
const ServiceDocumentKind Kind{
    .name = QStringLiteral("frm_K_Khadamat"),
    .caption = QStringLiteral("ثبت خدمات از ولمارين"),
    .table = "KH_Khadamat",
    .key = "Code_KH",
    .date = "Date_KH",
    .linesTable = "KH_Khadamat_Dtl",
    .lineKind = "Code_KHS",
    .handOver = &g_Edit_K_Khadamat,
    .sender = QStringLiteral("Faktor_KH_Save"),
    .opensForNew = false,
    .levelled = true,
    .line = {.name = QStringLiteral("frm_K_Khadamat_Dtl"),
             .caption = QString(),
             .unitLabel = QStringLiteral(":مبلغ جزء"),
             .catalogue = "KH_Sharh",
             .catalogueKey = "Code_KHS",
             .catalogueName = "Name_KHS"},
};
}

frm_K_Khadamat::frm_K_Khadamat(QWidget* parent)
    : ServiceDocument(Kind, parent)
{
}
