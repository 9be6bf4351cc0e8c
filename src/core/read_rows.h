// The rows of a read-only recordset kept as the engine hands them over, each QVariant made only
// when its value is read, exactly as Qt's driver for that engine would make it. Most recordsets
// are read once, cell by cell: this spares a QVariant list per row, and the copies, that nobody
// may ask for.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3_stmt;

// UTF-8 text as Qt's decoder reads it. Latin and Persian text (characters of one and two bytes)
// is decoded straight into the string: Qt's decoder costs several times as much a character, and
// both engines hand over the texts of a document's lines by the thousand. Anything else (wider
// characters, bytes that are no UTF-8) goes Qt's way, which also replaces what it cannot read.
inline QString MDL_Text_From_Utf8(const char* text, qsizetype length)
{
    QString decoded(length, Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(decoded.data());
    char16_t* out = start;
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const end = in + length;
    while (in < end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
            continue;
        }
        if (lead < 0xC2 || lead > 0xDF || end - in < 2 || (in[1] & 0xC0) != 0x80)
            return QString::fromUtf8(text, length);
        *out++ = char16_t((lead & 0x1F) << 6 | (in[1] & 0x3F));
        in += 2;
    }
    decoded.truncate(out - start);
    return decoded;
}

class ReadRows {
public:
    virtual ~ReadRows() = default;
    // Asked at every value a recordset reads: kept here rather than behind a virtual call.
    int count() const { return m_count; }
    virtual QVariant value(int row, int column) const = 0;
    // The cell's whole number, read without making a QVariant: a check that 200,000 rows came
    // in key order otherwise spends more on the values than on comparing them. False where the
    // cell holds none, or where these rows cannot tell without value().
    virtual bool wholeNumber(int /*row*/, int /*column*/, qint64& /*number*/) const { return false; }

protected:
    int m_count = 0;
};

// Rows the program made, or read through Qt's driver.
class ListedRows final : public ReadRows {
public:
    explicit ListedRows(QList<QVariantList> rows)
        : m_rows(std::move(rows))
    {
        m_count = int(m_rows.size());
    }
    QVariant value(int row, int column) const override { return m_rows.at(row).value(column); }

private:
    QList<QVariantList> m_rows;
};

// SQLite: every value copied as the engine stores it (text as its UTF-8) into blocks that are
// never moved, so nothing is copied again as the rows grow. A row is its values, eight bytes
// each (a whole number, a real, or where the bytes of a text or blob are kept), then one byte of
// kind per value: the least memory that still reaches any value directly, since every byte of a
// large read is fresh memory that the kernel must clear first.
class SqliteRows final : public ReadRows {
public:
    explicit SqliteRows(int columns);
    // Keeps only these columns of the statement's rows, in this order.
    explicit SqliteRows(std::vector<int> statementColumns);
    ~SqliteRows() override;
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    // Keeps the row the statement stands on.
    void append(sqlite3_stmt* statement);

    QVariant value(int row, int column) const override;
    bool wholeNumber(int row, int column, qint64& number) const override;

private:
    enum class Kind : quint8 { Null, Integer, Real, Text, Blob };
    union Cell {
        qint64 integer;
        double real;
        const char* bytes;  // after their size (see keep()); null when there are none
    };

    struct FreePiece {
        void operator()(void* piece) const;
    };
    using Piece = std::unique_ptr<void, FreePiece>;
    static Piece newPiece(size_t bytes);

    const char* keep(const char* bytes, qint32 size);
    static qint32 keptSize(const char* bytes);
    // Where a row starts.
    const char* rowAt(int row) const;

    std::vector<int> m_statementColumns;  // a kept column's place in the statement's row
    int m_columns;
    size_t m_rowBytes;
    std::vector<Piece> m_chunks;
    std::vector<int> m_chunkFirstRows;
    size_t m_chunkBytes = 0;  // the size of the last piece of rows
    char* m_nextRow = nullptr;
    int m_rowsLeft = 0;
    std::vector<Piece> m_blocks;
    size_t m_blockBytes = 0;  // the size of the last shared block of bytes
    char* m_free = nullptr;
    size_t m_left = 0;
    // Per column, the text kept last: a text equal to the one above it in its column (a date, a
    // state, a town) shares its bytes rather than being kept again.
    std::vector<const char*> m_textAbove;
    // Per column, the text read last and its QString: a value read again, or sharing the bytes of
    // the one above, gives the same string without decoding it anew.
    struct TextRead {
        const char* bytes = nullptr;
        QString text;
    };
    mutable std::vector<TextRead> m_textsRead;
    // The row read last, and its piece: a recordset reads a row's values one after the other,
    // and the rows one after the other.
    mutable int m_lastRow = -1;
    mutable const char* m_lastRowAt = nullptr;
    mutable size_t m_lastChunk = 0;
};

// PostgreSQL: the statement run on the connection's own libpq handle, its result kept whole.
struct PostgresRead {
    enum class Outcome { Read, NotHandled, Failed };
    Outcome outcome = Outcome::NotHandled;
    std::unique_ptr<ReadRows> rows;
    QStringList names;
    QSqlError error;  // as Qt's driver reports the failure
    qint64 changed = 0;  // the rows a statement that writes changed
};

// Runs `sql` with `params` bound to its "?" placeholders. NotHandled, before anything is sent,
// where Qt's driver must run it: another driver, a value whose text the server might read
// otherwise than Qt's driver writes it, several statements in one text, a connection still busy
// with a statement of Qt's.
PostgresRead MDL_Read_Postgres_Rows(const QSqlDatabase& db, const QString& sql, const QVariantList& params);
// The same for a statement the program sends again and again in the same form (its values bound
// apart): prepared once on the connection and kept there, so that the server neither parses it
// anew nor, once it has a plan for every value, plans it anew.
PostgresRead MDL_Read_Postgres_Rows_Kept(const QSqlDatabase& db, const QString& sql, const QVariantList& params);
// Lets go of the statements kept for a connection that is closing.
void MDL_Forget_Kept_Statements(const QSqlDatabase& db);
