// Statements and rows of the database tests: one way to run a statement with bound values, to
// read rows back, and to insert a row without naming every column.
#pragma once

#include "core/connection.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

using RowValues = std::vector<std::pair<const char*, QVariant>>;

// Runs one statement with its values bound to the "?" placeholders. Without values the text runs
// as it is, so that DDL and SET run on PostgreSQL too. A failure fails the test.
bool exec(const QString& sql, const QVariantList& params = {}, Connection& connection = Con_H);

// The first column of the first row; invalid when there is none or the statement failed (which
// fails the test).
QVariant scalar(const QString& sql, const QVariantList& params = {}, Connection& connection = Con_H);

// The rows of a query, each as its values joined by "|" (NULL as "-"), sorted.
QStringList rows(const QString& sql, Connection& connection = Con_H);

// The columns of a table or view; empty when there is none.
QSqlRecord recordOf(Connection& connection, const char* name);
bool hasColumn(const char* table, const char* column, Connection& connection = Con_H);

// Inserts a row: the given values, and for every other NOT NULL column without a default 1 (a
// number: the look-up rows the fixtures make have the key 1) or '' (a text).
void insert(Connection& connection, const char* table, const RowValues& values);
inline void insert(const char* table, const RowValues& values)
{
    insert(Con_H, table, values);
}
