/*
 * Orders rows by turning each cell once into a small comparable record, then sorting row positions
 * instead of the rows. Texts are replaced by integer ranks before the sort, so the costly
 * collation runs over the distinct texts and not in each row comparison. The ranks belong to one
 * call and one column and mean nothing outside it, which is why comparing two single values takes
 * a separate path. Rows are moved only by MDL_Sort_Rows, which applies the computed positions.
 */
#include "forms_common/row_order.h"

#include "db/text_order.h"
#include "db/value_kind.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <numeric>

namespace {

// A cell as the column sort compares it. A text's place among the column's texts is found
// once per sort: the collation compares only the distinct texts (family names repeat a lot).
struct SortCell {
    // The order of the enumerators is the sort order of the kinds: compareCells compares them
    // directly, so reordering them would reorder the rows.
    enum Kind { Null, Number, Text } kind = Null;
    bool integral = false;
    qint64 integer = 0;
    double real = 0;
    // While the cells are gathered this holds the text's index among the distinct texts, and only
    // afterwards its place in the collation.
    int textRank = 0;
};

// The kind and number of a value; a text's rank is for the caller to set.
SortCell sortCell(const QVariant& value)
{
    SortCell cell;
    switch (MDL_Value_Kind(value)) {
    case ValueKind::Null:
        break;
    case ValueKind::Integer:
        cell.kind = SortCell::Number;
        cell.integral = true;
        cell.integer = value.toLongLong();
        // Filled for integers too, so that an integer can be compared with a real: 3 against 2.5
        // compares 3.0 with 2.5.
        cell.real = double(cell.integer);
        break;
    case ValueKind::Real:
        cell.kind = SortCell::Number;
        cell.real = value.toDouble();
        break;
    // Bytes are ranked among the texts, by the string the value converts to.
    case ValueKind::Bytes:
    case ValueKind::Text:
        cell.kind = SortCell::Text;
        break;
    }
    return cell;
}

template <class T>
int threeWay(const T& a, const T& b)
{
    // For 2 and 5 this is 0 - 1 = -1, for 5 and 2 it is 1 - 0 = 1, and equal values give 0.
    return (b < a) - (a < b);
}

int compareCells(const SortCell& a, const SortCell& b)
{
    if (a.kind != b.kind)
        return threeWay(a.kind, b.kind);
    switch (a.kind) {
    case SortCell::Null:
        return 0;
    case SortCell::Number:
        // Two integers are compared as integers because a double is exact only up to 2^53:
        // 9007199254740993 and 9007199254740992 would come out equal as reals.
        return a.integral && b.integral ? threeWay(a.integer, b.integer) : threeWay(a.real, b.real);
    case SortCell::Text:
        break;
    }
    return threeWay(a.textRank, b.textRank);
}

// The cells `count` values give, texts ranked in Persian order (equal texts share a rank).
template <class Value>
std::vector<SortCell> rankedCells(qsizetype count, Value&& valueAt)
{
    std::vector<SortCell> cells;
    cells.reserve(count);
    QHash<QString, int> distinct;
    std::vector<QString> texts;
    for (qsizetype i = 0; i < count; ++i) {
        // The reference is good only until the next valueAt call, since columnCells reuses one
        // variable for all its values.
        const QVariant& value = valueAt(i);
        SortCell cell = sortCell(value);
        if (cell.kind == SortCell::Text) {
            const QString text = value.toString();
            auto found = distinct.constFind(text);
            if (found == distinct.constEnd()) {
                found = distinct.insert(text, int(texts.size()));
                texts.push_back(text);
            }
            cell.textRank = found.value();
        }
        cells.push_back(cell);
    }
    // Sorts indices of the distinct texts, then inverts the result into ranks. Texts B, A, B give
    // the distinct list B, A and the cell indices 0, 1, 0; inOrder becomes 1, 0, rank becomes 1,
    // 0, and the cells end with 1, 0, 1.
    std::vector<int> inOrder(texts.size());
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::sort(inOrder.begin(), inOrder.end(), [&](int a, int b) { return MDL_Text_Compare(texts[a], texts[b]) < 0; });
    std::vector<int> rank(texts.size());
    for (size_t place = 0; place < inOrder.size(); ++place)
        rank[inOrder[place]] = int(place);
    for (SortCell& cell : cells) {
        if (cell.kind == SortCell::Text)
            cell.textRank = rank[cell.textRank];
    }
    return cells;
}

// The cells of one column of the rows.
std::vector<SortCell> columnCells(int count, const CellValue& valueAt, int column)
{
    QVariant value;
    return rankedCells(count, [&](qsizetype i) -> const QVariant& {
        value = valueAt(int(i), column);
        return value;
    });
}

}

