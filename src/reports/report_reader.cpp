#include "reports/report_reader.h"

#include "db/driver_handle.h"
#include "db/key_look_up.h"

#include <QDate>
#include <QDateTime>
#include <charconv>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The columns of the result to keep, by their index, with their names.
struct Kept {
    QList<int> indexes;
    QStringList names;
};

Kept keptColumns(const QStringList& names, const QStringList& keep)
{
    Kept kept;
    for (int i = 0; i < names.size(); ++i) {
        if (keep.isEmpty() || keep.contains(names.at(i), Qt::CaseInsensitive)) {
            kept.indexes << i;
            kept.names << names.at(i);
        }
    }
    return kept;
}

// Texts repeat down a column (streets, regions, first and family names, dates): each distinct
// text of a column is converted once and its copies share it, which spares the allocation and
// the memory of every repeat; on a report of every receipt most of the reading time went to the
// allocator. A text equal to the row before's is found without a look-up (rows come in key
// order); a column whose texts seldom repeat (telephones) is soon no longer looked up.
class TextColumn {
public:
    QString text(const char* data, qsizetype length)
    {
        const std::string_view bytes(data, size_t(length));
        if (m_hasPrevious && bytes == m_previousBytes)
            return m_previous;
        QString text;
        if (m_sharing) {
            if (const auto found = m_seen.find(bytes); found != m_seen.end()) {
                ++m_repeats;
                text = found->second;
            } else {
                text = QString::fromUtf8(data, length);
                if (m_seen.size() < Remembered && length <= LongestRemembered)
                    m_seen.emplace(bytes, text);
            }
            // Judged once, on the first rows: a column that rarely repeats gains nothing.
            if (++m_looked == Judged && m_repeats * 4 < m_looked) {
                m_sharing = false;
                m_seen = {};
            }
        } else {
            text = QString::fromUtf8(data, length);
        }
        m_previousBytes.assign(bytes);
        m_previous = text;
        m_hasPrevious = true;
        return text;
    }

private:
    static constexpr size_t Remembered = 1 << 14;
    static constexpr qsizetype LongestRemembered = 200;
    static constexpr int Judged = 4096;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_seen;
    std::string m_previousBytes;
    QString m_previous;
    bool m_hasPrevious = false;
    bool m_sharing = true;
    int m_looked = 0;
    int m_repeats = 0;
};

// --- SQLite ---------------------------------------------------------------------------------

// A result column's name as Qt's driver gives it: without quotes or the table before a dot.
QString sqliteColumnName(sqlite3_stmt* statement, int column)
{
    QString name = QString::fromUtf8(sqlite3_column_name(statement, column)).remove(QLatin1Char('"'));
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

QVariant sqliteValue(sqlite3_stmt* statement, int column, TextColumn& texts)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return texts.text(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                          sqlite3_column_bytes(statement, column));
    }
}

std::optional<QStringList> sqliteColumnNames(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        names << QString::fromUtf8(sqlite3_column_name(statement, i));
    sqlite3_finalize(statement);
    return names;
}

ReportReadResult readSqlite(sqlite3* db, const QString& sql, const QVariantList& values, const QStringList& keep,
                            ReportRows& rows)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        return ReportReadResult::Failed;
    if (!statement || sqlite3_bind_parameter_count(statement) != values.size() || !MDL_Sqlite_Bind(statement, values)) {
        sqlite3_finalize(statement);
        return ReportReadResult::NotHandled;
    }
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        names << sqliteColumnName(statement, i);
    const Kept kept = keptColumns(names, keep);
    std::vector<TextColumn> texts(size_t(kept.indexes.size()));
    QList<QVariantList> read;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(kept.indexes.size());
        for (qsizetype k = 0; k < kept.indexes.size(); ++k)
            row << sqliteValue(statement, kept.indexes.at(k), texts[size_t(k)]);
        read << std::move(row);
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        return ReportReadResult::Failed;
    rows.columns = kept.names;
    rows.rows = std::move(read);
    return ReportReadResult::Read;
}

// --- PostgreSQL -----------------------------------------------------------------------------

// A statement of Qt's still being read row by row holds the connection: libpq would drop its
// remaining rows to run another.
bool postgresFree(const Libpq& pq, PGconn* db)
{
    const PGTransactionStatusType state = pq.transactionStatus(db);
    return state != PQTRANS_ACTIVE && state != PQTRANS_UNKNOWN;
}

// The server's type numbers (pg_type.oid) this reader converts, and the Qt type each becomes as
// Qt's driver converts it (numeric as a double: the drivers' usual precision).
enum PgType : Oid { Bool = 16, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Float4 = 700, Float8 = 701,
                    Unknown = 705, Bpchar = 1042, Varchar = 1043, Numeric = 1700 };

QMetaType pgMetaType(Oid type)
{
    switch (type) {
    case Bool: return QMetaType::fromType<bool>();
    case Int8: return QMetaType::fromType<qlonglong>();
    case Int2:
    case Int4: return QMetaType::fromType<int>();
    case Float4:
    case Float8:
    case Numeric: return QMetaType::fromType<double>();
    case Text:
    case Unknown:
    case Bpchar:
    case Varchar: return QMetaType::fromType<QString>();
    default: return {};
    }
}

