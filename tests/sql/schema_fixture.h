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
#include "support/scripted_prompter.h"
#include "support/build_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>
#include <utility>
#include <vector>

// The listing of the fully upgraded schema kept in the repository for an engine.
inline QString expectedListingPath(Engine engine)
{
    const QDir here(BuildPaths::source(QStringLiteral("tests/sql")));
    return here.filePath(engine == Engine::PostgreSQL ? QStringLiteral("expected_schema_postgresql.txt")
                                                      : QStringLiteral("expected_schema_sqlite.txt"));
}

// Persian text of a test, written as UTF-8.
inline QString fa(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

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
        const QString logged = logFile();
        return logged.isEmpty() ? g_Last_Err_Text : logged;
    }

    // The records of the error log and of the activity log so far.
    QString errorFile() const { return logText(QStringLiteral("Error/Error.log")); }
    QString logFile() const { return logText(QStringLiteral("Error/Log.log")); }
    QString logText(const QString& relative) const
    {
        QFile log(home->file(relative));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // The one message a failing step gives, the same on both engines.
    static QString stepFailedText(const QString& step, const QString& object, const QString& reached)
    {
        return QStringLiteral("بروزرساني بانك اطلاعاتي در مرحله %1 انجام نشد: %2. تغييرات اين مرحله برگشت داده شد و بانك "
                              "اطلاعاتي در مرحله %3 مانده است. شرح خطا در پرونده Error.log ثبت شد.")
            .arg(step, object, reached);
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

// A database the program has brought to the last step, as a first start leaves it.
class UpgradedSchemaTest : public SchemaTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
    }

    ScriptedPrompter prompter;
};
