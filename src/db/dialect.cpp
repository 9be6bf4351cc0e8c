/*
 * Builds the SQL text that both engines can share and picks the dialect object for an engine.
 * Where the wording differs, the shared methods call the virtual ones: createTable gathers
 * columns, keys and constraints through them, and textMatch folds its column through foldedText
 * before foldedMatch adds the pattern side. Apart from catalogueRows, which queries through the
 * runner it is given, the code only returns text, values or references and runs no statement.
 */
#include "db/dialect.h"

#include "db/dialects.h"
#include "db/text_order.h"

namespace {

// The column types of both engines, one row per type. %1 is the length (or the default length
// when a column gives none), %2 the scale. PostgreSQL's names are spelt as format_type() prints
// them, so that a column's current type compares as text.
struct TypeNames {
    ColType type;
    const char* sqlite;
    const char* postgres;
    // Zero also marks a type whose names have no %1, which typeName relies on to stop early.
    int defaultLength;
};

// The order matters in one place: typeRow falls back on index 9, the Text row, so a row inserted
// above it needs that index moved too.
constexpr TypeNames Types[] = {
    {ColType::Int, "INTEGER", "integer", 0},
    {ColType::SmallInt, "SMALLINT", "smallint", 0},
    {ColType::TinyInt, "TINYINT", "smallint", 0},
    {ColType::BigInt, "BIGINT", "bigint", 0},
    {ColType::Bit, "SMALLINT", "smallint", 0},
    {ColType::VarChar, "VARCHAR(%1)", "character varying(%1)", 50},
    {ColType::NVarChar, "VARCHAR(%1)", "character varying(%1)", 50},
    {ColType::Char, "CHAR(%1)", "character(%1)", 1},
    {ColType::NChar, "CHAR(%1)", "character(%1)", 1},
    {ColType::Text, "TEXT", "text", 0},
    {ColType::NText, "TEXT", "text", 0},
    {ColType::DateTime, "TEXT", "timestamp(0) without time zone", 0},
    {ColType::SmallDateTime, "TEXT", "timestamp(0) without time zone", 0},
    {ColType::Money, "BIGINT", "bigint", 0},
    {ColType::Float, "REAL", "double precision", 0},
    {ColType::Real, "REAL", "real", 0},
    {ColType::Decimal, "NUMERIC(%1,%2)", "numeric(%1,%2)", 18},
    {ColType::Image, "BLOB", "bytea", 0},
};

const TypeNames& typeRow(ColType type)
{
    for (const TypeNames& row : Types) {
        if (row.type == type)
            return row;
    }
    return Types[9];  // text
}

}

namespace DialectParts {

QString joined(const std::vector<const char*>& names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list.join(QStringLiteral(", "));
}

bool isNow(const QString& portable)
{
    // Spaces around the text and its case are ignored, so " GetDate() " counts as well.
    return portable.trimmed().compare(QLatin1String("getdate()"), Qt::CaseInsensitive) == 0;
}

QString dropTableOrView(const QString& kind, const QString& qualifiedName)
{
    if (kind == QLatin1String("view"))
        return QStringLiteral("DROP VIEW ") + qualifiedName;
    if (kind == QLatin1String("table"))
        return QStringLiteral("DROP TABLE ") + qualifiedName;
    return {};
}

}

namespace {

// Takes an action either in words or as the one-letter code PostgreSQL keeps in pg_constraint, so
// that both engines' keys are listed alike.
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

}

QString DialectParts::foreignKeyLine(const QString& columns, const QString& table, const QString& referenced,
                       const QString& onUpdate, const QString& onDelete)
{
    // With columns "a", table "t", referenced "b", onUpdate "c" and onDelete "NO ACTION" this
    // gives "foreign key (a) references t (b) on update cascade".
    QString line = QStringLiteral("foreign key (%1) references %2 (%3)").arg(columns, table, referenced);
    if (!referentialAction(onUpdate).isEmpty())
        line += QStringLiteral(" on update ") + referentialAction(onUpdate);
    if (!referentialAction(onDelete).isEmpty())
        line += QStringLiteral(" on delete ") + referentialAction(onDelete);
    return line;
}

QList<QVariantList> DialectParts::catalogueRows(SchemaRunner& run, const QString& sql, const QVariantList& params)
{
    // A failed query and one without rows look the same to the caller; code that must tell them
    // apart has to call run.rows itself.
    return run.rows(sql, params).value_or(QList<QVariantList>());
}

using namespace DialectParts;

const Dialect& Dialect::forEngine(Engine engine)
{
    return engine == Engine::PostgreSQL ? postgresDialect() : sqliteDialect();
}

// Returns a reference to one of its arguments. When they are temporaries, the result must be used
// or copied within the same statement.
const QString& Dialect::choose(const QString& sqlite, const QString& postgres) const
{
    return engine() == Engine::PostgreSQL ? postgres : sqlite;
}

