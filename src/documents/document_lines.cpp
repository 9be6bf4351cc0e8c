#include "documents/document_lines.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "core/read_rows.h"
#include "core/read_stamp.h"
#include "db/dialect.h"
#include "db/driver_handle.h"
#include "db/key_look_up.h"
#include "forms_common/input_helpers.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

DocumentLines::DocumentLines(QList<LineColumn> columns, int amountColumn, int countColumn, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_amountColumn(amountColumn)
    , m_countColumn(countColumn)
{
}

namespace {

// Integers up to this size are read back from their text as they are (MDL_Val gathers up to 18
// digits, a double holds every integer up to 2^53).
constexpr qint64 ExactInteger = qint64(1) << 53;
constexpr qint64 ExactAmount = 999999999999999999;
// Counts below this are written without a fraction or exponent when whole.
constexpr double PlainCount = 100000;

bool isInteger(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int;
}

bool isPlainWholeCount(double count)
{
    return std::abs(count) < PlainCount && count == std::trunc(count) && !(count == 0 && std::signbit(count));
}

QString shown(CellKind kind, const QVariant& value)
{
    switch (kind) {
    case CellKind::Whole:
        if (isInteger(value))
            return QString::number(value.toLongLong());
        break;
    case CellKind::Count:
        if (value.typeId() == QMetaType::Double)
            return MDL_Count_Cell(value.toDouble());
        break;
    case CellKind::Amount:
        if (isInteger(value))
            return MDL_Amount_Cell(value.toLongLong());
        break;
    case CellKind::Text:
        break;
    }
    return value.toString();
}

}

QString MDL_Amount_Cell(qint64 amount)
{
    return amount == 0 ? QString() : MDL_Group_Digits(amount);
}

// As QString::number(count, 'g', 15) writes it; a whole count (the usual one) without the
// floating-point formatting. From 100000 on, 'g' may write an exponent ("1e+05").
QString MDL_Count_Cell(double count)
{
    if (isPlainWholeCount(count))
        return QString::number(qint64(count));
    return QString::number(count, 'g', 15);
}

QString DocumentLines::cell(int line, int column) const
{
    if (line < 0 || line >= lineCount() || column < 0)
        return {};
    const Line& stored = m_lines[line];
    if (column == 0)
        return QString::number(stored.number);
    if (stored.width == 0)
        return stored.texts.value(column - 1);
    if (column > stored.width)
        return {};
    return shown(kindOf(column), m_values[stored.first + column - 1]);
}

// Read where it is held rather than from a copy of the column, caption and all: asked for every
// cell shown, summed and saved.
CellKind DocumentLines::kindOf(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].kind : CellKind::Text;
}

// The value of a line kept as values in a column of `kind`; none for a line entered as text.
const QVariant* DocumentLines::keptValue(int line, int column, CellKind kind) const
{
    if (line < 0 || line >= lineCount() || column < 1 || kindOf(column) != kind)
        return nullptr;
    const Line& stored = m_lines[line];
    return column <= stored.width ? &m_values[stored.first + column - 1] : nullptr;
}

qint64 DocumentLines::number(int line, int column) const
{
    if (const QVariant* value = keptValue(line, column, CellKind::Whole); value && isInteger(*value)) {
        const qint64 number = value->toLongLong();
        if (number > -ExactInteger && number < ExactInteger)
            return number;
    }
    return MDL_Cell_Number(cell(line, column));
}

double DocumentLines::count(int line, int column) const
{
    if (const QVariant* value = keptValue(line, column, CellKind::Count);
        value && value->typeId() == QMetaType::Double && isPlainWholeCount(value->toDouble()))
        return value->toDouble();
    return MDL_Val(cell(line, column));
}

qint64 DocumentLines::amount(int line, int column) const
{
    if (const QVariant* value = keptValue(line, column, CellKind::Amount); value && isInteger(*value)) {
        const qint64 amount = value->toLongLong();
        if (amount >= 0 && amount <= ExactAmount)
            return amount;
    }
    return MDL_To_Currency(cell(line, column));
}

void DocumentLines::setLine(int line, const QStringList& cells)
{
    if (line < 0 || line >= lineCount())
        return;
    Line& stored = m_lines[line];
    stored = Line{stored.number, cells};
    m_total.reset();
    Q_EMIT dataChanged(index(line, 0), index(line, columnCount() - 1));
}

int DocumentLines::appendLine(const QStringList& cells)
{
    const int line = lineCount();
    beginInsertRows({}, line, line);
    m_lines.append(Line{line + 1, cells});
    m_total.reset();
    endInsertRows();
    return line;
}

void DocumentLines::setLines(const QList<QStringList>& lines)
{
    beginResetModel();
    m_lines.clear();
    m_values.clear();
    m_lines.reserve(lines.size());
    for (const QStringList& cells : lines)
        m_lines.append(Line{int(m_lines.size()) + 1, cells});
    m_total.reset();
    endResetModel();
}

