/*
 * Fills the numbers table and updates the commitments it names within one transaction, so a
 * failure in either step undoes both.
 */
#include "receipt_common/commitments.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "receipt_common/key_tables.h"
#include "receipt_common/receipt_state.h"

namespace {
const QString CommitmentsSender = QStringLiteral("MDL_Mark_Commitments");
}

// The codes go through the workstation's numbers table, so a pile of any size is one statement.
bool MDL_Mark_Commitments(const QList<qint64>& codes, qint32 state, const QString& date, qint64& marked)
{
    marked = 0;
    qint64 changed = 0;
    const bool done = MDL_Run_In_Transaction(Con_H, CommitmentsSender, [&] {
        if (!MDL_Fill_Receipt_Numbers(codes))
            return false;
        // Only the two open states match, so collected, unpaid and posted commitments are passed
        // over and not counted.
        const std::optional<qint64> rows = MDL_Command_Changed(
            Con_H,
            QStringLiteral("UPDATE K_Bedehi SET BGN = ?, Date_V = ? WHERE BGN IN (?, ?) AND Code_B IN (SELECT ID_K_MG FROM ")
                + MDL_Receipt_Numbers_Table() + QLatin1Char(')'),
            {state, date, CommitmentState::Issued, CommitmentState::Revisit});
        changed = rows.value_or(0);
        return rows.has_value();
    });
    // The count is handed over only once the transaction has succeeded; after a failure `marked`
    // stays 0.
    if (done)
        marked = changed;
    return done;
}
