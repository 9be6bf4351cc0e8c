#include "sql/schema_context.h"

#include "core/connection.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "db/dialect.h"
#include "sql/database_functions.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kCommandSender = QStringLiteral("MDL_Command_Recordset");
const QString kUpgradeSender = QStringLiteral("MDL_Upgrade_Schema");

}

SchemaContext::SchemaContext(Connection& runOn, Connection& program, Connection& common, const QString& sender)
    : m_runOn(runOn)
    , m_statementSender(sender.isEmpty() ? kCommandSender : sender)
    , m_failureSender(sender.isEmpty() ? kUpgradeSender : sender)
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
    MDL_Error_Handler(nullptr, MDL_Classify_Error(error, sql), m_statementSender);
    return false;
}

bool SchemaContext::fail(const QString& description)
{
    m_failed = true;
    m_lastFailure = description;
    MDL_Error_Handler(nullptr, ErrorNumber::Fail, description, m_failureSender);
    return false;
}

bool SchemaContext::run(const QString& sql, const QVariantList& params, QList<QVariantList>* result)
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
    while (result && query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result->append(row);
    }
    return true;
}

bool SchemaContext::exec(const QString& sql, const QVariantList& params)
{
    return run(sql, params);
}

bool SchemaContext::execFor(const QString& sqlite, const QString& postgres, const QVariantList& params)
{
    return run(dialect().choose(sqlite, postgres), params);
}

QVariant SchemaContext::value(const QString& sql, const QVariantList& params)
{
    const auto found = rows(sql, params);
    return found && !found->isEmpty() ? found->constFirst().value(0) : QVariant();
}

std::optional<QList<QVariantList>> SchemaContext::rows(const QString& sql, const QVariantList& params)
{
    QList<QVariantList> result;
    if (!run(sql, params, &result))
        return std::nullopt;
    return result;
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
    return dialect().alterColumn(*this, schema(database), QLatin1String(table), column);
}

bool SchemaContext::dropColumn(const char* table, const char* column, SchemaDatabase database)
{
    return dialect().dropColumn(*this, schema(database), QLatin1String(table), QLatin1String(column));
}

bool SchemaContext::addForeignKey(const char* table, const ForeignKeyDef& key, SchemaDatabase database)
{
    return dialect().addConstraint(*this, schema(database), QLatin1String(table),
                                   dialect().foreignKeyClause(schema(database), key));
}

bool SchemaContext::addUnique(const char* table, const UniqueDef& unique, SchemaDatabase database)
{
    return dialect().addConstraint(*this, schema(database), QLatin1String(table), dialect().uniqueClause(unique));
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
    // Where functions live in the program, every connection registers the C++ body as it opens.
    if (!dialect().functionsInDatabase())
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
    return dialect().foreignKeysHold(*this);
}