void DocumentLines::setLineValues(QList<QVariantList> lines)
{
    beginResetModel();
    m_lines.clear();
    m_values.clear();
    m_lines.reserve(lines.size());
    qsizetype count = 0;
    for (const QVariantList& values : lines)
        count += values.size();
    m_values.reserve(count);
    for (QVariantList& values : lines) {
        m_lines.append(Line{int(m_lines.size()) + 1, {}, m_values.size(), values.size()});
        for (QVariant& value : values)
            m_values.append(std::move(value));
    }
    m_total.reset();
    endResetModel();
}

void DocumentLines::setLineValuesFlat(QVariantList values)
{
    beginResetModel();
    m_lines.clear();
    m_values = std::move(values);
    const qsizetype width = qsizetype(m_columns.size()) - 1;
    if (width > 0) {
        m_lines.reserve((m_values.size() + width - 1) / width);
        for (qsizetype first = 0; first < m_values.size(); first += width)
            m_lines.append(Line{int(m_lines.size()) + 1, {}, first, std::min(width, m_values.size() - first)});
    }
    m_total.reset();
    endResetModel();
}

void DocumentLines::removeLine(int line)
{
    if (line < 0 || line >= lineCount())
        return;
    beginRemoveRows({}, line, line);
    m_lines.removeAt(line);
    m_total.reset();
    endRemoveRows();
}

void DocumentLines::clear()
{
    beginResetModel();
    m_lines.clear();
    m_values.clear();
    m_total.reset();
    endResetModel();
}

qint64 DocumentLines::total() const
{
    if (!m_total)
        m_total = sum();
    return *m_total;
}

qint64 DocumentLines::sum() const
{
    qint64 sum = 0;
    if (m_totalColumn >= 0) {
        for (int line = 0; line < lineCount(); ++line)
            sum += amount(line, m_totalColumn);
        return sum;
    }
    for (int line = 0; line < lineCount(); ++line)
        sum += amount(line, m_amountColumn) * (m_countColumn < 0 ? 1 : number(line, m_countColumn));
    return sum;
}

int DocumentLines::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : lineCount();
}

int DocumentLines::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DocumentLines::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    return {};
}

QVariant DocumentLines::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section).header;
    return {};
}

Qt::ItemFlags DocumentLines::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

qint64 MDL_Cell_Number(const QString& text)
{
    return qint64(MDL_Val(text));
}

namespace {

bool run(QSqlQuery& query, const QVariantList& values, const QString& sender)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (query.exec())
        return true;
    MDL_Error_Handler(g_Active_Form, query, sender);
    return false;
}

bool prepare(QSqlQuery& query, const QString& sql, const QString& sender)
{
    if (query.prepare(sql))
        return true;
    MDL_Error_Handler(g_Active_Form, query, sender);
    return false;
}

// A JSON string of `text`.
void appendJsonString(QString& json, const QString& text)
{
    json += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'"' || code == u'\\') {
            json += QLatin1Char('\\');
            json += c;
        } else if (code < 0x20) {
            json += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
        } else {
            json += c;
        }
    }
    json += QLatin1Char('"');
}

// A line's value as the JSON text of its column: the engine reads it with the column's own type,
// as it reads a bound value.
void appendJsonCell(QString& json, const QVariant& value)
{
    if (value.isNull())
        json += QLatin1String("null");
    else if (value.typeId() == QMetaType::Bool)
        json += value.toBool() ? QLatin1String("\"1\"") : QLatin1String("\"0\"");
    else
        appendJsonString(json, value.toString());
}

// Rows as one JSON list, each row's values named by `columns` in order. Written directly: a
// document's lines are sent by the thousand.
QString jsonRows(const QStringList& columns, const QList<QVariantList>& values)
{
    QStringList names;
    for (const QString& column : columns)
        names.append(QLatin1Char('"') + column.toLower() + QLatin1String("\":"));
    QString json;
    json.reserve(values.size() * 64);
    json += QLatin1Char('[');
    for (qsizetype i = 0; i < values.size(); ++i) {
        json += i == 0 ? QLatin1String("{") : QLatin1String(",{");
        for (qsizetype column = 0; column < names.size(); ++column) {
            if (column > 0)
                json += QLatin1Char(',');
            json += names[column];
            appendJsonCell(json, values[i].value(column));
        }
        json += QLatin1Char('}');
    }
    json += QLatin1Char(']');
    return json;
}

// The lines as one JSON list of rows named as the table's columns.
QString jsonLines(const LinesTable& lines, const QList<QVariantList>& values)
{
    return jsonRows(lines.columns, values);
}

// A statement run once, in one round trip where the engine's library takes it directly.
bool runOnce(Connection& con, const QString& sql, const QVariantList& values, const QString& sender)
{
    PostgresRead direct = MDL_Read_Postgres_Rows(con.database(), sql, values);
    if (direct.outcome == PostgresRead::Outcome::Read)
        return true;
    QSqlError error = direct.error;
    if (direct.outcome == PostgresRead::Outcome::NotHandled) {
        RepeatedWrite statement(con.database(), sql);
        if (statement.run(values, error))
            return true;
    }
    MDL_Error_Handler(g_Active_Form, error, sql, sender);
    return false;
}

