// Sets of keys that a statement must join: the benefactors ticked for an issue, the receipts a
// run issued or a reprint prints. Tens of thousands of keys are too many for bound "In (...)"
// lists, so they are written into the workstation's temporary tables (receipt_state.h) and
// joined. Receipt numbers are kept as ranges: a run's numbers are consecutive but for those
// another workstation took in between.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using NumberRange = QPair<qint64, qint64>;  // first and last, both included

// The numbers as ascending ranges of consecutive numbers; duplicates count once.
QList<NumberRange> MDL_Number_Ranges(QList<qint64> numbers);

// A statement's "IN (...)" over keys bound as one value (MDL_Key_List_Value): one value whatever
// their number, so neither engine's limit on bound values nor the driver's cost per value applies.
QString MDL_Key_List_Select();
QString MDL_Key_List_Value(const QList<qint64>& keys);

// Replaces the keys of the one-column temporary table (made when missing) with `keys`, each
// once. False after a reported failure.
bool MDL_Fill_Key_Table(const QString& table, const QString& column, const QList<qint64>& keys);

// Replaces the chosen benefactors with `codes`. False after a reported failure.
bool MDL_Fill_Chosen(const QList<qint64>& codes);

// Replaces the receipt numbers of the numbers table with `numbers`. False after a reported failure.
bool MDL_Fill_Receipt_Numbers(const QList<qint64>& numbers);

// Adds the numbers to the range table under `block`; `replace` empties the table first. False
// after a reported failure.
bool MDL_Add_Receipt_Ranges(const QList<qint64>& numbers, int block, bool replace);

// The receipts of the range table as a statement's first tables, "R" and K_KM_Ghabz by its
// alias, and the condition its WHERE must hold. The ranges come first, so that each is read as a
// range of receipt numbers (a SQLite statement joins its tables in the order a CROSS JOIN gives).
QString MDL_Receipt_Range_Tables(const QString& receiptAlias);
QString MDL_Receipt_Range_Condition(const QString& receiptAlias);

// Inside a unit that works on tens of thousands of rows: on PostgreSQL, memory enough for its
// sorts and hashes not to spill to disk and keys looked up by index, until the unit ends (the
// statements MDL_Set_Work_Settings gives). False after a reported failure.
bool MDL_Room_For_Set_Work();
QStringList MDL_Set_Work_Settings();

// The ranges of the range table, in order of their blocks.
bool MDL_Read_Receipt_Ranges(QList<NumberRange>& ranges);
