// Archiving the wreath orders that are paid in full: Price less the sum of every payment the order
// has had is exactly 0 (an order without payments is never archived, also at Price 0), optionally
// within a range of order numbers and a range of ceremony dates (Date_M, compared as text, both
// ends included). Only active orders move to BGN 2: one that accounting holds (3) stays posted.
// One set-based statement; the payments are summed through the index on KT_Pardakht(Code_TJ).
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>

struct WreathArchiveRange {
    std::optional<std::pair<qint64, qint64>> codes;
    std::optional<std::pair<QString, QString>> ceremonyDates;
};

// The statement and its bound values.
QString MDL_Wreath_Archive_Statement(const WreathArchiveRange& range, QVariantList& params);

// Runs it on Con_H; false when it failed (reported under "MDL_Command_Recordset").
bool MDL_Archive_Settled_Wreaths(const WreathArchiveRange& range);
