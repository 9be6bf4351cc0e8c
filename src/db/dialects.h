// The two dialects, for the factory in dialect.cpp and for their own files.
#pragma once

#include "db/dialect.h"

// Shared by both dialects (dialect.cpp).
namespace DialectParts {
// Column names joined by ", ".
QString joined(const std::vector<const char*>& names);
// True for the portable default "getdate()": the engine's current date and time.
bool isNow(const QString& portable);
// DROP VIEW or DROP TABLE for those kinds; "" for any other.
QString dropTableOrView(const QString& kind, const QString& qualifiedName);
// A foreign key as the schema listing words it on both engines.
QString foreignKeyLine(const QString& columns, const QString& table, const QString& referenced,
                       const QString& onUpdate, const QString& onDelete);
// The rows of a catalogue query; none when it failed (already reported).
QList<QVariantList> catalogueRows(SchemaRunner& run, const QString& sql, const QVariantList& params);
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }
    QString schemaOf(const QString& databaseName, bool ownDatabase) const override;
    QString referencedTable(const QString& schema, const QString& table) const override;
    QString defaultExpression(const QString& portable) const override;
    QString nowExpression() const override;
    QString columnDefinition(const ColumnDef& column, const QString& inlineKey) const override;
    QString inlineKeyName(const TableDef& table, const ColumnDef& column) const override;
    QString createIndex(const QString& schema, const QString& table, const IndexDef& index, bool unique) const override;
    QString objectKindQuery() const override;
    QString columnExistsQuery() const override;
    QString columnsQuery() const override;
    QString dropStatement(const QString& kind, const QString& qualifiedName) const override;
    QList<CatalogueRelation> catalogueRelations(SchemaRunner& run, const QString& schema) const override;
    QStringList catalogueFunctions(SchemaRunner& run, const QString& schema) const override;

    bool alterColumn(SchemaRunner& run, const QString& schema, const QString& table,
                     const ColumnDef& column) const override;
    bool dropColumn(SchemaRunner& run, const QString& schema, const QString& table,
                    const QString& column) const override;
    bool addConstraint(SchemaRunner& run, const QString& schema, const QString& table,
                       const QString& clause) const override;
    bool functionsInDatabase() const override { return false; }
    bool foreignKeysHold(SchemaRunner& run) const override;
    QStringList stepsBegin() const override;
    QStringList stepsEnd() const override;
    QStringList newDatabaseBegin(const QStringList& schemas) const override;
    QStringList newDatabaseEnd(const QStringList& schemas) const override;
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }
    QString schemaOf(const QString& databaseName, bool ownDatabase) const override;
    QString referencedTable(const QString& schema, const QString& table) const override;
    QString defaultExpression(const QString& portable) const override;
    QString nowExpression() const override;
    QString columnDefinition(const ColumnDef& column, const QString& inlineKey) const override;
    QString inlineKeyName(const TableDef& table, const ColumnDef& column) const override;
    QString createIndex(const QString& schema, const QString& table, const IndexDef& index, bool unique) const override;
    QString objectKindQuery() const override;
    QString columnExistsQuery() const override;
    QString columnsQuery() const override;
    QString dropStatement(const QString& kind, const QString& qualifiedName) const override;
    QList<CatalogueRelation> catalogueRelations(SchemaRunner& run, const QString& schema) const override;
    QStringList catalogueFunctions(SchemaRunner& run, const QString& schema) const override;

    bool alterColumn(SchemaRunner& run, const QString& schema, const QString& table,
                     const ColumnDef& column) const override;
    bool dropColumn(SchemaRunner& run, const QString& schema, const QString& table,
                    const QString& column) const override;
    bool addConstraint(SchemaRunner& run, const QString& schema, const QString& table,
                       const QString& clause) const override;
    bool functionsInDatabase() const override { return true; }
    bool foreignKeysHold(SchemaRunner&) const override { return true; }
};
