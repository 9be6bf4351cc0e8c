// Settings rows: one row per office or place (K_Setting of office 100, K_C_Setting -10) that
// every workstation reads and any may save. A save writes the window's columns into the row,
// adding the row when it is missing, in one statement: two workstations saving at once never
// add the row twice, and neither leaves a row half of one save and half of the other.
#pragma once

#include "core/connection.h"
#include "core/read_stamp.h"

#include <QList>
#include <QString>
#include <QVariant>

struct ColumnValue {
    QString column;  // from code only
    QVariant value;
};

// Writes `values` into the row of `table` whose `keyColumn` holds `key` (the table's primary
// key), adding the row when there is none; the row's other columns keep what they hold. A text
// value is written as text, an empty one as '' (never NULL); a null of another type is NULL. Table
// and column names come from code; the values are bound. A failure is reported by the command
// helper and nothing is written.
bool MDL_Save_Settings_Row(Connection& con, const QString& table, const QString& keyColumn, const QVariant& key,
                           const QList<ColumnValue>& values);

// As MDL_Save_Settings_Row, but only over the row as this workstation read it: with `read` taken
// the row is written while its columns still hold the values read; with nothing taken (there was
// no row) it is only added. Changed when another workstation changed or added the row meanwhile
// (nothing written), Failed when the database refused (reported). `addedWith` are the columns a
// row this write adds must have besides `values` (a required address): a row already there keeps
// what it holds in them.
WriteResult MDL_Save_Settings_Row_As_Read(Connection& con, const QString& table, const QString& keyColumn,
                                          const QVariant& key, const QList<ColumnValue>& values, const ReadStamp& read,
                                          const QList<ColumnValue>& addedWith = {});
