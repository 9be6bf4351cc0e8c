/*
 * Builds one UPDATE whose optional conditions and bound values grow in step, then runs it on
 * Con_H.
 */
#include "orders/wreath_archive.h"

#include "core/data_helpers.h"
#include "forms_common/posted_record.h"

QString MDL_Wreath_Archive_Statement(const WreathArchiveRange& range, QVariantList& params)
{
    // The values follow the order of the question marks: new state, old state, then codes, then
    // dates.
    params = {RecordStatus::Archived, RecordStatus::Active};
    // Payments of 200 and 300 settle a Price of 500; without payments SUM is NULL, which equals
    // nothing.
    QString sql = QStringLiteral("UPDATE KT_Marasem SET BGN = ? WHERE BGN = ? AND Price = "
                                 "(SELECT SUM(P.Price) FROM KT_Pardakht P WHERE P.Code_TJ = KT_Marasem.Code_TJ)");
    if (range.codes) {
        sql += QStringLiteral(" AND Code_TJ BETWEEN ? AND ?");
        params << range.codes->first << range.codes->second;
    }
    if (range.ceremonyDates) {
        sql += QStringLiteral(" AND Date_M BETWEEN ? AND ?");
        params << range.ceremonyDates->first << range.ceremonyDates->second;
    }
    return sql;
}

bool MDL_Archive_Settled_Wreaths(const WreathArchiveRange& range)
{
    QVariantList params;
    const QString sql = MDL_Wreath_Archive_Statement(range, params);
    return MDL_Command_Recordset(Con_H, sql, true, params);
}
