// The question a money document asks when its receipt code turns out to be taken by another
// record (another workstation saved the same proposed code first): shared by the cash donation,
// the settlement's donation and the cheque receipts. A taken code is recognised by the driver's
// duplicate-key code, never by the wording of its message.
#pragma once

#include "core/error_handler.h"

#include <QString>

class QLineEdit;

// True for a row refused because its key (primary or unique) is already used.
bool MDL_Is_Taken_Code(const AppError& error);

// Asks "كد رسيد تكراري است ..." (title "كد تكراري"); on Yes the box receives the next free code
// of `keyColumn` in `table` (1 for the first). Nothing is written either way.
void MDL_Ask_New_Code(QLineEdit* box, const char* keyColumn, const char* table);
