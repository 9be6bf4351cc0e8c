/*
 * Applies schema changes and other statements on one connection and keeps what went wrong. Its
 * methods ask the dialect for the SQL and send it through run(), where a failure is recorded,
 * reported and returned as false. Where the dialect checks foreign keys after steps, each step
 * must go in order: beginStep() clears the records, the first change to a table counts the key
 * violations that exist already, and foreignKeysHold() compares them with those at the end. While
 * a rebuild is under way, its own statements are left out of that record.
 */
#include "sql/schema_context.h"

#include "core/connection.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/logs.h"
#include "core/read_rows.h"
#include "db/dialect.h"
#include "sql/database_functions.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// These two senders apply when the constructor is given none: the first for a failed statement,
// the second for other failures and for notices.
const QString kCommandSender = QStringLiteral("MDL_Command_Recordset");
const QString kUpgradeSender = QStringLiteral("MDL_Upgrade_Schema");

// What a call works on, as a failure names it to the user.
namespace Work {
const QString CreateTable = QStringLiteral("ساختن جدول %1");
// The wording puts %2 before %1, but arg() goes by number, so callers pass the table first and the
// column, key or index second.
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
    // Pairs the opening of a statement with the text that names its work. The patterns are tied to
    // the start, so an INSERT ... SELECT is named as a write and not as a read.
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
        // The dot has to match line breaks as well, so that a SELECT written over several lines is
        // followed to its FROM.
        const QRegularExpression expression(QLatin1String(form.pattern),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = expression.match(sql);
        if (match.hasMatch())
            return form.work->arg(match.captured(1));
    }
    // With no form matching, the statement itself is the name: blanks collapsed, first 60
    // characters.
    return Work::Statement.arg(sql.simplified().left(60));
}

// The table a statement writes rows into ("schema.table" or "table"), empty for any other.
QString writtenTable(const QString& sql)
{
    // Other statements, CREATE and ALTER among them, give the empty text; the methods that rebuild
    // a table or add a key to it call touch() themselves.
    static const QRegularExpression write(
        QStringLiteral("^\\s*(?:(?:INSERT|REPLACE)\\s+(?:OR\\s+\\w+\\s+)?INTO|UPDATE(?:\\s+OR\\s+\\w+)?|DELETE\\s+FROM)\\s+([\\w.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = write.match(sql);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Two key columns A and B from T to P give "T|P|A,B". foreignKeysHold() rebuilds this form from
// the first three parts of a violation, so the two must stay alike. Callers put it in lower case
// before using it as a look-up key.
QString keyIdentity(const QString& child, const QString& parent, const QStringList& columns)
{
    return child + QLatin1Char('|') + parent + QLatin1Char('|') + columns.join(QLatin1Char(','));
}

}

// Holds the name of the work under way for as long as the object lives, so that a statement
// failing inside is reported under that name. When such objects are nested, only the outermost
// sets and clears the name: an inner call neither replaces it nor ends it early.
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
    // A copy would clear the name at its own end, while the first object is still in use.
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    SchemaContext& m_context;
    bool m_outermost;
};

// The connections are kept by reference and must outlive the context. A sender given here is used
// for failed statements and for all other reports alike.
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
    // The dialect is that of the connection the statements run on, also when the object lies in
    // another database.
    return m_runOn.dialect();
}

// schema() takes only the database name from this connection; statements still run on m_runOn.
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
    // A connection that has no database name yet falls back to the configured name.
    if (name.isEmpty())
        name = database == SchemaDatabase::Common ? g_DBName : database == SchemaDatabase::Program ? g_DBName_H : g_DBName_Hesab;
    // The database counts as the running connection's own if it is the same object, or another
    // connection to a database of the same name in any letter case. The dialect needs this to
    // choose the schema.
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
    // Outside the Handler mode the error goes to no handler, so the last-error globals and both
    // logs are filled here.
    g_Last_Err_Number = error.number;
    g_Last_Err_Text = error.description;
    MDL_Activity_Log(nullptr, error.number, error.description, sender);
    MDL_Error_Log(nullptr, error.number, error.description, sender);
}

// Always returns false, so that a caller can record, report and leave in one return statement.
bool SchemaContext::failStatement(const QSqlError& error, const QString& sql)
{
    m_failed = true;
    m_lastFailure = error.text() + QLatin1Char('\n') + sql;
    // The name set by an Operation goes first; the guess from the SQL text serves only statements
    // run outside one.
    m_failedObject = m_operation.isEmpty() ? workOfStatement(sql) : m_operation;
    AppError classified = MDL_Classify_Error(error, sql);
    // With nobody shown the error, the log line must tell it all: the object, the engine's message
    // and the SQL.
    if (m_reporting == Reporting::LogOnly)
        classified.description = m_failedObject + QStringLiteral(": ") + error.text() + QStringLiteral(" [") + sql + QLatin1Char(']');
    report(classified, m_statementSender);
    return false;
}

