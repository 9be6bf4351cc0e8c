// Commitments (K_Bedehi) in every state, with their kinds (K_NBedehi), and the money collectors
// brought to the cash desk (B_Tasvie). Their number follows the scale: half the cheque receipts
// each. Open commitments are the recent ones; most older ones were collected, a few not paid,
// and those before the last posting were sent to accounting.
#include "seed_context.h"

#include "core/globals.h"
#include "sql/amount_words.h"

#include <QSqlQuery>

namespace seed {

namespace {

// A kind's place in this list plus one is its key, so a new kind belongs at the end; inserted
// earlier it would shift the numbers of those after it.
const char* const Kinds[] = {"ساخت مدرسه", "جهيزيه", "كمك درماني", "بورسيه تحصيلي", "سبد غذايي", "نذر"};
// The empty first entry leaves some rows without a note; commitments and settlements both draw
// from this list.
const char* const Notes[] = {"", "تعهد سالانه", "پرداخت در دو قسط", "به ياد پدر", "جشن نيكوكاري"};
const char* const Remarks[] = {"", "تماس قبل از مراجعه", "صبح ها در منزل"};
constexpr int OpenDays = 60;  // commitments younger than this are still open
// Longest amount in words, in characters, that is written to Horof; longer texts are cut.
constexpr int Words = 100;

// Holds nothing but the context, so the three steps share data only through it and the database.
// kinds() runs first because commitments() writes kind numbers without looking them up.
class Commitments {
public:
    explicit Commitments(Context& context)
        : m_context(context)
    {
    }

    bool run() { return kinds() && commitments() && settlements(); }

private:
    bool kinds()
    {
        QSqlQuery found(Con_H.database());
        if (!found.exec(QStringLiteral("SELECT COUNT(*) FROM K_NBedehi")) || !found.next())
            return false;
        // Filled only when empty, with keys 1 to 6. A second fill finds rows here and adds none.
        if (found.value(0).toLongLong() == 0) {
            auto writer = m_context.insert(QStringLiteral("K_NBedehi"), {QStringLiteral("ID_K_NBedehi"), QStringLiteral("Name_K_NBedehi")});
            for (int i = 0; i < int(std::size(Kinds)); ++i)
                writer->add({i + 1, QString::fromUtf8(Kinds[i])});
            if (!m_context.finish(*writer))
                return false;
        }
        return true;
    }

    // The + 1 makes the last day possible: with days 100 to 109 the range is 10, and the draw adds
    // 0 to 9.
    qint64 day(Random& random) const
    {
        return m_context.calendar.first() + random.below(m_context.calendar.last() - m_context.calendar.first() + 1);
    }

    // The list must not be empty, since there would be no index to draw.
    qint64 pick(Random& random, const std::vector<qint64>& from) const { return from[size_t(random.below(qint64(from.size())))]; }

    // The state of a commitment made on `on`: 1 or 2 while recent, else 9, 10 or (before the last
    // posting) 3; the collection date goes with 9 and 10.
    std::pair<int, QVariant> state(Random& random, qint64 on) const
    {
        // With the last day at 1000, a commitment of day 941 is 59 days old and still open, while
        // one of day 940 is 60 days old and goes on to the closed states.
        if (m_context.calendar.last() - on < OpenDays)
            return {random.percent(70) ? 1 : 2, Null};
        // Only the answer 3 is used as it stands. Any other means not yet posted, and the outcome
        // is then drawn below.
        const int posted = m_context.status(random, on);
        if (posted == 3)
            return {3, Null};
        // Closed 5 to 60 days after it was made. A commitment that gets here is at least 60 days
        // old, so the date already fits the calendar and the minimum is just a guard.
        const qint64 closed = std::min(m_context.calendar.last(), on + random.between(5, OpenDays));
        return {random.percent(85) ? 9 : 10, m_context.day(closed)};
    }

