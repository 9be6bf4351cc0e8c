// The SQLite files stay readable by tools that know nothing of the program: no stored table,
// index or view names the Persian collation or folding function, which only the program's own
// connections have (the program's queries apply them).
#include "core/engine_open.h"
#include "core/globals.h"
#include "db/text_order.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include <sqlite3.h>

namespace {

class OutsideTools : public EngineTest {
protected:
    ScriptedPrompter prompter;
};

// Every table of the file read through a plain handle, as the sqlite3 shell reads it.
void expectReadableWithoutTheProgram(const QString& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file.toStdString();
    sqlite3_stmt* list = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL", -1, &list, nullptr),
              SQLITE_OK);
    int tables = 0;
    while (sqlite3_step(list) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
        const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 2)));
        for (const char* programOnly : {TextCollationName, TextFoldFunctionName})
            EXPECT_FALSE(sql.contains(QLatin1String(programOnly), Qt::CaseInsensitive)) << name.toStdString();
        if (type != QLatin1String("table"))
            continue;
        ++tables;
        sqlite3_stmt* read = nullptr;
        const QByteArray select = (QStringLiteral("SELECT * FROM \"") + name + QStringLiteral("\"")).toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(db, select.constData(), -1, &read, nullptr), SQLITE_OK)
            << name.toStdString() << ": " << sqlite3_errmsg(db);
        while (read && sqlite3_step(read) == SQLITE_ROW) {
        }
        sqlite3_finalize(read);
    }
    sqlite3_finalize(list);
    sqlite3_close(db);
    EXPECT_GT(tables, 0) << file.toStdString();
}

}

TEST_P(OutsideTools, TheUpgradedFilesReadWithoutTheProgram)
{
    openDatabases(StartDatabase::Upgraded);
    Con_H.close();
    Con.close();
    for (const QString& database : {g_DBName, g_DBName_H})
        expectReadableWithoutTheProgram(MDL_Sqlite_File(database));
}

// A property of the SQLite files alone.
INSTANTIATE_TEST_SUITE_P(Engines, OutsideTools, ::testing::Values(Engine::SQLite), engineName);
