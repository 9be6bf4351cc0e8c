#include "documents/document_lines.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "core/read_rows.h"
#include "core/read_stamp.h"
#include "db/dialect.h"
#include "db/driver_handle.h"
#include "db/key_look_up.h"
#include "db/value_kind.h"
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

// A stored line's version on PostgreSQL: the row's system column naming the transaction that wrote
// it last, renewed by every write of the row (and kept by a write undone).
const QString VersionColumn = QStringLiteral("xmin");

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
    // The keys read where they are held: PostgreSQL's come unsigned, which Qt's conversion takes
    // the long way, a thousand times a save.
    for (const QVariantList& line : lines)
        keyed.emplace_back(line.isEmpty() ? 0 : MDL_Whole_Value(line.constFirst()), &line);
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

// Columns of values as typed arrays bound in the engine's binary form, as rows named `alias`
// (`names`, and `ordinality` when numbered). None where a column does not go in an array. Each
// array unnested apart is a set the engine keeps aside before it pairs them: the texts (and the
// columns with a NULL) are unnested together, their place numbered, and the other columns'
// values are found by that place, which in an array of numbers without a NULL the engine computes.
std::optional<RowSource> arrayColumns(const QList<QList<const QVariant*>>& columns, const QStringList& names,
                                      const QString& alias, bool numbered)
{
    std::vector<PgArray> arrays;
    arrays.reserve(size_t(columns.size()));
    for (const QList<const QVariant*>& column : columns) {
        std::optional<PgArray> array = MDL_Pg_Array(column);
        if (!array)
            return std::nullopt;
        arrays.push_back(std::move(*array));
    }
    // Without a text, the first column numbers the rows.
    const bool anyUnnested = std::any_of(arrays.begin(), arrays.end(), [](const PgArray& array) { return !array.fixedWidth; });
    const std::vector<bool> bySetOfRows = [&] {
        std::vector<bool> unnested(arrays.size());
        for (size_t column = 0; column < arrays.size(); ++column)
            unnested[column] = anyUnnested ? !arrays[column].fixedWidth : column == 0;
        return unnested;
    }();
    RowSource source;
    source.typedByValue = true;
    const auto cast = [&](size_t column) {
        const QString text = QStringLiteral("CAST(? AS ") + QLatin1String(arrays[column].sqlType) + QLatin1Char(')');
        source.values.append(QVariant::fromValue(std::move(arrays[column])));
        return text;
    };
    QStringList selected;
    for (size_t column = 0; column < arrays.size(); ++column)
        selected.append(bySetOfRows[column] ? QStringLiteral("u.") + names[qsizetype(column)]
                                            : QLatin1Char('(') + cast(column) + QStringLiteral(")[u.ordinality] AS ")
                                                  + names[qsizetype(column)]);
    if (numbered)
        selected.append(QStringLiteral("u.ordinality"));
    QStringList casts;
    QStringList unnestedNames;
    for (size_t column = 0; column < arrays.size(); ++column) {
        if (bySetOfRows[column]) {
            casts.append(cast(column));
            unnestedNames.append(names[qsizetype(column)]);
        }
    }
    source.rows = QStringLiteral("(SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM unnest(")
                  + casts.join(QStringLiteral(", ")) + QStringLiteral(") WITH ORDINALITY AS u(") + unnestedNames.join(QStringLiteral(", "))
                  + QStringLiteral(", ordinality)) AS ") + alias;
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

// The lines as the rewrite left them, key order: the read lines in key order kept their keys, and
// `added`, where the statement added lines, gives their keys in its column 2. Every line it wrote
// bears the one version it gave them all.
QList<QVariantList> linesAsLeft(qsizetype given, const QList<const QVariantList*>& read, const ReadRows* added,
                                const QVariant& version)
{
    const qsizetype paired = std::min(given, read.size());
    QList<QVariantList> left;
    left.reserve(given);
    for (qsizetype line = 0; line < paired; ++line)
        left.append(QVariantList{read[line]->value(0), version});
    for (int row = 0; added && row < added->count(); ++row)
        if (!added->value(row, 2).isNull())
            left.append(QVariantList{added->value(row, 2), version});
    const auto byKey = [](const QVariantList& a, const QVariantList& b) { return a.value(0).toLongLong() < b.value(0).toLongLong(); };
    if (!std::is_sorted(left.begin(), left.end(), byKey))
        std::stable_sort(left.begin(), left.end(), byKey);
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

// The key and the version of each read line from `begin` to `end`.
QList<QList<const QVariant*>> keysAndVersions(const QList<const QVariantList*>& read, qsizetype begin, qsizetype end)
{
    QList<QList<const QVariant*>> columns(2);
    for (QList<const QVariant*>& column : columns)
        column.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        columns[0].append(cellOf(*read[i], 0));
        columns[1].append(cellOf(*read[i], 1));
    }
    return columns;
}

// The paired lines as one list of rows `p`: `k` the stored line's key, `v` its version as read and
// `n0`.. the given values. As typed arrays where every given column goes in one; else the keys and
// versions as arrays and the given lines (each with the key it goes to) as a JSON list read into
// the table's row type, joined by the key.
struct PairedRows {
    QString cte;
    QVariantList values;
    QStringList given;
};

std::optional<PairedRows> pairedRows(const LinesTable& lines, const QList<const QVariantList*>& read, const QList<QVariantList>& values,
                                     qsizetype paired)
{
    const qsizetype columnCount = lines.columns.size();
    QList<QList<const QVariant*>> columns = keysAndVersions(read, 0, paired);
    QStringList names{QStringLiteral("k"), QStringLiteral("v")};
    PairedRows pairs;
    for (qsizetype column = 0; column < columnCount; ++column) {
        QList<const QVariant*> given;
        given.reserve(paired);
        for (qsizetype i = 0; i < paired; ++i)
            given.append(cellOf(values[i], column));
        columns.append(std::move(given));
        names.append(QStringLiteral("n%1").arg(column));
        pairs.given.append(QStringLiteral("p.n%1").arg(column));
    }
    if (const std::optional<RowSource> arrays = arrayColumns(columns, names, QStringLiteral("p"), false)) {
        pairs.cte = QStringLiteral("p AS (SELECT * FROM ") + arrays->rows + QLatin1Char(')');
        pairs.values = arrays->values;
        return pairs;
    }
    columns.resize(2);
    const std::optional<RowSource> found = arrayColumns(columns, names.mid(0, 2), QStringLiteral("r"), false);
    if (!found)
        return std::nullopt;
    QList<QVariantList> given;
    given.reserve(paired);
    for (qsizetype i = 0; i < paired; ++i)
        given.append(QVariantList{read[i]->value(0)} + values[i]);
    const RowSource written = jsonSource(given, QStringList{lines.key} + lines.columns, lines.table, QStringLiteral("g"), false);
    QStringList selected{QStringLiteral("r.k"), QStringLiteral("r.v")};
    for (qsizetype column = 0; column < columnCount; ++column)
        selected.append(QStringLiteral("g.") + lines.columns[column] + QStringLiteral(" AS n%1").arg(column));
    pairs.cte = QStringLiteral("p AS (SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + found->rows
                + QStringLiteral(" JOIN ") + written.rows + QStringLiteral(" ON g.") + lines.key + QStringLiteral(" = r.k)");
    pairs.values = found->values + written.values;
    return pairs;
}

// The condition that the stored line still holds the document and bears the version `version`.
void holdAsRead(BoundSql& statement, const LinesTable& lines, qint64 parentCode, const QString& version)
{
    statement << lines.table << QLatin1Char('.') << lines.parentKey << QStringLiteral(" = ");
    // A version is read as an int (its 32 bits), which the engine compares with its own type; the
    // whole numbers' array is of bigint.
    statement.bind(parentCode) << QStringLiteral(" AND ") << lines.table << QLatin1Char('.') << VersionColumn
                               << QStringLiteral(" = CAST(") << version << QStringLiteral(" AS integer)");
}

// The same rewrite, run only while the stored lines are those read, in one statement. On
// PostgreSQL a line read is its key and its row's version, which every write of the row renews:
// each read line in key order is paired with a given one on the client and written over by its
// key only where it still holds the document and bears the version read; the read lines beyond
// the given ones are deleted likewise, and the given ones beyond are inserted in their order. The
// statement's first column tells whether the lines were those read: as many stored as read before
// the statement, and every paired and deleted line found. When they were not, what it wrote is
// the caller's unit's to undo. Joined by the key from the client's list, no estimate of how many
// lines the document has can lead the engine to read the whole table. With `stored`, the lines as
// the statement left them, key order: the keys kept and those it added, each with the version it
// gave them all (its second column); a note of a thousand lines is not sent back to the window
// that has just sent it.
LinesWrite rewriteInOneAsRead(Connection& con, const LinesTable& lines, qint64 parentCode, const QList<QVariantList>& values,
                              const QList<QVariantList>& asRead, const QString& sender, QList<QVariantList>* stored)
{
    const QList<const QVariantList*> read = inKeyOrder(asRead);
    const qsizetype paired = std::min(read.size(), values.size());
    const QString version = lines.table + QLatin1Char('.') + VersionColumn + QStringLiteral(" AS v");

    BoundSql statement;
    // Each part that must find its lines, and how many: told in the statement's answer.
    QList<std::pair<QString, qint64>> found;
    // The parts that write lines, each giving their version.
    QStringList versions;
    const auto begin = [&statement](const char* part) {
        statement << (statement.sql.isEmpty() ? QStringLiteral("WITH ") : QStringLiteral(", ")) << QLatin1String(part)
                  << QStringLiteral(" AS (");
    };
    if (paired > 0) {
        const std::optional<PairedRows> pairs = pairedRows(lines, read, values, paired);
        if (!pairs)
            return LinesWrite::NotHandled;
        QStringList assignments;
        for (qsizetype column = 0; column < lines.columns.size(); ++column)
            assignments.append(lines.columns[column] + QStringLiteral(" = ") + pairs->given[column]);
        statement << QStringLiteral("WITH ") << pairs->cte;
        statement.values += pairs->values;
        // The document's key is not set again: the condition holds it already.
        begin("u");
        statement << QStringLiteral("UPDATE ") << lines.table << QStringLiteral(" SET ") << assignments.join(QStringLiteral(", "))
                  << QStringLiteral(" FROM p WHERE ") << lines.table << QLatin1Char('.') << lines.key << QStringLiteral(" = p.k AND ");
        holdAsRead(statement, lines, parentCode, QStringLiteral("p.v"));
        statement << QStringLiteral(" RETURNING ") << version << QLatin1Char(')');
        found.append({QStringLiteral("u"), qint64(paired)});
        versions.append(QStringLiteral("(SELECT v FROM u LIMIT 1)"));
    }
    if (read.size() > paired) {
        const std::optional<RowSource> gone = arrayColumns(keysAndVersions(read, paired, read.size()),
                                                           {QStringLiteral("k"), QStringLiteral("v")}, QStringLiteral("x"), false);
        if (!gone)
            return LinesWrite::NotHandled;
        begin("d");
        statement << QStringLiteral("DELETE FROM ") << lines.table << QStringLiteral(" USING ");
        statement.from(*gone) << QStringLiteral(" WHERE ") << lines.table << QLatin1Char('.') << lines.key
                              << QStringLiteral(" = x.k AND ");
        holdAsRead(statement, lines, parentCode, QStringLiteral("x.v"));
        statement << QStringLiteral(" RETURNING 1)");
        found.append({QStringLiteral("d"), qint64(read.size() - paired)});
    }
    const bool adds = values.size() > paired;
    if (adds) {
        const RowSource added = rowSource(values.mid(paired), lines.columns, lines.table, QStringLiteral("a"), true);
        begin("i");
        statement << QStringLiteral("INSERT INTO ") << lines.table << QStringLiteral(" (") << lines.parentKey << QStringLiteral(", ")
                  << lines.columns.join(QStringLiteral(", ")) << QStringLiteral(") SELECT ");
        statement.bind(parentCode) << QStringLiteral(", a.") << lines.columns.join(QStringLiteral(", a.")) << QStringLiteral(" FROM ");
        statement.from(added) << QStringLiteral(" ORDER BY a.ordinality RETURNING ") << lines.table << QLatin1Char('.') << lines.key
                              << QStringLiteral(" AS k, ") << version << QLatin1Char(')');
        versions.append(QStringLiteral("(SELECT v FROM i LIMIT 1)"));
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
    // Written in one statement, every line it wrote bears one version.
    statement << QStringLiteral(" AS same, ")
              << (versions.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("COALESCE(") + versions.join(QStringLiteral(", ")) + QLatin1Char(')'))
              << QStringLiteral(" AS version");
    if (stored && adds)
        statement << QStringLiteral(", i.k FROM (SELECT 1) one LEFT JOIN i ON true");

    // Its form changes only with the document's kind and how its lines are paired, not with them.
    const PostgresRead direct = MDL_Read_Postgres_Rows_Kept(con.database(), statement.sql, statement.values);
    if (direct.outcome == PostgresRead::Outcome::NotHandled)
        return LinesWrite::NotHandled;
    if (direct.outcome == PostgresRead::Outcome::Failed) {
        MDL_Error_Handler(g_Active_Form, direct.error, statement.sql, sender);
        return LinesWrite::Failed;
    }
    const ReadRows& rows = *direct.rows;
    if (rows.count() == 0 || !rows.value(0, 0).toBool())
        return LinesWrite::Changed;
    if (stored)
        *stored = linesAsLeft(values.size(), read, adds ? &rows : nullptr, rows.value(0, 1));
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
// document and every value read (each compared as the engine compares its column's), or on
// PostgreSQL, where the one statement could not be sent, the version read; and must find it. A
// line added, changed, moved or removed meanwhile makes the count differ or one statement miss;
// the caller's unit then undoes what was written. The lines are not read first: a document's
// lines come by the thousand.
LinesWrite rewriteLineByLineAsRead(Connection& con, const LinesTable& lines, qint64 parentCode,
                                   const QList<QVariantList>& values, const QList<QVariantList>& asRead, const QString& sender,
                                   QList<QVariantList>* stored)
{
    // Where the lines are read as their keys and versions (PostgreSQL), a line is named by its version.
    const bool versioned = con.dialect().engine() == Engine::PostgreSQL;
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

    // A null is held only by a null.
    const QString same = QStringLiteral(" IS ?");
    QStringList assignments;
    QStringList held{lines.parentKey + QStringLiteral(" = ?")};
    QStringList marks{QStringLiteral("?")};
    for (const QString& column : lines.columns) {
        assignments.append(column + QStringLiteral(" = ?"));
        if (!versioned)
            held.append(column + same);
        marks.append(QStringLiteral("?"));
    }
    if (versioned)
        held.append(VersionColumn + QStringLiteral(" = CAST(? AS integer)"));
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
    // list is sized for each write's statement and points at each value where it is held.
    QList<const QVariant*> bound;
    QSqlError error;
    const QVariant parent(parentCode);
    const qsizetype namedBy = versioned ? 1 : columnCount;
    const auto bindAsRead = [&](const QVariant** at, const QVariantList& line) {
        *at++ = &valueAt(line, 0);
        *at++ = &parent;
        if (versioned) {
            *at = &valueAt(line, 1);
            return;
        }
        for (qsizetype column = 1; column <= columnCount; ++column)
            *at++ = &valueAt(line, column);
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
        bound.resize(i < paired ? columnCount + namedBy + 2 : columnCount + 1);
        const QVariant** at = bound.data();
        if (i >= paired)
            *at++ = &parent;
        for (qsizetype column = 0; column < columnCount; ++column)
            *at++ = &valueAt(values[i], column);
        if (i < paired)
            bindAsRead(at, *read[i]);
        const LinesWrite written = i < paired ? runOne(update, updateSql, true) : runOne(insert, insertSql, false);
        if (written != LinesWrite::Written)
            return written;
    }
    for (qsizetype i = paired; i < read.size(); ++i) {
        bound.resize(namedBy + 2);
        bindAsRead(bound.data(), *read[i]);
        const LinesWrite removed = runOne(remove, deleteSql, true);
        if (removed != LinesWrite::Written)
            return removed;
    }
    if (!stored)
        return LinesWrite::Written;
    // The versions the writes gave are read with the lines.
    if (versioned) {
        std::optional<QList<QVariantList>> left = MDL_Read_Rows(con, MDL_Stored_Lines_Query(con, lines), {parentCode});
        if (!left)
            return LinesWrite::Failed;
        *stored = std::move(*left);
        return LinesWrite::Written;
    }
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
    QString added = MDL_Stored_Lines_Query(con, lines);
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

QString MDL_Line_Version(const Connection& con, const QString& alias)
{
    return con.dialect().engine() == Engine::PostgreSQL ? QStringLiteral(", ") + alias + QLatin1Char('.') + VersionColumn
                                                        : QString();
}

QString MDL_Stored_Lines_Query(const Connection& con, const LinesTable& lines)
{
    const QString named = con.dialect().engine() == Engine::PostgreSQL ? MDL_Line_Version(con, lines.table)
                                                                       : QLatin1Char(',') + lines.columns.join(QLatin1Char(','));
    return QStringLiteral("SELECT ") + lines.key + named + QStringLiteral(" FROM ") + lines.table + QStringLiteral(" WHERE ")
           + lines.parentKey + QStringLiteral(" = ? ORDER BY ") + lines.key;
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
