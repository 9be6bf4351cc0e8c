// A program database as the program makes it, with rows in it, and a snapshot of every row and
// sequence of a logical database to compare a restore against.
#pragma once

#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// Table (or sequence) name -> its rows ("a|b|-"), sorted.
using DatabaseSnapshot = QMap<QString, QStringList>;

// Every table's rows of the database `con` is open on and, on PostgreSQL, every sequence's state.
inline DatabaseSnapshot snapshotOf(Connection& con)
{
    DatabaseSnapshot snapshot;
    if (con.engine() == Engine::SQLite) {
        for (const QString& table : rows(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"), con))
            snapshot[table.toLower()] = rows(QStringLiteral("SELECT * FROM main.\"%1\"").arg(table), con);
        return snapshot;
    }
    const QString schema = MDL_Pg_Schema(con.databaseName());
    for (const QString& table : rows(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                    "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'"),
                                     con))
        snapshot[table] = rows(QStringLiteral("SELECT * FROM %1.\"%2\"").arg(schema, table), con);
    for (const QString& sequence :
         rows(QStringLiteral("SELECT sequence_name FROM information_schema.sequences WHERE sequence_schema = current_schema()"),
              con))
        snapshot[QStringLiteral("sequence ") + sequence] =
            rows(QStringLiteral("SELECT last_value, is_called FROM %1.\"%2\"").arg(schema, sequence), con);
    return snapshot;
}

// Both databases as a running program has them, with a settings row and `bulkRows` rows of about 1 kB in a
// table of the test's own (a restore then takes several steps).
class BackupDatabaseTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        exec(QStringLiteral("UPDATE K_Setting SET BackDir = ? WHERE ID_SH = 100"), {QStringLiteral("پشتيبان")});
        exec(QStringLiteral("CREATE TABLE Bulk_Test (ID INTEGER PRIMARY KEY, Body VARCHAR(1200))"));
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
        exec(QStringLiteral("UPDATE K_Setting SET BackDir = 'ديگر' WHERE ID_SH = 100"));
        exec(QStringLiteral("DELETE FROM Bulk_Test WHERE ID < 5"));
        exec(QStringLiteral("CREATE TABLE Made_Later (ID INTEGER)"));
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
};
