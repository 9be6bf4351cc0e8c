#include "db/driver_handle.h"

#include "db/value_kind.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <dlfcn.h>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace {

template <typename Function>
bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

QVariant driverHandle(const QSqlDatabase& db)
{
    return db.driver() ? db.driver()->handle() : QVariant();
}

}

const Libpq* MDL_Libpq()
{
    static const std::optional<Libpq> api = []() -> std::optional<Libpq> {
        void* library = dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        Libpq api;
        if (library && resolve(library, "PQprepare", api.prepare)
            && resolve(library, "PQdescribePrepared", api.describePrepared)
            && resolve(library, "PQexecPrepared", api.execPrepared) && resolve(library, "PQexecParams", api.execParams)
            && resolve(library, "PQexec", api.exec) && resolve(library, "PQresultStatus", api.resultStatus)
            && resolve(library, "PQresultErrorMessage", api.resultErrorMessage)
            && resolve(library, "PQresultErrorField", api.resultErrorField)
            && resolve(library, "PQerrorMessage", api.errorMessage)
            && resolve(library, "PQntuples", api.tuples) && resolve(library, "PQnfields", api.fields)
            && resolve(library, "PQfname", api.fieldName) && resolve(library, "PQftype", api.fieldType)
            && resolve(library, "PQgetisnull", api.isNull) && resolve(library, "PQgetvalue", api.value)
            && resolve(library, "PQgetlength", api.length) && resolve(library, "PQclear", api.clear)
            && resolve(library, "PQunescapeBytea", api.unescapeBytea) && resolve(library, "PQfreemem", api.freemem)
            && resolve(library, "PQgetResult", api.nextResult) && resolve(library, "PQbackendPID", api.serverProcess)
            && resolve(library, "PQtransactionStatus", api.transactionStatus)
            && resolve(library, "PQcmdTuples", api.changedRows))
            return api;
        return std::nullopt;
    }();
    return api ? &*api : nullptr;
}

sqlite3* MDL_Sqlite_Handle(const QSqlDatabase& db)
{
    const QVariant handle = driverHandle(db);
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

PGconn* MDL_Postgres_Handle(const QSqlDatabase& db)
{
    const QVariant handle = driverHandle(db);
    // Qt names the type by the structure behind libpq's typedef.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

bool MDL_Pg_Parameters(const QVariantList& values, PgParameters& parameters)
{
    parameters.texts.assign(size_t(values.size()), QByteArray());
    parameters.values.assign(size_t(values.size()), nullptr);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (MDL_Bound_As_Null(value))
            continue;
        QByteArray& text = parameters.texts[size_t(i)];
        switch (value.typeId()) {
        case QMetaType::Bool:
            text = value.toBool() ? "1" : "0";
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            text = QByteArray::number(value.toLongLong());
            break;
        case QMetaType::Double:
            // The shortest text that reads back as the same number, as Qt's driver writes it;
            // infinities and NaN it writes in words of its own.
            if (!std::isfinite(value.toDouble()))
                return false;
            text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
            break;
        case QMetaType::QString:
            text = value.toString().toUtf8();
            if (text.contains('\0'))
                return false;
            break;
        default:
            return false;
        }
        parameters.values[size_t(i)] = text.constData();
    }
    return true;
}

QSqlError MDL_Pg_Driver_Error(const Libpq& api, PGconn* db, PGresult* result)
{
    const QString code = QString::fromLatin1(result ? api.resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr);
    QString message = QString::fromUtf8(api.errorMessage(db));
    if (result)
        message += QStringLiteral("(%1)").arg(code);
    return QSqlError(QStringLiteral("QPSQL: ") + QCoreApplication::translate("QPSQLResult", "Unable to create query"),
                     message, QSqlError::StatementError, code);
}

// Flags are small integers in the schema.
bool MDL_Sqlite_Bind(sqlite3_stmt* statement, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        int result = SQLITE_OK;
        if (MDL_Bound_As_Null(value)) {
            result = sqlite3_bind_null(statement, i + 1);
        } else {
            switch (MDL_Value_Kind(value)) {
            case ValueKind::Integer:
                result = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
                break;
            case ValueKind::Real:
                result = sqlite3_bind_double(statement, i + 1, value.toDouble());
                break;
            case ValueKind::Bytes: {
                const QByteArray bytes = value.toByteArray();
                result = sqlite3_bind_blob64(statement, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()),
                                             SQLITE_TRANSIENT);
                break;
            }
            default:
                // Dates and the rest take the text Qt's driver would give them; not worth a copy of it.
                if (value.typeId() != QMetaType::QString)
                    return false;
                const QByteArray text = value.toString().toUtf8();
                result = sqlite3_bind_text64(statement, i + 1, text.constData(), sqlite3_uint64(text.size()),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        }
        if (result != SQLITE_OK)
            return false;
    }
    return true;
}
