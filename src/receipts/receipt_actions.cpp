/*
 * Runs the list's collection actions: gather the ticked numbers, check the right, level or date,
 * ask, change the receipts, then refill the list through SMA. Outside collection mode the list
 * handlers return at once. Dialogs get their input through globals: g_List_ID carries the ticked
 * numbers to the collection dialog and comes back empty on success, while g_Edit_KM_Ghabz carries
 * one number to the editor and g_Is_Save tells whether to refill.
 */
#include "receipts/receipt_actions.h"

#include "controls/z_date.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/tick_list_model.h"
#include "receipt_common/receipt_input.h"
#include "receipt_common/receipt_state.h"
#include "receipts/frm_km_ghabz.h"
#include "receipts/frm_km_pr.h"
#include "receipts/frm_km_vosol_bgn.h"
#include "receipts/receipt_marking.h"
#include "receipts/receipt_print.h"
#include "report_engine/report_printer.h"
#include "shell/users.h"

#include <QPushButton>
#include <QTableView>

namespace {

namespace ReceiptActionsTexts {
const QString Question = QStringLiteral("آيا مايل به %1 تعداد %2 عدد قبض هستيد؟");
const QString DeleteWhat = QStringLiteral(" تعداد %1 عدد قبض ");
const QString Deleting = QStringLiteral("در حال حذف قبوض ...");
}

constexpr int ActionCollectButton = 0;
// Indexed by the button number, so the order must match the captions: button 1 gives Revisit, 2
// gives NotPaid. The entry at 0 only keeps the places aligned, as button 0 goes through the dialog
// instead.
constexpr qint32 MarkedStates[] = {ReceiptState::Collected, ReceiptState::Revisit, ReceiptState::NotPaid};

bool inCollectionMode(const frm_KM_Pr& list)
{
    return list.mode() == ReceiptListMode::Collection;
}

}

const QStringList& MDL_Receipt_Mark_Captions()
{
    static const QStringList captions = {QStringLiteral("اعلام وصول"), QStringLiteral("مراجعه مجدد"),
                                         QStringLiteral("عدم پرداخت")};
    return captions;
}

bool MDL_Ask_Mark(const QString& action, qint64 count, const QString& title)
{
    return MDL_Msgbox(ReceiptActionsTexts::Question.arg(action, QString::number(count)), MsgKind::WarningQuestion, title)
           == MsgAnswer::Yes;
}

// The dialog empties the hand-over when it has marked the receipts.
bool MDL_Collect_Receipts(QWidget* owner, const QList<qint64>& receipts)
{
    // `receipts` must not be empty: an empty hand-over is read below as marked.
    g_List_ID = receipts;
    {
        frm_KM_Vosol_BGN dialog(owner);
        MDL_Show_Child(&dialog);
    }
    const bool collected = g_List_ID.isEmpty();
    // A dialog left without saving leaves the numbers here; clearing them keeps them from the next
    // reader.
    g_List_ID.clear();
    return collected;
}

void MDL_Receipt_List_Mark(frm_KM_Pr& list, int button)
{
    // The range test comes first because `button` indexes cmdVosol and MarkedStates below.
    if (!inCollectionMode(list) || button < 0 || button > 2)
        return;
    QList<qint64> chosen;
    if (!list.tickedReceipts(chosen))
        return;
    if (button != ActionCollectButton && !MDL_Check_Action_Date(list.Z_Date[0], list.windowTitle()))
        return;
    if (!MDL_Ask_Mark(list.cmdVosol[button]->text(), chosen.size(), list.windowTitle()))
        return;
    if (button == ActionCollectButton) {
        MDL_Collect_Receipts(&list, chosen);
        list.SMA();
        return;
    }
    qint64 marked = 0;
    if (!MDL_Mark_Receipts(chosen, MarkedStates[button], list.Z_Date[0]->Text(), marked))
        return;
    MDL_Tell_Unchanged(chosen.size(), marked, list.windowTitle());
    list.SMA();
}

void MDL_Receipt_List_Delete(frm_KM_Pr& list)
{
    QList<qint64> chosen;
    if (!inCollectionMode(list) || !list.tickedReceipts(chosen) || !MDL_Can_Delete())
        return;
    const std::optional<qint32> level = MDL_Receipts_Level(chosen);
    if (!level || !MDL_Check_Level(*level) || !MDL_Delete_Question(ReceiptActionsTexts::DeleteWhat.arg(chosen.size())))
        return;
    qint64 deleted = 0;
    {
        // The braces end the progress window before the outcome is told.
        ReportProgressWindow progress(&list, ReceiptActionsTexts::Deleting);
        if (!MDL_Delete_Receipts(chosen, MDL_Access_Level(), list.windowTitle(), deleted, progress.callback()))
            return;
    }
    MDL_Tell_Unchanged(chosen.size(), deleted, list.windowTitle());
    list.SMA();
}

void MDL_Receipt_List_Edit(frm_KM_Pr& list)
{
    if (!inCollectionMode(list) || list.model()->rowCount() == 0)
        return;
    list.cmdEdit->setFocus();
    if (!MDL_Can_Edit())
        return;
    // Works on the current row, not the ticks; with no current row the number is 0 and nothing
    // opens.
    const QModelIndex current = list.MSH->currentIndex();
    const qint64 number = current.isValid() ? list.model()->rawValue(current.row(), 0).toLongLong() : 0;
    if (number <= 0)
        return;
    // Set before the editor is constructed and zeroed only after it is destroyed, so the number
    // holds for its whole life.
    g_Edit_KM_Ghabz = qint32(number);
    {
        frm_KM_Ghabz editor(&list);
        MDL_Show_Child(&editor);
    }
    g_Edit_KM_Ghabz = 0;
    if (g_Is_Save)
        list.SMA();
}

void MDL_Receipt_List_Reprint(frm_KM_Pr& list)
{
    QList<qint64> chosen;
    if (inCollectionMode(list) && list.tickedReceipts(chosen))
        MDL_Print_Receipts(&list, list.windowTitle(), chosen);
}
