// Sets of keys that a statement must join: the benefactors ticked for an issue, the receipts a
// run issued or a reprint prints. Tens of thousands of keys are too many for bound "In (...)"
// lists, so they are written into the workstation's temporary tables (receipt_state.h) and
// joined. Receipt numbers are kept as ranges: a run's numbers are consecutive but for those
// another workstation took in between.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

using NumberRange = QPair<qint64, qint64>;  // first and last, both included

// The numbers as ascending ranges of consecutive numbers; duplicates count once.
QList<NumberRange> MDL_Number_Ranges(QList<qint64> numbers);

// Replaces the chosen benefactors with `codes`. False after a reported failure.
bool MDL_Fill_Chosen(const QList<qint64>& codes);

// Adds the numbers to the range table under `block`; `replace` empties the table first. False
// after a reported failure.
bool MDL_Add_Receipt_Ranges(const QList<qint64>& numbers, int block, bool replace);

// The join that narrows a statement's K_KM_Ghabz (by its alias) to the range table's receipts.
QString MDL_Receipt_Range_Join(const QString& receiptAlias);
