/*
 * Builds the SQL text that differs between SQLite and PostgreSQL, from type names to whole CREATE
 * TABLE statements; it runs none of it. Two stateless subclasses supply the pieces for their
 * engine, and the base class functions at the end assemble them. For a new table, each column is
 * first asked whether it carries the primary key inline, and a separate key constraint is written
 * only when none does. For searches, both the column and the bound pattern pass through the same
 * folding before LIKE compares them. Object names are inserted unquoted, so PostgreSQL lowers
 * them, and its catalogue queries look for lower-case names.
 */
#include "core/dialect.h"

#include "core/text_order.h"

namespace {

QString joined(const std::vector<const char*>& names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list.join(QStringLiteral(", "));
}

// Outer spaces and case do not matter, so " GetDate() " counts as the current time; any other text
// is treated as a literal default.
bool isNow(const QString& portable)
{
    return portable.trimmed().compare(QLatin1String("getdate()"), Qt::CaseInsensitive) == 0;
}

// A length of 0 or less counts as not given: with base VARCHAR and fallback 50, length 20 gives
// VARCHAR(20) and length 0 gives VARCHAR(50).
QString sized(const char* base, const ColumnDef& column, int fallback)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(column.length > 0 ? column.length : fallback);
}

// DROP VIEW or DROP TABLE for those kinds; "" for any other.
QString dropTableOrView(const QString& kind, const QString& qualifiedName)
{
    if (kind == QLatin1String("view"))
        return QStringLiteral("DROP VIEW ") + qualifiedName;
    if (kind == QLatin1String("table"))
        return QStringLiteral("DROP TABLE ") + qualifiedName;
    return {};
}

