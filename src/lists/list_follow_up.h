// The follow-up buttons of the record lists, built the ways the lists use them: the chosen
// order's payments in a second list window, a form on the chosen record, a routine of its own.
#pragma once

#include "lists/list_definition.h"

// Puts the chosen key into `key`, opens list `listNumber` over the window, puts 0 back once it
// has closed and refills the window when `refill`.
ListFollowUp MDL_Follow_Up_List(ListButton button, const QString& caption, qint32* key, int listNumber,
                                bool refill = true);

// Puts the chosen key into `key`, shows the registered form `form` (with the window right by
// its name) over the window, puts 0 back once it has closed; refills when `refill`, or only when
// the form reported a save with `refillOnSave`.
ListFollowUp MDL_Follow_Up_Form(ListButton button, const QString& caption, qint32* key, const QString& form,
                                bool refill, bool refillOnSave = false);
