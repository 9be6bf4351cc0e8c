// The step context the upgrade driver hands to every dated step: statements run on one
// connection, and DDL and the schema changes come from the connection's dialect.
#pragma once

#include "sql/schema_step.h"

#include <QSqlError>

class SchemaContext final : public StepContext {
public:
    // Statements run on `runOn`; the objects of the other logical database are reached through
    // it by schema name (SQLite: the ATTACHed database; PostgreSQL: the schema).
    // Failures are reported under the statement helper's and the upgrade's names, or under
    // `sender` when one is given.
    SchemaContext(Connection& runOn, Connection& program, Connection& common, const QString& sender = QString());

    const Dialect& dialect() const override;
    Connection& program() override { return m_program; }
    Connection& common() override { return m_common; }

    bool exec(const QString& sql, const QVariantList& params = {}) override;
    bool execFor(const QString& sqlite, const QString& postgres, const QVariantList& params = {}) override;
    QVariant value(const QString& sql, const QVariantList& params = {}) override;
    std::optional<QList<QVariantList>> rows(const QString& sql, const QVariantList& params = {}) override;

    bool createTable(const TableDef& table) override;
    bool addColumn(const char* table, const ColumnDef& column, SchemaDatabase database = SchemaDatabase::Program) override;
    bool alterColumn(const char* table, const ColumnDef& column, SchemaDatabase database = SchemaDatabase::Program) override;
    bool dropColumn(const char* table, const char* column, SchemaDatabase database = SchemaDatabase::Program) override;
    bool addForeignKey(const char* table, const ForeignKeyDef& key, SchemaDatabase database = SchemaDatabase::Program) override;
    bool addUnique(const char* table, const UniqueDef& unique, SchemaDatabase database = SchemaDatabase::Program) override;
    bool addIndex(const char* table, const IndexDef& index, SchemaDatabase database = SchemaDatabase::Program) override;
    bool columnExists(const char* table, const char* column, SchemaDatabase database = SchemaDatabase::Program) override;
    bool tableExists(const char* table, SchemaDatabase database = SchemaDatabase::Program) override;
    bool dropObject(const char* name, SchemaDatabase database = SchemaDatabase::Program) override;
    bool createView(const char* name, const QString& select, SchemaDatabase database = SchemaDatabase::Program) override;
    bool installFunction(const char* name) override;

    // "table", "view", "function", or empty when there is no such object.
    QString objectKind(const QString& name, SchemaDatabase database = SchemaDatabase::Program);
    // The schema through which the connection reaches a logical database.
    QString schema(SchemaDatabase database) const;
    // Every foreign key of the databases holds (asked before a step commits).
    bool foreignKeysHold();
    // Reports a failure that is not a statement's.
    bool fail(const QString& description) override;

    // True once any call has failed since the last reset: the driver does not commit then,
    // even if a step went on after a failure.
    bool hasFailed() const { return m_failed; }
    void resetFailure()
    {
        m_failed = false;
        m_lastFailure.clear();
    }
    // What failed last: the statement's error and the statement.
    const QString& lastFailure() const { return m_lastFailure; }

private:
    bool run(const QString& sql, const QVariantList& params, QList<QVariantList>* result = nullptr);
    bool failStatement(const QSqlError& error, const QString& sql);
    Connection& connectionOf(SchemaDatabase database) const;
    QString qualifiedName(SchemaDatabase database, const char* name) const;

    Connection& m_runOn;
    QString m_statementSender;
    QString m_failureSender;
    Connection& m_program;
    Connection& m_common;
    bool m_failed = false;
    QString m_lastFailure;
};