bool SchemaContext::fail(const QString& description)
{
    // Passing the same text twice tells failOn() that there is no separate object, so the report
    // does not repeat it.
    return failOn(description, description);
}

bool SchemaContext::failOn(const QString& object, const QString& description)
{
    m_failed = true;
    m_lastFailure = description;
    m_failedObject = object;
    report(AppError{ErrorNumber::Fail, object == description ? description : object + QStringLiteral(": ") + description,
                    ErrorKind::Other},
           m_failureSender);
    return false;
}

// The log receives all the rows on one line, while the kept notice shows the first 20 and a count
// of the rest: 23 rows give 20 lines and a closing line that says 3.
void SchemaContext::notice(const QString& text, const QStringList& rows)
{
    constexpr qsizetype ShownRows = 20;
    const QString told = m_stepDate.isEmpty() ? text : kNoticeOfStep.arg(m_stepDate, text);
    MDL_Activity_Log(nullptr, 0, told + QLatin1Char(' ') + rows.join(QStringLiteral("; ")), m_failureSender);
    QStringList shown = rows.mid(0, ShownRows);
    if (rows.size() > ShownRows)
        shown << kMoreRows.arg(rows.size() - ShownRows);
    m_notices << told + QLatin1Char('\n') + shown.join(QLatin1Char('\n'));
}

// Starts a step with empty records, so that violations and added keys from the step before do not
// count in this one. The notices are not cleared here. An empty date switches the key records off,
// since touch() then returns at once.
void SchemaContext::beginStep(const QString& date)
{
    resetFailure();
    m_stepDate = date;
    m_touched.clear();
    m_uncheckedKeys.clear();
    m_addedKeys.clear();
}

bool SchemaContext::run(const QString& sql, const QVariantList& params, QList<QVariantList>* result)
{
    // Must come before the statement runs: the count of violations has to show the table as it was
    // before this write.
    touchTarget(sql);
    // A look-up on PostgreSQL goes straight to libpq: one round trip where Qt's driver takes three.
    if (result) {
        // Tried only when rows are wanted. An outcome that is neither Failed nor Read falls
        // through to the Qt query below.
        const PostgresRead read = MDL_Read_Postgres_Rows(m_runOn.database(), sql, params);
        if (read.outcome == PostgresRead::Outcome::Failed)
            return failStatement(read.error, sql);
        if (read.outcome == PostgresRead::Outcome::Read) {
            const int columns = int(read.names.size());
            for (int row = 0; row < read.rows->count(); ++row) {
                QVariantList values;
                values.reserve(columns);
                for (int column = 0; column < columns; ++column)
                    values << read.rows->value(row, column);
                // Rows are added to the caller's list, which is not emptied first.
                result->append(values);
            }
            return true;
        }
    }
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
    // Without a result list no rows are fetched at all.
    while (result && query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result->append(row);
    }
    // A row that fails to come (a lock, a value the engine cannot compute) ends next() as the
    // last row does: the rows read so far are not the answer.
    if (result && query.lastError().isValid()) {
        result->clear();
        return failStatement(query.lastError(), sql);
    }
    return true;
}

bool SchemaContext::exec(const QString& sql, const QVariantList& params)
{
    return run(sql, params);
}

// One list of values serves either text, so both must have the same placeholders in the same
// order.
bool SchemaContext::execFor(const QString& sqlite, const QString& postgres, const QVariantList& params)
{
    return run(dialect().choose(sqlite, postgres), params);
}

// An empty value means no row or a failed query; hasFailed() tells which.
QVariant SchemaContext::value(const QString& sql, const QVariantList& params)
{
    const auto found = rows(sql, params);
    return found && !found->isEmpty() ? found->constFirst().value(0) : QVariant();
}

// A failed query gives nullopt and a query without rows an empty list, so a caller can keep the
// two apart.
std::optional<QList<QVariantList>> SchemaContext::rows(const QString& sql, const QVariantList& params)
{
    QList<QVariantList> result;
    if (!run(sql, params, &result))
        return std::nullopt;
    return result;
}

QString SchemaContext::objectKind(const QString& name, SchemaDatabase database)
{
    // Looked up in lower case, which relies on the dialect's query returning names that way, since
    // objectKinds() stores them as they come.
    return objectKinds({name}, database).value(name.toLower());
}

