/*
 * Lets C++ code serve as SQL functions on SQLite connections. Registration fills one process-wide
 * list; installing gives a connection pointers to its entries, so functions must be registered
 * before the connection is set up. When SQL calls one, callFunction gets the entry back, converts
 * the arguments to QVariant, runs a body and converts the result. A body that reads tables queries
 * through the handle it is given, with the first-row and schema helpers below.
 */
#include "core/sql_functions.h"

#include "core/engine_open.h"
#include "db/text_order.h"
#include "db/value_kind.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Text and blobs are copied with their byte length, so the result outlives SQLite's value and
// embedded zero bytes do not cut it short.
QVariant toVariant(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    default:
        return QVariant();
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    return toVariant(sqlite3_column_value(statement, column));
}

void setResult(sqlite3_context* context, const QVariant& result)
{
    switch (MDL_Value_Kind(result)) {
    case ValueKind::Null:
        sqlite3_result_null(context);
        break;
    case ValueKind::Integer:
        sqlite3_result_int64(context, result.toLongLong());
        break;
    case ValueKind::Real:
        sqlite3_result_double(context, result.toDouble());
        break;
    case ValueKind::Bytes: {
        // SQLITE_TRANSIENT makes SQLite take its own copy before the call returns; the local array
        // is gone right after.
        const QByteArray bytes = result.toByteArray();
        sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case ValueKind::Text: {
        const QByteArray text = result.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const auto* function = static_cast<const SqlFunction*>(sqlite3_user_data(context));
    QVariantList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << toVariant(argv[i]);
    // The reading body wins if both are set. Only it can make the statement fail; a plain body's
    // result is passed on whatever it is.
    if (!function->readingBody) {
        setResult(context, function->body(arguments));
        return;
    }
    const SqlFunctionResult result = function->readingBody(sqlite3_context_db_handle(context), arguments);
    if (!result.error.isEmpty()) {
        const QByteArray text = (function->name + QStringLiteral(": ") + result.error).toUtf8();
        sqlite3_result_error(context, text.constData(), int(text.size()));
        return;
    }
    setResult(context, result.value);
}

// Binds by the same value kinds as setResult, so a value means the same as a parameter and as a
// function result. The index counts from 1.
int bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (MDL_Value_Kind(value)) {
    case ValueKind::Null:
        return sqlite3_bind_null(statement, index);
    case ValueKind::Integer:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case ValueKind::Real:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case ValueKind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case ValueKind::Text: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

// Lengths are in bytes and the texts need not end in a zero, so they go on as pointer and length.
// Indexes using this collation are stored in its order: if the comparison changes, they must be
// rebuilt.
int persianOrder(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return MDL_Text_Compare_Utf8({static_cast<const char*>(a), size_t(lengthA)},
                                 {static_cast<const char*>(b), size_t(lengthB)});
}

void persianFold(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its length because fetching may convert the value: the integer
    // 125 becomes "125", and the length is then 3.
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string folded = MDL_Text_Fold_Utf8({text ? text : "", size_t(sqlite3_value_bytes(argv[0]))});
    sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

// The order keys of the arguments one after another; a null argument counts as empty text.
void persianKey(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    QByteArray key;
    for (int i = 0; i < argc; ++i) {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        MDL_Append_Text_Order_Key(key, QString::fromUtf8(text ? text : "", sqlite3_value_bytes(argv[i])));
    }
    // SQLite compares blobs byte by byte, so sorting by this key needs no collation.
    sqlite3_result_blob(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// Persian order and matching (db/text_order.h) on the handle.
bool installTextOrder(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, TextCollationName, SQLITE_UTF8, nullptr, persianOrder, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, TextFoldFunctionName, 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, persianFold,
                                      nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, TextOrderKeyFunctionName, -1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, persianKey,
                                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

// An in-memory or temporary database has an empty path and matches nothing. Both files must exist
// before the canonical paths are compared: Qt gives an empty one for a missing file, so two
// missing files would otherwise look the same.
bool sameFile(const char* path, const QString& other)
{
    if (!path || !*path)
        return false;
    const QString own = QString::fromUtf8(path);
    if (own == other)
        return true;
    const QFileInfo a(own);
    const QFileInfo b(other);
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

}

std::deque<SqlFunction>& sqlFunctionRegistry()
{
    static std::deque<SqlFunction> registry;
    return registry;
}

void MDL_Register_Sql_Function(SqlFunction function)
{
    auto& registry = sqlFunctionRegistry();
    for (auto& existing : registry) {
        // SQLite ignores the case of function names as well. The argument count is not compared: a
        // name registered with one argument and then with two keeps only the second form.
        if (existing.name.compare(function.name, Qt::CaseInsensitive) == 0) {
            // Overwriting in place keeps the pointers held by installed connections valid. They
            // run the new body, but keep the argument count and flags they were installed with.
            existing = std::move(function);
            return;
        }
    }
    registry.push_back(std::move(function));
}

bool MDL_Install_Sqlite_Functions(void* sqliteHandle)
{
    auto* db = static_cast<sqlite3*>(sqliteHandle);
    bool ok = installTextOrder(db);
    // The registry outlives every connection, so its entries can be the functions' user data.
    for (const auto& function : sqlFunctionRegistry()) {
        const QByteArray name = function.name.toUtf8();
        // A function that reads tables gives different answers as the tables change.
        const int flags = SQLITE_UTF8 | (function.readingBody ? 0 : SQLITE_DETERMINISTIC);
        const int rc = sqlite3_create_function_v2(db, name.constData(), function.argumentCount, flags,
                                                  const_cast<SqlFunction*>(&function), callFunction,
                                                  nullptr, nullptr, nullptr);
        // A failure does not end the loop: the remaining functions are still installed.
        ok = ok && rc == SQLITE_OK;
    }
    return ok;
}

bool MDL_Sqlite_First_Row(sqlite3* db, const QString& sql, const QVariantList& params, QVariantList& row,
                          QString& error)
{
    row.clear();
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement of the text is compiled; whatever follows it is ignored.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        // params[0] goes to parameter 1. A value too many fails here, while a parameter left
        // without a value is NULL.
        if (bind(statement, i + 1, params[i]) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(statement);
            return false;
        }
    }
    const int rc = sqlite3_step(statement);
    // A single step is made, so further rows are never read. SQLITE_DONE at once means no row: the
    // result is true and `row` stays empty.
    if (rc == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row << columnValue(statement, column);
    } else if (rc != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
    return true;
}

QString MDL_Sqlite_Schema_Of(sqlite3* db, const QString& databaseName)
{
    if (databaseName.isEmpty())
        return QString();
    for (int i = 0; sqlite3_db_name(db, i); ++i) {
        const QString name = QString::fromUtf8(sqlite3_db_name(db, i));
        if (name.compare(databaseName, Qt::CaseInsensitive) == 0)
            return name;
    }
    const QString file = MDL_Sqlite_File(databaseName);
    // The handle's own file is called "main", so its logical name fails the first pass and is
    // found here by path. With the file of "E_Velmaris" open as main, index 0 matches and "main"
    // is returned.
    for (int i = 0; sqlite3_db_name(db, i); ++i) {
        const char* schema = sqlite3_db_name(db, i);
        if (sameFile(sqlite3_db_filename(db, schema), file))
            return QString::fromUtf8(schema);
    }
    return QString();
}
