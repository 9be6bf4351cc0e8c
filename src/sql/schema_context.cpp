#include "sql/schema_context.h"

#include "core/connection.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "db/dialect.h"
#include "sql/database_functions.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kCommandSender = QStringLiteral("MDL_Command_Recordset");
const QString kUpgradeSender = QStringLiteral("MDL_Upgrade_Schema");

// Splits the part of a CREATE TABLE between its outer parentheses at the top-level commas.
bool splitCreateTable(const QString& sql, QStringList& elements)
{
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return false;
    int depth = 0;
    QChar quote;
    QString current;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            elements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        elements << current.trimmed();
    return !elements.isEmpty();
}

QString unquoted(QString name)
{
    static const QString quotes = QStringLiteral("\"`[]");
    while (!name.isEmpty() && quotes.contains(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && quotes.contains(name.back()))
        name.chop(1);
    return name;
}

// The column an element defines, or empty for a table constraint.
QString elementColumn(const QString& element)
{
    static const QStringList constraintWords{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                             QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN"),
                                             QStringLiteral("CHECK")};
    const QString first = element.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    if (constraintWords.contains(first, Qt::CaseInsensitive))
        return {};
    return unquoted(first);
}

// The local column list of a table constraint: the first parenthesised list.
QStringList constraintColumns(const QString& element)
{
    const qsizetype open = element.indexOf(QLatin1Char('('));
    const qsizetype close = element.indexOf(QLatin1Char(')'), open);
    if (open < 0 || close < 0)
        return {};
    QStringList columns;
    for (const QString& part : element.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
        columns << unquoted(part.trimmed().section(QLatin1Char(' '), 0, 0));
    return columns;
}

qsizetype columnIndex(const QStringList& elements, const QString& column)
{
    for (qsizetype i = 0; i < elements.size(); ++i)
        if (elementColumn(elements.at(i)).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList names(const std::vector<const char*>& list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

}

SchemaContext::SchemaContext(Connection& runOn, Connection& program, Connection& common)
    : m_runOn(runOn)
    , m_program(program)
    , m_common(common)
{
}

const Dialect& SchemaContext::dialect() const
{
    return m_runOn.dialect();
}

Connection& SchemaContext::connectionOf(SchemaDatabase database) const
{
    switch (database) {
    case SchemaDatabase::Common: return m_common;
    case SchemaDatabase::Accounting: return ConH;
    case SchemaDatabase::Program: break;
    }
    return m_program;
}

QString SchemaContext::schema(SchemaDatabase database) const
{
    const Connection& target = connectionOf(database);
    QString name = target.databaseName();
    if (name.isEmpty())
        name = database == SchemaDatabase::Common ? g_DBName : database == SchemaDatabase::Program ? g_DBName_H : g_DBName_Hesab;
    const bool own = &target == &m_runOn
                     || name.compare(m_runOn.databaseName(), Qt::CaseInsensitive) == 0;
    return dialect().schemaOf(name, own);
}

QString SchemaContext::qualifiedName(SchemaDatabase database, const char* name) const
{
    return dialect().qualified(schema(database), QLatin1String(name));
}

bool SchemaContext::failStatement(const QSqlError& error, const QString& sql)
{
    m_failed = true;
    m_lastFailure = error.text() + QLatin1Char('\n') + sql;
    MDL_Error_Handler(nullptr, MDL_Classify_Error(error, sql), kCommandSender);
    return false;
}

bool SchemaContext::fail(const QString& description)
{
    m_failed = true;
    m_lastFailure = description;
    MDL_Error_Handler(nullptr, ErrorNumber::Fail, description, kUpgradeSender);
    return false;
}

bool SchemaContext::run(const QString& sql, const QVariantList& params, QVariant* firstValue)
{
    QSqlQuery query(m_runOn.database());
    bool ok = false;
    if (params.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant& value : params)
                query.addBindValue(value);
            ok = query.exec();
        }
    }
    if (!ok)
        return failStatement(query.lastError(), sql);
    if (firstValue)
        *firstValue = query.next() ? query.value(0) : QVariant();
    return true;
}

bool SchemaContext::exec(const QString& sql, const QVariantList& params)
{
    return run(sql, params);
}

bool SchemaContext::execFor(const QString& sqlite, const QString& postgres, const QVariantList& params)
{
    return run(m_runOn.engine() == Engine::PostgreSQL ? postgres : sqlite, params);
}

QVariant SchemaContext::value(const QString& sql, const QVariantList& params)
{
    QVariant first;
    run(sql, params, &first);
    return first;
}

QString SchemaContext::objectKind(const QString& name, SchemaDatabase database)
{
    return value(dialect().objectKindQuery(), {schema(database), name}).toString();
}

bool SchemaContext::tableExists(const char* table, SchemaDatabase database)
{
    return objectKind(QLatin1String(table), database) == QLatin1String("table");
}

bool SchemaContext::columnExists(const char* table, const char* column, SchemaDatabase database)
{
    return value(dialect().columnExistsQuery(), {schema(database), QLatin1String(table), QLatin1String(column)}).isValid();
}

QStringList SchemaContext::columnsOf(const QString& schemaName, const QString& table)
{
    QSqlQuery query(m_runOn.database());
    query.prepare(dialect().columnsQuery());
    query.addBindValue(schemaName);
    query.addBindValue(table);
    if (!query.exec()) {
        failStatement(query.lastError(), dialect().columnsQuery());
        return {};
    }
    QStringList columns;
    while (query.next())
        columns << query.value(0).toString();
    return columns;
}

bool SchemaContext::createTable(const TableDef& table)
{
    for (const QString& statement : dialect().createTable(table, schema(table.database)))
        if (!exec(statement))
            return false;
    return true;
}

bool SchemaContext::addColumn(const char* table, const ColumnDef& column, SchemaDatabase database)
{
    return exec(dialect().addColumn(schema(database), QLatin1String(table), column));
}

bool SchemaContext::alterColumn(const char* table, const ColumnDef& column, SchemaDatabase database)
{
    if (dialect().engine() == Engine::PostgreSQL)
        return alterColumnPostgres(table, column, database);
    const QString name = QLatin1String(column.name);
    return rebuildTable(table, database, [&](QStringList& elements) {
        const qsizetype at = columnIndex(elements, name);
        if (at < 0)
            return fail(QStringLiteral("ستون %1 در جدول %2 نيست").arg(name, QLatin1String(table)));
        // A self-numbering key is written on its column; it stays the key.
        static const QRegularExpression inlineKey(QStringLiteral("CONSTRAINT\\s+(\\S+)\\s+PRIMARY\\s+KEY"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch key = inlineKey.match(elements.at(at));
        if (key.hasMatch() && !column.identity)
            return fail(QStringLiteral("ستون %1 كليد خود شمار جدول %2 است").arg(name, QLatin1String(table)));
        elements[at] = dialect().columnDefinition(column, key.hasMatch() ? key.captured(1) : QString());
        return true;
    });
}

bool SchemaContext::alterColumnPostgres(const char* table, const ColumnDef& column, SchemaDatabase database)
{
    const QString target = qualifiedName(database, table);
    const QString name = QLatin1String(column.name);
    const QString type = dialect().typeName(column);
    const QVariant current = value(QStringLiteral(
        "SELECT format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
        "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = ? AND c.relname = lower(?) AND a.attname = lower(?) AND NOT a.attisdropped"),
        {schema(database), QLatin1String(table), name});
    if (!current.isValid())
        return fail(QStringLiteral("ستون %1 در جدول %2 نيست").arg(name, QLatin1String(table)));
    // PostgreSQL changes no type of a column a view reads (not even to the type it has): the
    // views that read it are made again around the change.
    if (current.toString() != type) {
        QList<QPair<QString, QString>> views;
        {
            QSqlQuery query(m_runOn.database());
            query.prepare(QStringLiteral(
                "SELECT DISTINCT v.oid::regclass::text, pg_get_viewdef(v.oid) FROM pg_depend d "
                "JOIN pg_rewrite r ON r.oid = d.objid JOIN pg_class v ON v.oid = r.ev_class "
                "JOIN pg_class t ON t.oid = d.refobjid JOIN pg_namespace n ON n.oid = t.relnamespace "
                "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
                "WHERE d.classid = 'pg_rewrite'::regclass AND d.refclassid = 'pg_class'::regclass "
                "AND n.nspname = ? AND t.relname = lower(?) AND a.attname = lower(?) AND v.oid <> t.oid"));
            query.addBindValue(schema(database));
            query.addBindValue(QLatin1String(table));
            query.addBindValue(name);
            if (!query.exec())
                return failStatement(query.lastError(), query.lastQuery());
            while (query.next()) {
                QString definition = query.value(1).toString().trimmed();
                if (definition.endsWith(QLatin1Char(';')))
                    definition.chop(1);
                views.append({query.value(0).toString(), definition});
            }
        }
        for (const auto& view : views)
            if (!exec(QStringLiteral("DROP VIEW ") + view.first))
                return false;
        if (!exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING %2::%3").arg(target, name, type)))
            return false;
        for (const auto& view : views)
            if (!exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(view.first, view.second)))
                return false;
    }
    if (!exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3 NOT NULL")
                  .arg(target, name, column.nullable ? QStringLiteral("DROP") : QStringLiteral("SET"))))
        return false;
    if (column.identity)
        return true;  // numbered by the table: no default of its own
    if (column.defaultValue)
        return exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                        .arg(target, name, dialect().defaultExpression(QLatin1String(column.defaultValue))));
    return exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(target, name));
}

bool SchemaContext::dropColumn(const char* table, const char* column, SchemaDatabase database)
{
    const QString name = QLatin1String(column);
    if (dialect().engine() == Engine::PostgreSQL)
        return exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(qualifiedName(database, table), name));
    return rebuildTable(
        table, database,
        [&](QStringList& elements) {
            const qsizetype at = columnIndex(elements, name);
            if (at < 0)
                return fail(QStringLiteral("ستون %1 در جدول %2 نيست").arg(name, QLatin1String(table)));
            elements.removeAt(at);
            // The constraints on the column go with it, as on the other engine.
            elements.removeIf([&](const QString& element) {
                return elementColumn(element).isEmpty()
                       && constraintColumns(element).contains(name, Qt::CaseInsensitive);
            });
            return true;
        },
        name);
}