template <class Number>
Number parsed(const char* text, int length)
{
    Number value{};
    std::from_chars(text, text + length, value);
    return value;
}

QVariant pgValue(const QMetaType& type, const char* text, int length, TextColumn& texts)
{
    switch (type.id()) {
    case QMetaType::Bool: return length > 0 && text[0] == 't';
    // As Qt's driver reads them: a whole number of eight bytes without a sign is unsigned.
    case QMetaType::LongLong:
        return length > 0 && text[0] == '-' ? QVariant(parsed<qlonglong>(text, length))
                                            : QVariant(parsed<qulonglong>(text, length));
    case QMetaType::Int: return parsed<int>(text, length);
    case QMetaType::Double: return QByteArray::fromRawData(text, length).toDouble();
    default: return texts.text(text, length);
    }
}

ReportReadResult readPostgres(PGconn* db, const QString& sql, const QVariantList& values, const QStringList& keep,
                              ReportRows& rows)
{
    const Libpq* pq = MDL_Libpq();
    if (!pq || !postgresFree(*pq, db))
        return ReportReadResult::NotHandled;
    PgParameters parameters;
    if (!MDL_Pg_Parameters(values, parameters))
        return ReportReadResult::NotHandled;
    PGresult* result = pq->execParams(db, numberedPlaceholders(sql).constData(), int(values.size()), nullptr,
                                      parameters.values.data(), nullptr, nullptr, 0);
    if (pq->resultStatus(result) != PGRES_TUPLES_OK) {
        pq->clear(result);
        return ReportReadResult::Failed;
    }
    QStringList names;
    for (int i = 0; i < pq->fields(result); ++i)
        names << QString::fromUtf8(pq->fieldName(result, i));
    const Kept kept = keptColumns(names, keep);
    QList<QMetaType> types;
    for (const int column : kept.indexes) {
        const QMetaType type = pgMetaType(pq->fieldType(result, column));
        if (!type.isValid()) {
            pq->clear(result);
            return ReportReadResult::NotHandled;
        }
        types << type;
    }
    const int count = pq->tuples(result);
    std::vector<TextColumn> columnTexts(size_t(kept.indexes.size()));
    QList<QVariantList> read;
    read.reserve(count);
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        row.reserve(kept.indexes.size());
        for (qsizetype k = 0; k < kept.indexes.size(); ++k) {
            const int column = kept.indexes.at(k);
            row << (pq->isNull(result, r, column)
                        ? QVariant(types.at(k))
                        : pgValue(types.at(k), pq->value(result, r, column), pq->length(result, r, column),
                                  columnTexts[size_t(k)]));
        }
        read << std::move(row);
    }
    pq->clear(result);
    rows.columns = kept.names;
    rows.rows = std::move(read);
    return ReportReadResult::Read;
}

// Prepared without a name and described, not run: the unnamed statement is this process's own
// (Qt's driver names what it prepares). Only outside a transaction, which a refused statement
// would abort for its owner.
std::optional<QStringList> postgresColumnNames(PGconn* db, const QString& sql, qsizetype valueCount)
{
    const Libpq* pq = MDL_Libpq();
    if (!pq || pq->transactionStatus(db) != PQTRANS_IDLE)
        return std::nullopt;
    PGresult* prepared = pq->prepare(db, "", numberedPlaceholders(sql).constData(), int(valueCount), nullptr);
    const bool ok = pq->resultStatus(prepared) == PGRES_COMMAND_OK;
    pq->clear(prepared);
    if (!ok)
        return std::nullopt;
    PGresult* described = pq->describePrepared(db, "");
    std::optional<QStringList> names;
    if (pq->resultStatus(described) == PGRES_COMMAND_OK) {
        names.emplace();
        for (int i = 0; i < pq->fields(described); ++i)
            *names << QString::fromUtf8(pq->fieldName(described, i));
    }
    pq->clear(described);
    return names;
}

}  // namespace

ReportReadResult MDL_Read_Report_Rows(Connection& connection, const QString& sql, const QVariantList& values,
                                      const QStringList& keep, ReportRows& rows)
{
    if (!connection.isOpen() || sql.contains(QChar(0)))
        return ReportReadResult::NotHandled;
    const QSqlDatabase database = connection.database();
    if (sqlite3* db = MDL_Sqlite_Handle(database))
        return readSqlite(db, sql, values, keep, rows);
    if (PGconn* db = MDL_Postgres_Handle(database))
        return readPostgres(db, sql, values, keep, rows);
    return ReportReadResult::NotHandled;
}

std::optional<QStringList> MDL_Report_Column_Names(Connection& connection, const QString& sql, qsizetype valueCount)
{
    if (!connection.isOpen() || sql.contains(QChar(0)))
        return std::nullopt;
    const QSqlDatabase database = connection.database();
    if (sqlite3* db = MDL_Sqlite_Handle(database))
        return sqliteColumnNames(db, sql);
    if (PGconn* db = MDL_Postgres_Handle(database))
        return postgresColumnNames(db, sql, valueCount);
    return std::nullopt;
}