    bool commitments()
    {
        // Read once, with row i taking first + i, so no other writer may add to K_Bedehi during
        // the loop.
        const qint64 first = nextCode(QStringLiteral("Code_B"), QStringLiteral("K_Bedehi"));
        if (first < 0)
            return false;
        auto writer = m_context.insert(
            QStringLiteral("K_Bedehi"),
            {"Code_B", "Date_B", "ID_K_SetN", "Code_K", "Code_KM", "Price", "ID_K_NBedehi", "Matn", "Horof", "ID_SH", "BGN",
             "ID_U", "Code_KT", "Date_KT", "Matn2", "Noe_BG", "Date_V"});
        // At least one row even at the smallest scale: 1 cheque halves to 0 and is raised to 1.
        const int count = std::max(1, m_context.options.scale.cheques / 2);
        for (int i = 0; i < count && writer->ok(); ++i) {
            // A sequence per row, so extra draws in one commitment leave the following ones
            // unchanged.
            Random random = m_context.random(Stream::Commitment, quint64(i));
            const qint64 on = day(random);
            const bool participating = random.percent(30);
            const Registered& people = participating ? m_context.participating : m_context.general;
            // Codes stand in order of registration, so the first countBy(on) of them are the
            // people known on that day. When nobody had registered yet, the range is raised to 1
            // and the first benefactor is taken; the list itself must not be empty.
            const qint64 payer = people.codes[size_t(random.below(std::max<qint64>(1, people.countBy(on))))];
            // Steps of 50,000 rials, from 50,000 to 20,000,000.
            const qint64 amount = random.between(1, 400) * 50000;
            // One in ten was never handed to a collector.
            const bool handed = !random.percent(10);
            const auto [bgn, collected] = state(random, on);
            const int user = m_context.staff(random);
            // Exactly one of Code_K and Code_KM is filled, the other is NULL. The remaining draws
            // happen inside this braced list from left to right, so reordering the columns changes
            // the data a seed produces.
            writer->add({first + i, m_context.day(on), pick(random, m_context.catalog.headings),
                         participating ? Null : QVariant(payer), participating ? QVariant(payer) : Null, amount,
                         random.between(1, qint64(std::size(Kinds))),
                         QString::fromUtf8(Notes[random.below(qint64(std::size(Notes)))]),
                         MDL_Amount_Words(amount).left(Words), g_ID_SH, bgn, user,
                         handed ? QVariant(pick(random, m_context.catalog.collectors)) : Null,
                         m_context.day(std::min(m_context.calendar.last(), on + random.between(0, 10))),
                         QString::fromUtf8(Remarks[random.below(qint64(std::size(Remarks)))]), Context::staffLevel(user),
                         collected});
        }
        return m_context.finish(*writer);
    }

    bool settlements()
    {
        const qint64 first = nextCode(QStringLiteral("Code_BS"), QStringLiteral("B_Tasvie"));
        if (first < 0)
            return false;
        auto writer = m_context.insert(QStringLiteral("B_Tasvie"), {"Code_BS", "Date_BS", "SN_BS", "Code_KT", "Price", "Code_SN",
                                                                     "Matn", "ID_SH", "BGN", "ID_U", "Horof"});
        const int count = std::max(1, m_context.options.scale.cheques / 2);
        for (int i = 0; i < count && writer->ok(); ++i) {
            // Settlements have a stream of their own, so changes to how commitments are drawn do
            // not alter them. They are not tied to particular commitments either: day, collector
            // and amount are drawn afresh.
            Random random = m_context.random(Stream::Settlement, quint64(i));
            const qint64 on = day(random);
            // Steps of 10,000 rials, from 100,000 to 20,000,000.
            const qint64 amount = random.between(10, 2000) * 10000;
            writer->add({first + i, m_context.day(on), QString::number(random.between(100000, 999999999)),
                         pick(random, m_context.catalog.collectors), amount, pick(random, m_context.catalog.cashiers),
                         QString::fromUtf8(Notes[random.below(qint64(std::size(Notes)))]), g_ID_SH, 1,
                         m_context.staff(random), MDL_Amount_Words(amount).left(Words)});
        }
        return m_context.finish(*writer);
    }

    Context& m_context;
};

}

// Needs the headings, collectors and cashiers of makeCatalog and the registered benefactors, since
// it draws from those lists without testing for empty ones.
bool makeCommitments(Context& context)
{
    return Commitments(context).run();
}

}