// On PostgreSQL, where a round trip is most of a long document's save, the whole rewrite is one
// statement: the stored lines numbered in key order, the given ones as one JSON list read into
// the table's own row type (so every value takes its column's type) and numbered in their order;
// the stored line of each number takes the given line of that number, the stored lines beyond
// the given ones are deleted and the given ones beyond the stored ones inserted in their order,
// so their keys follow it. Every part reads the lines as they were before the statement.
bool rewriteInOne(Connection& con, const LinesTable& lines, qint64 parentCode, const QList<QVariantList>& values,
                  const QString& sender)
{
    QStringList assignments;
    for (const QString& column : lines.columns)
        assignments.append(column + QStringLiteral(" = r.") + column);
    const QString target = lines.table + QLatin1Char('.') + lines.key;
    const QString sql =
        QStringLiteral("WITH s AS (SELECT ") + lines.key + QStringLiteral(" AS k, row_number() OVER (ORDER BY ") + lines.key
        + QStringLiteral(") AS n FROM ") + lines.table + QStringLiteral(" WHERE ") + lines.parentKey
        + QStringLiteral(" = ?), r AS (SELECT * FROM json_populate_recordset(NULL::") + lines.table
        + QStringLiteral(", CAST(? AS json)) WITH ORDINALITY), u AS (UPDATE ") + lines.table + QStringLiteral(" SET ")
        + lines.parentKey + QStringLiteral(" = ?, ") + assignments.join(QStringLiteral(", "))
        + QStringLiteral(" FROM s JOIN r ON r.ordinality = s.n WHERE ") + target + QStringLiteral(" = s.k), d AS (DELETE FROM ")
        + lines.table + QStringLiteral(" USING s WHERE ") + target + QStringLiteral(" = s.k AND s.n > ?) INSERT INTO ")
        + lines.table + QStringLiteral(" (") + lines.parentKey + QStringLiteral(", ") + lines.columns.join(QStringLiteral(", "))
        + QStringLiteral(") SELECT ?, r.") + lines.columns.join(QStringLiteral(", r."))
        + QStringLiteral(" FROM r WHERE r.ordinality > (SELECT COUNT(*) FROM s) ORDER BY r.ordinality");
    return runOnce(con, sql,
                   {parentCode, jsonLines(lines, values), parentCode, qint64(values.size()), parentCode},
                   sender);
}

// Lines (each its key first) in key order; as read they usually are already.
QList<const QVariantList*> inKeyOrder(const QList<QVariantList>& lines)
{
    std::vector<std::pair<qint64, const QVariantList*>> keyed;
    keyed.reserve(size_t(lines.size()));
    for (const QVariantList& line : lines)
        keyed.emplace_back(line.value(0).toLongLong(), &line);
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(keyed.begin(), keyed.end(), byKey))
        std::stable_sort(keyed.begin(), keyed.end(), byKey);
    QList<const QVariantList*> ordered;
    ordered.reserve(lines.size());
    for (const auto& [key, line] : keyed)
        ordered.append(line);
    return ordered;
}

// Where the rewrite as read takes one of its lists of rows from (the lines as read: the key, then
// the table's columns; the given lines: the table's columns, numbered in their order), and the
// values bound to it.
struct RowSource {
    QString rows;
    QVariantList values;
    bool typedByValue = false;
};

// The rows as one typed array a column, bound in the engine's binary form and unnested into rows
// named `alias` (`columns`, and `ordinality` when numbered): nothing is written out as text for the
// server to parse again, and each value is compared and written as the number or text it is.
// None where a column's values do not go in an array as they are, or give it no type (all NULL,
// no rows).
// The value of `column` in `row`, none where the row is shorter.
const QVariant* cellOf(const QVariantList& row, qsizetype column)
{
    return column < row.size() ? &row.at(column) : nullptr;
}

// Columns of values as typed arrays bound in the engine's binary form, unnested into rows named
// `alias` (`names`, and `ordinality` when numbered). None where a column does not go in an array.
std::optional<RowSource> arrayColumns(const QList<QList<const QVariant*>>& columns, const QStringList& names,
                                      const QString& alias, bool numbered)
{
    RowSource source;
    source.typedByValue = true;
    QStringList casts;
    for (const QList<const QVariant*>& column : columns) {
        std::optional<PgArray> array = MDL_Pg_Array(column);
        if (!array)
            return std::nullopt;
        casts.append(QStringLiteral("CAST(? AS ") + QLatin1String(array->sqlType) + QLatin1Char(')'));
        source.values.append(QVariant::fromValue(std::move(*array)));
    }
    source.rows = QStringLiteral("unnest(") + casts.join(QStringLiteral(", ")) + QLatin1Char(')')
                  + (numbered ? QStringLiteral(" WITH ORDINALITY AS ") : QStringLiteral(" AS ")) + alias + QLatin1Char('(')
                  + names.join(QStringLiteral(", ")) + (numbered ? QStringLiteral(", ordinality)") : QStringLiteral(")"));
    return source;
}