bool SchemaContext::addForeignKey(const char* table, const ForeignKeyDef& key, SchemaDatabase database)
{
    const QString clause = dialect().foreignKeyClause(schema(database), key);
    if (dialect().engine() == Engine::PostgreSQL)
        return exec(QStringLiteral("ALTER TABLE %1 ADD %2").arg(qualifiedName(database, table), clause));
    return rebuildTable(table, database, [&](QStringList& elements) {
        elements << clause;
        return true;
    });
}

bool SchemaContext::addUnique(const char* table, const UniqueDef& unique, SchemaDatabase database)
{
    const QString clause = QStringLiteral("CONSTRAINT %1 UNIQUE (%2)")
                               .arg(QLatin1String(unique.name), names(unique.columns).join(QStringLiteral(", ")));
    if (dialect().engine() == Engine::PostgreSQL)
        return exec(QStringLiteral("ALTER TABLE %1 ADD %2").arg(qualifiedName(database, table), clause));
    return rebuildTable(table, database, [&](QStringList& elements) {
        elements << clause;
        return true;
    });
}

bool SchemaContext::addIndex(const char* table, const IndexDef& index, SchemaDatabase database)
{
    return exec(dialect().createIndex(schema(database), QLatin1String(table), index, false));
}

bool SchemaContext::dropObject(const char* name, SchemaDatabase database)
{
    const QString kind = objectKind(QLatin1String(name), database);
    if (hasFailed())
        return false;
    if (kind.isEmpty())
        return true;
    if (kind == QLatin1String("function")) {
        for (const QString& statement : MDL_Function_Pg_Drop(QLatin1String(name)))
            if (!exec(statement))
                return false;
        return true;
    }
    return exec(dialect().dropStatement(kind, qualifiedName(database, name)));
}