QString Dialect::typeName(const ColumnDef& column) const
{
    const TypeNames& row = typeRow(column.type);
    QString name = QLatin1String(engine() == Engine::PostgreSQL ? row.postgres : row.sqlite);
    if (row.defaultLength == 0)
        return name;
    // arg() fills the lowest-numbered marker left, so the length must go in before the scale: a
    // Decimal of length 0 and scale 2 becomes "NUMERIC(18,%2)", then "NUMERIC(18,2)". A length of
    // zero or less takes the default.
    name = name.arg(column.length > 0 ? column.length : row.defaultLength);
    return column.type == ColType::Decimal ? name.arg(column.scale) : name;
}

const QString& Dialect::textCollation()
{
    static const QString name = QLatin1String(TextCollationName);
    return name;
}

QString Dialect::textOrder(const QString& expression) const
{
    // COLLATE binds tighter than operators such as ||, so a compound expression has to arrive in
    // its own brackets.
    return expression + QStringLiteral(" COLLATE ") + textCollation();
}

QString Dialect::textMatch(const QString& expression) const
{
    return foldedMatch(foldedText(expression));
}

QString Dialect::foldedMatch(const QString& foldedColumn) const
{
    // The bound pattern is folded in SQL, the column is taken as folded already. ESCAPE is spelt
    // out because SQLite has no escape character by default, and it must stay the backslash that
    // likeLiteral writes.
    return foldedColumn + QStringLiteral(" LIKE ") + foldedText(QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
}

QString Dialect::unindexed(const QString& expression) const
{
    // The unary plus leaves the value alone but keeps SQLite from using an index for the term.
    // PostgreSQL has no such operator for text, so there the expression stays bare.
    return engine() == Engine::SQLite ? QLatin1Char('+') + expression : expression;
}

QString Dialect::conditionText(const QString& typed)
{
    QString kept = typed;
    kept.remove(QChar(0));
    return kept;
}

QVariant Dialect::conditionValue(const QVariant& value)
{
    // The type is tested first, so a number or date is never turned into text here.
    if (value.typeId() != QMetaType::QString || !value.toString().contains(QChar(0)))
        return value;
    return conditionText(value.toString());
}

QString Dialect::likeLiteral(const QString& typed)
{
    QString escaped;
    escaped.reserve(typed.size());
    for (const QChar c : conditionText(typed)) {
        // The backslash is escaped along with the wildcards, or a typed one would swallow the
        // character after it. "5%_a" becomes "5\%\_a".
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

QString Dialect::foreignKeyClause(const QString& schema, const ForeignKeyDef& key) const
{
    // The referenced table goes through referencedTable rather than qualified, since SQLite
    // refuses a schema name in this place.
    QString text = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                       .arg(QLatin1String(key.name), joined(key.columns),
                            referencedTable(schema, QLatin1String(key.referencedTable)), joined(key.referencedColumns));
    if (key.cascadeDelete)
        text += QStringLiteral(" ON DELETE CASCADE");
    if (key.cascadeUpdate)
        text += QStringLiteral(" ON UPDATE CASCADE");
    return text;
}

QString Dialect::uniqueClause(const UniqueDef& unique) const
{
    return QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(QLatin1String(unique.name), joined(unique.columns));
}

QStringList Dialect::createTable(const TableDef& table, const QString& schema) const
{
    QStringList elements;
    // Set once a column definition has been given the primary key, so that the key is not declared
    // a second time below; a table can have only one.
    bool keyInline = false;
    for (const ColumnDef& column : table.columns) {
        const QString inlineKey = inlineKeyName(table, column);
        keyInline = keyInline || !inlineKey.isEmpty();
        elements << columnDefinition(column, inlineKey);
    }
    // Composite keys, and single keys that inlineKeyName gave no name, are declared here: table
    // Item with key columns Id and Line gets "CONSTRAINT PK_Item PRIMARY KEY (Id, Line)".
    if (!table.primaryKey.empty() && !keyInline)
        elements << QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (%2)")
                        .arg(QLatin1String(table.name), joined(table.primaryKey));
    for (const UniqueDef& unique : table.unique)
        elements << uniqueClause(unique);
    for (const ForeignKeyDef& key : table.foreignKeys)
        elements << foreignKeyClause(schema, key);

    QStringList statements{QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                               .arg(qualified(schema, QLatin1String(table.name)), elements.join(QStringLiteral(",\n  ")))};
    // The indexes are statements of their own and must run after the first one, which creates
    // their table.
    for (const IndexDef& index : table.indexes)
        statements << createIndex(schema, QLatin1String(table.name), index, false);
    return statements;
}

QString Dialect::addColumn(const QString& schema, const QString& table, const ColumnDef& column) const
{
    // No inline key name is passed, so the column is not defined as the table's primary key.
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(qualified(schema, table), columnDefinition(column));
}
