#include "db/driver_handle.h"

#include "db/value_kind.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringEncoder>
#include <QVariant>
#include <QtEndian>
#include <atomic>
#include <bit>
#include <cmath>
#include <dlfcn.h>
#include <limits>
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
            && resolve(library, "PQgetResult", api.nextResult) && resolve(library, "PQsendQueryParams", api.sendParams)
            && resolve(library, "PQbackendPID", api.serverProcess)
            && resolve(library, "PQtransactionStatus", api.transactionStatus)
            && resolve(library, "PQcmdTuples", api.changedRows) && resolve(library, "PQpingParams", api.ping))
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

namespace {

// pg_type.oid of the elements.
constexpr quint32 Int8Oid = 20;
constexpr quint32 TextOid = 25;
constexpr quint32 Float8Oid = 701;
// Integers a double holds exactly.
constexpr qint64 ExactInDouble = qint64(1) << 53;

enum class ArrayKind { Unknown, Whole, Real, Text };

// Big-endian words and texts written into a buffer sized beforehand: an array carries a document's
// lines by the thousand.
class ArrayWriter {
public:
    explicit ArrayWriter(char* at)
        : m_at(at)
    {
    }
    void word(quint32 value)
    {
        qToBigEndian(value, m_at);
        m_at += sizeof value;
    }
    void word64(quint64 value)
    {
        qToBigEndian(value, m_at);
        m_at += sizeof value;
    }
    // The text's length, then its UTF-8 bytes.
    void text(QStringView text, QStringEncoder& utf8)
    {
        char* const start = m_at + sizeof(quint32);
        char* const end = utf8.appendToBuffer(start, text);
        word(quint32(end - start));
        m_at = end;
    }
    char* at() const { return m_at; }

private:
    char* m_at;
};

// A missing value and a null QVariant are NULL; a null QString is an empty text, as a JSON list of
// the rows wrote it.
bool arrayNull(const QVariant* value)
{
    return !value || value->isNull();
}

// What one pass over a column finds: the kind its values share, whether one is NULL and the bytes
// its texts need at most.
struct ColumnKind {
    ArrayKind kind = ArrayKind::Unknown;
    bool nulls = false;
    qsizetype textSpace = 0;
};

// None when the values are of kinds the array does not carry or none gives it a kind.
std::optional<ColumnKind> kindOf(const QList<const QVariant*>& values)
{
    ColumnKind column;
    bool beyondDouble = false;
    for (const QVariant* value : values) {
        if (arrayNull(value)) {
            column.nulls = true;
            continue;
        }
        ArrayKind own = ArrayKind::Unknown;
        switch (value->typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort: {
            own = ArrayKind::Whole;
            const qint64 whole = MDL_Whole_Value(*value);
            beyondDouble = beyondDouble || whole <= -ExactInDouble || whole >= ExactInDouble;
            break;
        }
        case QMetaType::ULongLong: {
            const quint64 whole = *static_cast<const qulonglong*>(value->constData());
            if (whole > quint64(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            own = ArrayKind::Whole;
            beyondDouble = beyondDouble || whole >= quint64(ExactInDouble);
            break;
        }
        case QMetaType::Double:
            if (!std::isfinite(*static_cast<const double*>(value->constData())))
                return std::nullopt;
            own = ArrayKind::Real;
            break;
        case QMetaType::QString: {
            const QString& text = *static_cast<const QString*>(value->constData());
            if (text.contains(QChar(0)))
                return std::nullopt;
            own = ArrayKind::Text;
            column.textSpace += text.size();
            break;
        }
        default:
            return std::nullopt;
        }
        if (column.kind == ArrayKind::Unknown || (column.kind == ArrayKind::Whole && own == ArrayKind::Real))
            column.kind = own;
        else if (!(column.kind == ArrayKind::Real && own == ArrayKind::Whole) && column.kind != own)
            return std::nullopt;
    }
    if (column.kind == ArrayKind::Unknown || (column.kind == ArrayKind::Real && beyondDouble))
        return std::nullopt;
    return column;
}

}

// array_recv's layout: dimensions, a has-nulls flag, the element type, each dimension's length and
// lower bound, then each element as its length (-1 for NULL) and its bytes in the type's own
// binary form.
std::optional<PgArray> MDL_Pg_Array(const QList<const QVariant*>& values)
{
    const std::optional<ColumnKind> column = kindOf(values);
    if (!column)
        return std::nullopt;
    const ArrayKind kind = column->kind;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype size = 5 * sizeof(quint32) + values.size() * (sizeof(quint32) + sizeof(quint64))
                           + (kind == ArrayKind::Text ? utf8.requiredSpace(column->textSpace) : 0);
    PgArray array;
    array.sqlType = kind == ArrayKind::Whole ? "int8[]" : kind == ArrayKind::Real ? "float8[]" : "text[]";
    array.fixedWidth = kind != ArrayKind::Text && !column->nulls;
    array.bytes = QByteArray(size, Qt::Uninitialized);
    ArrayWriter out(array.bytes.data());
    out.word(1);
    out.word(column->nulls ? 1 : 0);
    out.word(kind == ArrayKind::Whole ? Int8Oid : kind == ArrayKind::Real ? Float8Oid : TextOid);
    out.word(quint32(values.size()));
    out.word(1);
    for (const QVariant* value : values) {
        // Asked again only where the column has a NULL: a document's lines come by the thousand.
        if (column->nulls && arrayNull(value)) {
            out.word(quint32(-1));
            continue;
        }
        switch (kind) {
        case ArrayKind::Whole:
            out.word(sizeof(quint64));
            out.word64(quint64(MDL_Whole_Value(*value)));
            break;
        case ArrayKind::Real: {
            const double number = value->typeId() == QMetaType::Double ? *static_cast<const double*>(value->constData())
                                                                        : double(MDL_Whole_Value(*value));
            out.word(sizeof(quint64));
            out.word64(std::bit_cast<quint64>(number));
            break;
        }
        case ArrayKind::Text:
            out.text(*static_cast<const QString*>(value->constData()), utf8);
            break;
        case ArrayKind::Unknown:
            break;
        }
    }
    array.bytes.truncate(out.at() - array.bytes.constData());
    return array;
}

bool MDL_Pg_Parameters(const QVariantList& values, PgParameters& parameters)
{
    parameters.texts.assign(size_t(values.size()), QByteArray());
    parameters.values.assign(size_t(values.size()), nullptr);
    parameters.lengths.assign(size_t(values.size()), 0);
    parameters.formats.assign(size_t(values.size()), 0);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (value.metaType() == QMetaType::fromType<PgArray>()) {
            parameters.texts[size_t(i)] = static_cast<const PgArray*>(value.constData())->bytes;
            parameters.values[size_t(i)] = parameters.texts[size_t(i)].constData();
            parameters.lengths[size_t(i)] = int(parameters.texts[size_t(i)].size());
            parameters.formats[size_t(i)] = 1;
            continue;
        }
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
            if (!std::isfinite(*static_cast<const double*>(value.constData())))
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

QByteArray MDL_Pg_Prepare(const Libpq& api, PGconn* connection, const char* prefix, const QByteArray& text, int parameters,
                          QSqlError& error)
{
    static std::atomic<int> statements{0};
    const QByteArray name = prefix + QByteArray::number(++statements);
    PGresult* prepared = api.prepare(connection, name.constData(), text.constData(), parameters, nullptr);
    const bool ok = api.resultStatus(prepared) == PGRES_COMMAND_OK;
    if (!ok)
        error = MDL_Pg_Driver_Error(api, connection, prepared);
    api.clear(prepared);
    return ok ? name : QByteArray();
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

namespace {

// A whole number read where it is held; the rarer kinds go through Qt's conversion.
qint64 sqliteWhole(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return *static_cast<const bool*>(value.constData()) ? 1 : 0;
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return value.toLongLong();
    default: return MDL_Whole_Value(value);
    }
}

// Encoded without a text of its own: a document's lines bind their texts by the thousand. Into
// `kept` when given, which SQLite then reads in place; else on the stack, and SQLite copies it.
int bindSqliteText(sqlite3_stmt* statement, int index, const QString& text, QByteArray* kept)
{
    constexpr qsizetype OnStack = 512;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype space = utf8.requiredSpace(text.size());
    if (kept) {
        kept->resize(space);
        const char* const end = utf8.appendToBuffer(kept->data(), text);
        return sqlite3_bind_text64(statement, index, kept->constData(), sqlite3_uint64(end - kept->constData()),
                                   SQLITE_STATIC, SQLITE_UTF8);
    }
    if (space > OnStack) {
        const QByteArray bytes = text.toUtf8();
        return sqlite3_bind_text64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    char buffer[OnStack];
    const char* const end = utf8.appendToBuffer(buffer, text);
    return sqlite3_bind_text64(statement, index, buffer, sqlite3_uint64(end - buffer), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// A null text or byte array is NULL, as for Qt's driver; an empty one is a value. A typed null
// (Qt's drivers give a NULL so) is marked in the variant itself: asked there, as QVariant::isNull
// would, for the types read here.
int bindSqliteValue(sqlite3_stmt* statement, int index, const QVariant& value, QByteArray* kept)
{
    if (value.data_ptr().is_null)
        return sqlite3_bind_null(statement, index);
    switch (MDL_Type_Kind(value.typeId())) {
    case ValueKind::Integer:
        return sqlite3_bind_int64(statement, index, sqliteWhole(value));
    case ValueKind::Real:
        return sqlite3_bind_double(statement, index,
                                   value.typeId() == QMetaType::Float ? double(*static_cast<const float*>(value.constData()))
                                                                      : *static_cast<const double*>(value.constData()));
    case ValueKind::Bytes: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
        if (bytes.isNull())
            return sqlite3_bind_null(statement, index);
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    case ValueKind::Text:
    case ValueKind::Null:
        break;
    }
    if (value.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.isNull())
            return sqlite3_bind_null(statement, index);
        return bindSqliteText(statement, index, text, kept);
    }
    // An invalid variant, or a null pointer, is NULL; dates and the rest take the text Qt's driver
    // would give them, not worth a copy of it.
    return value.isNull() ? sqlite3_bind_null(statement, index) : SQLITE_MISMATCH;
}

// `valueAt(i)` the i-th value, a null pointer for NULL.
template <typename ValueAt>
bool sqliteBind(sqlite3_stmt* statement, qsizetype count, const ValueAt& valueAt, SqliteTexts* texts)
{
    static const QVariant none;
    if (texts && texts->size() < size_t(count))
        texts->resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QVariant* value = valueAt(i);
        if (bindSqliteValue(statement, i + 1, value ? *value : none, texts ? &(*texts)[size_t(i)] : nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

}

// Flags are small integers in the schema.
bool MDL_Sqlite_Bind(sqlite3_stmt* statement, const QVariantList& values)
{
    return sqliteBind(statement, values.size(), [&values](int i) { return &values.at(i); }, nullptr);
}

bool MDL_Sqlite_Bind(sqlite3_stmt* statement, const QVariantList& values, SqliteTexts& texts)
{
    return sqliteBind(statement, values.size(), [&values](int i) { return &values.at(i); }, &texts);
}

bool MDL_Sqlite_Bind(sqlite3_stmt* statement, const QList<const QVariant*>& values, SqliteTexts& texts)
{
    return sqliteBind(statement, values.size(), [&values](int i) { return values.at(i); }, &texts);
}
