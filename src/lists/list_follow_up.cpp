// The three follow-up buttons of the record-list window and the builders of their usual kinds.
#include "lists/list_follow_up.h"

#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "lists/list_window.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QPushButton>

namespace {

qint32 followUpChosenKey(const frm_Z_SH& list)
{
    // The fraction is cut off toward zero before the conversion, so 12.7 gives 12; a number that
    // yields no qint32 gives 0, the same value the key holds when nothing is chosen.
    return MDL_Whole_Int32(std::trunc(list.currentNumber(0))).value_or(0);
}

}

ListFollowUp MDL_Follow_Up_List(ListButton button, const QString& caption, qint32* key, int listNumber, bool refill)
{
    ListFollowUp followUp{button, caption};
    // The captures are copies because the lambda runs long after this builder has returned; `key`
    // is copied only as a pointer, so the variable it points to must outlive the follow-up.
    followUp.run = [key, listNumber, refill](frm_Z_SH& list) {
        if (key)
            *key = followUpChosenKey(list);
        MDL_Open_List(&list, listNumber);
        if (key)
            *key = 0;
        if (refill)
            list.SMA(false);
    };
    // Asked at each call rather than once here, so a list registered after this follow-up was
    // built still counts.
    followUp.available = [listNumber] { return MDL_List_Registered(listNumber); };
    return followUp;
}

ListFollowUp MDL_Follow_Up_Form(ListButton button, const QString& caption, qint32* key, const QString& form,
                                bool refill, bool refillOnSave)
{
    ListFollowUp followUp{button, caption};
    followUp.run = [key, form, refill, refillOnSave](frm_Z_SH& list) {
        if (key)
            *key = followUpChosenKey(list);
        // A window the window table has no row for (the automatic archiving of wreath orders) is
        // the master's alone, as every key without a row is: using the list grants no more.
        if (MDL_Form_Allowed(form, true)) {
            if (QWidget* window = MDL_Build_Form(form, &list)) {
                // The form deletes itself on closing, so `window` must not be used after it has
                // been shown.
                window->setAttribute(Qt::WA_DeleteOnClose);
                MDL_Show_Child(window);
            }
        }
        // Outside the right test, so the key is cleared even when the form was refused or could
        // not be built.
        if (key)
            *key = 0;
        if (refill || (refillOnSave && g_Is_Save))
            list.SMA(false);
    };
    followUp.available = [form] { return MDL_Form_Registered(form); };
    return followUp;
}

// The first entry for the button decides: if its checks fail, no later entry is tried.
void frm_Z_SH::runFollowUp(ListButton which)
{
    if (!m_definition)
        return;
    QPushButton* pressed = button(which);
    for (const ListFollowUp& followUp : m_definition->followUps) {
        if (followUp.button != which)
            continue;
        if (pressed->isHidden() || !pressed->isEnabled() || (followUp.needsRow && !onRecord()))
            return;
        followUp.run(*this);
        return;
    }
}

void frm_Z_SH::cmdDiabet_Click()
{
    runFollowUp(ListButton::Diabet);
}

void frm_Z_SH::cmdPeyvast_Click()
{
    runFollowUp(ListButton::Peyvast);
}

void frm_Z_SH::cmdTahghigh_Click()
{
    runFollowUp(ListButton::Tahghigh);
}
