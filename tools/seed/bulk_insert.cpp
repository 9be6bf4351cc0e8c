#include "bulk_insert.h"

#include "core/error_handler.h"

#include <QSqlError>

namespace seed {

namespace {

// Measured: SQLite binds fastest in statements of about a hundred rows, PostgreSQL (whose Qt
// driver sends the values as text) gains up to about five hundred. Both engines take far more
// bound values than a batch holds.
int rowsPerStatement(Engine engine, int columns)
{
    const int rows = engine == Engine::PostgreSQL ? 500 : 100;
    return qMax(1, qMin(rows, 30000 / columns));
}

}

BulkInsert::BulkInsert(Connection& connection, const QString& table, const QStringList& columns, Progress progress)
    : m_connection(connection),
      m_table(table),
      m_columns(columns),
      m_progress(std::move(progress)),
      m_batch(rowsPerStatement(connection.engine(), int(columns.size())))
{
    m_pending.reserve(m_batch * columns.size());
}

BulkInsert::~BulkInsert() = default;

QString BulkInsert::statement(int rowCount) const
{
    const QString one = QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                        + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, m_columns.join(QLatin1Char(',')))
           + QStringList(rowCount, one).join(QLatin1Char(','));
}

namespace {

// The drivers bind a null QString as NULL.
QVariant written(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && static_cast<const QString*>(value.constData())->isNull())
        return QStringLiteral("");
    return value;
}

}

bool BulkInsert::add(std::initializer_list<QVariant> row)
{
    if (!m_ok)
        return false;
    Q_ASSERT(qsizetype(row.size()) == m_columns.size());
    for (const QVariant& value : row)
        m_pending.append(written(value));
    return added();
}

bool BulkInsert::add(const QVariantList& row)
{
    if (!m_ok)
        return false;
    Q_ASSERT(row.size() == m_columns.size());
    for (const QVariant& value : row)
        m_pending.append(written(value));
    return added();
}

bool BulkInsert::added()
{
    return m_pending.size() < m_batch * m_columns.size() || write(m_batch);
}

bool BulkInsert::finish()
{
    if (m_ok && !m_pending.isEmpty())
        write(int(m_pending.size() / m_columns.size()));
    return m_ok;
}

bool BulkInsert::write(int rowCount)
{
    std::unique_ptr<QSqlQuery> partial;
    QSqlQuery* query = nullptr;
    if (rowCount == m_batch) {
        if (!m_full) {
            m_full = std::make_unique<QSqlQuery>(m_connection.database());
            m_ok = m_full->prepare(statement(m_batch));
        }
        query = m_full.get();
    } else {
        partial = std::make_unique<QSqlQuery>(m_connection.database());
        m_ok = partial->prepare(statement(rowCount));
        query = partial.get();
    }
    for (int i = 0; m_ok && i < m_pending.size(); ++i)
        query->bindValue(i, m_pending[i]);
    m_ok = m_ok && query->exec();
    if (!m_ok) {
        // The driver's own words name the row and the rule; the handler's short texts would not.
        MDL_Error_Handler(nullptr, ErrorNumber::StatementFailed, m_table + QStringLiteral(": ") + query->lastError().text(),
                          QStringLiteral("velmaris-seed"));
        return false;
    }
    m_written += rowCount;
    m_pending.clear();
    if (m_progress && !m_progress(m_table, m_written))
        m_ok = false;
    return m_ok;
}

}
