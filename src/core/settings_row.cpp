#include "core/settings_row.h"

#include "core/data_helpers.h"

#include <QStringList>

namespace {

// A text is written as text, an empty one as '': Qt would bind a null QString as NULL.
QVariant bound(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

enum class OnConflict { Update, Nothing };

// The statement that adds the row or, on `onConflict`, updates the one there while `guard` (the
// update's WHERE) holds; its values are appended to `params` after the key. `addedWith` are
// written only into a row the statement adds.
QString upsert(const QString& table, const QString& keyColumn, const QList<ColumnValue>& values, OnConflict onConflict,
               const QString& guard, QVariantList& params, const QList<ColumnValue>& addedWith = {})
{
    QStringList columns{keyColumn};
    QStringList assignments;
    for (const ColumnValue& value : values) {
        columns << value.column;
        assignments << value.column + QStringLiteral(" = excluded.") + value.column;
        params << bound(value.value);
    }
    for (const ColumnValue& value : addedWith) {
        columns << value.column;
        params << bound(value.value);
    }
    const bool update = onConflict == OnConflict::Update && !assignments.isEmpty();
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
           + QStringLiteral(") ON CONFLICT (") + keyColumn + QStringLiteral(") DO ")
           + (update ? QStringLiteral("UPDATE SET ") + assignments.join(QStringLiteral(", ")) + guard
                     : QStringLiteral("NOTHING"));
}

// " WHERE table.column = ? AND ..." of the values read, each compared as read (a null with a null);
// the existing row's columns are named by the table, apart from the values offered.
QString asRead(const QString& table, const ReadStamp& read, QVariantList& params)
{
    QStringList compared;
    for (qsizetype i = 0; i < read.columns().size(); ++i) {
        const QString column = table + QLatin1Char('.') + read.columns().at(i);
        const QVariant& value = read.values().at(i);
        if (value.isNull()) {
            compared << column + QStringLiteral(" IS NULL");
        } else {
            compared << column + QStringLiteral(" = ?");
            params << value;
        }
    }
    return compared.isEmpty() ? QString() : QStringLiteral(" WHERE ") + compared.join(QStringLiteral(" AND "));
}

}

bool MDL_Save_Settings_Row(Connection& con, const QString& table, const QString& keyColumn, const QVariant& key,
                           const QList<ColumnValue>& values)
{
    QVariantList params{key};
    const QString sql = upsert(table, keyColumn, values, OnConflict::Update, QString(), params);
    return MDL_Command_Recordset(con, sql, true, params);
}

WriteResult MDL_Save_Settings_Row_As_Read(Connection& con, const QString& table, const QString& keyColumn,
                                          const QVariant& key, const QList<ColumnValue>& values, const ReadStamp& read,
                                          const QList<ColumnValue>& addedWith)
{
    QVariantList params{key};
    QVariantList guardParams;
    // No row read: one another workstation added meanwhile is not written over.
    const QString guard = read.isTaken() ? asRead(table, read, guardParams) : QString();
    const QString sql =
        upsert(table, keyColumn, values, read.isTaken() ? OnConflict::Update : OnConflict::Nothing, guard, params, addedWith);
    const std::optional<qint64> changed = MDL_Command_Changed(con, sql, params + guardParams);
    if (!changed)
        return WriteResult::Failed;
    return *changed > 0 ? WriteResult::Written : WriteResult::Changed;
}
