// New and Edit of the record-list window: the chosen record goes to the list's editor through
// the editor's key, the editor is shown modally over the list, and the list refills when the
// editor reports a save.
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "lists/list_window.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

bool frm_Z_SH::editorAvailable(bool forNew) const
{
    if (!m_definition)
        return false;
    const ListEditor& editor = m_definition->editor;
    if (!(forNew ? editor.onNew : editor.onEdit))
        return false;
    if (editor.open)
        return !editor.available || editor.available();
    return MDL_Form_Registered(editor.form);
}

// New writes 0 into the key itself (an editor opened elsewhere may have left a key there); Edit
// hands the chosen key. Either takes it back to 0 once the editor has closed, whether it opened
// or not: the key of a record just saved must not narrow the lists that follow it.
void frm_Z_SH::openEditor(qint32 key, bool isNew)
{
    const ListEditor& editor = m_definition->editor;
    if (editor.open) {
        editor.open(*this, isNew ? 0 : key);
        return;
    }
    if (editor.key)
        *editor.key = isNew || editor.newOnly ? 0 : key;
    if ((isNew || key > 0) && (!editor.checkRight || MDL_Form_Allowed(editor.form, true))) {
        if (QWidget* form = MDL_Build_Form(editor.form, this)) {
            form->setAttribute(Qt::WA_DeleteOnClose);
            MDL_Show_Child(form);
        }
    }
    if (editor.key)
        *editor.key = 0;
}

void frm_Z_SH::cmdNew_Click()
{
    if (!editorAvailable(true) || !MDL_Can_Add() || showsArchive())
        return;
    openEditor(0, true);
    if (g_Is_Save)
        SMA(false);
    MSH->setFocus(Qt::OtherFocusReason);
}

void frm_Z_SH::cmdEdit_Click()
{
    if (cmdEdit->isHidden() || !editorAvailable(false) || !onRecord())
        return;
    // The charity boxes are edited from their archive too.
    constexpr int EditedInArchive = 1;
    if (showsArchive() && NoeForm != EditedInArchive)
        return;
    refreshCodeSel();
    cmdEdit->setFocus(Qt::OtherFocusReason);
    if (!MDL_Can_Edit())
        return;
    openEditor(MDL_Whole_Int32(Code_Sel).value_or(0), false);
    if (g_Is_Save)
        SMA(false);
    MSH->setFocus(Qt::OtherFocusReason);
}
