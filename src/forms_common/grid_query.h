// A grid that reads its rows from the database as the view needs them. The statement is given
// in pieces, so that the grid can ask the database for one page of it at a time (its order, a
// LIMIT and an OFFSET) and for its row count and column totals; a list of 200,000 rows shows its
// first screen after one page, and the memory the grid holds stays bounded however far the user
// scrolls. No statement is left open between pages, so an open grid never holds a database lock.
#pragma once

#include "core/connection.h"
#include "core/read_rows.h"
#include "forms_common/grid.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>
#include <list>
#include <map>
#include <memory>
#include <optional>

class QTableView;

// The statement of a grid, in the subset both engines run. Its select items are aliased so
// that a total can name them: the grid asks "SELECT SUM(<alias>) FROM (<statement>)".
struct GridQuery {
    Connection* connection = &Con_H;
    QString select;       // "SELECT a AS c0, b AS c1 FROM t WHERE ...", without ORDER BY and LIMIT
    QString orderBy;      // "a DESC, b"; empty: the database's order
    QVariantList params;  // bound to the "?" placeholders of `select`
    QStringList aliases;  // the alias of each column, in order
    qint64 limit = -1;    // at most this many rows; -1: all
    // The number of the rows of `select` before the limit ("SELECT COUNT(*) FROM ..."), bound
    // with `params`: the engine then neither computes what only the grid shows nor feeds the
    // rows through a subquery to stop at the limit, which the grid applies to the number. Empty:
    // the rows of `select` are counted.
    QString countSelect;
    // When the rows are in the order of one column alone (`orderBy` is its expression), the
    // page after a page held is read from that page's last value on, through the column's index,
    // rather than by skipping every row before it.
    struct Keyset {
        QString expression;  // the column's expression, as `orderBy` names it
        int column = 0;      // its place in a row
        QString select;      // `select` with "<expression> >= ?" added to its conditions
    };
    std::optional<Keyset> keyset;

    // The statements the grid runs, with the values they bind.
    QString pageStatement() const;   // ... ORDER BY ... LIMIT ? OFFSET ?
    // ... <expression> >= ? ORDER BY ... LIMIT ? OFFSET ?: the page from a key value on.
    QString keysetPageStatement() const;
    QString countStatement() const;  // SELECT COUNT(*) FROM (...)
    QVariantList countParams() const;
    QString totalStatement(int column) const;
    QVariantList limitedParams() const;
};

class QueryGridModel : public GridTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 256;
    // The rows kept in memory at most; the pages read longest ago go first.
    static constexpr int CachedRows = 16384;

    QueryGridModel(GridQuery query, QStringList headers, GridLook look, QObject* parent = nullptr);

    // Reads the first page. False when the statement failed (reported).
    bool load();
    // Has the row count read beside the program's connection while the first page is read and
    // the window built and painted; the view learns the whole length when it arrives. Where it
    // cannot be read there, it is read once the first screen is shown. Anything that needs the
    // count before it arrives reads it at once, and the count arriving later is dropped. Nothing
    // is read when the first page holds every row the limit lets through.
    void learnLength();
    // The row count is known.
    bool lengthKnown() const { return m_total.has_value(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The number of rows, from the database (asked once, when first needed).
    int totalRows() const override;
    QVariant rawValue(int row, int column) const override;

    // The sum of a column over every row, from the database; an empty value when it failed.
    QVariant total(int column) const;

    const GridQuery& query() const { return m_query; }
    // The rows held in memory now (the first screen holds one page).
    int cachedRows() const { return m_cachedRows; }

private:
    // A page's rows as the engine handed them over: a row's values are made when one of them is
    // first asked for, and kept for the paints that follow; most of a page is never shown.
    using Rows = std::unique_ptr<ReadRows>;
    struct Page {
        Rows rows;
        std::list<int>::iterator recent;
        mutable QList<QVariantList> made;  // by row; empty until asked for
        int count() const { return rows->count(); }
    };

    bool readPage(int first, int count, Rows& rows) const;
    // The statement and values of the page from `first`: after the page held that ends there,
    // by keyset; otherwise by offset.
    QString pageRead(int first, int count, QVariantList& values) const;
    // The page holding the row, with the row number it starts at in `first`.
    const Page* pageOf(int row, int* first) const;
    const Page* fetchPage(int row, int* first) const;
    void keep(int first, Rows rows) const;
    void forgetOldest() const;
    int pageRows(int first) const;
    void lengthArrived(const std::optional<QVariant>& count);
    // A value of a page's row; empty past the statement's columns.
    QVariant valueOf(const Page& page, int row, int column) const;
    void setTotal(qint64 count) const;

    GridQuery m_query;

    mutable std::optional<int> m_total;
    mutable std::map<int, Page> m_pages;  // by first row
    mutable std::list<int> m_recent;      // first rows of the pages, most recent first
    mutable int m_cachedRows = 0;
    mutable int m_sequentialRun = 0;      // pages read one after the other, to read longer ones
    mutable int m_lastPageEnd = -1;
    mutable bool m_failed = false;        // a page failed: no more reading until the next fill
    mutable int m_columns = 0;            // in a row of the statement
};

// Fills the grid with a grid that reads as it goes: one page now, the rest when shown. False
// when the statement failed (reported); the grid then stays as it was.
bool MDL_Grid_Fill_Query(QTableView* grid, const GridQuery& query, const QStringList& headers,
                         const GridLook& look);
