#include "core/read_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <numeric>
#include <sqlite3.h>
#include <sys/mman.h>

namespace {

// Cells and bytes are kept in pieces that never move. A large read touches tens of megabytes of
// fresh memory, and taking it a small page at a time cost more than stepping the statement (each
// first touch of a page is a fault): its pieces grow to one huge page each, asked of the kernel
// as such. Most recordsets hold a few rows, or a grid's page of a few hundred: their pieces start
// small and double, so that they come from the heap's own free memory and a page of a list does
// not pay for a huge page. The last piece half-used wastes little beside the rows.
constexpr size_t PieceBytes = 2 << 20;
constexpr size_t FirstPieceBytes = 16 << 10;

size_t nextPieceBytes(size_t last)
{
    return last == 0 ? FirstPieceBytes : std::min(PieceBytes, last * 2);
}

int rowsIn(size_t bytes, size_t rowBytes)
{
    return int(std::max<size_t>(1, bytes / rowBytes));
}

// A row: its cells, then a byte of kind per value, rounded up so that the next row's cells stay
// aligned.
size_t rowBytesOf(int columns)
{
    const size_t values = size_t(std::max(1, columns));
    return values * 8 + (values + 7) / 8 * 8;
}

// A kept text or blob is preceded by its size: one byte below 128, otherwise four bytes and a
// marker byte, so that the size is read back from the bytes' own address.
constexpr unsigned char LongSize = 0x80;
constexpr size_t LongSizeBytes = 5;

// The huge pieces of the large reads freed last, kept for the next one: a report pressed again
// (a narrower filter, another sort) would otherwise take its tens of megabytes afresh, and the
// kernel's clearing of the new pages costs about as much as stepping the statement. A kept piece
// is marked free to the kernel, which takes its pages back only when memory runs short; until
// then, writing to it again costs no fault. The pieces of one large report at most are kept.
class SparePieces {
public:
    // Never destroyed: rows may be freed as the process ends.
    static SparePieces& instance()
    {
        static auto* spare = new SparePieces;
        return *spare;
    }

    void* take()
    {
        const std::lock_guard lock(m_mutex);
        void* piece = nullptr;
        if (!m_spare.empty()) {
            piece = m_spare.back();
            m_spare.pop_back();
        } else {
            piece = std::aligned_alloc(PieceBytes, PieceBytes);
            if (!piece)
                return nullptr;
            madvise(piece, PieceBytes, MADV_HUGEPAGE);
        }
        m_inUse.insert(piece);
        return piece;
    }

    // False for a piece that is not one of these (it came from the heap).
    bool give(void* piece)
    {
        const std::lock_guard lock(m_mutex);
        if (m_inUse.erase(piece) == 0)
            return false;
        if (m_spare.size() < KeptAtMost) {
            madvise(piece, PieceBytes, MADV_FREE);
            m_spare.push_back(piece);
        } else {
            std::free(piece);
        }
        return true;
    }

private:
    static constexpr size_t KeptAtMost = 32;  // 64 MB: the general hub's list of 200,000 benefactors

    SparePieces() { m_spare.reserve(KeptAtMost); }

    std::mutex m_mutex;
    std::vector<void*> m_spare;
    std::unordered_set<void*> m_inUse;
};

}

void SqliteRows::FreePiece::operator()(void* piece) const
{
    // Only a piece on a huge page's boundary is looked up: a heap block seldom starts on one.
    const bool mayBeHuge = piece && reinterpret_cast<quintptr>(piece) % PieceBytes == 0;
    if (!mayBeHuge || !SparePieces::instance().give(piece))
        std::free(piece);
}

SqliteRows::Piece SqliteRows::newPiece(size_t bytes)
{
    if (bytes < PieceBytes)
        return Piece(std::malloc(bytes));
    if (bytes == PieceBytes)
        return Piece(SparePieces::instance().take());
    const size_t size = (bytes + PieceBytes - 1) / PieceBytes * PieceBytes;
    void* piece = std::aligned_alloc(PieceBytes, size);
    if (piece)
        madvise(piece, size, MADV_HUGEPAGE);
    return Piece(piece);
}

SqliteRows::SqliteRows(int columns)
    : SqliteRows(std::vector<int>(size_t(std::max(0, columns))))
{
    std::iota(m_statementColumns.begin(), m_statementColumns.end(), 0);
}

SqliteRows::SqliteRows(std::vector<int> statementColumns)
    : m_statementColumns(std::move(statementColumns))
    , m_columns(int(m_statementColumns.size()))
    , m_rowBytes(rowBytesOf(m_columns))
    , m_textAbove(size_t(m_columns), nullptr)
    , m_textsRead(size_t(m_columns))
{
    static_assert(sizeof(Cell) == 8 && sizeof(Kind) == 1);
}

SqliteRows::~SqliteRows() = default;

// A copy of text or a blob, after its size, in the current block; a value too large to share a
// block gets its own.
const char* SqliteRows::keep(const char* bytes, qint32 size)
{
    if (size == 0)
        return nullptr;
    const size_t length = size_t(size);
    const size_t prefix = length < LongSize ? 1 : LongSizeBytes;
    char* kept;
    if (length > PieceBytes / 4) {
        m_blocks.push_back(newPiece(prefix + length));
        kept = static_cast<char*>(m_blocks.back().get());
    } else {
        if (prefix + length > m_left) {
            m_blockBytes = std::max(nextPieceBytes(m_blockBytes), prefix + length);
            m_blocks.push_back(newPiece(m_blockBytes));
            m_free = static_cast<char*>(m_blocks.back().get());
            m_left = m_blockBytes;
        }
        kept = m_free;
        m_free += prefix + length;
        m_left -= prefix + length;
    }
    if (prefix == 1) {
        *kept = char(length);
    } else {
        const quint32 whole = quint32(length);
        std::memcpy(kept, &whole, sizeof whole);
        kept[4] = char(LongSize);
    }
    std::memcpy(kept + prefix, bytes, length);
    return kept + prefix;
}

