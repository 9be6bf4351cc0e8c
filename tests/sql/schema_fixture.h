// A program database brought to a chosen schema date, and rows written into it without naming
// every column: the tests of the dated steps and of the posting views start from here.
#pragma once

#include "core/connection.h"
#include "core/dialect.h"
#include "core/globals.h"
#include "core/schema_upgrade.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"
#include "sql/base_tables.h"
#include "sql/database_functions.h"
#include "sql/posting_views.h"
#include "sql/schema_context.h"
#include "sql/schema_step.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <ostream>
#include <utility>
#include <vector>

// The listing of the fully upgraded schema kept in the repository for an engine.
inline QString expectedListingPath(Engine engine)
{
    const QDir here = QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir();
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
    using Values = std::vector<std::pair<const char*, QVariant>>;

    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
    }

    // A new database as the program makes it, before any dated step: the base tables, functions
    // and views, and the version row of the first date.
    void createBaseDatabase()
    {
        ASSERT_TRUE(MdlUpdate_CreateUserOpr());
        SchemaContext context(Con_H, Con_H, Con);
        for (const TableDef& table : baseTables()) {
            if (table.database == SchemaDatabase::Program)
                ASSERT_TRUE(context.createTable(table)) << table.name;
        }
        for (const QString& function : MDL_Base_Function_Names())
            ASSERT_TRUE(context.installFunction(function.toLatin1().constData()));
        ASSERT_TRUE(MDL_Create_Base_Views(context));
        const TableDef version{.name = "Version",
                               .columns = {{.name = "Date_Up", .type = ColType::VarChar, .length = 10, .nullable = false},
                                           {.name = "DT_UP", .type = ColType::DateTime, .nullable = false},
                                           {.name = "Version", .type = ColType::VarChar, .length = 10, .nullable = false}},
                               .primaryKey = {},
                               .unique = {},
                               .foreignKeys = {},
                               .indexes = {}};
        ASSERT_TRUE(context.createTable(version));
        ASSERT_TRUE(context.exec(QStringLiteral("INSERT INTO Version (Date_Up, DT_UP, Version) VALUES ('1387/01/01', %1, '3.00.000')")
                                     .arg(context.dialect().nowExpression())));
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

    // The one message a failing step gives, the same on both engines.
    static QString stepFailedText(const QString& step, const QString& object, const QString& reached)
    {
        return QStringLiteral("بروزرساني بانك اطلاعاتي در مرحله %1 انجام نشد: %2. تغييرات اين مرحله برگشت داده شد و بانك "
                              "اطلاعاتي در مرحله %3 مانده است. شرح خطا در پرونده Error.log ثبت شد.")
            .arg(step, object, reached);
    }

    // The records of the error log and of the activity log so far.
    QString errorFile() const { return logText(QStringLiteral("Error/Error.log")); }
    QString logFile() const { return logText(QStringLiteral("Error/Log.log")); }
    QString logText(const QString& relative) const
    {
        QFile log(home->file(relative));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    static QString storedDate()
    {
        QSqlQuery query(Con_H.database());
        return query.exec(QStringLiteral("SELECT Date_Up FROM Version")) && query.next() ? query.value(0).toString()
                                                                                        : QString();
    }

    // Inserts a row: the given values, and for every other NOT NULL column without a default
    // 1 (numbers; the look-up rows that seedLookUps() makes have the key 1) or '' (texts).
    static void insert(Connection& connection, const char* table, const Values& values)
    {
        const QSqlRecord record = recordOf(connection, table);
        ASSERT_FALSE(record.isEmpty()) << "no table " << table;
        QStringList columns;
        QStringList marks;
        QVariantList params;
        auto given = [&](const QString& name) {
            for (const auto& [column, value] : values) {
                if (name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                    return true;
            }
            return false;
        };
        for (const auto& [column, value] : values) {
            columns << QLatin1String(column);
            marks << QStringLiteral("?");
            params << value;
        }
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField field = record.field(i);
            if (given(field.name()) || field.requiredStatus() != QSqlField::Required || field.isAutoValue()
                || !field.defaultValue().toString().isEmpty())
                continue;
            columns << field.name();
            marks << QStringLiteral("?");
            params << (isText(connection, table, field) ? QVariant(QStringLiteral("")) : QVariant(1));
        }
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (const QVariant& param : params)
            query.addBindValue(param);
        ASSERT_TRUE(query.exec()) << table << ": " << query.lastError().text().toStdString() << " "
                                  << columns.join(QLatin1Char(',')).toStdString() << foreignKeysOf(connection, table).toStdString();
    }

    // The columns of a table or view. Qt's PostgreSQL driver finds a relation only by the
    // lower-case name the server folded it to.
    static QSqlRecord recordOf(Connection& connection, const char* name)
    {
        const QString relation = QLatin1String(name);
        return connection.database().record(connection.engine() == Engine::PostgreSQL ? relation.toLower() : relation);
    }

    // SQLite reports every type it does not know (SMALLINT, TINYINT, ...) as text: ask for the
    // declared type there.
    static bool isText(Connection& connection, const char* table, const QSqlField& field)
    {
        if (connection.engine() != Engine::SQLite)
            return field.metaType().id() == QMetaType::QString;
        QSqlQuery query(connection.database());
        query.prepare(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE lower(name) = lower(?)"));
        query.addBindValue(QLatin1String(table));
        query.addBindValue(field.name());
        if (!query.exec() || !query.next())
            return false;
        const QString type = query.value(0).toString().toUpper();
        return type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"));
    }

    // SQLite: the table's foreign keys, to tell which one a failing row breaks.
    static QString foreignKeysOf(Connection& connection, const char* table)
    {
        if (connection.engine() != Engine::SQLite)
            return {};
        QStringList keys;
        QSqlQuery query(connection.database());
        query.exec(QStringLiteral("SELECT \"from\", \"table\" FROM pragma_foreign_key_list('%1')").arg(QLatin1String(table)));
        while (query.next())
            keys << query.value(0).toString() + QStringLiteral("->") + query.value(1).toString();
        return QStringLiteral(" keys: ") + keys.join(QLatin1Char(' '));
    }

    static void insert(const char* table, const Values& values) { insert(Con_H, table, values); }

    // The row of key 1 in each look-up the fixtures' rows point to, where the steps have not
    // already made it.
    static void seedLookUps(std::initializer_list<std::pair<const char*, const char*>> tables)
    {
        for (const auto& [table, key] : tables) {
            QSqlQuery query(Con_H.database());
            ASSERT_TRUE(query.exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 1").arg(QLatin1String(table), QLatin1String(key))))
                << table << ": " << query.lastError().text().toStdString();
            if (!query.next())
                insert(table, {{key, 1}});
        }
    }

    static bool exec(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery query(Con_H.database());
        bool done = false;
        if (params.isEmpty()) {
            done = query.exec(sql);  // PostgreSQL cannot prepare every statement (SET)
        } else {
            query.prepare(sql);
            for (const QVariant& param : params)
                query.addBindValue(param);
            done = query.exec();
        }
        if (done)
            return true;
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return false;
    }

    // The rows of a query, each as its values joined by "|" (NULL as "-").
    static QStringList rows(const QString& sql, Connection& connection = Con_H)
    {
        QSqlQuery query(connection.database());
        if (!query.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
            return {};
        }
        QStringList out;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.value(i).isNull() ? QStringLiteral("-") : query.value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }

    static bool hasColumn(const char* table, const char* column, Connection& connection = Con_H)
    {
        return recordOf(connection, table).contains(QLatin1String(column));
    }

    QString m_date;
};

// A new database that the program has brought to the last step, as a first start leaves it.
class UpgradedSchemaTest : public SchemaTest {
protected:
    void SetUp() override
    {
        MDL_Register_Database_Functions();
        SchemaTest::SetUp();
        ASSERT_TRUE(MdlUpdate_CreateUserOpr());
        ASSERT_TRUE(MdlUpdate_UpgradeDatabase()) << prompter.texts().join(QLatin1Char('\n')).toStdString();
    }

    ScriptedPrompter prompter;
};
