#include "forms_common/grid_query.h"

#include "core/aside_reader.h"
#include "core/data_helpers.h"

#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace {

// Pages read one after the other grow to this many rows, so that reading a whole list (printing,
// the export, a long scroll) takes a few statements rather than one per screen.
constexpr int LongestPage = 8192;

QString limitClause(qint64 limit)
{
    return limit >= 0 ? QStringLiteral(" LIMIT ?") : QString();
}

}

QString GridQuery::pageStatement() const
{
    QString sql = select;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql + QStringLiteral(" LIMIT ? OFFSET ?");
}

QString GridQuery::keysetPageStatement() const
{
    return keyset->select + QStringLiteral(" ORDER BY ") + orderBy + QStringLiteral(" LIMIT ? OFFSET ?");
}

QString GridQuery::countStatement() const
{
    if (!countSelect.isEmpty())
        return countSelect;
    return QStringLiteral("SELECT COUNT(*) FROM (") + select + limitClause(limit) + QStringLiteral(") grid_rows");
}

QVariantList GridQuery::countParams() const
{
    return countSelect.isEmpty() ? limitedParams() : params;
}

// With a limit the total reaches the rows the limit keeps, in the grid's order.
QString GridQuery::totalStatement(int column) const
{
    QString rows = select;
    if (limit >= 0 && !orderBy.isEmpty())
        rows += QStringLiteral(" ORDER BY ") + orderBy;
    return QStringLiteral("SELECT SUM(") + aliases.value(column) + QStringLiteral(") FROM (") + rows + limitClause(limit)
           + QStringLiteral(") grid_rows");
}

QVariantList GridQuery::limitedParams() const
{
    QVariantList values = params;
    if (limit >= 0)
        values << limit;
    return values;
}

QueryGridModel::QueryGridModel(GridQuery query, QStringList headers, GridLook look, QObject* parent)
    : GridTableModel(std::move(headers), std::move(look), parent)
    , m_query(std::move(query))
{
}

bool QueryGridModel::load()
{
    Rows first;
    if (!readPage(0, pageRows(0), first))
        return false;
    m_shown = first->count();
    if (m_shown < PageRows)
        m_total = m_shown;
    keep(0, std::move(first));
    return true;
}

// A page the view asks for while it paints is read once the paint is over: a failing statement
// then reports outside the paint.
QVariant QueryGridModel::data(const QModelIndex& index, int role) const
{
    if (!showsCell(index, role))
        return {};
    const int row = index.row();
    if (index.column() == m_look.rowNumberColumn)
        return row + 1;
    int first = 0;
    if (const Page* page = pageOf(row, &first))
        return valueOf(*page, row - first, index.column());
    if (!m_failed) {
        auto* self = const_cast<QueryGridModel*>(this);
        QTimer::singleShot(0, self, [self, row] {
            int first = 0;
            if (self->pageOf(row, &first) || self->m_failed)
                return;
            if (const Page* page = self->fetchPage(row, &first))
                Q_EMIT self->dataChanged(self->index(first, 0),
                                         self->index(first + page->count() - 1, self->columnCount() - 1));
        });
    }
    return {};
}

bool QueryGridModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid())
        return false;
    return m_total ? m_shown < *m_total : !m_failed;
}

void QueryGridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int total = totalRows();
    if (total <= m_shown)
        return;
    offerRows(total);
}

int QueryGridModel::totalRows() const
{
    if (!m_total) {
        // A failed count (reported) stops the reading, as a failed page does: the rows shown are
        // not the whole list, and must not pass for it.
        Recordset rs;
        if (!MDL_Open_Recordset(rs, *m_query.connection, m_query.countStatement(), RecordsetMode::Read,
                                m_query.countParams())) {
            m_failed = true;
            return m_shown;
        }
        setTotal(rs.eof() ? 0 : rs.value(0).toLongLong());
    }
    return *m_total;
}

void QueryGridModel::setTotal(qint64 count) const
{
    if (m_query.limit >= 0)
        count = std::min(count, m_query.limit);
    m_total = std::max(int(count), m_shown);
}

void QueryGridModel::learnLength()
{
    if (m_total || (m_query.limit >= 0 && m_query.limit < PageRows))
        return;
    const bool aside = MDL_Read_Aside(*m_query.connection, m_query.countStatement(), m_query.countParams(), this,
                                      [this](const std::optional<QVariant>& count) { lengthArrived(count); });
    if (!aside)
        QTimer::singleShot(0, this, [this] { fetchMore(QModelIndex()); });
}

// Without a count the model reads it itself, and reports a failure.
void QueryGridModel::lengthArrived(const std::optional<QVariant>& count)
{
    if (count && !m_total)
        setTotal(count->toLongLong());
    fetchMore(QModelIndex());
}

