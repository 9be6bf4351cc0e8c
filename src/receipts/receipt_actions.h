// The collection mode's actions of the receipt list window on the receipts the user ticked: mark
// them collected (through the collection dialog), to be revisited or not paid, delete them (the
// delete right, and every one of them within the user's level), reprint them; and edit the
// receipt of the current row. Each action that may have changed receipts fills the list again.
#pragma once

class frm_KM_Pr;

// `button`: 0 collected, 1 to be revisited, 2 not paid.
void MDL_Receipt_List_Mark(frm_KM_Pr& list, int button);
void MDL_Receipt_List_Delete(frm_KM_Pr& list);
void MDL_Receipt_List_Edit(frm_KM_Pr& list);
void MDL_Receipt_List_Reprint(frm_KM_Pr& list);
