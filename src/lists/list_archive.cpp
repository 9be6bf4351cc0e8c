// Archive and re-activation of the record-list window. Archiving goes through the archive
// dialog (archive_dialog.h), which asks why; re-activation sets the chosen archived record back
// to status 1. Neither writes an operation-log row.
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "core/pause_points.h"
#include "core/read_stamp.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "lists/archive_dialog.h"
#include "lists/list_window.h"
#include "shell/users.h"

#include <QPushButton>
#include <QTableView>

namespace {
namespace ListArchiveTexts {
const QString ReactivateQuestion = QStringLiteral("آيا مايل به فعال سازي مجدد ");
const QString QuestionEnd = QStringLiteral(" هستيد؟");
}

bool usable(const QPushButton* button)
{
    return button && !button->isHidden() && button->isEnabled();
}

}

void frm_Z_SH::cmdBGN_Click()
{
    if (!m_definition)
        return;
    if (m_definition->hooks.archiveButton) {
        m_definition->hooks.archiveButton(*this);
        return;
    }
    if (!MDL_Can_Archive())
        return;
    if (!usable(cmdBGN) || !hasDataRows())
        return;
    refreshCodeSel();
    if (Code_Sel == 0)
        return;
    cmdBGN->setFocus(Qt::OtherFocusReason);
    auto* dialog = new Frm_Z_BGN(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->NoeForm = NoeForm;
    dialog->ID_F = MDL_Whole_Int32(Code_Sel).value_or(0);
    dialog->Form_Load_Data();
    // Removed by another workstation since the list was filled: nothing to archive.
    if (dialog->recordGone()) {
        delete dialog;
        MDL_Tell_Changed_Meanwhile(this);
        SMA(false);
        MSH->setFocus(Qt::OtherFocusReason);
        return;
    }
    MDL_Show_Child(dialog);
    if (g_Is_Save)
        SMA(false);
    MSH->setFocus(Qt::OtherFocusReason);
}

void frm_Z_SH::cmdActive_Click()
{
    if (!m_definition || !MDL_Can_Archive())
        return;
    if (!usable(cmdActive) || !hasDataRows())
        return;
    refreshCodeSel();
    if (Code_Sel == 0)
        return;
    // What the row shows as the user chooses it, which the record must still hold when it comes back.
    const QVariantList shown = shownValues();
    cmdActive->setFocus(Qt::OtherFocusReason);
    // The record is named by the third column counted back from the last one.
    const int columns = MSH->model() ? MSH->model()->columnCount() : 0;
    const QString name = cellText(gridCurrentRow(), columns - 3);
    if (MDL_Msgbox(ListArchiveTexts::ReactivateQuestion + name + ListArchiveTexts::QuestionEnd, MsgKind::WarningQuestion, cmdActive->text())
        != MsgAnswer::Yes) {
        MSH->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_definition->reactivate.isEmpty())
        reactivateAsShown(keyText(Code_Sel).toLongLong(), shown);
    MSH->setFocus(Qt::OtherFocusReason);
}

// Delete's rule: the record comes back only while it still holds what its row showed, read again
// after it is held. A status test in the statement alone would not do on a server: a statement
// that waits there for another workstation's unit tests again only the row's key once that unit
// ends, and would write over what the unit brought back.
void frm_Z_SH::reactivateAsShown(qint64 key, const QVariantList& shown)
{
    Connection& con = connection();
    const QString statement = QStringLiteral("UPDATE ") + m_definition->table + QStringLiteral(" SET ")
                              + m_definition->reactivate + QStringLiteral(" WHERE ") + m_definition->key
                              + QStringLiteral(" = ?");
    WriteResult written = WriteResult::Failed;
    const bool done = MDL_Run_In_Transaction(con, QStringLiteral("cmdActive_Click"), [&] {
        written = holdAsShown(key, shown);
        if (written != WriteResult::Written)
            return false;
        MDL_Pause_Point(PausePoint::ListRowFoundAsShown);
        written = MDL_Write_As_Read(con, statement, {key});
        return written == WriteResult::Written;
    });
    if (!done && written == WriteResult::Changed)
        MDL_Tell_Changed_Meanwhile(this);
    if (done || written == WriteResult::Changed)
        SMA(false);
}