QHash<QString, QString> SchemaContext::objectKinds(const QStringList& names, SchemaDatabase database)
{
    QHash<QString, QString> kinds;
    if (names.isEmpty())
        return kinds;
    // The schema is bound first and the names after it, one placeholder for each name counted in
    // the query.
    QVariantList values{schema(database)};
    for (const QString& name : names)
        values << name;
    const auto found = rows(dialect().objectKindsQuery(int(names.size())), values);
    for (const QVariantList& row : found.value_or(QList<QVariantList>())) {
        const QString name = row.value(0).toString();
        // When a name comes back more than once, the first row decides its kind.
        if (!kinds.contains(name))
            kinds.insert(name, row.value(1).toString());
    }
    return kinds;
}

bool SchemaContext::tableExists(const char* table, SchemaDatabase database)
{
    // A view of this name does not count. A failed look-up also gives false.
    return objectKind(QLatin1String(table), database) == QLatin1String("table");
}

bool SchemaContext::columnExists(const char* table, const char* column, SchemaDatabase database)
{
    // Only whether a value came back matters, not which one.
    return value(dialect().columnExistsQuery(), {schema(database), QLatin1String(table), QLatin1String(column)}).isValid();
}

bool SchemaContext::createTable(const TableDef& table)
{
    const Operation work(*this, Work::CreateTable.arg(QLatin1String(table.name)));
    // The new table may bring foreign keys that the cached list of references does not know, so
    // the list is read again when next needed.
    m_references.clear();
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
    // Counts the violations while the table is still whole; after the rebuild it would be too late
    // to tell old ones from new.
    touch(schema(database), QLatin1String(table));
    // Cleared after touch(), not before: touch() may itself fill the cache, with the keys as they
    // stood before the change.
    m_references.clear();
    // Makes touchTarget() pass over the rebuild's own writes until this method returns, by
    // whichever path.
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    return dialect().alterColumn(*this, schema(database), QLatin1String(table), column);
}

bool SchemaContext::dropColumn(const char* table, const char* column, SchemaDatabase database)
{
    const Operation work(*this, Work::DropColumn.arg(QLatin1String(table), QLatin1String(column)));
    touch(schema(database), QLatin1String(table));
    // The same order as in alterColumn(): count first, then forget the references, then rebuild.
    m_references.clear();
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    return dialect().dropColumn(*this, schema(database), QLatin1String(table), QLatin1String(column));
}

bool SchemaContext::addForeignKey(const char* table, const ForeignKeyDef& key, SchemaDatabase database)
{
    const QString added = Work::AddKey.arg(QLatin1String(table), QLatin1String(key.name));
    const Operation work(*this, added);
    QStringList columns;
    for (const char* column : key.columns)
        columns << QLatin1String(column);
    // Remembered so that foreignKeysHold() can name this key, and not merely a table, if rows turn
    // out to break it.
    m_addedKeys.insert(keyIdentity(QLatin1String(table), QLatin1String(key.referencedTable), columns).toLower(), added);
    // The count is taken before the key exists. Rows that already break it therefore appear as new
    // violations at the end of the step and make it fail.
    touch(schema(database), QLatin1String(table));
    m_references.clear();
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    return dialect().addConstraint(*this, schema(database), QLatin1String(table),
                                   dialect().foreignKeyClause(schema(database), key));
}

// Adds a key although some rows may break it. Those rows are first searched for and told in a
// notice; then the key is exempted from the check at the end of the step, and only then is it
// added.
bool SchemaContext::addForeignKeyUnchecked(const char* table, const ForeignKeyDef& key, const QStringList& rowKey,
                                           SchemaDatabase database)
{
    const Operation work(*this, Work::AddKey.arg(QLatin1String(table), QLatin1String(key.name)));
    QStringList columns;
    QStringList matches;
    QStringList present;
    // Builds the test for a row that points at nothing. Columns A and B referring to X and Y of
    // the parent give "T.A IS NOT NULL AND T.B IS NOT NULL", and no P with P.X = T.A and P.Y =
    // T.B. A row with a null in one of the columns refers to nothing and is no orphan. Both column
    // lists must be equally long.
    for (std::size_t i = 0; i < key.columns.size(); ++i) {
        const QString column = QLatin1String(key.columns[i]);
        columns << column;
        present << QStringLiteral("%1.%2 IS NOT NULL").arg(QLatin1String(table), column);
        matches << QStringLiteral("P.%1 = %2.%3").arg(QLatin1String(key.referencedColumns[i]), QLatin1String(table), column);
    }
    QStringList orphans;
    const QString condition = QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM %2 P WHERE %3)")
                                  .arg(present.join(QStringLiteral(" AND ")), qualifiedName(database, key.referencedTable),
                                       matches.join(QStringLiteral(" AND ")));
    // If the search itself fails, the key is not added, as its orphans could not be told.
    if (!describeRows(table, condition, rowKey, columns, orphans, database))
        return false;
    if (!orphans.isEmpty())
        notice(kOrphans.arg(QLatin1String(key.name), QLatin1String(table), QLatin1String(key.referencedTable)), orphans);
    // The exemption covers this key until the next beginStep(), for old and new violations alike.
    m_uncheckedKeys.insert(keyIdentity(QLatin1String(table), QLatin1String(key.referencedTable), columns).toLower());
    touch(schema(database), QLatin1String(table));
    m_references.clear();
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    return dialect().addUncheckedConstraint(*this, schema(database), QLatin1String(table),
                                            dialect().foreignKeyClause(schema(database), key));
}

