#include "core/read_rows.h"

#include "db/read_ahead.h"
#include "db/driver_handle.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// What Qt's driver makes of each server type (pg_type.oid), and how it reads the text.
enum class Made : quint8 { Bool, UnsignedUnlessNegative, Int, Double, Date, Time, DateTime, Bytes, Text };

Made madeOf(Oid type)
{
    switch (type) {
    case 16: return Made::Bool;
    case 20: return Made::UnsignedUnlessNegative;
    case 21: case 23: case 24: case 28: case 29: case 2278: return Made::Int;
    case 700: case 701: case 1700: return Made::Double;
    case 702: case 703: case 1082: return Made::Date;
    case 1083: case 1266: return Made::Time;
    case 1114: case 1184: return Made::DateTime;
    case 17: return Made::Bytes;
    default: return Made::Text;
    }
}

QMetaType metaTypeOf(Made made)
{
    switch (made) {
    case Made::Bool: return QMetaType::fromType<bool>();
    case Made::UnsignedUnlessNegative: return QMetaType::fromType<qlonglong>();
    case Made::Int: return QMetaType::fromType<int>();
    case Made::Double: return QMetaType::fromType<double>();
    case Made::Date: return QMetaType::fromType<QDate>();
    case Made::Time: return QMetaType::fromType<QTime>();
    case Made::DateTime: return QMetaType::fromType<QDateTime>();
    case Made::Bytes: return QMetaType::fromType<QByteArray>();
    case Made::Text: break;
    }
    return QMetaType::fromType<QString>();
}

// The server's "NaN", "Infinity" and "-Infinity" read as such; anything unreadable is no value.
QVariant doubleOf(const char* text, int length)
{
    double number = 0;
    const auto [end, failure] = std::from_chars(text, text + length, number);
    if (failure == std::errc() && end == text + length)
        return number;
    const QByteArray word = QByteArray::fromRawData(text, length);
    if (word.compare("NaN", Qt::CaseInsensitive) == 0)
        return std::nan("");
    if (word.compare("Infinity", Qt::CaseInsensitive) == 0)
        return HUGE_VAL;
    if (word.compare("-Infinity", Qt::CaseInsensitive) == 0)
        return -HUGE_VAL;
    return {};
}

// A whole number as the driver reads it: std::atoi for an int, QByteArray's reading for an int8.
// The server's plain digits are read straight; a transaction number past 2^31 (the unsigned
// types xid and cid read as int) as its 32 bits, which the server compares with an int again and
// the C library's atoi here gives too; anything else (a void's empty text, a number past the
// range) goes the driver's way.
QVariant intOf(const char* text, int length)
{
    int number = 0;
    if (std::from_chars(text, text + length, number).ec == std::errc())
        return number;
    quint32 bits = 0;
    const auto [end, failure] = std::from_chars(text, text + length, bits);
    return failure == std::errc() && end == text + length ? int(bits) : std::atoi(text);
}

QVariant int8Of(const char* text, int length)
{
    const QByteArray whole = QByteArray::fromRawData(text, length);
    if (text[0] == '-') {
        qlonglong number = 0;
        const auto [end, failure] = std::from_chars(text, text + length, number);
        return failure == std::errc() && end == text + length ? number : whole.toLongLong();
    }
    qulonglong number = 0;
    const auto [end, failure] = std::from_chars(text, text + length, number);
    return failure == std::errc() && end == text + length ? number : whole.toULongLong();
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The server's hex output ("\x" and two digits a byte) decoded straight into the array; any
// other text through libpq, which reads the escape format too.
QByteArray bytesOf(const Libpq& api, const char* text, int length)
{
    if (length >= 2 && length % 2 == 0 && text[0] == '\\' && text[1] == 'x') {
        QByteArray bytes((length - 2) / 2, Qt::Uninitialized);
        char* out = bytes.data();
        bool hex = true;
        for (int at = 2; hex && at < length; at += 2) {
            const int high = hexDigit(text[at]);
            const int low = hexDigit(text[at + 1]);
            hex = high >= 0 && low >= 0;
            *out++ = char(high << 4 | low);
        }
        if (hex)
            return bytes;
    }
    size_t size = 0;
    unsigned char* bytes = api.unescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    const QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(size));
    api.freemem(bytes);
    return value;
}

class PostgresRows final : public ReadRows {
public:
    PostgresRows(const Libpq& api, PGresult* result)
        : m_api(api)
        , m_result(result)
    {
        m_count = api.tuples(result);
        for (int column = 0; column < api.fields(result); ++column)
            m_made.push_back(madeOf(api.fieldType(result, column)));
        m_textsMade.resize(m_made.size());
    }
    ~PostgresRows() override { m_api.clear(m_result); }
    PostgresRows(const PostgresRows&) = delete;
    PostgresRows& operator=(const PostgresRows&) = delete;

    // As Qt's PostgreSQL driver reads the text the server sent (numerics as doubles, its usual
    // precision; dates with their time in local time).
    QVariant value(int row, int column) const override
    {
        const Made made = m_made[size_t(column)];
        // Only an empty text can be a null: libpq gives a null as one, and a value read by the
        // thousand is not asked a third time.
        const int length = m_api.length(m_result, row, column);
        if (length == 0 && m_api.isNull(m_result, row, column))
            return QVariant(metaTypeOf(made));
        const char* text = m_api.value(m_result, row, column);
        switch (made) {
        case Made::Bool:
            return bool(text[0] == 't');
        case Made::UnsignedUnlessNegative:
            return int8Of(text, length);
        case Made::Int:
            return intOf(text, length);
        case Made::Double:
            return doubleOf(text, length);
        case Made::Date:
            return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
        case Made::Time:
            return QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate);
        case Made::DateTime:
            return QDateTime::fromString(QString::fromLatin1(text, length), Qt::ISODate).toLocalTime();
        case Made::Bytes:
            return bytesOf(m_api, text, length);
        case Made::Text:
            break;
        }
        TextMade& last = m_textsMade[size_t(column)];
        if (last.row >= 0 && m_api.length(m_result, last.row, column) == length
            && std::memcmp(m_api.value(m_result, last.row, column), text, size_t(length)) == 0)
            return last.text;
        last = {row, MDL_Text_From_Utf8(text, length)};
        return last.text;
    }

