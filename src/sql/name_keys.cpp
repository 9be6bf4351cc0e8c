/*
 * Keeps SQLite's copies of the benefactors' names in step with the names themselves and gives the
 * lists their ORDER BY. The Benefactors array drives all of it: the schema step adds, fills and
 * indexes the columns, and the fill and refold statements are built from the same entries. The
 * copies are computed in two ways, in C++ for a single row being written and through SQL functions
 * for whole tables. Both must yield the same values, or rows written singly would sort and match
 * differently from the rest.
 */
#include "sql/name_keys.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "db/person_name.h"
#include "db/text_order.h"
#include "sql/schema_step.h"

namespace {

struct KeyNameColumns {
    const char* table;
    const char* given;
    const char* family;
    IndexDef order;
    // The list's status test and joined keys beside the folded name: a search's row count reads
    // this index alone.
    IndexDef search;
};

const KeyNameColumns Benefactors[] = {
    {"K_Velmar", "Name_K", "Fame_K", {"IX_K_Velmar_Order", {NameOrderColumn}},
     {"IX_K_Velmar_Fold", {"BGN", "ID_K_Jop", "ID_K_X1", NameFoldColumn}}},
    {"K_Velmar_M", "Name_KM", "Fame_KM", {"IX_K_Velmar_M_Order", {NameOrderColumn}},
     {"IX_K_Velmar_M_Fold", {"BGN", "ID_K_Jop", "ID_K_SetN", "ID_K_M", "ID_KM_X1", NameFoldColumn}}},
};

// The longest folded "first family": two names of 50 and the blank, with room for a letter that
// grows in lower case.
constexpr int FoldedNameLength = 120;

bool addNameKeys(StepContext& c)
{
    if (!MDL_Name_Keys_Stored(c.dialect()))
        return true;
    for (const KeyNameColumns& columns : Benefactors) {
        if (!c.addColumn(columns.table, ColumnDef{NameOrderColumn, ColType::Image})
            || !c.addColumn(columns.table, ColumnDef{NameFoldColumn, ColType::VarChar, FoldedNameLength}))
            return false;
    }
    // The statements name the new columns, so both tables must have them first. Indexing comes
    // last, so the fill has no entries of these indexes to maintain.
    for (const QString& statement : MDL_Name_Keys_Fill_Statements()) {
        if (!c.exec(statement))
            return false;
    }
    for (const KeyNameColumns& columns : Benefactors) {
        if (!c.addIndex(columns.table, columns.order) || !c.addIndex(columns.table, columns.search))
            return false;
    }
    return true;
}

// Null for a table not in the array; the match is case-sensitive. The pointer leads into the
// constant array, so it stays valid.
const KeyNameColumns* columnsOf(const QString& table)
{
    for (const KeyNameColumns& columns : Benefactors) {
        if (table == QLatin1String(columns.table))
            return &columns;
    }
    return nullptr;
}

}

bool MDL_Name_Keys_Stored(const Dialect& dialect)
{
    return dialect.engine() == Engine::SQLite;
}

std::vector<std::pair<QString, QVariant>> MDL_Name_Key_Values(const Dialect& dialect, const QString& given,
                                                              const QString& family)
{
    if (!MDL_Name_Keys_Stored(dialect))
        return {};
    // The key is compared from its first byte, so the family must be appended before the given
    // name to decide first.
    QByteArray order;
    MDL_Append_Text_Order_Key(order, family);
    MDL_Append_Text_Order_Key(order, given);
    return {{QLatin1String(NameOrderColumn), order},
            {QLatin1String(NameFoldColumn), MDL_Text_Fold(MDL_Name_Text({given, family}))}};
}

QStringList MDL_Name_Keys_Fill_Statements()
{
    QStringList statements;
    for (const KeyNameColumns& columns : Benefactors) {
        // For K_Velmar the order function takes Fame_K, then Name_K, while the folded name joins
        // Name_K before Fame_K. Without a WHERE the statement rewrites every row, whatever its
        // copies held.
        statements << QStringLiteral("UPDATE %1 SET %2 = %3(%4, %5), %6 = %7(%8)")
                          .arg(QLatin1String(columns.table), QLatin1String(NameOrderColumn),
                               QLatin1String(TextOrderKeyFunctionName), QLatin1String(columns.family),
                               QLatin1String(columns.given), QLatin1String(NameFoldColumn),
                               QLatin1String(TextFoldFunctionName),
                               MDL_Name_Sql({QLatin1String(columns.given), QLatin1String(columns.family)}));
    }
    return statements;
}

bool MDL_Fill_Name_Keys(Connection& con)
{
    if (!MDL_Name_Keys_Stored(con.dialect()))
        return true;
    // A failure on the second table is returned after the first table's update has already run.
    for (const QString& statement : MDL_Name_Keys_Fill_Statements()) {
        if (!MDL_Command_Recordset(con, statement, true))
            return false;
    }
    return true;
}

QString MDL_Name_Order(const Dialect& dialect, const QString& table, const QString& alias)
{
    // With the alias "K" the stored form is K.Name_Order; without one the bare column name is
    // used.
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    if (MDL_Name_Keys_Stored(dialect))
        return prefix + QLatin1String(NameOrderColumn);
    const KeyNameColumns* columns = columnsOf(table);
    // An unknown table gives an empty text, which a caller must not put behind ORDER BY.
    if (!columns)
        return {};
    return dialect.textOrder(prefix + QLatin1String(columns->family)) + QStringLiteral(", ")
         + dialect.textOrder(prefix + QLatin1String(columns->given));
}

bool MDL_Refold_Names(StepContext& c)
{
    if (!MDL_Name_Keys_Stored(c.dialect()))
        return true;
    for (const KeyNameColumns& columns : Benefactors) {
        const QString folded = QLatin1String(TextFoldFunctionName) + QLatin1Char('(')
                               + MDL_Name_Sql({QLatin1String(columns.given), QLatin1String(columns.family)}) + QLatin1Char(')');
        const QString copy = QLatin1String(NameFoldColumn);
        // IS NOT also counts a null copy as different from a text, where <> would yield null and
        // skip the row. Name_Order is left alone, since it is made from the separate names and not
        // from their join.
        if (!c.exec(QStringLiteral("UPDATE ") + QLatin1String(columns.table) + QStringLiteral(" SET ") + copy
                    + QStringLiteral(" = ") + folded + QStringLiteral(" WHERE ") + copy + QStringLiteral(" IS NOT ") + folded))
            return false;
    }
    return true;
}

std::vector<SchemaStep> schemaStepsNameKeys()
{
    return {{"1394/06/28", addNameKeys}};
}
