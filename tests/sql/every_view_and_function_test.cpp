// A fully upgraded database with one row in every table of both databases: every column of
// every view is read and every database function is called, on both engines, so a view or a
// function naming an object the schema lacks fails here rather than in a window.
#include "schema_fixture.h"
#include "support/scripted_prompter.h"

#include "sql/database_functions.h"
#include <QSqlError>
#include <QSqlQuery>

#include "core/sql_functions.h"

#include <QDateTime>

namespace {

struct Column {
    QString name;
    QString type;  // declared (SQLite) or data type (PostgreSQL), in upper case
};

class EveryViewAndFunction : public UpgradedSchemaTest {
protected:
    QString schemaOf(Connection& connection) const
    {
        return engine() == Engine::PostgreSQL ? connection.databaseName().toLower() : QStringLiteral("main");
    }

    // The tables or views of a connection's own database.
    QStringList objects(Connection& connection, bool views) const
    {
        const QString sql = engine() == Engine::PostgreSQL
                                ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = '%1' "
                                                 "AND table_type = '%2' ORDER BY 1")
                                      .arg(schemaOf(connection), views ? QStringLiteral("VIEW") : QStringLiteral("BASE TABLE"))
                                : QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' AND name NOT LIKE 'sqlite_%' "
                                                 "ORDER BY 1")
                                      .arg(views ? QStringLiteral("view") : QStringLiteral("table"));
        QStringList names;
        QSqlQuery query(connection.database());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        while (query.next())
            names << query.value(0).toString();
        return names;
    }

    std::vector<Column> columns(Connection& connection, const QString& table) const
    {
        QSqlQuery query(connection.database());
        if (engine() == Engine::PostgreSQL) {
            query.prepare(QStringLiteral("SELECT column_name, upper(data_type) FROM information_schema.columns "
                                         "WHERE table_schema = ? AND table_name = ? ORDER BY ordinal_position"));
            query.addBindValue(schemaOf(connection));
        } else {
            query.prepare(QStringLiteral("SELECT name, upper(type) FROM pragma_table_info(?) ORDER BY cid"));
        }
        query.addBindValue(table);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        std::vector<Column> found;
        while (query.next())
            found.push_back({query.value(0).toString(), query.value(1).toString()});
        return found;
    }

    // 1 in every column, in the form its type takes, so every key and every join finds its row.
    static QVariant one(const QString& type)
    {
        if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")))
            return QStringLiteral("1");
        if (type.contains(QLatin1String("TIMESTAMP")))
            return QDateTime::currentDateTime();
        if (type.contains(QLatin1String("BYTEA")) || type.contains(QLatin1String("BLOB")))
            return QByteArray("1");
        return 1;
    }

    // Empties every table (the starting rows of a new database included: their keys are not 1),
    // then inserts the row into each; a row whose keys point at a table not yet filled is tried
    // again once that table has its row, and a table whose rows others point at is emptied after
    // them.
    void fillEveryTable(Connection& connection)
    {
        QStringList full = objects(connection, false);
        while (!full.isEmpty()) {
            QStringList left;
            for (const QString& table : full) {
                QSqlQuery empty(connection.database());
                if (!empty.exec(QStringLiteral("DELETE FROM %1").arg(table)))
                    left << table;
            }
            ASSERT_LT(left.size(), full.size()) << "cannot empty " << left.join(QLatin1Char(' ')).toStdString();
            full = left;
        }
        QStringList waiting = objects(connection, false);
        QString lastError;
        while (!waiting.isEmpty()) {
            QStringList left;
            for (const QString& table : waiting) {
                QStringList names;
                QStringList marks;
                QVariantList values;
                for (const Column& column : columns(connection, table)) {
                    names << column.name;
                    marks << QStringLiteral("?");
                    values << one(column.type);
                }
                SchemaContext context(connection, Con_H, Con);
                context.setReporting(SchemaContext::Reporting::LogOnly);
                if (!context.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                  values)) {
                    left << table;
                    lastError = context.lastFailure();
                }
            }
            ASSERT_LT(left.size(), waiting.size()) << "no row fits in " << left.join(QLatin1Char(' ')).toStdString() << ": "
                                                   << lastError.toStdString();
            waiting = left;
        }
    }

    // Reads every column of every row of every view (a view that picks rows by a status other
    // than 1 has none); the views that failed, and the number of views that gave rows.
    QStringList unreadableViews(Connection& connection, int* withRows)
    {
        QStringList failed;
        for (const QString& view : objects(connection, true)) {
            QSqlQuery query(connection.database());
            bool read = query.exec(QStringLiteral("SELECT * FROM %1").arg(view));
            bool any = false;
            while (read && query.next()) {
                any = true;
                for (int i = 0; i < query.record().count(); ++i)
                    query.value(i);
            }
            read = read && query.lastError().type() == QSqlError::NoError;
            if (!read)
                failed << view + QStringLiteral(": ") + query.lastError().text();
            *withRows += any ? 1 : 0;
        }
        return failed;
    }

    // Every function with its argument types: the program's registry on SQLite, the server's
    // catalogue of both schemas on PostgreSQL.
    std::vector<std::pair<QString, QStringList>> functions()
    {
        std::vector<std::pair<QString, QStringList>> found;
        if (engine() == Engine::SQLite) {
            for (const SqlFunction& function : sqlFunctionRegistry()) {
                // Any number of arguments: the two forms the program uses.
                const QList<int> counts = function.argumentCount < 0 ? QList<int>{2, 3} : QList<int>{function.argumentCount};
                for (const int count : counts)
                    found.push_back({function.name, QStringList(count, QStringLiteral("TEXT"))});
            }
            return found;
        }
        QSqlQuery query(Con_H.database());
        EXPECT_TRUE(query.exec(QStringLiteral(
            "SELECT n.nspname || '.' || p.proname, upper(oidvectortypes(p.proargtypes)) FROM pg_proc p "
            "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname IN ('e_velmaris', 'e_sorvane') ORDER BY 1, 2")));
        while (query.next()) {
            const QString types = query.value(1).toString();
            found.push_back({query.value(0).toString(), types.isEmpty() ? QStringList() : types.split(QStringLiteral(", "))});
        }
        return found;
    }
};

