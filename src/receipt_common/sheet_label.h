// The printed sheet whose serial equals a typed receipt number: its state, and the note beside
// the number that the cash donation, cheque and commitment windows show. Sheets of several books
// may share a serial; the note speaks of the furthest along of them, the one a save would act on.
#pragma once

#include <QtGlobal>

class QLabel;

namespace SheetState {
constexpr qint32 None = 0;           // no sheet has the serial
constexpr qint32 AtInstitution = 1;  // "تحويل سورانه"
constexpr qint32 WithCollector = 2;  // "تحويل تحصيلدار"
constexpr qint32 Settled = 5;        // "تسويه شده"
}

// The state of the sheets with that serial (the highest when books overlap); None when none.
qint32 MDL_Sheet_State(qint64 serial);

// lbl_Code after the number box was left: empty without a sheet, "قبض شماره N" for a sheet in
// `numberedState`, the already-settled warning for a settled sheet; any other state leaves the
// label as it was.
void MDL_Show_Sheet_Label(QLabel* label, qint64 serial, qint32 numberedState);
