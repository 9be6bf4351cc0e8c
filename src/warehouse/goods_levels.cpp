/*
 * Loads the catalogue's group levels into globals and works out code lengths from them.
 * MDL_Fill_Levels reads into a local list, has a default level added when the table is empty, and
 * replaces the globals only after the last read succeeded. The length functions use g_Levels as it
 * stands, so before a fill they count no level digits.
 */
#include "warehouse/goods_levels.h"

#include "controls/z_kala.h"
#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "db/dialect.h"

QList<GoodsLevel> g_Levels;
qint16 g_Level_Count = 0;

namespace {

constexpr int StoreDigits = 2;
constexpr int GoodsDigits = 3;

const QString DefaultName = QStringLiteral("گروه");
constexpr qint32 DefaultSortCode = 10;
constexpr int DefaultLength = 2;

// The default level goes into the program database only: with an accounting year the catalogue
// belongs to the accounting software, which this program never writes. Inside one unit, and on
// PostgreSQL behind a lock of the table, so workstations that found the table empty together add
// one level between them.
bool addDefaultLevel()
{
    if (g_Dore != 0)
        return false;
    return MDL_Run_In_Transaction(Con_H, QStringLiteral("MDL_Fill_Levels"), [] {
        if (Con_H.dialect().engine() == Engine::PostgreSQL
            && !MDL_Command_Recordset(Con_H, QStringLiteral("LOCK TABLE A_SathGroh IN SHARE ROW EXCLUSIVE MODE"), true))
            return false;
        // A workstation that comes second inserts nothing, yet the statement succeeds, and the
        // caller's second read then finds the other's level.
        return MDL_Command_Recordset(Con_H,
                                     QStringLiteral("INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG) SELECT ?, ?, ? "
                                                    "WHERE NOT EXISTS (SELECT 1 FROM A_SathGroh)"),
                                     true, {DefaultSortCode, DefaultName, DefaultLength});
    });
}

bool readLevels(QList<GoodsLevel>& levels)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, MDL_Catalogue_Connection(), QStringLiteral("SELECT ID_SG, Code_SG, Name_SG, Len_SG FROM A_SathGroh ORDER BY Code_SG"),
                            RecordsetMode::Read))
        return false;
    // Cleared only after the statement succeeded, so a failed read leaves the caller's list alone.
    levels.clear();
    for (; !rs.eof(); rs.moveNext())
        levels.append({rs.value(0).toInt(), rs.value(1).toInt(), rs.value(2).toString(), quint8(rs.value(3).toUInt())});
    return true;
}

}

Connection& MDL_Catalogue_Connection()
{
    // An unnamed ConH never counts as the same database; two empty names would otherwise compare
    // equal.
    const bool same = ConH.engine() == Con_H.engine() && !ConH.databaseName().isEmpty()
                      && ConH.databaseName().compare(Con_H.databaseName(), Qt::CaseInsensitive) == 0;
    return same && ConH.isOpen() && Con_H.isOpen() ? Con_H : ConH;
}

void MDL_Fill_Levels()
{
    QList<GoodsLevel> levels;
    if (!readLevels(levels))
        return;
    // The table is read again only if addDefaultLevel succeeded. When it returns false, the empty
    // list is still taken over, with a count of 0 and a goods code length of 5.
    if (levels.isEmpty() && addDefaultLevel() && !readLevels(levels))
        return;
    g_Levels = levels;
    g_Level_Count = qint16(levels.size());
    // With two levels of 2 and 3 digits this gives 2 + 3 + 2 + 3 = 10.
    int length = StoreDigits + GoodsDigits;
    for (const GoodsLevel& level : levels)
        length += level.Len_SG;
    g_Len_Kala = qint16(length);
}

int MDL_Level_Length(int level)
{
    return level >= 1 && level <= g_Levels.size() ? g_Levels[level - 1].Len_SG : 0;
}

// Levels beyond the last add 0: with lengths 2 and 3, level 0 gives 2, level 2 gives 7, and level
// 5 gives 7 as well.
int MDL_Group_Code_Length(int level)
{
    int length = StoreDigits;
    for (int k = 1; k <= level; ++k)
        length += MDL_Level_Length(k);
    return length;
}

void MDL_Reset_Levels()
{
    g_Levels.clear();
    g_Level_Count = 0;
}
