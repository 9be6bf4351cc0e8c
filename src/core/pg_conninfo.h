// A PostgreSQL server named by a "key=value key=value" connection string, the form the schema
// tool and the benchmarks are given it in.
#pragma once

#include <QString>

// The value of `key` (the last one when it is given twice); `fallback` when it is not there.
QString MDL_Conninfo_Value(const QString& conninfo, const QString& key, const QString& fallback = QString());

// True when the connection string gives `key` at all, even with an empty value.
bool MDL_Conninfo_Has(const QString& conninfo, const QString& key);

// Points the server globals at `database` on the server the connection string names
// (host localhost and port 5432 unless it says otherwise).
void MDL_Use_Postgres(const QString& conninfo, const QString& database);
