// The lines of a document that has a header and lines (a service record, a service order, later
// the cheque receipt and the goods note): the grid model under its fixed header row, the total of
// unit value times count, and the rewrite of the stored lines when the document is saved.
//
// A line's column 0 is its number, written when the line is added and kept afterwards: after a
// middle line is deleted the others keep their numbers and an appended line is numbered by its
// position, so two lines may show one number until the document is saved and loaded again.
// Amounts are shown grouped ("1,250,000", empty for 0) and read back as whole rials.
//
// Lines read from a stored document may be kept as the values they were read with and shown in
// their column's way only when a cell is asked for: a document's lines are read by the thousand,
// the grid paints the few in view, and the save writes the values as they came.
#pragma once

#include "core/connection.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// How a column shows a line kept as values; a line entered as text shows its text.
enum class CellKind {
    Text,
    Whole,   // a whole number as it is ("1250")
    Count,   // a count, with its fraction ("2", "2.5"; from 100000 on as 'g' writes it)
    Amount,  // whole rials grouped ("1,250,000"), empty for 0
};

struct LineColumn {
    QString header;
    int widthTwips = 1000;
    CellKind kind = CellKind::Text;
};

class DocumentLines : public QAbstractTableModel {
    Q_OBJECT
public:
    // `amountColumn` holds the unit value and `countColumn` the count that the total multiplies;
    // without a count column (-1) the total is the sum of the amounts.
    DocumentLines(QList<LineColumn> columns, int amountColumn, int countColumn, QObject* parent = nullptr);

    int lineCount() const { return int(m_lines.size()); }
    QString cell(int line, int column) const;
    // A cell read back as the text shown: MDL_Cell_Number, MDL_Val and MDL_To_Currency of
    // cell(), taken straight from a kept value when its text reads back as it is.
    qint64 number(int line, int column) const;
    double count(int line, int column) const;
    qint64 amount(int line, int column) const;
    const QList<LineColumn>& columns() const { return m_columns; }

    // `cells` are the columns from 1 on; the line keeps its number.
    void setLine(int line, const QStringList& cells);
    // Adds a line numbered by its position; its index.
    int appendLine(const QStringList& cells);
    void removeLine(int line);
    void clear();
    // Replaces every line by `lines` (each its columns from 1 on), numbered 1, 2, 3 ...
    void setLines(const QList<QStringList>& lines);
    // As setLines, each line kept as its values in the kinds of its columns (a Whole or Amount
    // cell an integer, a Count one a double, a Text one a string).
    void setLineValues(QList<QVariantList> lines);
    // The same for the lines' values given one line after another, each line as many values as
    // it has columns from 1 on (a last line short of them keeps those it has): a document read
    // by the thousand keeps them without a list of their own a line.
    void setLineValuesFlat(QVariantList values);

    // Jame: the sum over the lines of the unit value times the count, or of the shown line totals
    // of `column` once one is set (counts with a fraction, each line rounded to whole rials).
    qint64 total() const;
    void setTotalColumn(int column)
    {
        m_totalColumn = column;
        m_total.reset();
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Columns from 1 on: the texts of a line entered as text, else the values it was read with,
    // `width` of them from m_values[first] on (none for a line entered as text).
    struct Line {
        int number = 0;
        QStringList texts;
        qsizetype first = 0;
        qsizetype width = 0;
    };

    // A column's kind; Text for one the lines do not have.
    CellKind kindOf(int column) const;
    const QVariant* keptValue(int line, int column, CellKind kind) const;
    qint64 sum() const;

    QList<LineColumn> m_columns;
    int m_amountColumn;
    int m_countColumn;
    int m_totalColumn = -1;
    QList<Line> m_lines;
    // The values of every line read as values, in one list: a thousand lines are freed at once
    // rather than a list at a time. A line changed or removed leaves its values unused until the
    // lines are replaced or cleared.
    QVariantList m_values;
    // Jame as last summed, until the lines change: a saved note shows its total again.
    mutable std::optional<qint64> m_total;
};

// A stored number of a cell: the digits at its start, 0 for an empty cell.
qint64 MDL_Cell_Number(const QString& text);
// A cell's text of whole rials (empty for 0) and of a count, as CellKind::Amount and Count show them.
QString MDL_Amount_Cell(qint64 amount);
QString MDL_Count_Cell(double count);

// The table the lines of a document are stored in: `key` its identity column, `parentKey` the
// column naming the document, `columns` those a line writes, in the order of its values.
struct LinesTable {
    QString table;
    QString key;
    QString parentKey;
    QStringList columns;
};

// Inside the caller's unit: the stored lines of the document `parentCode`, taken in key order,
// receive the given lines one for one (the i-th stored line takes line i and keeps its key),
// lines beyond the stored ones are added and stored lines beyond the given ones deleted. False
// when a statement failed (reported under `sender`); the caller's unit then undoes it all.
// `storedKeys`, where the caller has just read them in its unit, are the stored lines' keys in
// key order, not read again.
bool MDL_Rewrite_Lines(Connection& con, const LinesTable& lines, qint64 parentCode, const QList<QVariantList>& values,
                       const QString& sender, const QList<qint64>* storedKeys = nullptr);

// The stored lines of a document as a save names them, in key order: each its key, then the
// table's columns, or on PostgreSQL its key and its row's version; the document's number is the
// one value bound. Every write of a row renews its version: there the save finds each line by its
// key and version instead of comparing every value read.
QString MDL_Stored_Lines_Query(const Connection& con, const LinesTable& lines);
// For a window's own statement that reads its lines and names them as a save does: on PostgreSQL
// the version of the row of the lines table named `alias` (", alias.xmin"), to be kept with the
// line's key alone; elsewhere nothing, the line's key kept with its columns' values.
QString MDL_Line_Version(const Connection& con, const QString& alias);

// NotHandled only inside the lines' own code (the engine's library could not take the statement).
enum class LinesWrite { Written, Changed, Failed, NotHandled };

// As MDL_Rewrite_Lines, only while the stored lines of `parentCode` are still `asRead` (as
// MDL_Stored_Lines_Query reads them, in any order): Changed when another workstation changed,
// added or removed one since, the caller's unit then undoing what was written. With `stored`,
// the lines as this rewrite left them, key order, for the next save to name: each its key and
// its values as given (those the engine stored otherwise, and the added lines, as that query
// reads them), which the engine compares equal to those stored; on PostgreSQL its key and the
// version the write gave.
LinesWrite MDL_Rewrite_Lines_As_Read(Connection& con, const LinesTable& lines, qint64 parentCode,
                                     const QList<QVariantList>& values, const QList<QVariantList>& asRead,
                                     const QString& sender, QList<QVariantList>* stored = nullptr);