// A row held in memory needs no count: reading the first screen's rows leaves the count until the
// scroll bar asks for it.
QVariant QueryGridModel::rawValue(int row, int column) const
{
    if (row < 0)
        return {};
    int first = 0;
    const Page* page = pageOf(row, &first);
    if (!page && row >= totalRows())
        return {};
    if (column == m_look.rowNumberColumn)
        return row + 1;
    if (!page && !m_failed)
        page = fetchPage(row, &first);
    return page ? valueOf(*page, row - first, column) : QVariant();
}

QVariant QueryGridModel::total(int column) const
{
    if (m_query.aliases.value(column).isEmpty())
        return {};
    return MDL_Find_Data(*m_query.connection, m_query.totalStatement(column), m_query.limitedParams());
}

// Rows of equal key at the end of the page before are read again by ">=" and skipped by the
// offset, so a key that repeats (a joined list) loses no row at the page's edge. A page made of
// one key alone, or ending in a null key, gives no place to start from.
QString QueryGridModel::pageRead(int first, int count, QVariantList& values) const
{
    values = m_query.params;
    if (m_query.keyset && first > 0) {
        const auto after = m_pages.lower_bound(first);
        if (after != m_pages.begin()) {
            const auto before = std::prev(after);
            const Page& held = before->second;
            const int size = held.count();
            if (before->first + size == first) {
                const int column = m_query.keyset->column;
                const QVariant last = valueOf(held, size - 1, column);
                int skip = 0;
                for (int row = size - 1; row >= 0 && valueOf(held, row, column) == last; --row)
                    ++skip;
                if (!last.isNull() && skip < size) {
                    values << last << count << skip;
                    return m_query.keysetPageStatement();
                }
            }
        }
    }
    values << count << first;
    return m_query.pageStatement();
}

bool QueryGridModel::readPage(int first, int count, Rows& rows) const
{
    Recordset rs;
    QVariantList values;
    const QString sql = pageRead(first, count, values);
    if (!MDL_Open_Recordset(rs, *m_query.connection, sql, RecordsetMode::Read, values)) {
        m_failed = true;
        return false;
    }
    m_columns = rs.fieldCount();
    rows = rs.takeReadRows();
    return true;
}

QVariant QueryGridModel::valueOf(const Page& page, int row, int column) const
{
    QVariantList& values = page.made[row];
    if (values.isEmpty()) {
        values.reserve(m_columns);
        for (int made = 0; made < m_columns; ++made)
            values << page.rows->value(row, made);
    }
    return values.value(column);
}

const QueryGridModel::Page* QueryGridModel::pageOf(int row, int* first) const
{
    auto after = m_pages.upper_bound(row);
    if (after == m_pages.begin())
        return nullptr;
    const auto found = std::prev(after);
    if (row >= found->first + found->second.count())
        return nullptr;
    m_recent.splice(m_recent.begin(), m_recent, found->second.recent);
    *first = found->first;
    return &found->second;
}

// Reads the page that holds `row`: from the start of its stretch of PageRows rows, or from the
// end of the page before when that reaches into the stretch, up to the next page held.
const QueryGridModel::Page* QueryGridModel::fetchPage(int row, int* found) const
{
    int first = row - row % PageRows;
    const auto after = m_pages.upper_bound(row);
    if (after != m_pages.begin()) {
        const auto before = std::prev(after);
        first = std::max(first, before->first + before->second.count());
    }
    int count = pageRows(first);
    if (after != m_pages.end())
        count = std::min(count, after->first - first);
    count = std::min(count, totalRows() - first);
    Rows rows;
    if (count <= 0 || !readPage(first, count, rows) || rows->count() == 0)
        return nullptr;
    keep(first, std::move(rows));
    return pageOf(row, found);
}

void QueryGridModel::keep(int first, Rows rows) const
{
    const int count = rows->count();
    m_recent.push_front(first);
    m_pages[first] = Page{std::move(rows), m_recent.begin(), QList<QVariantList>(count)};
    m_cachedRows += count;
    m_lastPageEnd = first + count;
    while (m_cachedRows > CachedRows && m_recent.size() > 1)
        forgetOldest();
}

void QueryGridModel::forgetOldest() const
{
    const int first = m_recent.back();
    m_recent.pop_back();
    const auto found = m_pages.find(first);
    m_cachedRows -= found->second.count();
    m_pages.erase(found);
}

int QueryGridModel::pageRows(int first) const
{
    m_sequentialRun = first == m_lastPageEnd ? std::min(m_sequentialRun + 1, 5) : 0;
    int count = std::min(PageRows << m_sequentialRun, LongestPage);
    if (m_query.limit >= 0)
        count = int(std::min<qint64>(count, m_query.limit - first));
    return count;
}

bool MDL_Grid_Fill_Query(QTableView* grid, const GridQuery& query, const QStringList& headers, const GridLook& look)
{
    if (!grid || !query.connection)
        return false;
    auto* model = new QueryGridModel(query, headers, look, grid);
    // The count is read beside the first page.
    model->learnLength();
    {
        WaitCursor wait;
        if (!model->load()) {
            delete model;
            return false;
        }
    }
    MDL_Grid_Show(grid, model, look);
    return true;
}