TEST_P(EveryViewAndFunction, AreReadAndCalledOnARowInEveryTable)
{
    fillEveryTable(Con);
    fillEveryTable(Con_H);

    int withRows = 0;
    EXPECT_EQ(unreadableViews(Con_H, &withRows), QStringList());
    EXPECT_EQ(unreadableViews(Con, &withRows), QStringList());
    EXPECT_GE(withRows, objects(Con_H, true).size() - 3);
    // The goods note's unit comes from the catalogue view, which names the goods' full name too.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_F, Vahed, Name_Kala FROM V_A_Faktor")), QStringList{QStringLiteral("1|1|1")});
    // Stock counts the lines of the notes of this catalogue only.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K, Name_VH, Num_K, Name_Kol FROM AN_Kala")), QStringList{QStringLiteral("1|1|0|1 - 1 - 1")});
    ASSERT_TRUE(exec(QStringLiteral("UPDATE A_Faktor SET Dore = ?"), {g_DBName_H}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Num_K FROM AN_Kala")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_G, ID_SG, ID_An, Code_AN FROM AN_G_Sath")), QStringList{QStringLiteral("1|1|1|1")});

    const auto every = functions();
    EXPECT_GE(every.size(), MDL_Database_Function_Names().size());
    for (const auto& [name, types] : every) {
        QStringList arguments;
        QVariantList values;
        for (const QString& type : types) {
            arguments << (engine() == Engine::PostgreSQL ? QStringLiteral("CAST(? AS %1)").arg(type) : QStringLiteral("?"));
            values << (type.contains(QLatin1String("INT")) ? QVariant(1) : QVariant(QStringLiteral("1")));
        }
        QSqlQuery call(Con_H.database());
        call.prepare(QStringLiteral("SELECT %1(%2)").arg(name, arguments.join(QStringLiteral(", "))));
        for (const QVariant& value : values)
            call.addBindValue(value);
        EXPECT_TRUE(call.exec() && call.next()) << name.toStdString() << "(" << types.join(QLatin1Char(',')).toStdString()
                                                << "): " << call.lastError().text().toStdString();
    }
}

VELMARIS_ON_EVERY_ENGINE(EveryViewAndFunction);

}
