// The question a document asks when its code turns out to be taken by another record (another
// workstation saved the same proposed code first): shared by the cash donation, the settlement's
// donation, the cheque receipts, the order payments and the service documents. A taken code is
// recognised by the driver's duplicate-key code, never by the wording of its message.
#pragma once

#include "core/error_handler.h"

#include <QString>

class QLineEdit;

// True for a row refused because its key (primary or unique) is already used.
bool MDL_Is_Taken_Code(const AppError& error);

// The question of a taken receipt code, and of a taken invoice (service) number.
namespace TakenCodeTexts {
inline const QString Receipt = QStringLiteral("كد رسيد تكراري است آيا كد جديد وارد مي نمائيد؟");
inline const QString Invoice = QStringLiteral("كد فاكتور تكراري است آيا كد جديد وارد مي نمائيد؟");
}

// Asks `question` (title "كد تكراري"); on Yes the box receives the next free code of `keyColumn`
// in `table` (1 for the first). Nothing is written either way.
void MDL_Ask_New_Code(QLineEdit* box, const char* keyColumn, const char* table,
                      const QString& question = TakenCodeTexts::Receipt);
