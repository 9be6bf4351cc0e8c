#include "db/driver_handle.h"

#include <QSqlDriver>
#include <QVariant>
#include <dlfcn.h>
#include <optional>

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
            && resolve(library, "PQtransactionStatus", api.transactionStatus))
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
        if (value.isNull())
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