// Writes each row that meets the condition as one line, such as "T (ID=5): Code=9", with the key
// columns in the brackets and the shown ones after the colon. Lines are added to `rows` in key
// order, and a null is written as NULL.
bool SchemaContext::describeRows(const char* table, const QString& condition, const QStringList& rowKey,
                                 const QStringList& shown, QStringList& rows, SchemaDatabase database)
{
    const QStringList columns = rowKey + shown;
    // `this->` is needed because the parameter `rows` hides the method of that name.
    const auto found = this->rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                                      .arg(columns.join(QStringLiteral(", ")), qualifiedName(database, table), condition,
                                           rowKey.isEmpty() ? QString()
                                                            : QStringLiteral(" ORDER BY ") + rowKey.join(QStringLiteral(", "))));
    if (!found)
        return false;
    // Names the columns from `from` up to but not including `to`; the key columns come first in
    // the SELECT, so rowKey.size() is where the shown ones begin.
    const auto named = [&](const QVariantList& row, qsizetype from, qsizetype to) {
        QStringList pairs;
        for (qsizetype i = from; i < to; ++i)
            pairs << columns.at(i) + QLatin1Char('=') + (row.value(i).isNull() ? QStringLiteral("NULL") : row.value(i).toString());
        return pairs.join(QStringLiteral(", "));
    };
    for (const QVariantList& row : *found) {
        QString text = QLatin1String(table) + QStringLiteral(" (") + named(row, 0, rowKey.size()) + QLatin1Char(')');
        if (!shown.isEmpty())
            text += QStringLiteral(": ") + named(row, rowKey.size(), columns.size());
        rows << text;
    }
    return true;
}

bool SchemaContext::addUnique(const char* table, const UniqueDef& unique, SchemaDatabase database)
{
    const Operation work(*this, Work::AddKey.arg(QLatin1String(table), QLatin1String(unique.name)));
    // Treated like a new foreign key, as the dialect may have to rebuild the table to add the
    // constraint.
    touch(schema(database), QLatin1String(table));
    m_references.clear();
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    return dialect().addConstraint(*this, schema(database), QLatin1String(table), dialect().uniqueClause(unique));
}

bool SchemaContext::addIndex(const char* table, const IndexDef& index, SchemaDatabase database)
{
    const Operation work(*this, Work::AddIndex.arg(QLatin1String(table), QLatin1String(index.name)));
    // An index changes neither rows nor keys, so there is nothing to count and the cached
    // references stay good.
    return exec(dialect().createIndex(schema(database), QLatin1String(table), index, false));
}

bool SchemaContext::dropObject(const char* name, SchemaDatabase database)
{
    const Operation work(*this, Work::DropObject.arg(QLatin1String(name)));
    m_references.clear();
    const QString kind = objectKind(QLatin1String(name), database);
    // An empty kind also comes from a failed look-up, which must not pass for "nothing to drop". A
    // failure recorded earlier and not yet reset stops the call here as well.
    if (hasFailed())
        return false;
    // An object that is not there counts as dropped, so the call can be repeated.
    if (kind.isEmpty())
        return true;
    if (kind == QLatin1String("function")) {
        // A function may take several statements to drop; the first that fails ends the work.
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
    // Refuses a name that belongs to a table or another kind of object, which the drop below would
    // otherwise remove.
    if (!kind.isEmpty() && kind != QLatin1String("view"))
        return fail(QStringLiteral("%1 نماي بانك اطلاعاتي نيست").arg(QLatin1String(name)));
    // The old view has to go first, because a plain CREATE VIEW fails when the name is taken.
    if (!kind.isEmpty() && !exec(dialect().dropStatement(kind, qualifiedName(database, name))))
        return false;
    return exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(qualifiedName(database, name), select));
}

