/*
 * Holds a document's lines as rows of text cells for a grid, sums them, and writes them to the
 * database. Each change to the lines goes through a method that notifies the attached views and
 * drops the cached total, which total() works out again when next asked. The rewrite at the end is
 * separate from the model: the caller hands it bound values, not cells, and runs it inside its own
 * transaction. It reads the stored keys first, then updates, inserts and finally deletes.
 */
#include "forms_common/document_lines.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "db/key_look_up.h"
#include "forms_common/input_helpers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

DocumentLines::DocumentLines(QList<LineColumn> columns, int amountColumn, int countColumn, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_amountColumn(amountColumn)
    , m_countColumn(countColumn)
{
}

QString DocumentLines::cell(int line, int column) const
{
    // A line or column out of range gives an empty string, since value() falls back to a default
    // at both steps.
    return m_lines.value(line).value(column);
}

void DocumentLines::setLine(int line, const QStringList& cells)
{
    if (line < 0 || line >= lineCount())
        return;
    QStringList& stored = m_lines[line];
    // The number is read back from the stored cell 0, so the caller passes cells without it.
    stored = numbered(stored.value(0).toInt(), cells);
    m_total.reset();
    Q_EMIT dataChanged(index(line, 0), index(line, columnCount() - 1));
}

QStringList DocumentLines::numbered(int number, const QStringList& cells) const
{
    QStringList stored;
    stored.reserve(std::max(m_columns.size(), cells.size() + 1));
    stored.append(QString::number(number));
    stored.append(cells);
    // Short input is padded to the full width: with 5 columns, two cells become the number, the
    // two cells and two empty ones. Longer input is kept whole, and cell() can still read what the
    // grid has no column for.
    while (stored.size() < m_columns.size())
        stored.append(QString());
    return stored;
}

int DocumentLines::appendLine(const QStringList& cells)
{
    const int line = lineCount();
    // Qt requires the begin call before the list changes and the end call after it, or attached
    // views lose track of the rows. The old count is both the new line's index and, plus one, its
    // number.
    beginInsertRows({}, line, line);
    m_lines.append(numbered(line + 1, cells));
    m_total.reset();
    endInsertRows();
    return line;
}

void DocumentLines::setLines(const QList<QStringList>& lines)
{
    beginResetModel();
    m_lines.clear();
    m_lines.reserve(lines.size());
    for (const QStringList& cells : lines)
        m_lines.append(numbered(int(m_lines.size()) + 1, cells));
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
    m_total.reset();
    endResetModel();
}

qint64 DocumentLines::total() const
{
    // Filled on first use from a const method, hence the mutable member. Code that changes m_lines
    // or the column summed has to reset it, or the old sum is shown.
    if (!m_total)
        m_total = sum();
    return *m_total;
}

qint64 DocumentLines::sum() const
{
    qint64 sum = 0;
    // A total column takes precedence, and the unit value and count are then not looked at.
    if (m_totalColumn >= 0) {
        for (const QStringList& line : m_lines)
            sum += MDL_To_Currency(line.value(m_totalColumn));
        return sum;
    }
    // A unit value of "1,250,000" with count "3" adds 3,750,000. A count's fraction is dropped, so
    // "2.5" would multiply by 2; documents with such counts need a total column.
    for (const QStringList& line : m_lines)
        sum += MDL_To_Currency(line.value(m_amountColumn)) * (m_countColumn < 0 ? 1 : MDL_Cell_Number(line.value(m_countColumn)));
    return sum;
}

int DocumentLines::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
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
    // Without the editable flag the grid cannot change a cell itself; changes come through
    // setLine.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

qint64 MDL_Cell_Number(const QString& text)
{
    return qint64(MDL_Val(text));
}

namespace {

bool run(QSqlQuery& query, const QVariantList& values, const QString& sender)
{
    // Values are bound by position, so their order must match the question marks in the statement.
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

}

// The stored lines are paired with the given ones by key order, so the pairing does not depend on
// the order the engine happens to return them in; the surplus goes in one statement, since the
// kept lines are exactly those up to the last paired key.
bool MDL_Rewrite_Lines(Connection& con, const LinesTable& lines, qint64 parentCode, const QList<QVariantList>& values,
                       const QString& sender)
{
    QSqlQuery query(con.database());
    query.setForwardOnly(true);
    if (!prepare(query,
                 QStringLiteral("SELECT ") + lines.key + QStringLiteral(" FROM ") + lines.table + QStringLiteral(" WHERE ")
                     + lines.parentKey + QStringLiteral(" = ? ORDER BY ") + lines.key,
                 sender)
        || !run(query, {parentCode}, sender))
        return false;
    QList<qint64> stored;
    while (query.next())
        stored.append(query.value(0).toLongLong());
    // All keys are in memory and the result is closed before the writes start on the same
    // connection.
    query.finish();

    QStringList assignments;
    // The first mark stands for the parent key, so the marks number one more than the columns.
    QStringList marks{QStringLiteral("?")};
    for (const QString& column : lines.columns) {
        assignments.append(column + QStringLiteral(" = ?"));
        marks.append(QStringLiteral("?"));
    }
    // The parent key is set again although it does not change, so that update and insert begin
    // with the same values. For columns A and B the update binds parent, a, b, key and the insert
    // parent, a, b.
    const QString updateSql = QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ") + lines.parentKey
                              + QStringLiteral(" = ?, ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
                              + lines.key + QStringLiteral(" = ?");
    const QString insertSql = QStringLiteral("INSERT INTO ") + lines.table + QStringLiteral(" (") + lines.parentKey
                              + QStringLiteral(", ") + lines.columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                              + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    RepeatedWrite update(con.database(), updateSql);
    RepeatedWrite insert(con.database(), insertSql);
    // With stored keys 11, 14, 20 and two given lines, 11 and 14 are updated and keys above 14
    // deleted. With four given lines, all three are updated and the fourth is inserted.
    const qsizetype paired = std::min(stored.size(), values.size());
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
    if (stored.size() <= values.size())
        return true;
    QSqlQuery remove(con.database());
    QString sql = QStringLiteral("DELETE FROM ") + lines.table + QStringLiteral(" WHERE ") + lines.parentKey
                  + QStringLiteral(" = ?");
    QVariantList surplus{parentCode};
    // When no lines are given there is no last paired key, and the statement without this
    // condition deletes all lines of the document.
    if (paired > 0) {
        sql += QStringLiteral(" AND ") + lines.key + QStringLiteral(" > ?");
        surplus.append(stored[paired - 1]);
    }
    return prepare(remove, sql, sender) && run(remove, surplus, sender);
}
