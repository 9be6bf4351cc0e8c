#include "cash/sheet_ranges.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/pause_points.h"
#include "core/recordset.h"
#include "receipt_common/sheet_label.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString InRange = QStringLiteral(" WHERE BGN = ? AND SN BETWEEN ? AND ? AND ID_K_D_Ghabz = ?");

QVariantList rangeValues(const SheetRange& range, qint32 state)
{
    return {state, range.first, range.last, range.book};
}

// On PostgreSQL the range's book is held first: an UPDATE locks its rows in the order its scan
// meets them, which differs between workstations once earlier changes have moved the rows, and
// two of them moving one range would deadlock. Holding the one book row makes moves within a book
// wait for one another (ranges of different books share no sheet) and costs one row, where
// locking every sheet in number order first wrote each sheet twice. SQLite writes one unit at a
// time.
bool lockRange(const SheetRange& range, const QString& sender)
{
    if (Con_H.engine() != Engine::PostgreSQL)
        return true;
    const QString sql = QStringLiteral("SELECT 1 FROM K_D_Ghabz WHERE ID_K_D_Ghabz = ? FOR NO KEY UPDATE");
    QSqlQuery query(Con_H.database());
    if (MDL_Run_Statement(query, sql, {range.book}))
        return true;
    MDL_Error_Handler(g_Active_Form, MDL_Statement_Error(Con_H, query.lastError(), sql), sender);
    return false;
}

// Changes the range's sheets in `state` and tells how many rows it changed; -1 when it failed
// (reported).
qint64 changedRows(const QString& set, const QVariantList& setValues, const SheetRange& range, qint32 state,
                   const QString& sender)
{
    WaitCursor wait;
    if (!lockRange(range, sender))
        return -1;
    MDL_Pause_Point(PausePoint::SheetBookHeld);
    const QVariantList inRange = rangeValues(range, state);
    const QString sql = QStringLiteral("UPDATE K_Ghabz SET ") + set + InRange;
    QSqlQuery query(Con_H.database());
    if (!MDL_Run_Statement(query, sql, setValues + inRange)) {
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
    return changedRows(QStringLiteral("BGN = ?, Code_KT = ?, Date_T = ?, Matn_T = ?"),
                       {SheetState::WithCollector, collector, date, description}, range, SheetState::AtInstitution,
                       QStringLiteral("MDL_Hand_Over_Sheets"));
}

qint64 MDL_Settle_Sheets(const SheetRange& range, qint32 account, qint64 amount, const QString& date,
                         const QString& description)
{
    return changedRows(QStringLiteral("BGN = ?, ID_K_SetN = ?, Price = ?, Date_S = ?, Matn_S = ?"),
                       {SheetState::Settled, account, amount, date, description}, range, SheetState::WithCollector,
                       QStringLiteral("MDL_Settle_Sheets"));
}
