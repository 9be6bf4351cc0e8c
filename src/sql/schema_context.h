// The step context the upgrade driver hands to every dated step: statements run on one
// connection, and DDL and the schema changes come from the connection's dialect.
#pragma once

#include "core/error_handler.h"
#include "sql/schema_step.h"

#include <QHash>
#include <QSet>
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
    bool addForeignKeyUnchecked(const char* table, const ForeignKeyDef& key, const QStringList& rowKey,
                                SchemaDatabase database = SchemaDatabase::Program) override;
    bool addUnique(const char* table, const UniqueDef& unique, SchemaDatabase database = SchemaDatabase::Program) override;
    bool addIndex(const char* table, const IndexDef& index, SchemaDatabase database = SchemaDatabase::Program) override;
    bool columnExists(const char* table, const char* column, SchemaDatabase database = SchemaDatabase::Program) override;
    bool tableExists(const char* table, SchemaDatabase database = SchemaDatabase::Program) override;
    bool dropObject(const char* name, SchemaDatabase database = SchemaDatabase::Program) override;
    bool createView(const char* name, const QString& select, SchemaDatabase database = SchemaDatabase::Program) override;
    bool installFunction(const char* name) override;

    // "table", "view", "function", or empty when there is no such object.
    QString objectKind(const QString& name, SchemaDatabase database = SchemaDatabase::Program);
    // The same for several names in one statement, by name in lower case; a name that is no
    // object is left out.
    QHash<QString, QString> objectKinds(const QStringList& names, SchemaDatabase database = SchemaDatabase::Program);
    // The schema through which the connection reaches a logical database.
    QString schema(SchemaDatabase database) const;
    // Starts a dated step: failures, the tables it changed and its notices start afresh.
    void beginStep(const QString& date);
    // No foreign key that held before the step is broken by it: checked where the engine did not
    // refuse the breaking statement itself (Dialect::checksKeysAfterSteps), in the tables the
    // step changed and the rows pointing at them, a key added without checking excepted.
    bool foreignKeysHold();
    // Reports a failure that is not a statement's.
    bool fail(const QString& description) override;

    bool describeRows(const char* table, const QString& condition, const QStringList& rowKey, const QStringList& shown,
                      QStringList& rows, SchemaDatabase database = SchemaDatabase::Program) override;
    void notice(const QString& text, const QStringList& rows) override;
    // The notices given since the context was made, each with the date of its step.
    const QStringList& notices() const { return m_notices; }

    // How a failure is reported: through the central error handler (the default), or only
    // written to the logs, for a caller that tells the user once (the upgrade driver).
    enum class Reporting { Handler, LogOnly };
    void setReporting(Reporting reporting) { m_reporting = reporting; }

    // True once any call has failed since the last reset: the driver does not commit then,
    // even if a step went on after a failure.
    bool hasFailed() const { return m_failed; }
    void resetFailure()
    {
        m_failed = false;
        m_lastFailure.clear();
        m_failedObject.clear();
    }
    // What failed last: the statement's error and the statement.
    const QString& lastFailure() const { return m_lastFailure; }
    // What the failing call was working on, the same on both engines ("adding the column Babat
    // to the table K_KM_Ghabz"), or the description of a failure of a step's own logic.
    const QString& failedObject() const { return m_failedObject; }

private:
    // Names what the outermost call is working on, for the message of a failure inside it.
    class Operation;

    bool run(const QString& sql, const QVariantList& params, QList<QVariantList>* result = nullptr);
    bool failStatement(const QSqlError& error, const QString& sql);
    bool failOn(const QString& object, const QString& description);
    void report(const AppError& error, const QString& sender);
    // Notes a table a step is about to change, with the key violations it and the rows
    // pointing at it have before the change (where the engine's keys are checked after steps).
    void touch(const QString& schemaName, const QString& table);
    void touchTarget(const QString& sql);
    // The tables with a key pointing at `table`.
    QStringList pointingAt(const QString& schemaName, const QString& table);
    Connection& connectionOf(SchemaDatabase database) const;
    QString qualifiedName(SchemaDatabase database, const char* name) const;

    Connection& m_runOn;
    QString m_statementSender;
    QString m_failureSender;
    Connection& m_program;
    Connection& m_common;
    Reporting m_reporting = Reporting::Handler;
    bool m_failed = false;
    QString m_lastFailure;
    QString m_failedObject;
    QString m_operation;
    QString m_stepDate;
    QStringList m_notices;
    // Per step: the tables changed (by "schema.table" in lower case) with their violations
    // before the change; the keys added without checking, and what adding each checked key is
    // called ("table|parent|columns" in lower case).
    struct Touched {
        QString schema;
        QString table;
        QHash<QString, int> before;
    };
    QHash<QString, Touched> m_touched;
    QSet<QString> m_uncheckedKeys;
    QHash<QString, QString> m_addedKeys;
    // Per schema, until a change of its keys: each key's table and the table it points at.
    QHash<QString, QList<QPair<QString, QString>>> m_references;
    bool m_rebuilding = false;
};
