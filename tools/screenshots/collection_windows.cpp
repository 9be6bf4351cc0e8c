/*
 * Adds older sample receipts and pictures five windows of the collection work, one after another.
 * The later windows build on the earlier steps: the list shows what MDL_Build_Collection_List
 * prepared, the dialog receives the rows ticked in the list, and the editor opens a receipt read
 * from the list's model. These values pass through globals that are set before a window is
 * constructed. The first failure ends the run, and the windows are freed on return.
 */
#include "collection_windows.h"
#include "shot_helpers.h"

#include "controls/z_sh.h"
#include "core/globals.h"
#include "forms_common/edit_keys.h"
#include "forms_common/tick_list_model.h"
#include "receipt_common/receipt_state.h"
#include "receipts/collection_list.h"
#include "receipts/frm_km_ghabz.h"
#include "receipts/frm_km_pr.h"
#include "receipts/frm_km_vosol.h"
#include "receipts/frm_km_vosol_bgn.h"
#include "receipts/frm_z_active.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <memory>

namespace {


// Older receipts of the issue run's sample benefactors, some to be revisited, beside the
// receipts that run issued.
bool addReceipts()
{
    const struct {
        int benefactor;
        qint64 price;
        const char* date;
        int state;
    } receipts[] = {{302, 1500000, "/03/05", 2}, {304, 6000000, "/01/05", 1}, {306, 600000, "/03/05", 1},
                    {308, 9000000, "/01/05", 2}, {310, 1200000, "/04/05", 1}, {307, 120000, "/05/05", 1}};
    for (const auto& r : receipts) {
        // The dates in the table lack a year and take it from g_Today: with 1394/06/01, "/03/05"
        // becomes 1394/03/05. The receipts therefore fall in the current year whenever the
        // pictures are made. Code_KT is 3 for all of them.
        if (!shotExec(Con_H,
                      QStringLiteral("INSERT INTO K_KM_Ghabz (Code_KM, Code_KT, Price, Date_S, Babat, Fish, Resid, BGM, "
                                     "ID_SH, BGN, ID_K_SetN, ID_U, Noe_BG, Ghabz_Daste) "
                                     "VALUES (?, 3, ?, ?, ?, 0, 0, ?, 100, 1, 1, 1, 0, 1398)"),
                      {r.benefactor, r.price, g_Today.left(4) + QString::fromUtf8(r.date), QStringLiteral("بابت قبض مشاركت"),
                       r.state}))
            return false;
    }
    return true;
}

}

bool MDL_Shoot_Collection_Windows(const QString& out)
{
    if (!addReceipts())
        return false;
    const std::unique_ptr<frm_KM_Vosol> filter = std::make_unique<frm_KM_Vosol>();
    filter->CheBox[2]->setChecked(true);
    // Both boxes get 3, the Code_KT that addReceipts writes.
    filter->Z_SH[2]->setZ_ID(3);
    filter->Z_SH[3]->setZ_ID(3);
    filter->CheBox[3]->setChecked(true);
    if (!shotWindow(filter.get(), out + QStringLiteral("/collection-filter.png")))
        return false;

    // The list is built with an empty argument, so the boxes filled in the filter window above do
    // not narrow it.
    if (!MDL_Build_Collection_List({}))
        return shotFail(QStringLiteral("the collection list was not built"));
    // Set before the constructor, as the window serves more than one mode.
    g_KM_Pr_Mode = ReceiptListMode::Collection;
    const std::unique_ptr<frm_KM_Pr> list = std::make_unique<frm_KM_Pr>();
    // Row 6 is the seventh row, while addReceipts adds only six receipts, so the register must
    // already hold others for it to be there.
    for (const int row : {0, 2, 6})
        list->model()->setTicked(row, true);
    if (!shotWindow(list.get(), out + QStringLiteral("/collection-list.png")))
        return false;

    // The ticked receipts are handed to the dialog through g_List_ID. It is emptied again before
    // the picture, so the dialog has to take the list while it is being constructed.
    g_List_ID = list->frm_KM_Pr_SelectedList();
    const std::unique_ptr<frm_KM_Vosol_BGN> dialog = std::make_unique<frm_KM_Vosol_BGN>();
    dialog->TxT[0]->setText(QStringLiteral("4471203"));
    dialog->TxT[1]->setText(QStringLiteral("1850"));
    g_List_ID.clear();
    if (!shotWindow(dialog.get(), out + QStringLiteral("/collection-dialog.png")))
        return false;

    // Column 0 of the list's second row supplies the receipt's key. As above, the global is needed
    // only during construction and is reset at once, so that the key does not reach a later
    // editor.
    g_Edit_KM_Ghabz = qint32(list->model()->rawValue(1, 0).toLongLong());
    const std::unique_ptr<frm_KM_Ghabz> editor = std::make_unique<frm_KM_Ghabz>();
    g_Edit_KM_Ghabz = 0;
    if (!shotWindow(editor.get(), out + QStringLiteral("/receipt-editor.png")))
        return false;

    const std::unique_ptr<frm_Z_Active> reactivation = std::make_unique<frm_Z_Active>();
    reactivation->TxT[0]->setText(QStringLiteral("4"));
    return shotWindow(reactivation.get(), out + QStringLiteral("/receipt-reactivation.png"));
}