std::optional<RowSource> arraySource(const QList<QVariantList>& rows, const QStringList& columns, const QString& alias,
                                     bool numbered)
{
    QList<QList<const QVariant*>> values(columns.size());
    for (qsizetype column = 0; column < columns.size(); ++column) {
        values[column].reserve(rows.size());
        for (const QVariantList& row : rows)
            values[column].append(cellOf(row, column));
    }
    return arrayColumns(values, columns, alias, numbered);
}

// The rows as one JSON list read into the table's own row type, every value as the engine reads
// a bound value of its column's type.
RowSource jsonSource(const QList<QVariantList>& rows, const QStringList& columns, const QString& table, const QString& alias,
                     bool numbered)
{
    return {QStringLiteral("json_populate_recordset(NULL::") + table + QStringLiteral(", CAST(? AS json))")
                + (numbered ? QStringLiteral(" WITH ORDINALITY AS ") : QStringLiteral(" AS ")) + alias,
            {jsonRows(columns, rows)}, false};
}

RowSource rowSource(const QList<QVariantList>& rows, const QStringList& columns, const QString& table, const QString& alias,
                    bool numbered)
{
    if (std::optional<RowSource> arrays = arraySource(rows, columns, alias, numbered))
        return std::move(*arrays);
    return jsonSource(rows, columns, table, alias, numbered);
}

// The lines as the rewrite left them, key order, from what it wrote: the read lines in key order
// kept their keys and took the given lines in order, and the statement gave back only the lines it
// added and those a column stored otherwise than given (a text cut to its column's length).
QList<QVariantList> linesAsLeft(const QList<QVariantList>& values, const QList<const QVariantList*>& read, const ReadRows& rows,
                                int columnCount)
{
    const qsizetype paired = std::min(values.size(), read.size());
    QList<QVariantList> left;
    left.reserve(values.size());
    for (qsizetype line = 0; line < paired; ++line) {
        QVariantList kept;
        kept.reserve(values[line].size() + 1);
        kept.append(read[line]->value(0));
        kept.append(values[line]);
        left.append(std::move(kept));
    }
    // Usually no row but the answer's own: the places are looked up only for rows given back.
    QHash<qint64, qsizetype> places;
    bool added = false;
    for (int row = 0; row < rows.count(); ++row) {
        if (rows.value(row, 1).isNull())
            continue;
        if (places.isEmpty())
            for (qsizetype line = 0; line < paired; ++line)
                places.insert(read[line]->value(0).toLongLong(), line);
        QVariantList line;
        line.reserve(columnCount);
        for (int column = 1; column <= columnCount; ++column)
            line.append(rows.value(row, column));
        const auto place = places.constFind(line.value(0).toLongLong());
        if (place != places.cend()) {
            left[*place] = std::move(line);
        } else {
            left.append(std::move(line));
            added = true;
        }
    }
    if (added)
        std::stable_sort(left.begin(), left.end(), [](const QVariantList& a, const QVariantList& b) {
            return a.value(0).toLongLong() < b.value(0).toLongLong();
        });
    return left;
}

// A statement's text and its bound values, built together so that each mark has its value.
struct BoundSql {
    QString sql;
    QVariantList values;

    template <typename Text>
    BoundSql& operator<<(const Text& text)
    {
        sql += text;
        return *this;
    }
    BoundSql& bind(const QVariant& value)
    {
        sql += QLatin1Char('?');
        values.append(value);
        return *this;
    }
    BoundSql& from(const RowSource& source)
    {
        sql += source.rows;
        values += source.values;
        return *this;
    }
};

// The paired lines as one list of rows `p`: `k` the stored line's key, `w0`.. its values as read
// and `n0`.. the given ones. As typed arrays where every column goes in one; else the lines as
// read and the given ones (each with the key it goes to) as two JSON lists read into the table's
// row type and joined by the key. `was` and `given` name each column's values in the statement;
// `typedByValue` as RowSource's.
struct PairedRows {
    QString cte;
    QVariantList values;
    QStringList was;
    QStringList given;
    bool typedByValue = false;
};

// The names of p's columns, its arrays' order.
QStringList pairedNames(qsizetype columnCount)
{
    QStringList names{QStringLiteral("k")};
    for (qsizetype column = 0; column < columnCount; ++column)
        names.append(QStringLiteral("w%1").arg(column));
    for (qsizetype column = 0; column < columnCount; ++column)
        names.append(QStringLiteral("n%1").arg(column));
    return names;
}

void nameColumns(PairedRows& paired, qsizetype columnCount)
{
    for (qsizetype column = 0; column < columnCount; ++column) {
        paired.was.append(QStringLiteral("p.w%1").arg(column));
        paired.given.append(QStringLiteral("p.n%1").arg(column));
    }
}

