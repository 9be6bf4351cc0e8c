// A report's rows read straight through the engine's client library (sqlite3, libpq) on the
// connection's own handle, keeping only the columns the layout prints, as the library hands them
// over. Qt's drivers turn every cell of every row into a QVariant before the caller can say which
// it wants; a report of every benefactor or every receipt spent most of its time and memory there.
#pragma once

#include "core/connection.h"
#include "report_engine/report_data.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

enum class ReportReadResult {
    Read,       // `rows` holds the result
    Failed,     // the engine refused the statement; nothing is reported
    NotHandled  // the connection or a value is not one this reader knows; nothing was read
};

// Reads `sql` with its values bound, keeping the columns named in `keep` (without regard to
// case; every column when empty), in the statement's order. Values have the types Qt's driver
// gives them, so what follows cannot tell the two roads apart. On Failed or NotHandled the
// caller takes Qt's road, which reports the failure as every statement's is reported.
ReportReadResult MDL_Read_Report_Rows(Connection& connection, const QString& sql, const QVariantList& values,
                                      const QStringList& keep, ReportRows& rows);

// A column of a statement's result. `wholeNumber`: the engine says every value is a whole number
// or null (PostgreSQL's integer types; SQLite's values carry their own types, so never there).
struct ReportColumn {
    QString name;
    bool wholeNumber = false;
};

// The columns `sql` gives, named as the engine spells them (SQLite prepares the statement,
// PostgreSQL describes it; neither runs it). nullopt when the connection is not one this reader
// knows or the engine refuses the statement.
std::optional<QList<ReportColumn>> MDL_Report_Columns(Connection& connection, const QString& sql, qsizetype valueCount);