int MDL_Compare_Cells(const QVariant& a, const QVariant& b)
{
    const SortCell first = sortCell(a);
    const SortCell second = sortCell(b);
    // sortCell leaves both text ranks at 0, so compareCells would call any two texts equal; they
    // have to be collated here.
    if (first.kind == SortCell::Text && second.kind == SortCell::Text)
        return MDL_Text_Compare(a.toString(), b.toString());
    return compareCells(first, second);
}

std::vector<int> MDL_Row_Order(const QList<QVariantList>& rows, const QList<int>& columns, Qt::SortOrder order)
{
    // A column a row lacks reads as null.
    return MDL_Row_Order(int(rows.size()), [&](int row, int column) { return rows[row].value(column); }, columns, order);
}

std::vector<int> MDL_Row_Order(int count, const CellValue& value, const QList<int>& columns, Qt::SortOrder order)
{
    std::vector<std::vector<SortCell>> cells;
    for (const int column : columns)
        cells.push_back(columnCells(count, value, column));
    // The first column that differs decides. Descending order flips the sign of the result and
    // still answers false for a tie, so tied rows keep their original order in both directions.
    // Without columns no row comes before another and the positions stay as they were.
    const auto before = [&](int a, int b) {
        for (const std::vector<SortCell>& column : cells) {
            if (const int result = compareCells(column[a], column[b]))
                return order == Qt::AscendingOrder ? result < 0 : result > 0;
        }
        return false;
    };
    std::vector<int> sorted(size_t(std::max(0, count)));
    std::iota(sorted.begin(), sorted.end(), 0);
    // Rows mostly come in the order asked (a key's): one pass finds that, the sort would merge
    // them all the same.
    if (!std::is_sorted(sorted.begin(), sorted.end(), before))
        std::stable_sort(sorted.begin(), sorted.end(), before);
    return sorted;
}

std::vector<int> MDL_Cell_Ranks(const QVariantList& cells)
{
    const std::vector<SortCell> ranked = rankedCells(cells.size(), [&](qsizetype i) -> const QVariant& { return cells[i]; });
    std::vector<int> order(ranked.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compareCells(ranked[a], ranked[b]) < 0; });
    std::vector<int> ranks(ranked.size());
    int rank = -1;
    // The rank rises only where a cell differs from its predecessor in sorted order. Cells 5,
    // null, 5 sort as positions 1, 0, 2 and get the ranks 1, 0, 1.
    for (size_t place = 0; place < order.size(); ++place) {
        if (place == 0 || compareCells(ranked[order[place - 1]], ranked[order[place]]) != 0)
            ++rank;
        ranks[order[place]] = rank;
    }
    return ranks;
}

void MDL_Sort_Rows(QList<QVariantList>& rows, const QList<int>& columns)
{
    if (columns.isEmpty())
        return;
    const std::vector<int> order = MDL_Row_Order(rows, columns);
    // The positions are a permutation, so ascending positions mean the rows already stand in order
    // and can stay untouched.
    if (std::is_sorted(order.begin(), order.end()))
        return;
    QList<QVariantList> sorted;
    sorted.reserve(rows.size());
    // Each position occurs once in the order, so no row is moved from twice.
    for (const int row : order)
        sorted.append(std::move(rows[row]));
    rows = std::move(sorted);
}

