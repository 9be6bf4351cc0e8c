// Checks of what the receipt windows take before they change receipts: an action date (and a
// benefactor's birthday) that is a real day and not after today, and boxes that must hold digits
// only. Each failure is told, titled with the window's caption, and the box takes the focus. And
// the notice of the receipts a change left as they were, and the look-up boxes of benefactors and
// collectors.
#pragma once

#include <QString>

class QLineEdit;
class Z_Date;
class Z_SH;

// A date as the program keeps it ("yyyy/mm/dd") that is a real day of the Persian calendar.
bool MDL_Real_Date(const QString& date);

// The date of a state change: a real day, not after today.
bool MDL_Check_Action_Date(Z_Date* date, const QString& title);
// A real day, not after today; a later day is refused with `later`.
bool MDL_Check_Not_After_Today(Z_Date* date, const QString& title, const QString& later);

// A real day, in the past or the future.
bool MDL_Check_Date_Form(Z_Date* date, const QString& title);

// Digits only (Persian digits too); empty passes and counts as 0. `caption` names the box.
bool MDL_Check_Digits(QLineEdit* box, const QString& caption, const QString& title);

// Tells how many of the `chosen` receipts the change left as they were (`changed` were changed):
// another workstation had closed them, or accounting holds them. Nothing when all changed.
void MDL_Tell_Unchanged(qint64 chosen, qint64 changed, const QString& title);

// A look-up box over the participating benefactors (list 42) or the collectors (list 44), with
// `caption` in front (empty: none).
void MDL_Benefactor_Box(Z_SH* box, const QString& caption = {});
void MDL_Collector_Box(Z_SH* box, const QString& caption = {});
