#include "receipt_common/key_tables.h"

#include "core/data_helpers.h"
#include "db/dialect.h"
#include "receipt_common/receipt_state.h"

#include <QStringList>
#include <algorithm>

namespace {

// Bound values per statement: well below what either engine takes in one statement.
constexpr int ValuesPerStatement = 900;

bool run(const QString& sql, const QVariantList& params = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, params);
}

// Inserts rows of `width` values each, as many rows per statement as fit.
bool insertRows(const QString& head, int width, const QVariantList& values)
{
    const QString row = QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const int rowsPerStatement = ValuesPerStatement / width;
    const int rows = int(values.size()) / width;
    for (int first = 0; first < rows; first += rowsPerStatement) {
        const int count = std::min(rowsPerStatement, rows - first);
        const QString sql = head + QStringList(count, row).join(QLatin1Char(','));
        if (!run(sql, values.mid(qsizetype(first) * width, qsizetype(count) * width)))
            return false;
    }
    return true;
}

}

QList<NumberRange> MDL_Number_Ranges(QList<qint64> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QList<NumberRange> ranges;
    for (const qint64 number : numbers) {
        if (!ranges.isEmpty() && number <= ranges.last().second + 1)
            ranges.last().second = std::max(ranges.last().second, number);
        else
            ranges.append({number, number});
    }
    return ranges;
}

// The table is analysed, so that PostgreSQL, which never analyses a temporary table of its own
// accord, plans joins on it by its real size.
bool MDL_Fill_Key_Table(const QString& table, const QString& column, const QList<qint64>& keys)
{
    if (!run(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + table + QStringLiteral(" (") + column
             + QStringLiteral(" INTEGER PRIMARY KEY)"))
        || !run(QStringLiteral("DELETE FROM ") + table))
        return false;
    QList<qint64> unique = keys;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    if (unique.isEmpty())
        return run(QStringLiteral("ANALYZE ") + table);
    return run(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + column + QStringLiteral(") ")
                   + MDL_Key_List_Select(),
               {MDL_Key_List_Value(unique)})
           && run(QStringLiteral("ANALYZE ") + table);
}

QString MDL_Key_List_Select()
{
    return Con_H.dialect().choose(QStringLiteral("SELECT value FROM json_each(?)"),
                                  QStringLiteral("SELECT unnest(CAST(? AS bigint[]))"));
}

// A statement with a value bound per key costs the driver time in the square of their number.
QString MDL_Key_List_Value(const QList<qint64>& keys)
{
    QString list;
    list.reserve(keys.size() * 8 + 2);
    for (const qint64 key : keys)
        list += QString::number(key) + QLatin1Char(',');
    list.chop(1);
    return Con_H.dialect().choose(QStringLiteral("[%1]"), QStringLiteral("{%1}")).arg(list);
}

bool MDL_Fill_Chosen(const QList<qint64>& codes)
{
    return MDL_Fill_Key_Table(MDL_Chosen_Table(), QStringLiteral("Code_KM"), codes);
}

bool MDL_Fill_Receipt_Numbers(const QList<qint64>& numbers)
{
    return MDL_Fill_Key_Table(MDL_Receipt_Numbers_Table(), QStringLiteral("ID_K_MG"), numbers);
}

bool MDL_Add_Receipt_Ranges(const QList<qint64>& numbers, int block, bool replace)
{
    const QString table = MDL_Receipt_Range_Table();
    if (!run(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + table
                 + QStringLiteral(" (Block INTEGER NOT NULL, First_ID INTEGER NOT NULL, Last_ID INTEGER NOT NULL)")))
        return false;
    if (replace && !run(QStringLiteral("DELETE FROM ") + table))
        return false;
    QVariantList values;
    for (const NumberRange& range : MDL_Number_Ranges(numbers))
        values << block << range.first << range.second;
    // A table filled anew is analysed, as the key tables are: unanalysed, PostgreSQL takes a few
    // ranges for thousands of rows, plans the printed receipts' join for hundreds of millions and
    // compiles it first. The issue run's blocks, which nothing joins, add to it unanalysed.
    return insertRows(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (Block, First_ID, Last_ID) VALUES "), 3,
                      values)
           && (!replace || run(QStringLiteral("ANALYZE ") + table));
}

QString MDL_Receipt_Range_Tables(const QString& receiptAlias)
{
    return MDL_Receipt_Range_Table() + QStringLiteral(" R CROSS JOIN K_KM_Ghabz ") + receiptAlias;
}

QString MDL_Receipt_Range_Condition(const QString& receiptAlias)
{
    return receiptAlias + QStringLiteral(".ID_K_MG BETWEEN R.First_ID AND R.Last_ID");
}

bool MDL_Read_Receipt_Ranges(QList<NumberRange>& ranges)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT First_ID, Last_ID FROM ") + MDL_Receipt_Range_Table()
                                + QStringLiteral(" ORDER BY Block, First_ID"),
                            RecordsetMode::Read))
        return false;
    for (; !rs.eof(); rs.moveNext())
        ranges.append({rs.value(0).toLongLong(), rs.value(1).toLongLong()});
    return true;
}

bool MDL_Room_For_Set_Work()
{
    for (const QString& setting : MDL_Set_Work_Settings()) {
        if (!run(setting))
            return false;
    }
    return true;
}

QStringList MDL_Set_Work_Settings()
{
    if (Con_H.dialect().engine() != Engine::PostgreSQL)
        return {};
    // A page read out of order costs little more than one read in order once the tables are
    // cached or on solid-state disks; costed at the default four times as much, tens of thousands
    // of receipts looked up by their numbers were read by a pass over all of them instead.
    return {QStringLiteral("SET LOCAL work_mem = '64MB'"), QStringLiteral("SET LOCAL random_page_cost = 1.1")};
}
