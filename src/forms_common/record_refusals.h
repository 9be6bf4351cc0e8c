// Refusals every editor of an accounting-posted table shares: a record that the accounting link
// has sent (BGN 3) is not saved over, since a save writes BGN 1 and the record would be posted a
// second time. The refusal of a record another workstation deleted meanwhile is
// MDL_Tell_Record_Gone (input_helpers.h).
#pragma once

#include <QtGlobal>

class QWidget;

// BGN of a record the accounting link has posted.
constexpr qint32 PostedStatus = 3;

// Tells that the record is held by accounting and nothing was saved; titled with the form's caption.
void MDL_Tell_Posted(QWidget* form);
