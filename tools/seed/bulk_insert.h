// Rows written many at a time: one INSERT ... VALUES (...), (...), ... statement per batch, with
// every value bound, inside the caller's transaction. A failure is reported through the central
// error handler once and every later call does nothing. An invalid QVariant is written as NULL,
// an empty QString (null or not) as empty text, as the program's windows write an empty box.
#pragma once

#include "core/connection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace seed {

class BulkInsert {
public:
    // Told the table and the rows written so far after every statement.
    using Progress = std::function<bool(const QString& table, qint64 rows)>;

    BulkInsert(Connection& connection, const QString& table, const QStringList& columns, Progress progress = {});
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One row, its values in the order of the columns.
    bool add(std::initializer_list<QVariant> row);
    bool add(const QVariantList& row);
    // Writes the rows still waiting; false when any statement failed or progress said stop.
    bool finish();

    const QString& table() const { return m_table; }
    qint64 rows() const { return m_written + qint64(m_pending.size()) / m_columns.size(); }
    bool ok() const { return m_ok; }

private:
    // Writes a full batch once one is waiting.
    bool added();
    bool write(int rowCount);
    QString statement(int rowCount) const;

    Connection& m_connection;
    QString m_table;
    QStringList m_columns;
    Progress m_progress;
    int m_batch;  // rows per statement
    std::unique_ptr<QSqlQuery> m_full;  // the statement of a full batch, prepared once
    QVariantList m_pending;
    qint64 m_written = 0;
    bool m_ok = true;
};

}
