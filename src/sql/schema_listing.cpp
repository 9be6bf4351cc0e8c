#include "sql/schema_listing.h"

#include "core/connection.h"
#include "core/engine_open.h"
#include "core/error_handler.h"
#include "core/sql_functions.h"
#include "sql/database_functions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <memory>

namespace {

constexpr auto Sender = "MDL_Schema_Listing";

struct Column {
    QString name;
    QString type;
    bool notNull = false;
};

struct Relation {
    QString name;
    bool isView = false;
    QList<Column> columns;
    QStringList primaryKey;
    QStringList constraints;  // "unique (...)", "foreign key (...) references ..."
};

bool lessNoCase(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

class Reader {
public:
    explicit Reader(Connection& connection) : m_connection(connection) {}
    virtual ~Reader() = default;

    bool ok() const { return m_ok; }
    virtual QList<Relation> relations() = 0;
    virtual QStringList functions() = 0;

protected:
    // Rows of a catalogue query with bound values; empty (and reported) when it fails.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values)
    {
        QList<QVariantList> result;
        QSqlQuery query(m_connection.database());
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            m_ok = false;
            MDL_Error_Handler(nullptr, query.lastError(), sql, QString::fromLatin1(Sender));
            return result;
        }
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            result << row;
        }
        return result;
    }

    Connection& m_connection;

private:
    bool m_ok = true;
};

QString referentialAction(const QString& action)
{
    const QString lower = action.toLower();
    if (lower == QLatin1String("cascade") || lower == QLatin1String("c"))
        return QStringLiteral("cascade");
    if (lower == QLatin1String("set null") || lower == QLatin1String("n"))
        return QStringLiteral("set null");
    if (lower == QLatin1String("set default") || lower == QLatin1String("d"))
        return QStringLiteral("set default");
    return QString();  // no action, restrict: the default of both engines' listings
}

QString foreignKeyLine(const QString& columns, const QString& table, const QString& referenced,
                       const QString& onUpdate, const QString& onDelete)
{
    QString line = QStringLiteral("foreign key (%1) references %2 (%3)").arg(columns, table, referenced);
    if (!referentialAction(onUpdate).isEmpty())
        line += QStringLiteral(" on update ") + referentialAction(onUpdate);
    if (!referentialAction(onDelete).isEmpty())
        line += QStringLiteral(" on delete ") + referentialAction(onDelete);
    return line;
}

class SqliteReader : public Reader {
public:
    using Reader::Reader;

    QList<Relation> relations() override
    {
        QList<Relation> result;
        // TEMP views are the ones that join the databases; they belong to this connection's listing.
        for (const QString& schema : {QStringLiteral("main"), QStringLiteral("temp")}) {
            const auto objects = rows(QStringLiteral("SELECT name, type FROM %1.sqlite_master WHERE type IN "
                                                     "('table', 'view') AND name NOT LIKE 'sqlite!_%' ESCAPE '!'")
                                          .arg(schema),
                                      {});
            for (const QVariantList& object : objects)
                result << relation(schema, object[0].toString(), object[1].toString() == QLatin1String("view"));
        }
        return result;
    }

    QStringList functions() override
    {
        return MDL_Database_Function_Names();
    }

private:
    Relation relation(const QString& schema, const QString& name, bool isView)
    {
        Relation r{name, isView, {}, {}, {}};
        QList<QPair<int, QString>> key;
        for (const QVariantList& c : rows(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?, ?)"),
                                          {name, schema})) {
            r.columns << Column{c[0].toString(), c[1].toString(), c[2].toInt() != 0};
            if (c[3].toInt() > 0)
                key << qMakePair(c[3].toInt(), c[0].toString());
        }
        std::sort(key.begin(), key.end());
        for (const auto& part : key)
            r.primaryKey << part.second;
        if (isView)
            return r;
        for (const QVariantList& index :
             rows(QStringLiteral("SELECT name FROM pragma_index_list(?, ?) WHERE \"unique\" = 1 AND origin <> 'pk'"),
                  {name, schema})) {
            QStringList columns;
            for (const QVariantList& c :
                 rows(QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"), {index[0], schema}))
                columns << c[0].toString();
            r.constraints << QStringLiteral("unique (%1)").arg(columns.join(QStringLiteral(", ")));
        }
        QMap<int, QList<QVariantList>> keys;
        for (const QVariantList& k : rows(QStringLiteral("SELECT id, seq, \"table\", \"from\", \"to\", on_update, "
                                                         "on_delete FROM pragma_foreign_key_list(?, ?)"),
                                          {name, schema}))
            keys[k[0].toInt()] << k;
        for (const auto& parts : keys) {
            QStringList from, to;
            for (const QVariantList& part : parts) {
                from << part[3].toString();
                to << part[4].toString();
            }
            r.constraints << foreignKeyLine(from.join(QStringLiteral(", ")), parts.first()[2].toString(),
                                            to.join(QStringLiteral(", ")), parts.first()[5].toString(),
                                            parts.first()[6].toString());
        }
        return r;
    }
};

class PostgresReader : public Reader {
public:
    PostgresReader(Connection& connection, QString schema) : Reader(connection), m_schema(std::move(schema)) {}

