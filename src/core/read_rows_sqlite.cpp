#include "core/read_rows.h"

#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <sys/mman.h>

namespace {

// Cells and bytes are kept in pieces of one huge page each, asked of the kernel as such: a large
// read touches tens of megabytes of fresh memory, and taking it a small page at a time cost more
// than stepping the statement (each first touch of a page is a fault). The last piece half-used
// wastes little beside the rows.
constexpr size_t PieceBytes = 2 << 20;
// Most recordsets hold a few rows: their first piece is an ordinary small one.
constexpr size_t FirstPieceBytes = 16 << 10;

int rowsIn(size_t bytes, size_t rowBytes)
{
    return int(std::max<size_t>(1, bytes / rowBytes));
}

}

void SqliteRows::FreePiece::operator()(void* piece) const
{
    std::free(piece);
}

SqliteRows::Piece SqliteRows::newPiece(size_t bytes)
{
    if (bytes < PieceBytes)
        return Piece(std::malloc(bytes));
    const size_t size = (bytes + PieceBytes - 1) / PieceBytes * PieceBytes;
    void* piece = std::aligned_alloc(PieceBytes, size);
    if (piece)
        madvise(piece, size, MADV_HUGEPAGE);
    return Piece(piece);
}

SqliteRows::SqliteRows(int columns)
    : m_columns(columns)
    , m_firstRows(rowsIn(FirstPieceBytes, sizeof(Cell) * size_t(std::max(1, columns))))
    , m_rowsPerChunk(rowsIn(PieceBytes, sizeof(Cell) * size_t(std::max(1, columns))))
{
}

SqliteRows::~SqliteRows() = default;

// A copy of text or a blob in the current block; a value too large to share a block gets its own.
const char* SqliteRows::keep(const char* bytes, qint32 size)
{
    if (size == 0)
        return nullptr;
    const size_t length = size_t(size);
    if (length > PieceBytes / 4) {
        m_blocks.push_back(newPiece(length));
        std::memcpy(m_blocks.back().get(), bytes, length);
        return static_cast<const char*>(m_blocks.back().get());
    }
    if (length > m_left) {
        const size_t size = m_blocks.empty() && length <= FirstPieceBytes ? FirstPieceBytes : PieceBytes;
        m_blocks.push_back(newPiece(size));
        m_free = static_cast<char*>(m_blocks.back().get());
        m_left = size;
    }
    char* kept = m_free;
    std::memcpy(kept, bytes, length);
    m_free += length;
    m_left -= length;
    return kept;
}

void SqliteRows::append(sqlite3_stmt* statement)
{
    const auto [chunk, inChunk] = place(m_count);
    if (inChunk == 0)
        m_chunks.push_back(newPiece(chunk == 0 ? sizeof(Cell) * size_t(m_columns) * size_t(m_firstRows)
                                               : std::max(PieceBytes, sizeof(Cell) * size_t(m_columns))));
    Cell* cells = static_cast<Cell*>(m_chunks.back().get()) + size_t(inChunk) * size_t(m_columns);
    for (int column = 0; column < m_columns; ++column) {
        Cell& cell = cells[column];
        cell.size = 0;
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            cell.kind = Kind::Integer;
            cell.integer = sqlite3_column_int64(statement, column);
            break;
        case SQLITE_FLOAT:
            cell.kind = Kind::Real;
            cell.real = sqlite3_column_double(statement, column);
            break;
        case SQLITE_NULL:
            cell.kind = Kind::Null;
            break;
        case SQLITE_BLOB: {
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            cell.kind = Kind::Blob;
            cell.size = bytes ? sqlite3_column_bytes(statement, column) : 0;
            cell.bytes = keep(bytes, cell.size);
            break;
        }
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            cell.kind = Kind::Text;
            cell.size = text ? sqlite3_column_bytes(statement, column) : 0;
            cell.bytes = keep(text, cell.size);
        }
        }
    }
    ++m_count;
}

std::pair<size_t, size_t> SqliteRows::place(int row) const
{
    if (row < m_firstRows)
        return {0, size_t(row)};
    const int later = row - m_firstRows;
    return {size_t(1 + later / m_rowsPerChunk), size_t(later % m_rowsPerChunk)};
}

const SqliteRows::Cell& SqliteRows::cell(int row, int column) const
{
    const auto [chunk, inChunk] = place(row);
    return static_cast<const Cell*>(m_chunks[chunk].get())[inChunk * size_t(m_columns) + size_t(column)];
}

// The values as Qt's SQLite driver gives them: whole numbers as qlonglong, reals as double,
// text as QString (empty text is not null), blobs as QByteArray and a null as a null QString.
QVariant SqliteRows::value(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.kind) {
    case Kind::Null:
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Integer:
        return QVariant(qlonglong(c.integer));
    case Kind::Real:
        return QVariant(c.real);
    case Kind::Blob:
        return QVariant(c.size ? QByteArray(c.bytes, c.size) : QByteArray());
    case Kind::Text:
        break;
    }
    if (c.size == 0)
        return QVariant(QStringLiteral(""));
    return QVariant(QString::fromUtf8(c.bytes, c.size));
}
