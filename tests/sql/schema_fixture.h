// A program database brought to a chosen schema date: the tests of the dated steps, the upgrade
// driver and the posting views start from here.
#pragma once

#include "core/connection.h"
#include "core/globals.h"
#include "db/dialect.h"
#include "sql/posting_views.h"
#include "sql/schema_context.h"
#include "sql/schema_step.h"
#include "sql/schema_upgrade.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include <QFile>
#include <ostream>
#include <utility>
#include <vector>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class SchemaTest : public EngineTest {
protected:
    using Values = RowValues;

    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
    }

    // A new database as the program makes it, before any dated step.
    void createBaseDatabase()
    {
        openDatabases(StartDatabase::New);
        m_date = QStringLiteral("1387/01/01");
    }

    // Runs the steps after the current date up to and including `date`.
    void upgradeTo(const char* date)
    {
        std::vector<SchemaStep> steps;
        for (const SchemaStep& step : schemaSteps()) {
            if (qstrcmp(step.date, date) <= 0)
                steps.push_back(step);
        }
        bool ok = false;
        const QString reached = MDL_Upgrade_Schema_Steps(steps, m_date, &ok);
        ASSERT_TRUE(ok) << "upgrade stopped after " << reached.toStdString() << ":\n" << errorLog().toStdString();
        ASSERT_EQ(reached, QLatin1String(date));
        m_date = reached;
    }

    // Runs every step after the current date; returns the date reached.
    QString upgradeToEnd(bool* ok)
    {
        const QString reached = MDL_Upgrade_Schema_Steps(schemaSteps(), m_date, ok);
        m_date = reached;
        return reached;
    }

    // The errors logged so far, for a failure's message.
    QString errorLog() const
    {
        QFile log(home->file(QStringLiteral("Error/Log.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : g_Last_Err_Text;
    }

    static QString storedDate() { return scalar(QStringLiteral("SELECT Date_Up FROM Version")).toString(); }

    // The row of key 1 in each look-up the fixtures' rows point to, where the steps have not
    // already made it.
    static void seedLookUps(std::initializer_list<std::pair<const char*, const char*>> tables)
    {
        for (const auto& [table, key] : tables) {
            if (!scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 1").arg(QLatin1String(table), QLatin1String(key))).isValid())
                insert(table, {{key, 1}});
        }
    }

    // Whether a column exists, as the schema's own helpers see it.
    static bool hasColumnIn(const char* table, const char* column, SchemaDatabase database = SchemaDatabase::Program)
    {
        SchemaContext context(Con_H, Con_H, Con);
        return context.columnExists(table, column, database);
    }

    QString m_date;
};
