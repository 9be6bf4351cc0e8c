// A record that the accounting link has posted (BGN 3) is not saved over by its window: every
// save writes BGN 1, so the record would leave the posted ones and be posted a second time.
// Shared by the order windows and their payment windows.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;
class Recordset;

namespace RecordStatus {
constexpr qint32 Active = 1;
constexpr qint32 Archived = 2;
constexpr qint32 Posted = 3;  // written by the accounting link
}

// The recordset's current row is one accounting holds.
bool MDL_Is_Posted(const Recordset& rs);

// Tells that the record accounting holds was not saved; titled with the window's caption.
void MDL_Tell_Posted(QWidget* form);
