#include "core/sql_functions.h"

#include "sql/database_functions.h"

#include <sqlite3.h>

namespace {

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

void setResult(sqlite3_context* context, const QVariant& result)
{
    if (!result.isValid() || result.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    switch (result.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        sqlite3_result_int64(context, result.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(context, result.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = result.toByteArray();
        sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = result.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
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
    setResult(context, function->body(arguments));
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
        if (existing.name.compare(function.name, Qt::CaseInsensitive) == 0) {
            existing = std::move(function);
            return;
        }
    }
    registry.push_back(std::move(function));
}

bool MDL_Install_Sqlite_Functions(void* sqliteHandle)
{
    static const bool registered = (MDL_Register_Database_Functions(), true);
    Q_UNUSED(registered);
    auto* db = static_cast<sqlite3*>(sqliteHandle);
    bool ok = true;
    // The registry outlives every connection, so its entries can be the functions' user data.
    for (const auto& function : sqlFunctionRegistry()) {
        const QByteArray name = function.name.toUtf8();
        const int rc = sqlite3_create_function_v2(db, name.constData(), function.argumentCount,
                                                  SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                  const_cast<SqlFunction*>(&function), callFunction,
                                                  nullptr, nullptr, nullptr);
        ok = ok && rc == SQLITE_OK;
    }
    return ok;
}
