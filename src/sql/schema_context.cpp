#include "sql/schema_context.h"

#include "core/dialect.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/logs.h"
#include "sql/database_functions.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kCommandSender = QStringLiteral("MDL_Command_Recordset");
const QString kUpgradeSender = QStringLiteral("MDL_Upgrade_Schema");

// What a call works on, as a failure names it to the user.
namespace Work {
const QString CreateTable = QStringLiteral("ساختن جدول %1");
const QString AddColumn = QStringLiteral("افزودن ستون %2 به جدول %1");
const QString AlterColumn = QStringLiteral("تغيير ستون %2 در جدول %1");
const QString DropColumn = QStringLiteral("حذف ستون %2 از جدول %1");
const QString AddKey = QStringLiteral("افزودن كليد %2 به جدول %1");
const QString AddIndex = QStringLiteral("ساختن فهرست %2 روي جدول %1");
const QString DropObject = QStringLiteral("حذف %1");
const QString CreateView = QStringLiteral("ساختن نماي %1");
const QString InstallFunction = QStringLiteral("ساختن تابع %1");
const QString WriteTable = QStringLiteral("نوشتن در جدول %1");
const QString ReadTable = QStringLiteral("خواندن جدول %1");
const QString Statement = QStringLiteral("دستور %1");
const QString KeyCheck = QStringLiteral("بررسي كليدهاي جدول %1");
}

const QString kBrokenKey = QStringLiteral("رديف %1 از جدول %2 به رديفي از جدول %3 اشاره مي كند كه وجود ندارد");
const QString kOrphans = QStringLiteral(
    "كليد %1 بدون بررسي رديف هاي موجود به جدول %2 افزوده شد؛ اين رديف ها به رديفي از جدول %3 اشاره مي كنند كه وجود ندارد:");
const QString kNoticeOfStep = QStringLiteral("مرحله %1: %2");
const QString kMoreRows = QStringLiteral("... و %1 رديف ديگر (فهرست كامل در پرونده Log.log)");

