// The collection mode's actions of the receipt list window on the receipts the user ticked: mark
// them collected (through the collection dialog), to be revisited or not paid, delete them (the
// delete right, and every one of them within the user's level), reprint them; and edit the
// receipt of the current row. Each action that may have changed receipts fills the list again.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class frm_KM_Pr;

// Asks whether to apply `action` (a button's caption) to `count` receipts, under `title`.
bool MDL_Ask_Mark(const QString& action, qint64 count, const QString& title);
// Hands the receipts to the collection dialog; true when the dialog marked them, false when it
// was left without saving.
bool MDL_Collect_Receipts(QWidget* owner, const QList<qint64>& receipts);

// The captions of the mark buttons, by `button` below.
const QStringList& MDL_Receipt_Mark_Captions();
// `button`: 0 collected, 1 to be revisited, 2 not paid.
void MDL_Receipt_List_Mark(frm_KM_Pr& list, int button);
void MDL_Receipt_List_Delete(frm_KM_Pr& list);
void MDL_Receipt_List_Edit(frm_KM_Pr& list);
void MDL_Receipt_List_Reprint(frm_KM_Pr& list);
