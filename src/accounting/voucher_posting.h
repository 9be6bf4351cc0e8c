// Vouchers: which transactions go into one (the sources and ranges the user picks), the lines
// they make, sending them to the accounting database of the period and archiving the records
// they came from (BGN 3), every record once.
#pragma once

#include "accounting/ticked_range.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

// The source list of the voucher selection: row 0 is every source, rows 1 to 11 one each.
constexpr int VoucherSourceCount = 12;
QString MDL_Voucher_Source_Caption(int source);

struct VoucherSelection {
    int source = 0;
    TickedRange<qint64> heading;
    TickedRange<QString> date;
};

// A statement with the values it binds.
struct BoundSql {
    QString sql;
    QVariantList params;
};

// The voucher's lines: the chosen posting views, every line of each (lines that agree in every
// column are all kept), records not yet sent (BGN other than 3), within the ranges chosen. The
// eleven columns of the posting views.
BoundSql MDL_Voucher_Lines(const VoucherSelection& selection);
// What the preview shows: the lines with an amount, credit lines last.
BoundSql MDL_Voucher_Preview(const VoucherSelection& selection);

// The voucher as the user gives it.
struct VoucherHeader {
    int period = 0;
    qint64 number = 0;  // 0: the accounting database's next number
    QString date;
    QString description;
    qint32 user = 0;
    int source = 50;  // vouchers of this program
};

// A line the accounting database cannot post: its account code is empty or not in its accounts.
// `heading` names the income heading when the line posts to the heading's own account (mended
// in the heading), otherwise `line` is the line's description.
struct UnpostedLine {
    QString account;
    QString heading;
    QString line;
};

struct VoucherSend {
    enum class Result { Sent, Nothing, MissingAccounts, NumberTaken, NoDatabase, Failed };
    Result result = Result::Failed;
    QVariant voucher;             // the accounting database's key of the voucher sent
    qint64 number = 0;            // the voucher's number there
    QStringList missingAccounts;  // account codes of the lines the accounting database lacks ('' none)
    QList<UnpostedLine> unposted;  // each heading or line of those, once
    qint64 lines = 0;
    qint64 marked = 0;            // records archived
};

// Send_Sanad: in one unit of work across the program and the accounting database, copies the
// selection's lines to the workstation's line table Tmp_SSanad<workstation> there, turns them
// into the accounting database's keys (Tmp_SD), has New_Sanad make the voucher and archives
// exactly the records the lines came from. Workstations take turns; a record added while a send
// runs waits for it and is neither sent nor archived. An account the accounting database lacks,
// or a number given (other than 0) that it already holds, stops the send with nothing written:
// no two vouchers share a number, also when two workstations send at once. `halfWay`, when given, runs once the voucher is made and
// before the records are archived.
VoucherSend Send_Sanad(qint32 workstation, const VoucherSelection& selection, const VoucherHeader& header,
                       const std::function<void()>& halfWay = {});

// Archives the records of the selection without sending them, in one unit of work; the number
// archived, none after a failure (reported).
std::optional<qint64> MDL_Archive_Voucher_Records(const VoucherSelection& selection);
