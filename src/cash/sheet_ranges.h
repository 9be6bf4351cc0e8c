// The sheets of one book whose serials lie in a range, as the hand-over and settlement windows
// move them: only the sheets in the state a window acts on are counted and changed, and each
// statement repeats that state in its condition, so a sheet another workstation moved meanwhile
// is never moved twice. The moves run inside the caller's unit and tell how many sheets moved.
#pragma once

#include <QString>

struct SheetRange {
    qint32 book = 0;
    qint64 first = 0;
    qint64 last = 0;

    qint64 serials() const { return last - first + 1; }
};

// The sheets of the range in `state`; 0 when none (or the count failed, reported).
qint64 MDL_Count_Sheets(const SheetRange& range, qint32 state);

// 1 → 2: the sheets at the institution go to the collector. -1 when it failed (reported).
qint64 MDL_Hand_Over_Sheets(const SheetRange& range, qint32 collector, const QString& date, const QString& description);

// 2 → 5: the sheets a collector holds are settled, each with the same amount. -1 when it failed
// (reported).
qint64 MDL_Settle_Sheets(const SheetRange& range, qint32 account, qint64 amount, const QString& date,
                         const QString& description);