qint32 SqliteRows::keptSize(const char* bytes)
{
    if (!bytes)
        return 0;
    const auto last = static_cast<unsigned char>(bytes[-1]);
    if (last < LongSize)
        return last;
    quint32 whole = 0;
    std::memcpy(&whole, bytes - LongSizeBytes, sizeof whole);
    return qint32(whole);
}

void SqliteRows::append(sqlite3_stmt* statement)
{
    if (m_rowsLeft == 0) {
        m_chunkBytes = std::max(nextPieceBytes(m_chunkBytes), m_rowBytes);
        m_chunks.push_back(newPiece(m_chunkBytes));
        m_chunkFirstRows.push_back(m_count);
        m_nextRow = static_cast<char*>(m_chunks.back().get());
        m_rowsLeft = rowsIn(m_chunkBytes, m_rowBytes);
    }
    auto* cells = reinterpret_cast<Cell*>(m_nextRow);
    auto* kinds = reinterpret_cast<Kind*>(m_nextRow + size_t(m_columns) * sizeof(Cell));
    // Each value is taken from the statement once and read from there: every column function takes
    // the connection's lock again. The statement is the calling thread's alone, which is all an
    // unprotected value asks.
    for (int column = 0; column < m_columns; ++column) {
        Cell& cell = cells[column];
        sqlite3_value* value = sqlite3_column_value(statement, m_statementColumns[size_t(column)]);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            kinds[column] = Kind::Integer;
            cell.integer = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT:
            kinds[column] = Kind::Real;
            cell.real = sqlite3_value_double(value);
            break;
        case SQLITE_NULL:
            kinds[column] = Kind::Null;
            cell.bytes = nullptr;
            break;
        case SQLITE_BLOB: {
            const char* bytes = static_cast<const char*>(sqlite3_value_blob(value));
            kinds[column] = Kind::Blob;
            cell.bytes = keep(bytes, bytes ? sqlite3_value_bytes(value) : 0);
            break;
        }
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const qint32 size = text ? sqlite3_value_bytes(value) : 0;
            const char*& above = m_textAbove[size_t(column)];
            kinds[column] = Kind::Text;
            if (above && keptSize(above) == size && std::memcmp(above, text, size_t(size)) == 0) {
                cell.bytes = above;
            } else {
                cell.bytes = keep(text, size);
                if (cell.bytes)
                    above = cell.bytes;
            }
        }
        }
    }
    m_nextRow += m_rowBytes;
    --m_rowsLeft;
    ++m_count;
}

const char* SqliteRows::rowAt(int row) const
{
    if (row == m_lastRow)
        return m_lastRowAt;
    const auto inChunk = [this, row](size_t chunk) {
        return row >= m_chunkFirstRows[chunk] && (chunk + 1 == m_chunkFirstRows.size() || row < m_chunkFirstRows[chunk + 1]);
    };
    if (!inChunk(m_lastChunk)) {
        const auto after = std::upper_bound(m_chunkFirstRows.begin(), m_chunkFirstRows.end(), row);
        m_lastChunk = size_t(after - m_chunkFirstRows.begin()) - 1;
    }
    m_lastRow = row;
    m_lastRowAt = static_cast<const char*>(m_chunks[m_lastChunk].get())
                  + size_t(row - m_chunkFirstRows[m_lastChunk]) * m_rowBytes;
    return m_lastRowAt;
}

bool SqliteRows::wholeNumber(int row, int column, qint64& number) const
{
    const char* at = rowAt(row);
    if (reinterpret_cast<const Kind*>(at + size_t(m_columns) * sizeof(Cell))[column] != Kind::Integer)
        return false;
    number = reinterpret_cast<const Cell*>(at)[column].integer;
    return true;
}

// The values as Qt's SQLite driver gives them: whole numbers as qlonglong, reals as double,
// text as QString (empty text is not null), blobs as QByteArray and a null as a null QString.
QVariant SqliteRows::value(int row, int column) const
{
    const char* at = rowAt(row);
    const Cell& c = reinterpret_cast<const Cell*>(at)[column];
    switch (reinterpret_cast<const Kind*>(at + size_t(m_columns) * sizeof(Cell))[column]) {
    case Kind::Null:
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Integer:
        return QVariant(qlonglong(c.integer));
    case Kind::Real:
        return QVariant(c.real);
    case Kind::Blob:
        return QVariant(c.bytes ? QByteArray(c.bytes, keptSize(c.bytes)) : QByteArray());
    case Kind::Text:
        break;
    }
    if (!c.bytes)
        return QVariant(QStringLiteral(""));
    TextRead& read = m_textsRead[size_t(column)];
    if (read.bytes != c.bytes) {
        read.text = MDL_Text_From_Utf8(c.bytes, keptSize(c.bytes));
        read.bytes = c.bytes;
    }
    return QVariant(read.text);
}
