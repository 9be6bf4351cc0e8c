// Participation receipts (K_KM_Ghabz) as the monthly issue runs make them: every month each
// collector's run issues one receipt to each benefactor of his routes who is due, in code order,
// so receipt numbers grow with the runs. A benefactor is due from the day he registered and
// then Modat months after each receipt, exactly as DateNext tells the issue run; what became of
// a receipt (collected, not paid, revisit, still out) depends on its age at the data set's end.
#include "seed_context.h"
#include "seed_people.h"

#include "core/globals.h"
#include "sql/function_texts.h"

#include <algorithm>
#include <cmath>

namespace seed {

namespace {

enum State { Issued = 1, Revisit = 2, Collected = 9, NotPaid = 10 };

// One collector's run in one month.
struct Run {
    qint64 day;
    int collector;
    int user;
    int document;  // Ghabz_Daste, 0 for none
};

struct Fate {
    int state = Issued;
    qint64 actionDay = 0;  // Date_V, 0 for none
    int user = 0;          // ID_UV
    qint64 deposit = 0;    // Fish
    int document = 0;      // Ghabz_Daste written at collection
};

class Receipts {
public:
    explicit Receipts(Context& context) : m_context(context) {}

    bool make();

private:
    std::vector<Run> runs(int month);
    Fate fate(Random& random, const Run& run);
    qint64 deposit(int collector, qint64 day) const;

    Context& m_context;
    int m_documents = 0;
};

std::vector<Run> Receipts::runs(int month)
{
    std::vector<Run> all;
    for (int collector = 0; collector < int(m_context.catalog.collectors.size()); ++collector) {
        Random random = m_context.random(Stream::Run, quint64(month) << 16 | quint64(collector));
        const qint64 day = Calendar::dayOfMonth(month, int(random.between(1, rules::Receipts.runDays)));
        if (day > m_context.calendar.last())
            continue;
        const int document = random.percent(rules::Receipts.document) ? 100 + ++m_documents : 0;
        all.push_back({day, collector, m_context.staff(random), document});
    }
    std::stable_sort(all.begin(), all.end(), [](const Run& a, const Run& b) { return a.day < b.day; });
    return all;
}

// The bank deposit a collector made for the receipts he brought back in one week.
qint64 Receipts::deposit(int collector, qint64 day) const
{
    Random random = m_context.random(Stream::Run, 1ull << 40 | quint64(collector) << 24 | quint64(day / 7));
    return random.between(1000000, 99999999);
}

Fate Receipts::fate(Random& random, const Run& run)
{
    const rules::ReceiptRules& rule = rules::Receipts;
    const double draw = random.unit() * 100;
    const int outcome = draw < rule.notPaid                                          ? NotPaid
                        : draw < rule.notPaid + rule.staysRevisit                    ? Revisit
                        : draw < rule.notPaid + rule.staysRevisit + rule.neverReturned ? Issued
                                                                                       : Collected;
    // Most come back within a month, a few take two and a half.
    const qint64 delay = rule.fastestDays + qint64((rule.slowestDays - rule.fastestDays) * std::pow(random.unit(), 2.2));
    Fate fate;
    if (outcome == Issued)
        return fate;
    const qint64 last = m_context.calendar.last();
    if (run.day + delay > last) {
        // Not settled yet; some were sent back for a revisit on the way.
        if (random.percent(rule.revisitFirst) && run.day + delay / 2 <= last) {
            fate.state = Revisit;
            fate.actionDay = run.day + delay / 2;
            fate.user = m_context.staff(random);
        }
        return fate;
    }
    fate.state = outcome;
    fate.actionDay = run.day + delay;
    fate.user = m_context.staff(random);
    if (outcome == Collected) {
        fate.deposit = random.percent(rule.depositNumber) ? deposit(run.collector, fate.actionDay) : 0;
        fate.document = random.percent(rule.document) ? int(random.between(1000, 99999)) : 0;
    }
    return fate;
}

bool Receipts::make()
{
    const Catalog& catalog = m_context.catalog;
    const std::vector<Pledge>& pledges = m_context.pledges;
    // Pledges of each collector, in code order (also the order they registered).
    std::vector<std::vector<size_t>> ofCollector(catalog.collectors.size());
    for (size_t i = 0; i < pledges.size(); ++i)
        ofCollector[size_t(pledges[i].collector)].push_back(i);
    std::vector<int> dueMonth(pledges.size());
    for (size_t i = 0; i < pledges.size(); ++i)
        dueMonth[i] = Calendar::monthIndex(pledges[i].registered);

    auto writer = m_context.insert(QStringLiteral("K_KM_Ghabz"),
                                   {"Code_KM", "Code_KT", "Price", "Date_S", "BGM", "Date_V", "ID_SH", "BGN", "ID_U",
                                    "ID_K_SetN", "Babat", "Fish", "Resid", "Noe_BG", "ID_UV", "Ghabz_Daste", "BGN_S"});
    quint64 issued = 0;
    const int lastMonth = Calendar::monthIndex(m_context.calendar.last());
    for (int month = Calendar::monthIndex(m_context.calendar.first()); month <= lastMonth && writer->ok(); ++month) {
        // The issue dialog's description: "بابت قبض مشاركت " and the run's title, "- <month> <year>".
        const QString title = text(words::ReceiptTitle) + QStringLiteral("- ")
                              + text(FunctionTexts::Months[Calendar::month(month) - 1]) + QLatin1Char(' ')
                              + QString::number(Calendar::year(month));
        m_context.note = m_context.day(Calendar::dayOfMonth(month, 1)).left(7);
        for (const Run& run : runs(month)) {
            const QString& day = m_context.day(run.day);
            for (size_t index : ofCollector[size_t(run.collector)]) {
                const Pledge& pledge = pledges[index];
                if (pledge.registered > run.day)
                    break;
                if (run.day >= pledge.stopped || dueMonth[index] > month)
                    continue;
                Random left = m_context.random(Stream::Run, 1ull << 48 | quint64(month) << 24 | index);
                if (left.percent(rules::Receipts.leftOut))
                    continue;
                Random random = m_context.random(Stream::Receipt, issued++);
                const Fate after = fate(random, run);
                const qint64 lastDay = after.actionDay ? after.actionDay : run.day;
                // A receipt posted at its latest event was posted at its issue before.
                const int status = m_context.status(random, lastDay);
                writer->add({pledge.code, catalog.collectors[size_t(run.collector)], roundToTens(pledge.monthly * pledge.months),
                             day, after.state, after.actionDay ? QVariant(m_context.day(after.actionDay)) : Null,
                             g_ID_SH, status, run.user, pledge.heading, title, after.deposit, 0, 0,
                             after.user ? QVariant(after.user) : Null, after.document ? after.document : run.document,
                             status});
                dueMonth[index] = month + pledge.months;
            }
        }
    }
    m_context.note.clear();
    return m_context.finish(*writer);
}

}

bool makeReceipts(Context& context)
{
    return Receipts(context).make();
}

}
