#include "cash/sheet_ranges.h"

#include "cash/sheet_label.h"
#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/recordset.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString InRange = QStringLiteral(" WHERE BGN = ? AND SN BETWEEN ? AND ? AND ID_K_D_Ghabz = ?");

QVariantList rangeValues(const SheetRange& range, qint32 state)
{
    return {state, range.first, range.last, range.book};
}

// Runs the statement and tells how many rows it changed; -1 when it failed (reported).
qint64 changedRows(const QString& sql, const QVariantList& values, const QString& sender)
{
    WaitCursor wait;
    QSqlQuery query(Con_H.database());
    if (!MDL_Run_Statement(query, sql, values)) {
        MDL_Error_Handler(g_Active_Form, MDL_Statement_Error(Con_H, query.lastError(), sql), sender);
        return -1;
    }
    return query.numRowsAffected();
}

}

qint64 MDL_Count_Sheets(const SheetRange& range, qint32 state)
{
    if (range.serials() <= 0)
        return 0;
    return MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM K_Ghabz") + InRange, rangeValues(range, state))
        .toLongLong();
}

qint64 MDL_Hand_Over_Sheets(const SheetRange& range, qint32 collector, const QString& date, const QString& description)
{
    return changedRows(QStringLiteral("UPDATE K_Ghabz SET BGN = ?, Code_KT = ?, Date_T = ?, Matn_T = ?") + InRange,
                       QVariantList{SheetState::WithCollector, collector, date, description}
                           + rangeValues(range, SheetState::AtInstitution),
                       QStringLiteral("MDL_Hand_Over_Sheets"));
}

qint64 MDL_Settle_Sheets(const SheetRange& range, qint32 account, qint64 amount, const QString& date,
                         const QString& description)
{
    return changedRows(
        QStringLiteral("UPDATE K_Ghabz SET BGN = ?, ID_K_SetN = ?, Price = ?, Date_S = ?, Matn_S = ?") + InRange,
        QVariantList{SheetState::Settled, account, amount, date, description} + rangeValues(range, SheetState::WithCollector),
        QStringLiteral("MDL_Settle_Sheets"));
}
