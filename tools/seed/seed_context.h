// What the parts of one fill share: the options, the calendar, the keys of the look-up entries
// and of the benefactors made so far, and the way rows are written.
#pragma once

#include "bulk_insert.h"
#include "seed.h"
#include "seed_calendar.h"
#include "seed_random.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace seed {

struct Street {
    qint64 key;  // ID_AKx
    int region;  // index into Catalog::regions
    QString name;
};

struct Route {
    qint64 key;     // ID_K_M
    int collector;  // index into Catalog::collectors
};

// Keys of the look-up entries, in the order of their word tables.
struct Catalog {
    std::vector<qint64> jobs, recruiters, headings, receiptKinds, regions, groups, collectors, cashiers;
    std::vector<Street> streets;
    std::vector<std::vector<int>> routesOfRegion;  // indexes into routes
    std::vector<Route> routes;                     // routes[0] is the schema's general route
    qint64 rootGroup = 1;
};

// Benefactors by code, in the order they registered (codes grow with the day).
struct Registered {
    std::vector<qint64> codes;
    std::vector<qint64> days;

    // How many had registered by `day`.
    qint64 countBy(qint64 day) const;
};

// A participating benefactor as the receipt runs see him.
struct Pledge {
    qint64 code;
    qint64 registered;  // Date_S
    qint64 stopped;     // Date_E of an archived benefactor, else past the data set's end
    int months;         // Modat
    qint64 monthly;     // Price
    qint64 heading;     // ID_K_SetN
    int collector;      // index into Catalog::collectors
};

class Context {
public:
    Context(const Options& options, const Progress& progress);

    Random random(Stream stream, quint64 index = 0) const { return Random(options.seed, stream, index); }
    const QString& day(qint64 day) const { return calendar.text(day); }
    // A member of staff: the login code written into ID_U, ID_UV.
    int staff(Random& random) const;
    // Noe_BG: the access level of that member of staff.
    static int staffLevel(int code);
    // BGN of a row whose last change was on `lastDay`: 3 (sent to accounting) for nearly every
    // row older than the last posting, 1 otherwise.
    int status(Random& random, qint64 lastDay) const;

    // A writer of rows into `table` that reports its progress; the rows count towards `counts`.
    std::unique_ptr<BulkInsert> insert(const QString& table, const QStringList& columns);
    // Closes a writer: its rows join the counts. False when it failed or was stopped.
    bool finish(BulkInsert& writer);

    const Options options;
    const Progress progress;
    QString note;  // what the progress says besides the rows (the month being issued)
    const Calendar calendar;
    Catalog catalog;
    Registered general, participating;
    std::vector<Pledge> pledges;
    Counts counts;
    bool stopped = false;
};

// The next code of a table: NewCode of the largest in use (1 for an empty table); -1 when the
// statement failed (reported).
qint64 nextCode(const QString& keyColumn, const QString& table);

// A code table whose rows are found by the values of `match`; `key` is given by NewCode.
struct KeyedTable {
    QString table;
    QString key;
    QStringList match;
    QStringList rest;  // written only for a row that is added
};

using RestOf = std::function<QVariantList(size_t index, qint64 key)>;

// The key of each of `rows`, adding the rows no existing row matches; their other columns come
// from `restOf`. Rows that match one another share a key.
bool ensureRows(Context& context, const KeyedTable& table, const std::vector<QVariantList>& rows,
                const RestOf& restOf, std::vector<qint64>& keys);

// NULL in a row handed to BulkInsert (an empty QString is written as empty text).
inline const QVariant Null;

// Amounts in whole rials rounded to tens, as the issue run rounds a receipt (Price * Modat).
inline qint64 roundToTens(qint64 amount)
{
    return (amount + 5) / 10 * 10;
}

// The parts of a fill, in the order they run; each false after a reported failure or a stop.
bool makeCatalog(Context& context);
bool makeBenefactors(Context& context);
bool makeReceipts(Context& context);
bool makeBooksAndDonations(Context& context);
bool makeCheques(Context& context);
bool makeServices(Context& context);
bool makeCommitments(Context& context);
bool makeOrders(Context& context);
bool makeWarehouse(Context& context);

}