private:
    // Per column, the text made last and the row it was made of: a text equal to it (the name
    // beside each of a document's lines, a list's dates) shares its string rather than being
    // decoded into one of its own.
    struct TextMade {
        int row = -1;
        QString text;
    };

    const Libpq& m_api;
    PGresult* m_result;
    std::vector<Made> m_made;
    mutable std::vector<TextMade> m_textsMade;
};

// The statements kept prepared, by the server process of the session that holds them: a
// connection opened again (even at the same address) has none of them.
struct Kept {
    PGconn* connection = nullptr;
    int serverProcess = 0;
    QByteArray text;
    QByteArray name;
};

std::vector<Kept>& keptStatements()
{
    static std::vector<Kept> kept;
    return kept;
}

// A session keeps a few statements: the rewrites of the documents' lines.
constexpr size_t MostKept = 32;

PGresult* runKept(const Libpq& api, const Kept& kept, const PgParameters& values)
{
    return api.execPrepared(kept.connection, kept.name.constData(), int(values.values.size()), values.values.data(),
                            values.lengths.data(), values.formats.data(), 0);
}

// SQLSTATE invalid_sql_statement_name: the session no longer holds the statement.
bool notHeld(const Libpq& api, PGresult* result)
{
    const char* state = api.resultErrorField(result, PG_DIAG_SQLSTATE);
    return state && qstrcmp(state, "26000") == 0;
}

// The statement run as kept: prepared the first time, or again where the session lost it. Null
// with `error` set where it could not be prepared.
PGresult* runPrepared(const Libpq& api, PGconn* connection, const PostgresStatement& statement, QSqlError& error)
{
    std::vector<Kept>& kept = keptStatements();
    const PgParameters& values = statement.values;
    const int process = api.serverProcess(connection);
    // Statements of sessions that are gone are let go with them.
    std::erase_if(kept, [&](const Kept& k) { return k.connection == connection && k.serverProcess != process; });
    const auto held = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.connection == connection && k.text == statement.text; });
    if (held != kept.end()) {
        PGresult* result = runKept(api, *held, values);
        if (!notHeld(api, result))
            return result;
        api.clear(result);
        kept.erase(held);
    }
    if (kept.size() >= MostKept)
        return api.execParams(connection, statement.text.constData(), int(values.values.size()), nullptr, values.values.data(),
                              values.lengths.data(), values.formats.data(), 0);
    const QByteArray name = MDL_Pg_Prepare(api, connection, "velmaris_kept_", statement.text, int(values.values.size()), error);
    if (name.isEmpty())
        return nullptr;
    kept.push_back({connection, process, statement.text, name});
    return runKept(api, kept.back(), values);
}

PostgresRead readPostgresRows(const QSqlDatabase& db, const QString& sql, const QVariantList& params, bool keep)
{
    PostgresRead read;
    // The handle first: libpq is looked for only once Qt's driver has loaded it.
    PGconn* connection = MDL_Postgres_Handle(db);
    const Libpq* api = connection ? MDL_Libpq() : nullptr;
    if (!api)
        return read;
    // A statement of Qt's still being read row by row holds the connection: libpq would drop its
    // remaining rows to run this one.
    const PGTransactionStatusType status = api->transactionStatus(connection);
    if (status == PQTRANS_ACTIVE || status == PQTRANS_UNKNOWN)
        return read;
    const std::optional<PostgresStatement> statement = MDL_Postgres_Statement(sql, params);
    if (!statement)
        return read;
    const PgParameters& values = statement->values;
    PGresult* result = nullptr;
    if (keep) {
        result = runPrepared(*api, connection, *statement, read.error);
        if (!result) {
            read.outcome = PostgresRead::Outcome::Failed;
            return read;
        }
    } else if (!(result = MDL_Take_Read_Ahead(*api, connection, *statement))) {
        result = api->execParams(connection, statement->text.constData(), int(params.size()), nullptr, values.values.data(),
                                 values.lengths.data(), values.formats.data(), 0);
    }
    // A statement that returns no rows opens with no columns, as through Qt's driver.
    const ExecStatusType outcome = api->resultStatus(result);
    if (outcome != PGRES_TUPLES_OK && outcome != PGRES_COMMAND_OK) {
        read.outcome = PostgresRead::Outcome::Failed;
        read.error = MDL_Pg_Driver_Error(*api, connection, result);
        api->clear(result);
        return read;
    }
    read.changed = QByteArray(api->changedRows(result)).toLongLong();
    for (int column = 0; column < api->fields(result); ++column)
        read.names << QString::fromUtf8(api->fieldName(result, column));
    read.rows = std::make_unique<PostgresRows>(*api, result);
    read.outcome = PostgresRead::Outcome::Read;
    return read;
}

}

PostgresRead MDL_Read_Postgres_Rows(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    return readPostgresRows(db, sql, params, false);
}

PostgresRead MDL_Read_Postgres_Rows_Kept(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    return readPostgresRows(db, sql, params, true);
}

void MDL_Forget_Kept_Statements(const QSqlDatabase& db)
{
    if (PGconn* connection = MDL_Postgres_Handle(db))
        std::erase_if(keptStatements(), [connection](const Kept& k) { return k.connection == connection; });
}