// The object a statement works on, for a failure outside any named call.
QString workOfStatement(const QString& sql)
{
    struct Form {
        const char* pattern;
        const QString* work;
    };
    static const Form forms[] = {
        {"^\\s*(?:INSERT|REPLACE)\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+([\\w.]+)", &Work::WriteTable},
        {"^\\s*UPDATE\\s+([\\w.]+)", &Work::WriteTable},
        {"^\\s*DELETE\\s+FROM\\s+([\\w.]+)", &Work::WriteTable},
        {"^\\s*CREATE\\s+(?:TEMP\\s+)?VIEW\\s+([\\w.]+)", &Work::CreateView},
        {"^\\s*CREATE\\s+TABLE\\s+([\\w.]+)", &Work::CreateTable},
        {"^\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?FUNCTION\\s+([\\w.]+)", &Work::InstallFunction},
        {"^\\s*SELECT\\b.*?\\bFROM\\s+([\\w.]+)", &Work::ReadTable},
    };
    for (const Form& form : forms) {
        const QRegularExpression expression(QLatin1String(form.pattern),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = expression.match(sql);
        if (match.hasMatch())
            return form.work->arg(match.captured(1));
    }
    return Work::Statement.arg(sql.simplified().left(60));
}

// The table a statement writes rows into ("schema.table" or "table"), empty for any other.
QString writtenTable(const QString& sql)
{
    static const QRegularExpression write(
        QStringLiteral("^\\s*(?:(?:INSERT|REPLACE)\\s+(?:OR\\s+\\w+\\s+)?INTO|UPDATE(?:\\s+OR\\s+\\w+)?|DELETE\\s+FROM)\\s+([\\w.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = write.match(sql);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString keyIdentity(const QString& child, const QString& parent, const QStringList& columns)
{
    return child + QLatin1Char('|') + parent + QLatin1Char('|') + columns.join(QLatin1Char(','));
}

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

class SchemaContext::Operation {
public:
    Operation(SchemaContext& context, const QString& work)
        : m_context(context)
        , m_outermost(context.m_operation.isEmpty())
    {
        if (m_outermost)
            m_context.m_operation = work;
    }
    ~Operation()
    {
        if (m_outermost)
            m_context.m_operation.clear();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    SchemaContext& m_context;
    bool m_outermost;
};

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

void SchemaContext::report(const AppError& error, const QString& sender)
{
    if (m_reporting == Reporting::Handler) {
        MDL_Error_Handler(nullptr, error, sender);
        return;
    }
    g_Last_Err_Number = error.number;
    g_Last_Err_Text = error.description;
    MDL_Activity_Log(nullptr, error.number, error.description, sender);
    MDL_Error_Log(nullptr, error.number, error.description, sender);
}

bool SchemaContext::failStatement(const QSqlError& error, const QString& sql)
{
    m_failed = true;
    m_lastFailure = error.text() + QLatin1Char('\n') + sql;
    m_failedObject = m_operation.isEmpty() ? workOfStatement(sql) : m_operation;
    AppError classified = MDL_Classify_Error(error, sql);
    if (m_reporting == Reporting::LogOnly)
        classified.description = m_failedObject + QStringLiteral(": ") + error.text() + QStringLiteral(" [") + sql + QLatin1Char(']');
    report(classified, kCommandSender);
    return false;
}

bool SchemaContext::fail(const QString& description)
{
    return failOn(description, description);
}

bool SchemaContext::failOn(const QString& object, const QString& description)
{
    m_failed = true;
    m_lastFailure = description;
    m_failedObject = object;
    report(AppError{ErrorNumber::Fail, object == description ? description : object + QStringLiteral(": ") + description,
                    ErrorKind::Other},
           kUpgradeSender);
    return false;
}

void SchemaContext::notice(const QString& text, const QStringList& rows)
{
    constexpr qsizetype ShownRows = 20;
    const QString told = m_stepDate.isEmpty() ? text : kNoticeOfStep.arg(m_stepDate, text);
    MDL_Activity_Log(nullptr, 0, told + QLatin1Char(' ') + rows.join(QStringLiteral("; ")), kUpgradeSender);
    QStringList shown = rows.mid(0, ShownRows);
    if (rows.size() > ShownRows)
        shown << kMoreRows.arg(rows.size() - ShownRows);
    m_notices << told + QLatin1Char('\n') + shown.join(QLatin1Char('\n'));
}

void SchemaContext::beginStep(const QString& date)
{
    resetFailure();
    m_stepDate = date;
    m_touched.clear();
    m_uncheckedKeys.clear();
    m_addedKeys.clear();
}

bool SchemaContext::run(const QString& sql, const QVariantList& params, QVariant* firstValue)
{
    touchTarget(sql);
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
    const Operation work(*this, Work::CreateTable.arg(QLatin1String(table.name)));
    m_referrers.clear();
    for (const QString& statement : dialect().createTable(table, schema(table.database)))
        if (!exec(statement))
            return false;
    return true;
}

bool SchemaContext::addColumn(const char* table, const ColumnDef& column, SchemaDatabase database)
{
    const Operation work(*this, Work::AddColumn.arg(QLatin1String(table), QLatin1String(column.name)));
    return exec(dialect().addColumn(schema(database), QLatin1String(table), column));
}

bool SchemaContext::alterColumn(const char* table, const ColumnDef& column, SchemaDatabase database)
{
    const Operation work(*this, Work::AlterColumn.arg(QLatin1String(table), QLatin1String(column.name)));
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
    const Operation work(*this, Work::DropColumn.arg(QLatin1String(table), QLatin1String(column)));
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
    m_referrers.clear();
    const QString added = Work::AddKey.arg(QLatin1String(table), QLatin1String(key.name));
    const Operation work(*this, added);
    const QString clause = dialect().foreignKeyClause(schema(database), key);
    QStringList columns;
    for (const char* column : key.columns)
        columns << QLatin1String(column);
    m_addedKeys.insert(keyIdentity(QLatin1String(table), QLatin1String(key.referencedTable), columns).toLower(), added);
    if (dialect().engine() == Engine::PostgreSQL)
        return exec(QStringLiteral("ALTER TABLE %1 ADD %2").arg(qualifiedName(database, table), clause));
    return rebuildTable(table, database, [&](QStringList& elements) {
        elements << clause;
        return true;
    });
}

bool SchemaContext::addForeignKeyUnchecked(const char* table, const ForeignKeyDef& key, const QStringList& rowKey,
                                           SchemaDatabase database)
{
    m_referrers.clear();
    const Operation work(*this, Work::AddKey.arg(QLatin1String(table), QLatin1String(key.name)));
    QStringList columns;
    QStringList matches;
    QStringList present;
    const QString parent = qualifiedName(database, key.referencedTable);
    for (std::size_t i = 0; i < key.columns.size(); ++i) {
        const QString column = QLatin1String(key.columns[i]);
        columns << column;
        present << QStringLiteral("%1.%2 IS NOT NULL").arg(QLatin1String(table), column);
        matches << QStringLiteral("P.%1 = %2.%3")
                       .arg(QLatin1String(key.referencedColumns[i]), QLatin1String(table), column);
    }
    QStringList orphans;
    const QString condition = QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM %2 P WHERE %3)")
                                  .arg(present.join(QStringLiteral(" AND ")), parent, matches.join(QStringLiteral(" AND ")));
    if (!describeRows(table, condition, rowKey, columns, orphans, database))
        return false;
    if (!orphans.isEmpty())
        notice(kOrphans.arg(QLatin1String(key.name), QLatin1String(table), QLatin1String(key.referencedTable)), orphans);

    const QString clause = dialect().foreignKeyClause(schema(database), key);
    if (dialect().engine() == Engine::PostgreSQL)
        return exec(QStringLiteral("ALTER TABLE %1 ADD %2 NOT VALID").arg(qualifiedName(database, table), clause));
    m_uncheckedKeys.insert(keyIdentity(QLatin1String(table), QLatin1String(key.referencedTable), columns).toLower());
    return rebuildTable(table, database, [&](QStringList& elements) {
        elements << clause;
        return true;
    });
}

bool SchemaContext::describeRows(const char* table, const QString& condition, const QStringList& rowKey,
                                 const QStringList& shown, QStringList& rows, SchemaDatabase database)
{
    const QStringList columns = rowKey + shown;
    QSqlQuery query(m_runOn.database());
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                            .arg(columns.join(QStringLiteral(", ")), qualifiedName(database, table), condition,
                                 rowKey.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + rowKey.join(QStringLiteral(", ")));
    if (!query.exec(sql))
        return failStatement(query.lastError(), sql);
    const auto named = [&](qsizetype from, qsizetype to) {
        QStringList pairs;
        for (qsizetype i = from; i < to; ++i)
            pairs << columns.at(i) + QLatin1Char('=')
                         + (query.value(int(i)).isNull() ? QStringLiteral("NULL") : query.value(int(i)).toString());
        return pairs.join(QStringLiteral(", "));
    };
    while (query.next()) {
        QString row = QLatin1String(table) + QStringLiteral(" (") + named(0, rowKey.size()) + QLatin1Char(')');
        if (!shown.isEmpty())
            row += QStringLiteral(": ") + named(rowKey.size(), columns.size());
        rows << row;
    }
    return true;
}

bool SchemaContext::addUnique(const char* table, const UniqueDef& unique, SchemaDatabase database)
{
    const Operation work(*this, Work::AddKey.arg(QLatin1String(table), QLatin1String(unique.name)));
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
    const Operation work(*this, Work::AddIndex.arg(QLatin1String(table), QLatin1String(index.name)));
    return exec(dialect().createIndex(schema(database), QLatin1String(table), index, false));
}

bool SchemaContext::dropObject(const char* name, SchemaDatabase database)
{
    const Operation work(*this, Work::DropObject.arg(QLatin1String(name)));
    m_referrers.clear();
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
    const Operation work(*this, Work::CreateView.arg(QLatin1String(name)));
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
    const Operation work(*this, Work::InstallFunction.arg(QLatin1String(name)));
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

void SchemaContext::touchTarget(const QString& sql)
{
    // A rebuild's own statements write its copy, which takes the table's place: the table was
    // noted when the rebuild began.
    if (dialect().engine() != Engine::SQLite || m_stepDate.isEmpty() || m_rebuilding)
        return;
    const QString target = writtenTable(sql);
    if (target.isEmpty())
        return;
    const qsizetype dot = target.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        touch(target.left(dot), target.mid(dot + 1));
        return;
    }
    // An unqualified name is the first table of that name in the connection's search order.
    QSqlQuery query(m_runOn.database());
    query.prepare(QStringLiteral("SELECT schema FROM pragma_table_list WHERE lower(name) = lower(?) AND type = 'table' "
                                 "AND schema <> 'temp' ORDER BY schema <> 'main'"));
    query.addBindValue(target);
    if (query.exec() && query.next())
        touch(query.value(0).toString(), target);
}

void SchemaContext::touch(const QString& schemaName, const QString& table)
{
    if (dialect().engine() != Engine::SQLite || m_stepDate.isEmpty())
        return;
    const QString key = (schemaName + QLatin1Char('.') + table).toLower();
    if (m_touched.contains(key))
        return;
    Touched touched{schemaName, table, {}};
    keyViolations(schemaName, table, touched.before);
    m_touched.insert(key, touched);
}

bool SchemaContext::keyViolations(const QString& schemaName, const QString& table, Violations& found)
{
    const Operation work(*this, Work::KeyCheck.arg(table));
    // The table itself (unless the step dropped it) and every table with a key pointing at it.
    QStringList children;
    {
        QSqlQuery exists(m_runOn.database());
        exists.prepare(QStringLiteral("SELECT 1 FROM pragma_table_list WHERE schema = ? AND lower(name) = lower(?) "
                                      "AND type = 'table'"));
        exists.addBindValue(schemaName);
        exists.addBindValue(table);
        if (!exists.exec())
            return failStatement(exists.lastError(), exists.lastQuery());
        if (exists.next())
            children << table;
    }
    if (!m_referrers.contains(schemaName)) {
        QMultiHash<QString, QString> referrers;
        QSqlQuery query(m_runOn.database());
        query.prepare(QStringLiteral("SELECT DISTINCT m.name, f.\"table\" FROM %1 m, pragma_foreign_key_list(m.name, ?) f "
                                     "WHERE m.type = 'table'")
                          .arg(dialect().qualified(schemaName, QStringLiteral("sqlite_master"))));
        query.addBindValue(schemaName);
        if (!query.exec())
            return failStatement(query.lastError(), query.lastQuery());
        while (query.next())
            referrers.insert(query.value(1).toString().toLower(), query.value(0).toString());
        m_referrers.insert(schemaName, referrers);
    }
    for (const QString& child : m_referrers.value(schemaName).values(table.toLower()))
        if (child.compare(table, Qt::CaseInsensitive) != 0)
            children << child;
    for (const QString& child : children) {
        QSqlQuery check(m_runOn.database());
        check.prepare(QStringLiteral("SELECT c.rowid, c.parent, c.fkid FROM pragma_foreign_key_check(?, ?) c"));
        check.addBindValue(child);
        check.addBindValue(schemaName);
        if (!check.exec())
            return failStatement(check.lastError(), check.lastQuery());
        while (check.next()) {
            const QString parent = check.value(1).toString();
            if (child.compare(table, Qt::CaseInsensitive) != 0 && parent.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            // A violation is named by its values, not its rowid, which a table rebuild renumbers.
            QStringList columns;
            QSqlQuery key(m_runOn.database());
            key.prepare(QStringLiteral("SELECT \"from\" FROM pragma_foreign_key_list(?, ?) WHERE id = ? ORDER BY seq"));
            key.addBindValue(child);
            key.addBindValue(schemaName);
            key.addBindValue(check.value(2));
            if (!key.exec())
                return failStatement(key.lastError(), key.lastQuery());
            while (key.next())
                columns << key.value(0).toString();
            QStringList values;
            QSqlQuery row(m_runOn.database());
            row.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                            .arg(columns.join(QStringLiteral(", ")), dialect().qualified(schemaName, child)));
            row.addBindValue(check.value(0));
            if (!row.exec())
                return failStatement(row.lastError(), row.lastQuery());
            if (row.next())
                for (int i = 0; i < columns.size(); ++i)
                    values << row.value(i).toString();
            found[keyIdentity(child, parent, columns) + QLatin1Char('|') + values.join(QLatin1Char(','))] += 1;
        }
    }
    return true;
}

bool SchemaContext::foreignKeysHold()
{
    if (dialect().engine() != Engine::SQLite)
        return true;
    for (const Touched& touched : std::as_const(m_touched)) {
        Violations after;
        if (!keyViolations(touched.schema, touched.table, after))
            return false;
        for (auto violation = after.cbegin(); violation != after.cend(); ++violation) {
            if (violation.value() <= touched.before.value(violation.key()))
                continue;
            const QStringList parts = violation.key().split(QLatin1Char('|'));
            const QString identity = parts.mid(0, 3).join(QLatin1Char('|')).toLower();
            if (m_uncheckedKeys.contains(identity))
                continue;
            // Named as the other engine names it: the key the step added, or the table whose
            // write broke it.
            const QString& child = parts.value(0);
            const QString& parent = parts.value(1);
            QString object = m_addedKeys.value(identity);
            if (object.isEmpty())
                object = Work::WriteTable.arg(
                    m_touched.contains(QString(touched.schema + QLatin1Char('.') + child).toLower()) ? child : parent);
            return failOn(object, kBrokenKey.arg(parts.value(2) + QLatin1Char('=') + parts.value(3), child, parent));
        }
    }
    return true;
}

bool SchemaContext::rebuildTable(const char* table, SchemaDatabase database, const ElementEdit& edit,
                                 const QString& droppedColumn)
{
    const QString schemaName = schema(database);
    const QString tableName = QLatin1String(table);
    const QString master = dialect().qualified(schemaName, QStringLiteral("sqlite_master"));
    touch(schemaName, tableName);
    m_referrers.clear();
    const QScopedValueRollback rebuilding(m_rebuilding, true);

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