bool SchemaContext::createView(const char* name, const QString& select, SchemaDatabase database)
{
    const QString kind = objectKind(QLatin1String(name), database);
    if (hasFailed())
        return false;
    if (!kind.isEmpty() && kind != QLatin1String("view"))
        return fail(QStringLiteral("%1 نماي بانك اطلاعاتي نيست").arg(QLatin1String(name)));
    if (!kind.isEmpty() && !exec(dialect().dropStatement(kind, qualifiedName(database, name))))
        return false;
    return exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(qualifiedName(database, name), select));
}

bool SchemaContext::installFunction(const char* name)
{
    // On SQLite every connection registers the C++ body when it opens.
    if (dialect().engine() != Engine::PostgreSQL)
        return true;
    const QStringList statements = MDL_Function_Pg_Twin(QLatin1String(name));
    if (statements.isEmpty())
        return fail(QStringLiteral("متن تابع %1 براي PostgreSQL وجود ندارد").arg(QLatin1String(name)));
    for (const QString& statement : statements)
        if (!exec(statement))
            return false;
    return true;
}

bool SchemaContext::foreignKeysHold()
{
    if (dialect().engine() == Engine::PostgreSQL)
        return true;
    QSqlQuery query(m_runOn.database());
    if (!query.exec(QStringLiteral("PRAGMA foreign_key_check")))
        return failStatement(query.lastError(), QStringLiteral("PRAGMA foreign_key_check"));
    if (!query.next())
        return true;
    return fail(QStringLiteral("رديف %1 از جدول %2 به رديفي از جدول %3 اشاره مي كند كه وجود ندارد")
                    .arg(query.value(1).toString(), query.value(0).toString(), query.value(2).toString()));
}