    QList<Relation> relations() override
    {
        QList<Relation> result;
        const auto objects = rows(QStringLiteral("SELECT c.oid, c.relname, c.relkind FROM pg_class c JOIN pg_namespace n "
                                                 "ON n.oid = c.relnamespace WHERE n.nspname = ? "
                                                 "AND c.relkind IN ('r', 'p', 'v')"),
                                  {m_schema});
        for (const QVariantList& object : objects)
            result << relation(object[0], object[1].toString(), object[2].toString() == QLatin1String("v"));
        return result;
    }

    QStringList functions() override
    {
        QStringList names;
        for (const QVariantList& f : rows(QStringLiteral("SELECT DISTINCT p.proname FROM pg_proc p JOIN pg_namespace n "
                                                         "ON n.oid = p.pronamespace WHERE n.nspname = ?"),
                                          {m_schema}))
            names << f[0].toString();
        return names;
    }

private:
    // The names of a list of attribute numbers of a relation, in the list's order.
    static QString namesOf(const QString& relation, const QString& numbers)
    {
        return QStringLiteral("(SELECT string_agg(a.attname, ', ' ORDER BY k.ord) FROM unnest(%2) WITH ORDINALITY "
                              "k(num, ord) JOIN pg_attribute a ON a.attrelid = %1 AND a.attnum = k.num)")
            .arg(relation, numbers);
    }

    Relation relation(const QVariant& oid, const QString& name, bool isView)
    {
        Relation r{name, isView, {}, {}, {}};
        for (const QVariantList& c : rows(QStringLiteral("SELECT attname, format_type(atttypid, atttypmod), attnotnull "
                                                         "FROM pg_attribute WHERE attrelid = CAST(? AS oid) "
                                                         "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                                          {oid}))
            r.columns << Column{c[0].toString(), c[1].toString(), c[2].toBool()};
        if (isView)
            return r;
        for (const QVariantList& index :
             rows(QStringLiteral("SELECT ix.indisprimary, %1 FROM pg_index ix WHERE ix.indrelid = CAST(? AS oid) "
                                 "AND ix.indisunique")
                      .arg(namesOf(QStringLiteral("ix.indrelid"), QStringLiteral("CAST(ix.indkey AS int2[])"))),
                  {oid})) {
            if (index[0].toBool())
                r.primaryKey = index[1].toString().split(QStringLiteral(", "));
            else
                r.constraints << QStringLiteral("unique (%1)").arg(index[1].toString());
        }
        for (const QVariantList& k :
             rows(QStringLiteral("SELECT %1, t.relname, %2, con.confupdtype, con.confdeltype FROM pg_constraint con "
                                 "JOIN pg_class t ON t.oid = con.confrelid "
                                 "WHERE con.conrelid = CAST(? AS oid) AND con.contype = 'f'")
                      .arg(namesOf(QStringLiteral("con.conrelid"), QStringLiteral("con.conkey")),
                           namesOf(QStringLiteral("con.confrelid"), QStringLiteral("con.confkey"))),
                  {oid}))
            r.constraints << foreignKeyLine(k[0].toString(), k[1].toString(), k[2].toString(), k[3].toString(),
                                            k[4].toString());
        return r;
    }

    QString m_schema;
};

std::unique_ptr<Reader> readerFor(Connection& connection)
{
    if (connection.engine() == Engine::PostgreSQL)
        return std::make_unique<PostgresReader>(connection, MDL_Pg_Schema(connection.databaseName()));
    return std::make_unique<SqliteReader>(connection);
}

QString relationText(const Relation& r)
{
    QString text = (r.isView ? QStringLiteral("  view ") : QStringLiteral("  table ")) + r.name + QLatin1Char('\n');
    for (const Column& c : r.columns) {
        text += QStringLiteral("    column ") + c.name;
        if (!r.isView)
            text += QLatin1Char(' ') + c.type + (c.notNull ? QStringLiteral(" not null") : QStringLiteral(" null"));
        text += QLatin1Char('\n');
    }
    if (!r.primaryKey.isEmpty())
        text += QStringLiteral("    primary key (%1)\n").arg(r.primaryKey.join(QStringLiteral(", ")));
    QStringList constraints = r.constraints;
    std::sort(constraints.begin(), constraints.end(), lessNoCase);
    for (const QString& constraint : constraints)
        text += QStringLiteral("    ") + constraint + QLatin1Char('\n');
    return text;
}

QString databaseListing(Connection& connection, bool withFunctions, bool& ok)
{
    const std::unique_ptr<Reader> reader = readerFor(connection);
    QList<Relation> relations = reader->relations();
    std::sort(relations.begin(), relations.end(), [](const Relation& a, const Relation& b) {
        return a.isView != b.isView ? !a.isView : lessNoCase(a.name, b.name);
    });
    QString text = QStringLiteral("database ") + connection.databaseName() + QLatin1Char('\n');
    for (const Relation& r : relations)
        text += relationText(r);
    // On SQLite the functions belong to every connection: they are listed once, with the program.
    if (withFunctions || connection.engine() == Engine::PostgreSQL) {
        QStringList functions = reader->functions();
        functions.removeDuplicates();
        std::sort(functions.begin(), functions.end(), lessNoCase);
        for (const QString& function : functions)
            text += QStringLiteral("  function ") + function + QLatin1Char('\n');
    }
    ok = ok && reader->ok();
    return text;
}

}

QString MDL_Schema_Listing(Connection& program, Connection& common, bool* ok)
{
    bool allRead = true;
    const QString text = databaseListing(program, true, allRead) + databaseListing(common, false, allRead);
    if (ok)
        *ok = allRead;
    return text;
}
