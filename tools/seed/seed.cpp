/*
 * Runs the generator from start to commit and supplies the helpers its steps share. fill opens one
 * transaction on Con_H, passes a single Context through the steps in a fixed order and commits
 * only if each of them succeeds. The steps get their table writers from Context::insert and close
 * them through Context::finish, which is where the row counts build up. A progress callback that
 * returns false sets a flag in the Context that makes the writers' callbacks answer false from
 * then on.
 */
#include "seed.h"

#include "seed_context.h"
#include "seed_words.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/transaction.h"
#include "sql/schema_step.h"

#include <QSqlQuery>
#include <algorithm>

namespace seed {

std::optional<Scale> scaleNamed(const QString& name)
{
    for (const Scale& scale : Scales) {
        if (name == QLatin1String(scale.name))
            return scale;
    }
    return std::nullopt;
}

QStringList scaleNames()
{
    QStringList names;
    for (const Scale& scale : Scales)
        names << QLatin1String(scale.name);
    return names;
}

// Needs days in ascending order. The result counts entries on the day itself too, so it is the
// length of the prefix of codes usable by then: days 10, 12, 12, 15 give 3 for day 12 and 0 for
// day 9.
qint64 Registered::countBy(qint64 day) const
{
    return std::upper_bound(days.begin(), days.end(), day) - days.begin();
}

Context::Context(const Options& options, const Progress& progress) : options(options), progress(progress) {}

int Context::staff(Random& random) const
{
    return random.pick(words::StaffUsers).code;
}

// A code that is not among StaffUsers gets level 0.
int Context::staffLevel(int code)
{
    for (const words::Staff& member : words::StaffUsers) {
        if (member.code == code)
            return member.level;
    }
    return 0;
}

int Context::status(Random& random, qint64 lastDay) const
{
    static const qint64 posted = Calendar::day(rules::PostedBefore);
    // The share is drawn only for days before the limit, so moving the limit also shifts the later
    // draws of the same Random.
    return lastDay < posted && random.percent(rules::PostedShare) ? 3 : 1;
}

std::unique_ptr<BulkInsert> Context::insert(const QString& table, const QStringList& columns)
{
    // The callback captures this, so a writer must not outlive its Context.
    return std::make_unique<BulkInsert>(Con_H, table, columns, [this](const QString& name, qint64 rows) {
        if (progress && !progress(name, rows, note))
            stopped = true;
        return !stopped;
    });
}

bool Context::finish(BulkInsert& writer)
{
    const QString table = writer.table();
    const bool ok = writer.finish();
    // A table written by several writers keeps one entry, at the place where it was first
    // finished.
    auto at = std::find_if(counts.begin(), counts.end(), [&table](const auto& count) { return count.first == table; });
    if (at == counts.end())
        counts.emplace_back(table, writer.rows());
    else
        at->second += writer.rows();
    return ok;
}

qint64 nextCode(const QString& keyColumn, const QString& table)
{
    // Callers must test for a negative result before they count codes up from it.
    const QVariant code = MDL_Max_Data(Con_H, keyColumn, table, 1);
    return code.isValid() ? code.toLongLong() : -1;
}

bool fill(const Options& options, const Progress& progress, Counts* counts)
{
    Context context(options, progress);
    Transaction unit(Con_H);
    if (!unit.isActive())
        return false;
    // The order matters: the cash steps draw from the catalog and from the registered payers held
    // in the Context. The first step that fails skips the rest.
    const bool made = makeCatalog(context) && makeBenefactors(context)
                      && makeReceipts(context) && makeBooksAndDonations(context) && makeCheques(context)
                      && makeServices(context) && makeOrders(context) && makeCommitments(context) && makeWarehouse(context);
    if (!made || !unit.commit())
        return false;
    if (counts)
        *counts = context.counts;
    return true;
}

QStringList registerContents()
{
    static const char* const tables[] = {"K_Velmar", "K_Velmar_M", "K_KM_Ghabz", "B_Naghd", "K_Check",
                                         "K_D_Ghabz", "K_Tahsildar", "B_Kelvash", "KH_Khadamat", "KT_Khadamat",
                                         "KTH_Pardakht", "KT_Marasem", "KT_Pardakht", "BB_Sefartvk", "BB_Pardakht",
                                         "A_Kala", "A_Faktor", "A_FFaktor"};
    QStringList contents;
    for (const char* table : tables) {
        QSqlQuery rows(Con_H.database());
        if (rows.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)) && rows.next()
            && rows.value(0).toLongLong() > 0)
            contents << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(rows.value(0).toLongLong());
    }
    return contents;
}

QString dataSetKey(const Options& options)
{
    QString lastStep = QString::fromLatin1(schemaSteps().back().date);
    // Changing the rows the generator makes without a new GeneratorVersion would give two
    // different data sets the same key.
    return QStringLiteral("%1-s%2-g%3-%4")
        .arg(QLatin1String(options.scale.name))
        .arg(options.seed)
        .arg(rules::GeneratorVersion)
        .arg(lastStep.replace(QLatin1Char('/'), QLatin1Char('.')));
}

}
