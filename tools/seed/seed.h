// velmaris-seed's generator: a realistic, deterministic register of benefactors and of all they
// gave, written into the program's own databases. The command-line tool (main.cpp) decides
// where; this decides what.
#pragma once

#include "seed_rules.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace seed {

// The password the staff users get when --password does not name one.
inline constexpr const char* DefaultStaffPassword = "velmaris";

struct Options {
    Scale scale = Scales[0];
    quint64 seed = 1;
    // Given to each staff user the fill adds (stored as a hash); a user already there keeps his.
    QString staffPassword = QString::fromLatin1(DefaultStaffPassword);
};

// Told the table being written, how many rows it holds so far and, for the receipts, the month
// being issued; false stops the fill.
using Progress = std::function<bool(const QString& table, qint64 rows, const QString& note)>;

// Rows added per table, in the order the tables were written.
using Counts = std::vector<std::pair<QString, qint64>>;

// Fills the open common (Con) and program (Con_H) databases, both at the last schema step, in
// one transaction on Con_H: everything is written or nothing. Codes continue from NewCode of
// the codes in use, so a register that holds rows already is added to; look-up entries (jobs,
// regions, streets, routes, groups, headings, collectors, cashiers, staff) are found by name
// and added only when missing. False after a reported failure, or when progress said stop.
bool fill(const Options& options, const Progress& progress, Counts* counts = nullptr);

// What the benefactor and transaction tables of the program database hold, as "<table> <rows>"
// for each table that has rows; empty for a database nothing was entered into yet. A table that
// cannot be read (an older database that lacks it) counts as empty; nothing is reported.
QStringList registerContents();

// Names a data set: scale, seed, generator version and the last schema step, such as
// "large-s1-g1-1394.04.20". A data set made under the same key holds the same rows.
QString dataSetKey(const Options& options);

}