bool SchemaContext::rebuildTable(const char* table, SchemaDatabase database, const ElementEdit& edit,
                                 const QString& droppedColumn)
{
    const QString schemaName = schema(database);
    const QString tableName = QLatin1String(table);
    const QString master = dialect().qualified(schemaName, QStringLiteral("sqlite_master"));

    const QString createSql = value(QStringLiteral("SELECT sql FROM %1 WHERE type = 'table' AND lower(name) = lower(?)")
                                        .arg(master),
                                    {tableName})
                                  .toString();
    QStringList elements;
    if (hasFailed())
        return false;
    if (!splitCreateTable(createSql, elements))
        return fail(QStringLiteral("جدول %1 وجود ندارد").arg(tableName));
    const QStringList oldColumns = columnsOf(schemaName, tableName);
    if (!edit(elements))
        return false;

    // Indexes and triggers are dropped with the table; keep their texts to make them again.
    QStringList dependents;
    {
        QSqlQuery query(m_runOn.database());
        query.prepare(QStringLiteral("SELECT name, sql FROM %1 WHERE type IN ('index', 'trigger') "
                                     "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL")
                          .arg(master));
        query.addBindValue(tableName);
        if (!query.exec())
            return failStatement(query.lastError(), query.lastQuery());
        while (query.next()) {
            const QString name = query.value(0).toString();
            if (!droppedColumn.isEmpty()
                && value(QStringLiteral("SELECT 1 FROM pragma_index_info(?, ?) WHERE lower(name) = lower(?)"),
                         {name, schemaName, droppedColumn})
                       .isValid())
                continue;
            QString sql = query.value(1).toString();
            if (schemaName != QLatin1String("main"))
                sql.replace(QRegularExpression(QStringLiteral("^(CREATE\\s+(UNIQUE\\s+)?(INDEX|TRIGGER)\\s+)"),
                                               QRegularExpression::CaseInsensitiveOption),
                            QStringLiteral("\\1%1.").arg(schemaName));
            dependents << sql;
        }
    }

    const QString rebuilt = tableName + QStringLiteral("__rebuild");
    if (!exec(QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                  .arg(dialect().qualified(schemaName, rebuilt), elements.join(QStringLiteral(",\n  ")))))
        return false;
    QStringList copied;
    const QStringList newColumns = columnsOf(schemaName, rebuilt);
    for (const QString& column : oldColumns)
        if (newColumns.contains(column, Qt::CaseInsensitive))
            copied << column;
    const QString list = copied.join(QStringLiteral(", "));
    // Legacy renaming leaves views and other tables' references naming the table as they are.
    const bool done = exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                               .arg(dialect().qualified(schemaName, rebuilt), list,
                                    dialect().qualified(schemaName, tableName)))
                      && exec(QStringLiteral("DROP TABLE %1").arg(dialect().qualified(schemaName, tableName)))
                      && exec(QStringLiteral("PRAGMA legacy_alter_table=ON"))
                      && exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                                  .arg(dialect().qualified(schemaName, rebuilt), tableName));
    QSqlQuery(m_runOn.database()).exec(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
    if (!done)
        return false;
    for (const QString& sql : dependents)
        if (!exec(sql))
            return false;
    return true;
}

