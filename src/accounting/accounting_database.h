// The accounting database of a period ("E_RQ_" and the period): where it is, whether it is
// there, and our stand-in for it. The accounting software is not part of this program; the
// stand-in offers exactly the tables and procedures the link uses, and keeps every voucher and
// goods invoice it receives in tables of its own (Sanad, Sanad_Dtl, Faktor, FFaktor), so that
// what was posted can be read back.
#pragma once

#include "core/connection.h"
#include "core/engine_open.h"  // MDL_Accounting_Database

#include <QString>
#include <QVariant>
#include <optional>

// Periods the accounting procedures can take: two characters.
constexpr int MaxAccountingPeriod = 99;

// A table of the accounting database `database` as statements on `con` name it: the attached
// file on SQLite, the schema on PostgreSQL.
QString MDL_Accounting_Table(const Connection& con, const QString& database, const QString& table);

// Whether the accounting database is there and seen from `con` (its account table can be read).
bool MDL_Accounting_Reachable(Connection& con, const QString& database);

// Makes the stand-in accounting database of `period` on the current engine, or brings an
// existing one up to date: opens ConH on it (creating it), then its tables and views. Con and
// Con_H must be open. Reports its failures; true when done.
bool MDL_Make_Accounting_Standin(int period);

// Fills the stand-in with what the program's records name: the accounts and headings of the
// income headings, cashiers, collectors and the link settings, the projects and cost centres,
// the party accounts of the goods kinds, and the goods of the program's catalogue. Rows already
// there are kept. Runs on Con_H, which sees the accounting database.
bool MDL_Fill_Accounting_Standin(const QString& database);

// The stand-in's voucher procedure, as the link calls it: turns the work table Tmp_SD into a
// voucher (number 0: the next free number). Runs on `con` inside the caller's unit and gives the
// voucher's key, an invalid value on failure (reported).
QVariant New_Sanad(Connection& con, const QString& database, qint64 number, const QString& date,
                   const QString& description, qint32 user, int source, int kind);

// What the accounting database numbers, each kind apart: its vouchers, and its goods invoices
// (all the invoices of one send under the send's number).
enum class AccountingDocument { Voucher, Invoice };

// Whether the accounting database holds a document of `kind` numbered `number`, never for 0 (the
// next free number); none after a failed read (reported). Runs on `con` inside the caller's unit.
std::optional<bool> MDL_Accounting_Number_Taken(Connection& con, const QString& database, AccountingDocument kind,
                                                qint64 number);

// The number the accounting database gave the document of `kind` whose key its procedure
// returned (New_Sanad's voucher, Save_Faktor's send); 0 after a failed read (reported).
qint64 MDL_Accounting_Number_Of(Connection& con, const QString& database, AccountingDocument kind, const QVariant& key);

// The suffix of the invoice procedure the stand-in offers: it has Save_Faktor itself.
constexpr const char* StandinInvoiceSuffix = "";

// The stand-in's invoice procedure Save_Faktor<suffix>, as the link calls it: turns the work
// tables Tmp_Faktor and Tmp_FFaktor into goods invoices of document `number` (0: the next free
// number). Runs on `con` inside the caller's unit and gives the send's key (ID_Send of the
// invoices it recorded), an invalid value on failure (reported), also for a suffix whose
// procedure the accounting database lacks.
QVariant Save_Faktor(Connection& con, const QString& database, const QString& suffix, qint64 number,
                     const QString& description, const QString& date, qint32 user);