// Precision falls back to 18 but the scale is written as it stands: length 0 with scale 2 gives
// NUMERIC(18,2).
QString decimalType(const char* base, const ColumnDef& column)
{
    return QStringLiteral("%1(%2,%3)").arg(QLatin1String(base)).arg(column.length > 0 ? column.length : 18).arg(column.scale);
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }

    QString schemaOf(const QString& databaseName, bool ownDatabase) const override
    {
        return ownDatabase ? QStringLiteral("main") : databaseName;
    }

    QString referencedTable(const QString&, const QString& table) const override { return table; }

    QString typeName(const ColumnDef& column) const override
    {
        // SQLite takes only an affinity from these names and does not enforce the lengths. Dates
        // are TEXT because datetime() yields text, whose year-first form sorts in time order.
        switch (column.type) {
        case ColType::Int: return QStringLiteral("INTEGER");
        case ColType::SmallInt: return QStringLiteral("SMALLINT");
        case ColType::TinyInt: return QStringLiteral("TINYINT");
        case ColType::BigInt:
        case ColType::Money: return QStringLiteral("BIGINT");
        case ColType::Bit: return QStringLiteral("SMALLINT");
        case ColType::VarChar:
        case ColType::NVarChar: return sized("VARCHAR", column, 50);
        case ColType::Char:
        case ColType::NChar: return sized("CHAR", column, 1);
        case ColType::Text:
        case ColType::NText:
        case ColType::DateTime:
        case ColType::SmallDateTime: return QStringLiteral("TEXT");
        case ColType::Float:
        case ColType::Real: return QStringLiteral("REAL");
        case ColType::Decimal: return decimalType("NUMERIC", column);
        case ColType::Image: return QStringLiteral("BLOB");
        }
        // The switch has no default label, so compilers can warn when a ColType lacks a case; a
        // value without one ends up here as TEXT.
        return QStringLiteral("TEXT");
    }

    QString defaultExpression(const QString& portable) const override
    {
        // SQLite accepts a function call as a default only inside parentheses; literals need none.
        return isNow(portable) ? QStringLiteral("(%1)").arg(nowExpression()) : portable;
    }

    QString nowExpression() const override { return QStringLiteral("datetime('now','localtime')"); }

    // Only the rowid key numbers itself, so an identity column is that key: when it is the
    // table's whole key, or when the table has no key at all.
    QString inlineKeyName(const TableDef& table, const ColumnDef& column) const override
    {
        // Key and column names are compared without regard to case: an identity column Id in table
        // T with the key {"ID"} gives PK_T. With a key of two columns the result is empty, and the
        // key is left to createTable.
        const bool soleKey = table.primaryKey.size() == 1
                             && QString::fromLatin1(table.primaryKey.front()).compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0;
        if (column.identity && (soleKey || table.primaryKey.empty()))
            return QStringLiteral("PK_") + QLatin1String(table.name);
        return {};
    }

    // With an inline key the type is fixed and the column's nullable flag and default are not
    // used. Without one, the column is written as an ordinary column even if it is marked as
    // identity.
    QString columnDefinition(const ColumnDef& column, const QString& inlineKey) const override
    {
        // AUTOINCREMENT exists only on the rowid key, so it is spelt INTEGER and carries the key.
        if (!inlineKey.isEmpty())
            return QStringLiteral("%1 INTEGER NOT NULL CONSTRAINT %2 PRIMARY KEY AUTOINCREMENT")
                .arg(QLatin1String(column.name), inlineKey);
        QString text = QLatin1String(column.name) + QLatin1Char(' ') + typeName(column);
        if (!column.nullable)
            text += QStringLiteral(" NOT NULL");
        if (column.defaultValue)
            text += QStringLiteral(" DEFAULT ") + defaultExpression(QLatin1String(column.defaultValue));
        return text;
    }

    // SQLite wants the schema on the index name and a bare table name after ON; the index lives in
    // the same schema as its table.
    QString createIndex(const QString& schema, const QString& table, const IndexDef& index, bool unique) const override
    {
        return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), qualified(schema, QLatin1String(index.name)), table,
                 joined(index.columns));
    }

    // The schema is compared exactly, so pass it as schemaOf returns it; only the object name
    // ignores case.
    QString objectKindQuery() const override
    {
        return QStringLiteral("SELECT type FROM pragma_table_list WHERE schema = ? AND lower(name) = lower(?)");
    }

    QString columnExistsQuery() const override
    {
        return QStringLiteral("WITH q(s, t, c) AS (SELECT ?, ?, ?) "
                              "SELECT 1 FROM q, pragma_table_info(q.t, q.s) p WHERE lower(p.name) = lower(q.c)");
    }

    QString columnsQuery() const override
    {
        return QStringLiteral("WITH q(s, t) AS (SELECT ?, ?) "
                              "SELECT p.name FROM q, pragma_table_info(q.t, q.s) p ORDER BY p.cid");
    }

    // SQL functions live in the program, not in the file.
    QString dropStatement(const QString& kind, const QString& qualifiedName) const override
    {
        return dropTableOrView(kind, qualifiedName);
    }

    // The connection that runs the statement must have this function registered, or SQLite refuses
    // it as unknown.
    QString foldedText(const QString& expression) const override
    {
        return QLatin1String(TextFoldFunctionName) + QLatin1Char('(') + expression + QLatin1Char(')');
    }

    QString createTextCollation(const QString&) const override { return {}; }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }

    // Logical databases are schemas of one server database, so whose connection asks makes no
    // difference. Lower case matches what PostgreSQL makes of unquoted names.
    QString schemaOf(const QString& databaseName, bool) const override { return databaseName.toLower(); }

    // Without the schema the name would be resolved through the search path, which could find a
    // table of the same name elsewhere.
    QString referencedTable(const QString& schema, const QString& table) const override
    {
        return qualified(schema, table);
    }

    // Spelt as format_type() prints them, so a column's current type compares as text.
    QString typeName(const ColumnDef& column) const override
    {
        // Bit becomes smallint rather than boolean so that defaults and comparisons written with 0
        // and 1 work on both engines. TinyInt joins it because PostgreSQL has no one-byte integer.
        switch (column.type) {
        case ColType::Int: return QStringLiteral("integer");
        case ColType::SmallInt:
        case ColType::TinyInt:
        case ColType::Bit: return QStringLiteral("smallint");
        case ColType::BigInt:
        case ColType::Money: return QStringLiteral("bigint");
        case ColType::VarChar:
        case ColType::NVarChar: return sized("character varying", column, 50);
        case ColType::Char:
        case ColType::NChar: return sized("character", column, 1);
        case ColType::Text:
        case ColType::NText: return QStringLiteral("text");
        case ColType::DateTime:
        case ColType::SmallDateTime: return QStringLiteral("timestamp(0) without time zone");
        case ColType::Float: return QStringLiteral("double precision");
        case ColType::Real: return QStringLiteral("real");
        case ColType::Decimal: return decimalType("numeric", column);
        case ColType::Image: return QStringLiteral("bytea");
        }
        return QStringLiteral("text");
    }

    QString defaultExpression(const QString& portable) const override
    {
        return isNow(portable) ? nowExpression() : portable;
    }

    // PostgreSQL takes this from the start of the transaction, so rows written in one transaction
    // share the same time.
    QString nowExpression() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }

    // An identity column here numbers itself without being the key, so createTable writes the key
    // as a constraint of its own.
    QString inlineKeyName(const TableDef&, const ColumnDef&) const override { return {}; }

    // BY DEFAULT lets an INSERT supply its own number, which ALWAYS would refuse. Such a number
    // does not advance the sequence behind the column.
    QString columnDefinition(const ColumnDef& column, const QString&) const override
    {
        QString text = QLatin1String(column.name) + QLatin1Char(' ') + typeName(column);
        if (column.identity)
            text += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
        if (!column.nullable)
            text += QStringLiteral(" NOT NULL");
        // PostgreSQL refuses a column that has both an identity and a default, so the default
        // gives way.
        if (column.defaultValue && !column.identity)
            text += QStringLiteral(" DEFAULT ") + defaultExpression(QLatin1String(column.defaultValue));
        return text;
    }

    // The opposite of SQLite: PostgreSQL allows no schema on the new index's name and puts the
    // index in the schema of its table, which is therefore the qualified one.
    QString createIndex(const QString& schema, const QString& table, const IndexDef& index, bool unique) const override
    {
        return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), QLatin1String(index.name), qualified(schema, table),
                 joined(index.columns));
    }

    QString objectKindQuery() const override
    {
        // The casts give the placeholders a type, which they would otherwise lack in a bare SELECT
        // list. Partitioned tables ('p') count as tables, and the schema must already be in lower
        // case.
        return QStringLiteral(
            "WITH q(s, o) AS (SELECT CAST(? AS text), lower(CAST(? AS text))) "
            "SELECT CASE c.relkind WHEN 'v' THEN 'view' ELSE 'table' END FROM q, pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = q.s AND c.relname = q.o AND c.relkind IN ('r', 'p', 'v') "
            "UNION ALL SELECT 'function' FROM q, pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
            "WHERE n.nspname = q.s AND p.proname = q.o");
    }

    QString columnExistsQuery() const override
    {
        // information_schema lists only columns the login owns or has some privilege on, so a
        // column it has no rights to looks missing.
        return QStringLiteral("SELECT 1 FROM information_schema.columns "
                              "WHERE table_schema = ? AND table_name = lower(?) AND column_name = lower(?)");
    }

    QString columnsQuery() const override
    {
        return QStringLiteral("SELECT column_name FROM information_schema.columns "
                              "WHERE table_schema = ? AND table_name = lower(?) ORDER BY ordinal_position");
    }

    QString dropStatement(const QString& kind, const QString& qualifiedName) const override
    {
        // No argument list is given, which PostgreSQL accepts only while a single function of that
        // name is in the schema.
        if (kind == QLatin1String("function"))
            return QStringLiteral("DROP FUNCTION ") + qualifiedName;
        return dropTableOrView(kind, qualifiedName);
    }

    // translate() replaces and removes what the fold table says; lower() under the collation
    // lowers with ICU, as the program does.
    QString foldedText(const QString& expression) const override
    {
        // Built on the first call and kept for the life of the program. The characters end up
        // inside quoted SQL literals, so a single quote in the fold table would break the
        // statement.
        static const QString replaced = [] {
            QString from;
            QString to;
            QString removed;
            for (const TextFold& fold : MDL_Text_Fold_Table()) {
                // translate() pairs characters by position, so removed ones are kept apart and
                // appended last. With a→x, b removed and c→y, the lists become "acb" and "xy": b
                // has no partner and disappears, while in the middle it would have taken c's y.
                if (fold.to == 0) {
                    removed += QChar(fold.from);
                } else {
                    from += QChar(fold.from);
                    to += QChar(fold.to);
                }
            }
            // Characters of `from` past the end of `to` are removed.
            return QStringLiteral("'%1', '%2'").arg(from + removed, to);
        }();
        // The cast lets numbers be folded too, since translate() takes only text. All three values
        // are filled in by one arg call, so a "%2" inside the expression is not taken for a
        // placeholder.
        return QStringLiteral("lower(translate(CAST(%1 AS text), %2) COLLATE %3)")
            .arg(expression, replaced, textCollation());
    }

    QString createTextCollation(const QString& schema) const override
    {
        return QStringLiteral("CREATE COLLATION IF NOT EXISTS %1 (provider = icu, locale = '%2')")
            .arg(qualified(schema, textCollation()), QLatin1String(TextOrderLocale));
    }
};

}