bool SchemaContext::installFunction(const char* name)
{
    const Operation work(*this, Work::InstallFunction.arg(QLatin1String(name)));
    // Where functions live in the program, every connection registers the C++ body as it opens.
    if (!dialect().functionsInDatabase())
        return true;
    const QStringList statements = MDL_Function_Pg_Twin(QLatin1String(name));
    // An empty list means that the program has no PostgreSQL text for the function, which is an
    // error and not a function without work.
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
    if (m_stepDate.isEmpty() || m_rebuilding || !dialect().checksKeysAfterSteps())
        return;
    const QString target = writtenTable(sql);
    if (target.isEmpty())
        return;
    // "main.T" is split into schema "main" and table "T"; a name without a dot goes on to the
    // search below.
    const qsizetype dot = target.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        touch(target.left(dot), target.mid(dot + 1));
        return;
    }
    // The search for the schema runs through this same context, so its statements are kept out of
    // the record.
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    const QString schemaName = dialect().schemaOfTable(*this, target);
    // A table that the dialect finds in no schema is not recorded.
    if (!schemaName.isEmpty())
        touch(schemaName, target);
}

void SchemaContext::touch(const QString& schemaName, const QString& table)
{
    if (m_stepDate.isEmpty() || !dialect().checksKeysAfterSteps())
        return;
    const QString key = (schemaName + QLatin1Char('.') + table).toLower();
    // Only the first touch in a step counts. A later one would take violations made by the step
    // itself for old ones.
    if (m_touched.contains(key))
        return;
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    Touched touched{schemaName, table, {}};
    // The tables pointing at this one are counted too, since deleting or changing a parent row
    // breaks rows of its children and not its own.
    dialect().keyViolations(*this, schemaName, table, pointingAt(schemaName, table), touched.before);
    m_touched.insert(key, touched);
}

QStringList SchemaContext::pointingAt(const QString& schemaName, const QString& table)
{
    // The references of a schema are read once and kept until a structural change clears them. A
    // failed read is not kept, so the next call tries again.
    if (!m_references.contains(schemaName)) {
        QList<QPair<QString, QString>> keys;
        if (!dialect().keyReferences(*this, schemaName, keys))
            return {};
        m_references.insert(schemaName, keys);
    }
    QStringList children;
    // A table that points at itself is left out, because keyViolations() is already given that
    // table beside this list.
    for (const auto& [child, parent] : m_references.value(schemaName))
        if (parent.compare(table, Qt::CaseInsensitive) == 0 && child.compare(table, Qt::CaseInsensitive) != 0)
            children << child;
    return children;
}

// Fails the step at the first violation it has added. Where nothing was touched, as on an engine
// that needs no check after steps, it holds at once.
bool SchemaContext::foreignKeysHold()
{
    for (const Touched& touched : std::as_const(m_touched)) {
        QHash<QString, int> after;
        if (!dialect().keyViolations(*this, touched.schema, touched.table, pointingAt(touched.schema, touched.table), after))
            return false;
        for (auto violation = after.cbegin(); violation != after.cend(); ++violation) {
            // Compares counts for the same key and value: two rows pointing at a missing 9 before
            // and two after are let through, while three after are a failure. A violation not seen
            // before counts as 0.
            if (violation.value() <= touched.before.value(violation.key()))
                continue;
            // A violation "T|P|Code|9" splits into child, parent, column and value. Its first
            // three parts give the identity "t|p|code", and the last two the text "Code=9" for the
            // message.
            const QStringList parts = violation.key().split(QLatin1Char('|'));
            const QString identity = parts.mid(0, 3).join(QLatin1Char('|')).toLower();
            if (m_uncheckedKeys.contains(identity))
                continue;
            // Named as the other engine names it: the key the step added, or the table whose
            // write broke it.
            const QString& child = parts.value(0);
            const QString& parent = parts.value(1);
            // If the step did not add the key, a write broke it: a write to the child if that
            // table was touched in this step, otherwise one to the parent.
            QString object = m_addedKeys.value(identity);
            if (object.isEmpty())
                object = Work::WriteTable.arg(
                    m_touched.contains(QString(touched.schema + QLatin1Char('.') + child).toLower()) ? child : parent);
            return failOn(object, kBrokenKey.arg(parts.value(2) + QLatin1Char('=') + parts.value(3), child, parent));
        }
    }
    return true;
}
