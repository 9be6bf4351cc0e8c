// A program database as the program makes it, with rows in it, and a snapshot of every row and
// sequence of a logical database to compare a restore against.
#pragma once

#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/schema_upgrade.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Table (or sequence) name -> its rows as text, sorted.
using DatabaseSnapshot = QMap<QString, QStringList>;

inline QStringList queryColumn(Connection& con, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(con.database());
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    QStringList column;
    if (!query.exec())
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
    while (query.next())
        column << query.value(0).toString();
    return column;
}

inline QStringList rowsOf(Connection& con, const QString& sql)
{
    QSqlQuery query(con.database());
    QStringList rows;
    if (!query.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
        rows << values.join(QChar(0x1f));
    }
    rows.sort();
    return rows;
}

// Every table's rows of the database `con` is open on and, on PostgreSQL, every sequence's state.
inline DatabaseSnapshot snapshotOf(Connection& con)
{
    DatabaseSnapshot snapshot;
    if (con.engine() == Engine::SQLite) {
        for (const QString& table :
             queryColumn(con, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'")))
            snapshot[table.toLower()] = rowsOf(con, QStringLiteral("SELECT * FROM main.\"%1\"").arg(table));
        return snapshot;
    }
    const QString schema = MDL_Pg_Schema(con.databaseName());
    for (const QString& table : queryColumn(con,
                                            QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                           "WHERE table_schema = ? AND table_type = 'BASE TABLE'"),
                                            {schema}))
        snapshot[table] = rowsOf(con, QStringLiteral("SELECT * FROM %1.\"%2\"").arg(schema, table));
    for (const QString& sequence :
         queryColumn(con, QStringLiteral("SELECT sequence_name FROM information_schema.sequences WHERE sequence_schema = ?"),
                     {schema}))
        snapshot[QStringLiteral("sequence ") + sequence] =
            rowsOf(con, QStringLiteral("SELECT last_value, is_called FROM %1.\"%2\"").arg(schema, sequence));
    return snapshot;
}

inline void exec(Connection& con, const QString& sql)
{
    QSqlQuery query(con.database());
    if (!query.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
}

// Both databases open and upgraded, with a settings row and `bulkRows` rows of about 1 kB in a
// table of the test's own (a restore then takes several steps).
class BackupDatabaseTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MdlUpdate_CreateUserOpr());
        ASSERT_TRUE(MdlUpdate_UpgradeDatabase()) << g_Last_Err_Text.toStdString();
        exec(Con_H, QStringLiteral("INSERT INTO K_Setting (ID_SH, BackDir) VALUES (100, 'پشتيبان')"));
        exec(Con_H, QStringLiteral("CREATE TABLE Bulk_Test (ID INTEGER PRIMARY KEY, Body VARCHAR(1200))"));
        fillBulk(0, bulkRows);
    }

    void fillBulk(int from, int count)
    {
        QSqlDatabase db = Con_H.database();
        ASSERT_TRUE(db.transaction());
        {
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO Bulk_Test (ID, Body) VALUES (?, ?)"));
            for (int id = from; id < from + count; ++id) {
                insert.addBindValue(id);
                insert.addBindValue(QStringLiteral("رديف %1 ").arg(id).repeated(100).left(1000));
                ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
            }
        }
        ASSERT_TRUE(db.commit());
    }

    // A change of every kind: rows added, changed and removed, and a table the backup lacks.
    void changeEverything()
    {
        fillBulk(bulkRows, 10);
        exec(Con_H, QStringLiteral("UPDATE K_Setting SET BackDir = 'ديگر' WHERE ID_SH = 100"));
        exec(Con_H, QStringLiteral("DELETE FROM Bulk_Test WHERE ID < 5"));
        exec(Con_H, QStringLiteral("CREATE TABLE Made_Later (ID INTEGER)"));
    }

    void closeAll()
    {
        Con.close();
        Con_H.close();
        ConH.close();
    }

    void reopenProgram()
    {
        const OpenResult opened = MDL_Open_On_Engine(Con_H, g_DBName_H, false);
        ASSERT_TRUE(opened.ok) << opened.error.description.toStdString();
    }

    QString backupPath(const QString& name = QStringLiteral("E_Velmaris(1394_06_01).BAK")) const
    {
        return home->file(name);
    }

    QString safetyFolder() const { return home->file(QStringLiteral("Safety")); }

    static constexpr int bulkRows = 3000;
    ScriptedPrompter prompter;
};
