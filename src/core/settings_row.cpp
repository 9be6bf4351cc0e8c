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

}

bool MDL_Save_Settings_Row(Connection& con, const QString& table, const QString& keyColumn, const QVariant& key,
                           const QList<ColumnValue>& values)
{
    QStringList columns{keyColumn};
    QStringList assignments;
    QVariantList params{key};
    for (const ColumnValue& value : values) {
        columns << value.column;
        assignments << value.column + QStringLiteral(" = excluded.") + value.column;
        params << bound(value.value);
    }
    const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                        + QStringLiteral(") VALUES (") + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                        + QStringLiteral(") ON CONFLICT (") + keyColumn + QStringLiteral(") DO ")
                        + (assignments.isEmpty() ? QStringLiteral("NOTHING")
                                                 : QStringLiteral("UPDATE SET ") + assignments.join(QStringLiteral(", ")));
    return MDL_Command_Recordset(con, sql, true, params);
}
