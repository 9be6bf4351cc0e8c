// What the two dialects share and how the factory reaches them (dialect.cpp).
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

// The one dialect of each engine, in its own file.
const Dialect& sqliteDialect();
const Dialect& postgresDialect();
}
