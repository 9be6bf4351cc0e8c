// The lines of a document that has a header and lines (a service record, a service order, later
// the cheque receipt and the goods note): the grid model under its fixed header row, the total of
// unit value times count, and the rewrite of the stored lines when the document is saved.
//
// A line's column 0 is its number, written when the line is added and kept afterwards: after a
// middle line is deleted the others keep their numbers and an appended line is numbered by its
// position, so two lines may show one number until the document is saved and loaded again.
// Amounts are shown grouped ("1,250,000", empty for 0) and read back as whole rials.
#pragma once

#include "core/connection.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

struct LineColumn {
    QString header;
    int widthTwips = 1000;
};

class DocumentLines : public QAbstractTableModel {
    Q_OBJECT
public:
    // `amountColumn` holds the unit value and `countColumn` the count that the total multiplies;
    // without a count column (-1) the total is the sum of the amounts.
    DocumentLines(QList<LineColumn> columns, int amountColumn, int countColumn, QObject* parent = nullptr);

    int lineCount() const { return int(m_lines.size()); }
    QString cell(int line, int column) const;
    const QList<LineColumn>& columns() const { return m_columns; }

    // `cells` are the columns from 1 on; the line keeps its number.
    void setLine(int line, const QStringList& cells);
    // Adds a line numbered by its position; its index.
    int appendLine(const QStringList& cells);
    void removeLine(int line);
    void clear();
    // Replaces every line by `lines` (each its columns from 1 on), numbered 1, 2, 3 ...
    void setLines(const QList<QStringList>& lines);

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
    QStringList numbered(int number, const QStringList& cells) const;
    qint64 sum() const;

    QList<LineColumn> m_columns;
    int m_amountColumn;
    int m_countColumn;
    int m_totalColumn = -1;
    QList<QStringList> m_lines;
    // Jame as last summed, until the lines change: a saved note shows its total again.
    mutable std::optional<qint64> m_total;
};

// A stored number of a cell: the digits at its start, 0 for an empty cell.
qint64 MDL_Cell_Number(const QString& text);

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
bool MDL_Rewrite_Lines(Connection& con, const LinesTable& lines, qint64 parentCode, const QList<QVariantList>& values,
                       const QString& sender);