// The instances hold no state and live until the program ends, so callers may keep the reference.
// Engines other than PostgreSQL get the SQLite dialect.
const Dialect& Dialect::forEngine(Engine engine)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    return engine == Engine::PostgreSQL ? static_cast<const Dialect&>(postgres) : sqlite;
}

const QString& Dialect::textCollation()
{
    static const QString name = QLatin1String(TextCollationName);
    return name;
}

QString Dialect::textOrder(const QString& expression) const
{
    return expression + QStringLiteral(" COLLATE ") + textCollation();
}

// Adds exactly one placeholder to the statement, so bind one pattern for each use. The pattern is
// folded as well, so its wildcards and backslashes must come through the folding unchanged.
QString Dialect::textMatch(const QString& expression) const
{
    return foldedText(expression) + QStringLiteral(" LIKE ") + foldedText(QStringLiteral("?"))
         + QStringLiteral(" ESCAPE '\\'");
}

// Works in a single pass, so the backslashes it adds are not escaped again: 50%_a becomes 50\%\_a,
// and a\b becomes a\\b.
QString Dialect::likeLiteral(const QString& typed)
{
    QString escaped;
    escaped.reserve(typed.size());
    for (const QChar c : typed) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString Dialect::qualified(const QString& schema, const QString& name) const
{
    return schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
}

// Columns pair with the referenced columns by position, so both lists need the same order and
// length. Without a cascade clause the engine refuses to delete or re-key a row that is still
// referenced; SQLite checks this only with foreign_keys switched on for the connection.
QString Dialect::foreignKeyClause(const QString& schema, const ForeignKeyDef& key) const
{
    QString text = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                       .arg(QLatin1String(key.name), joined(key.columns),
                            referencedTable(schema, QLatin1String(key.referencedTable)), joined(key.referencedColumns));
    if (key.cascadeDelete)
        text += QStringLiteral(" ON DELETE CASCADE");
    if (key.cascadeUpdate)
        text += QStringLiteral(" ON UPDATE CASCADE");
    return text;
}

QStringList Dialect::createTable(const TableDef& table, const QString& schema) const
{
    QStringList elements;
    bool keyInline = false;
    for (const ColumnDef& column : table.columns) {
        const QString inlineKey = inlineKeyName(table, column);
        // Stays true once a column has carried the key, whatever columns follow.
        keyInline = keyInline || !inlineKey.isEmpty();
        elements << columnDefinition(column, inlineKey);
    }
    // A second PRIMARY KEY would make the statement fail. A SQLite table whose sole key is its
    // identity column skips this; on PostgreSQL, or with a key of several columns, the constraint
    // is written here.
    if (!table.primaryKey.empty() && !keyInline)
        elements << QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (%2)")
                        .arg(QLatin1String(table.name), joined(table.primaryKey));
    for (const UniqueDef& unique : table.unique)
        elements << QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(QLatin1String(unique.name), joined(unique.columns));
    for (const ForeignKeyDef& key : table.foreignKeys)
        elements << foreignKeyClause(schema, key);

    // The table comes first because the index statements need it to exist; run the list in order.
    QStringList statements{QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                               .arg(qualified(schema, QLatin1String(table.name)), elements.join(QStringLiteral(",\n  ")))};
    for (const IndexDef& index : table.indexes)
        statements << createIndex(schema, QLatin1String(table.name), index, false);
    return statements;
}

// No inline key is passed, as SQLite cannot add a primary key column to an existing table. If the
// table has rows, a NOT NULL column needs a default, except for an identity column on PostgreSQL,
// which fills itself.
QString Dialect::addColumn(const QString& schema, const QString& table, const ColumnDef& column) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(qualified(schema, table), columnDefinition(column));
}