// p's columns taken where they are: the key and the values as read from the read lines, the given
// values from the given lines.
std::optional<PairedRows> pairedArrays(const QList<const QVariantList*>& read, const QList<QVariantList>& values,
                                       qsizetype count, qsizetype columnCount)
{
    QList<QList<const QVariant*>> columns(2 * columnCount + 1);
    for (QList<const QVariant*>& column : columns)
        column.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype column = 0; column <= columnCount; ++column)
            columns[column].append(cellOf(*read[i], column));
        for (qsizetype column = 0; column < columnCount; ++column)
            columns[columnCount + 1 + column].append(cellOf(values[i], column));
    }
    const std::optional<RowSource> arrays = arrayColumns(columns, pairedNames(columnCount), QStringLiteral("p"), false);
    if (!arrays)
        return std::nullopt;
    PairedRows paired{QStringLiteral("p AS (SELECT * FROM ") + arrays->rows + QLatin1Char(')'), arrays->values, {}, {}, true};
    nameColumns(paired, columnCount);
    return paired;
}

PairedRows pairedJson(const LinesTable& lines, const QList<QVariantList>& asRead, const QList<QVariantList>& given)
{
    const QStringList keyed = QStringList{lines.key} + lines.columns;
    const RowSource read = jsonSource(asRead, keyed, lines.table, QStringLiteral("o"), false);
    const RowSource written = jsonSource(given, keyed, lines.table, QStringLiteral("g"), false);
    QStringList selected{QStringLiteral("o.") + lines.key + QStringLiteral(" AS k")};
    for (qsizetype column = 0; column < lines.columns.size(); ++column)
        selected.append(QStringLiteral("o.") + lines.columns[column] + QStringLiteral(" AS w%1").arg(column));
    for (qsizetype column = 0; column < lines.columns.size(); ++column)
        selected.append(QStringLiteral("g.") + lines.columns[column] + QStringLiteral(" AS n%1").arg(column));
    PairedRows paired{QStringLiteral("p AS (SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + read.rows
                          + QStringLiteral(" JOIN ") + written.rows + QStringLiteral(" ON g.") + lines.key + QStringLiteral(" = o.")
                          + lines.key + QLatin1Char(')'),
                      read.values + written.values, {}, {}, false};
    nameColumns(paired, lines.columns.size());
    return paired;
}

// The paired lines: the i-th read line in key order with the i-th given line.
PairedRows pairedRows(const LinesTable& lines, const QList<const QVariantList*>& read, const QList<QVariantList>& values,
                      qsizetype paired)
{
    const qsizetype columnCount = lines.columns.size();
    if (std::optional<PairedRows> arrays = pairedArrays(read, values, paired, columnCount))
        return std::move(*arrays);
    QList<QVariantList> asRead;
    QList<QVariantList> given;
    asRead.reserve(paired);
    given.reserve(paired);
    for (qsizetype i = 0; i < paired; ++i) {
        asRead.append(*read[i]);
        given.append(QVariantList{read[i]->value(0)} + values[i]);
    }
    return pairedJson(lines, asRead, given);
}

// The condition that the stored line holds the document and the values `was`.
void holdAsRead(BoundSql& statement, const LinesTable& lines, qint64 parentCode, const QStringList& was)
{
    statement << lines.table << QLatin1Char('.') << lines.parentKey << QStringLiteral(" = ");
    statement.bind(parentCode);
    for (qsizetype column = 0; column < lines.columns.size(); ++column)
        statement << QStringLiteral(" AND ") << lines.table << QLatin1Char('.') << lines.columns[column]
                  << QStringLiteral(" IS NOT DISTINCT FROM ") << was[column];
}

// The same rewrite, run only while the stored lines are those read, in one statement: the read
// lines in key order are paired with the given ones on the client, and each paired line is
// written over by its key only where it still holds the document and every value read (each
// compared as the engine compares its column's type with the value's, a null only with a null);
// the read lines beyond the given ones are deleted likewise, and the given ones beyond are
// inserted in their order. The statement's first column tells whether the lines were those read:
// as many stored as read before the statement, and every paired and deleted line found. When they
// were not, what it wrote is the caller's unit's to undo. Joined by the key from the client's
// list, no estimate of how many lines the document has can lead the engine to read the whole
// table. With `stored`, the lines as the statement left them, key order, built from what it wrote
// and the few rows it gave back: a note of a thousand lines is not sent back to the window that
// has just sent it.
LinesWrite rewriteInOneAsRead(Connection& con, const LinesTable& lines, qint64 parentCode, const QList<QVariantList>& values,
                              const QList<QVariantList>& asRead, const QString& sender, QList<QVariantList>* stored)
{
    const QList<const QVariantList*> read = inKeyOrder(asRead);
    const qsizetype paired = std::min(read.size(), values.size());
    const QString columns = lines.columns.join(QStringLiteral(", "));
    QStringList written;
    for (const QString& column : lines.columns)
        written.append(lines.table + QLatin1Char('.') + column);
    const QString returned = lines.table + QLatin1Char('.') + lines.key + QStringLiteral(", ") + written.join(QStringLiteral(", "));

    BoundSql statement;
    QStringList parts;
    bool everyLine = false;
    // Each part that must find its lines, and how many: told in the statement's answer.
    QList<std::pair<QString, qint64>> found;
    const auto begin = [&statement](const char* part) {
        statement << (statement.sql.isEmpty() ? QStringLiteral("WITH ") : QStringLiteral(", ")) << QLatin1String(part)
                  << QStringLiteral(" AS (");
    };
    if (paired > 0) {
        const PairedRows pairs = pairedRows(lines, read, values, paired);
        everyLine = !pairs.typedByValue;
        QStringList assignments;
        for (qsizetype column = 0; column < lines.columns.size(); ++column)
            assignments.append(lines.columns[column] + QStringLiteral(" = ") + pairs.given[column]);
        statement << QStringLiteral("WITH ") << pairs.cte;
        statement.values += pairs.values;
        // The document's key is not set again: the condition holds it already.
        begin("u");
        statement << QStringLiteral("UPDATE ") << lines.table << QStringLiteral(" SET ") << assignments.join(QStringLiteral(", "))
                  << QStringLiteral(" FROM p WHERE ") << lines.table << QLatin1Char('.') << lines.key << QStringLiteral(" = p.k AND ");
        holdAsRead(statement, lines, parentCode, pairs.was);
        statement << QStringLiteral(" RETURNING ") << returned << QStringLiteral(", (") << written.join(QStringLiteral(", "))
                  << QStringLiteral(") IS DISTINCT FROM (") << pairs.given.join(QStringLiteral(", ")) << QStringLiteral(") AS altered)");
        parts.append(everyLine ? QStringLiteral("SELECT * FROM u") : QStringLiteral("SELECT * FROM u WHERE altered"));
        found.append({QStringLiteral("u"), qint64(paired)});
    }
    if (read.size() > paired) {
        QList<QVariantList> surplus;
        for (qsizetype i = paired; i < read.size(); ++i)
            surplus.append(*read[i]);
        const RowSource gone = rowSource(surplus, QStringList{lines.key} + lines.columns, lines.table, QStringLiteral("x"), false);
        QStringList was;
        for (const QString& column : lines.columns)
            was.append(QStringLiteral("x.") + column);
        begin("d");
        statement << QStringLiteral("DELETE FROM ") << lines.table << QStringLiteral(" USING ");
        statement.from(gone) << QStringLiteral(" WHERE ") << lines.table << QLatin1Char('.') << lines.key << QStringLiteral(" = x.")
                             << lines.key << QStringLiteral(" AND ");
        holdAsRead(statement, lines, parentCode, was);
        statement << QStringLiteral(" RETURNING 1)");
        found.append({QStringLiteral("d"), qint64(read.size() - paired)});
    }
    if (values.size() > paired) {
        const RowSource added = rowSource(values.mid(paired), lines.columns, lines.table, QStringLiteral("a"), true);
        everyLine = everyLine || !added.typedByValue;
        begin("i");
        statement << QStringLiteral("INSERT INTO ") << lines.table << QStringLiteral(" (") << lines.parentKey << QStringLiteral(", ") << columns
                  << QStringLiteral(") SELECT ");
        statement.bind(parentCode) << QStringLiteral(", a.") << lines.columns.join(QStringLiteral(", a.")) << QStringLiteral(" FROM ");
        statement.from(added) << QStringLiteral(" ORDER BY a.ordinality RETURNING ") << returned << QStringLiteral(", true AS altered)");
        parts.append(QStringLiteral("SELECT * FROM i"));
    }
    // The count is of the lines as they were before the statement: its parts' writes are not seen.
    statement << QStringLiteral(" SELECT (SELECT COUNT(*) FROM ") << lines.table << QStringLiteral(" WHERE ") << lines.parentKey
              << QStringLiteral(" = ");
    statement.bind(parentCode) << QStringLiteral(") = ");
    statement.bind(qint64(read.size()));
    for (const auto& [part, count] : std::as_const(found)) {
        statement << QStringLiteral(" AND (SELECT COUNT(*) FROM ") << part << QStringLiteral(") = ");
        statement.bind(count);
    }
    statement << QStringLiteral(" AS same");
    if (stored && !parts.isEmpty())
        statement << QStringLiteral(", x.* FROM (SELECT 1) one LEFT JOIN (") << parts.join(QStringLiteral(" UNION ALL "))
                  << QStringLiteral(") x ON true");

    const PostgresRead direct = MDL_Read_Postgres_Rows(con.database(), statement.sql, statement.values);
    if (direct.outcome == PostgresRead::Outcome::NotHandled)
        return LinesWrite::NotHandled;
    if (direct.outcome == PostgresRead::Outcome::Failed) {
        MDL_Error_Handler(g_Active_Form, direct.error, statement.sql, sender);
        return LinesWrite::Failed;
    }
    const ReadRows& rows = *direct.rows;
    if (rows.count() == 0 || !rows.value(0, 0).toBool())
        return LinesWrite::Changed;
    // Without a line given there is nothing left and no rows came back to look at.
    if (stored)
        *stored = parts.isEmpty() ? QList<QVariantList>{} : linesAsLeft(values, read, rows, int(lines.columns.size()) + 1);
    return LinesWrite::Written;
}

// Elsewhere each line goes in a statement of its own, prepared once and run again with the next
// line's values.
bool writeLineByLine(Connection& con, const LinesTable& lines, qint64 parentCode, const QList<QVariantList>& values,
                     const QList<qint64>& stored, qsizetype paired, const QString& sender)
{
    QStringList assignments;
    QStringList marks{QStringLiteral("?")};
    for (const QString& column : lines.columns) {
        assignments.append(column + QStringLiteral(" = ?"));
        marks.append(QStringLiteral("?"));
    }
    const QString updateSql = QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ") + lines.parentKey
                              + QStringLiteral(" = ?, ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
                              + lines.key + QStringLiteral(" = ?");
    const QString insertSql = QStringLiteral("INSERT INTO ") + lines.table + QStringLiteral(" (") + lines.parentKey
                              + QStringLiteral(", ") + lines.columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                              + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    RepeatedWrite update(con.database(), updateSql);
    RepeatedWrite insert(con.database(), insertSql);
    // One list and one error for every line: a note's lines are written by the thousand.
    QVariantList bound;
    QSqlError error;
    for (qsizetype i = 0; i < values.size(); ++i) {
        bound.clear();
        bound.reserve(values[i].size() + 2);
        bound.append(parentCode);
        bound.append(values[i]);
        if (i < paired)
            bound.append(stored[i]);
        if (!(i < paired ? update : insert).run(bound, error)) {
            MDL_Error_Handler(g_Active_Form, error, i < paired ? updateSql : insertSql, sender);
            return false;
        }
    }
    return true;
}

// The line's value in `column`, or NULL past its end (as QList::value), without a copy.
const QVariant& valueAt(const QVariantList& line, qsizetype column)
{
    static const QVariant none;
    return column < line.size() ? line.at(column) : none;
}

// Elsewhere the comparison goes with the writes, line by line: the stored lines are counted, and
// each one read is written over, or deleted, by a statement that names it by its key, its
// document and every value read, and must find it (each value compared as the engine compares
// its column's). A line added, changed, moved or removed meanwhile makes the count differ or one
// statement miss; the caller's unit then undoes what was written. The lines are not read first: a
// document's lines come by the thousand.
LinesWrite rewriteLineByLineAsRead(Connection& con, const LinesTable& lines, qint64 parentCode,
                                   const QList<QVariantList>& values, const QList<QVariantList>& asRead, const QString& sender,
                                   QList<QVariantList>* stored)
{
    QSqlQuery count(con.database());
    count.setForwardOnly(true);
    if (!prepare(count,
                 QStringLiteral("SELECT COUNT(*) FROM ") + lines.table + QStringLiteral(" WHERE ") + lines.parentKey
                     + QStringLiteral(" = ?"),
                 sender)
        || !run(count, {parentCode}, sender))
        return LinesWrite::Failed;
    if (!count.next() || count.value(0).toLongLong() != asRead.size())
        return LinesWrite::Changed;
    count.finish();

    const QList<const QVariantList*> read = inKeyOrder(asRead);

    // A null is held only by a null: SQLite's IS, PostgreSQL's IS NOT DISTINCT FROM (where the
    // statement it runs in one could not be sent).
    const QString same = con.dialect().engine() == Engine::PostgreSQL ? QStringLiteral(" IS NOT DISTINCT FROM ?")
                                                                      : QStringLiteral(" IS ?");
    QStringList assignments;
    QStringList held{lines.parentKey + QStringLiteral(" = ?")};
    QStringList marks{QStringLiteral("?")};
    for (const QString& column : lines.columns) {
        assignments.append(column + QStringLiteral(" = ?"));
        held.append(column + same);
        marks.append(QStringLiteral("?"));
    }
    const QString asReadWhere = QStringLiteral(" WHERE ") + lines.key + QStringLiteral(" = ? AND ") + held.join(QStringLiteral(" AND "));
    // The line keeps its document, which the condition holds: written again, SQLite would move
    // the line's entry in the document's index and look the document up for its foreign key.
    const QString updateSql = QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ")
                              + assignments.join(QStringLiteral(", ")) + asReadWhere;
    const QString deleteSql = QStringLiteral("DELETE FROM ") + lines.table + asReadWhere;
    const QString insertSql = QStringLiteral("INSERT INTO ") + lines.table + QStringLiteral(" (") + lines.parentKey
                              + QStringLiteral(", ") + lines.columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                              + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    RepeatedWrite update(con.database(), updateSql);
    RepeatedWrite remove(con.database(), deleteSql);
    RepeatedWrite insert(con.database(), insertSql);
    const qsizetype columnCount = lines.columns.size();
    // One list and one error for every line: a note's lines are written by the thousand. The
    // list is sized for each write's statement and its values assigned in place.
    QVariantList bound;
    QSqlError error;
    const auto bindAsRead = [&](QVariant* at, const QVariantList& line) {
        *at++ = valueAt(line, 0);
        *at++ = parentCode;
        for (qsizetype column = 1; column <= columnCount; ++column)
            *at++ = valueAt(line, column);
    };
    const auto runOne = [&](RepeatedWrite& write, const QString& sql, bool mustFind) {
        if (!write.run(bound, error)) {
            MDL_Error_Handler(g_Active_Form, error, sql, sender);
            return LinesWrite::Failed;
        }
        return mustFind && write.changed() != 1 ? LinesWrite::Changed : LinesWrite::Written;
    };
    const qsizetype paired = std::min(read.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        bound.resize(i < paired ? 2 * columnCount + 2 : columnCount + 1);
        QVariant* at = bound.data();
        if (i >= paired)
            *at++ = parentCode;
        for (qsizetype column = 0; column < columnCount; ++column)
            *at++ = valueAt(values[i], column);
        if (i < paired)
            bindAsRead(at, *read[i]);
        const LinesWrite written = i < paired ? runOne(update, updateSql, true) : runOne(insert, insertSql, false);
        if (written != LinesWrite::Written)
            return written;
    }
    for (qsizetype i = paired; i < read.size(); ++i) {
        bound.resize(columnCount + 2);
        bindAsRead(bound.data(), *read[i]);
        const LinesWrite removed = runOne(remove, deleteSql, true);
        if (removed != LinesWrite::Written)
            return removed;
    }
    if (!stored)
        return LinesWrite::Written;
    // The lines kept are the first ones read, each now holding its given line; only the added
    // ones, whose keys the engine gave, are read back.
    stored->clear();
    stored->reserve(values.size());
    for (qsizetype i = 0; i < paired; ++i) {
        QVariantList line{read[i]->value(0)};
        line.reserve(columnCount + 1);
        for (qsizetype column = 0; column < columnCount; ++column)
            line.append(values[i].value(column));
        stored->append(std::move(line));
    }
    if (paired == values.size())
        return LinesWrite::Written;
    QString added = MDL_Stored_Lines_Query(lines);
    QVariantList addedValues{parentCode};
    if (paired > 0) {
        added.insert(added.lastIndexOf(QStringLiteral(" ORDER BY ")), QStringLiteral(" AND ") + lines.key + QStringLiteral(" > ?"));
        addedValues.append(read[paired - 1]->value(0));
    }
    const std::optional<QList<QVariantList>> addedLines = MDL_Read_Rows(con, added, addedValues);
    if (!addedLines)
        return LinesWrite::Failed;
    stored->append(*addedLines);
    return LinesWrite::Written;
}

}

QString MDL_Stored_Lines_Query(const LinesTable& lines)
{
    return QStringLiteral("SELECT ") + lines.key + QLatin1Char(',') + lines.columns.join(QLatin1Char(','))
           + QStringLiteral(" FROM ") + lines.table + QStringLiteral(" WHERE ") + lines.parentKey
           + QStringLiteral(" = ? ORDER BY ") + lines.key;
}

// On PostgreSQL the comparison is the rewrite's own statement; elsewhere it goes with each line's
// write.
LinesWrite MDL_Rewrite_Lines_As_Read(Connection& con, const LinesTable& lines, qint64 parentCode,
                                     const QList<QVariantList>& values, const QList<QVariantList>& asRead,
                                     const QString& sender, QList<QVariantList>* stored)
{
    if (con.dialect().engine() == Engine::PostgreSQL) {
        const LinesWrite written = rewriteInOneAsRead(con, lines, parentCode, values, asRead, sender, stored);
        if (written != LinesWrite::NotHandled)
            return written;
    }
    return rewriteLineByLineAsRead(con, lines, parentCode, values, asRead, sender, stored);
}

// The stored lines are paired with the given ones by key order, so the pairing does not depend on
// the order the engine happens to return them in; the surplus goes in one statement, since the
// kept lines are exactly those up to the last paired key.
bool MDL_Rewrite_Lines(Connection& con, const LinesTable& lines, qint64 parentCode, const QList<QVariantList>& values,
                       const QString& sender, const QList<qint64>* storedKeys)
{
    if (con.dialect().engine() == Engine::PostgreSQL)
        return rewriteInOne(con, lines, parentCode, values, sender);
    QList<qint64> stored;
    if (storedKeys) {
        stored = *storedKeys;
    } else {
        QSqlQuery query(con.database());
        query.setForwardOnly(true);
        if (!prepare(query,
                     QStringLiteral("SELECT ") + lines.key + QStringLiteral(" FROM ") + lines.table
                         + QStringLiteral(" WHERE ") + lines.parentKey + QStringLiteral(" = ? ORDER BY ") + lines.key,
                     sender)
            || !run(query, {parentCode}, sender))
            return false;
        while (query.next())
            stored.append(query.value(0).toLongLong());
        query.finish();
    }

    const qsizetype paired = std::min(stored.size(), values.size());
    if (!writeLineByLine(con, lines, parentCode, values, stored, paired, sender))
        return false;
    if (stored.size() <= values.size())
        return true;
    QSqlQuery remove(con.database());
    QString sql = QStringLiteral("DELETE FROM ") + lines.table + QStringLiteral(" WHERE ") + lines.parentKey
                  + QStringLiteral(" = ?");
    QVariantList surplus{parentCode};
    if (paired > 0) {
        sql += QStringLiteral(" AND ") + lines.key + QStringLiteral(" > ?");
        surplus.append(stored[paired - 1]);
    }
    return prepare(remove, sql, sender) && run(remove, surplus, sender);
}
