// Services: services benefactors gave (KH_Khadamat) and service orders (KT_Khadamat), each with
// one to five lines from its catalogue, payments on the service orders (KTH_Pardakht) and on the
// wreath and sacrifice orders already in the register (KT_Pardakht, BB_Pardakht). Their number
// follows the scale: a third of the cheque receipts each.
#include "seed_context.h"

#include "core/globals.h"
#include "sql/amount_words.h"

#include <QSqlQuery>

namespace seed {

namespace {

const char* const ServiceKinds[] = {"نقاشي", "برق كاري", "لوله كشي", "تعميرات ساختمان", "حمل و نقل", "خدمات پزشكي"};
const char* const OrderRemarks[] = {"", "تعمير مدرسه", "بازسازي منزل مددجو", "خدمات ماه رمضان", "جشن نيكوكاري"};
constexpr int LinesMost = 5;

class Services {
public:
    explicit Services(Context& context)
        : m_context(context)
    {
    }

    // Stops at the first step that fails. Both catalogues come first because documents looks up
    // their codes by position, and documents(true) comes before the last payments call because
    // that one reads its orders back from KT_Khadamat. The wreath and sacrifice orders must
    // already be in the database, since payments only finds them there.
    bool run()
    {
        return catalogue("KH_Sharh", "Code_KHS", "Name_KHS", m_services) && catalogue("KT_Sharh", "Code_KTHS", "Name_KTHS", m_orders)
               && documents(false) && documents(true) && payments("KT_Pardakht", "Code_TP", "Date_TP", "KT_Marasem", "Code_TJ")
               && payments("BB_Pardakht", "Code_BBP", "Date_BBP", "BB_Sefartvk", "Code_BB")
               && payments("KTH_Pardakht", "Code_TPH", "Date_TPH", "KT_Khadamat", "Code_KTH");
    }

private:
    // The kinds of service, found by name and added where the catalogue lacks them.
    bool catalogue(const char* table, const char* key, const char* name, std::vector<qint64>& codes)
    {
        // One single-column row for each entry of ServiceKinds, in that order. The codes that come
        // back have to keep the same order, since documents uses the position of a kind both for
        // its text and for its code.
        std::vector<QVariantList> kinds;
        for (const char* kind : ServiceKinds)
            kinds.push_back({QString::fromUtf8(kind)});
        return ensureRows(m_context, {QLatin1String(table), QLatin1String(key), {QLatin1String(name)}, {}}, kinds, {}, codes);
    }

    qint64 day(Random& random) const
    {
        // The + 1 lets the last day of the period be drawn too: with days 100 to 109, below(10)
        // gives 0 to 9 and so 100 to 109.
        return m_context.calendar.first() + random.below(m_context.calendar.last() - m_context.calendar.first() + 1);
    }

    // A general (four in five) or participating benefactor who had registered by then.
    std::pair<QVariant, QVariant> party(Random& random, qint64 on) const
    {
        const bool participating = random.percent(20);
        const Registered& people = participating ? m_context.participating : m_context.general;
        // Draws from the first `known` codes, so the codes must stand in order of registration.
        // The lower bound of 1 covers a day before the first registration: below then still has a
        // range, and the earliest benefactor is taken. The list itself must not be empty.
        const qint64 known = std::max<qint64>(1, people.countBy(on));
        const qint64 code = people.codes[size_t(random.below(known))];
        // Filled in the order Code_K, Code_KM. One side is Null, so a document belongs to a
        // general or a participating benefactor and not to both.
        return participating ? std::pair{Null, QVariant(code)} : std::pair{QVariant(code), Null};
    }

    // Writes the headers of one kind of document while gathering their lines in memory, then
    // writes the lines once the headers have been finished. Headers and lines are tied together by
    // the code first + i.
    bool documents(bool orders)
    {
        const QString table = QLatin1String(orders ? "KT_Khadamat" : "KH_Khadamat");
        const QString key = QLatin1String(orders ? "Code_KTH" : "Code_KH");
        // Asked for once; the rows then count on from it, so nothing else may add to this table
        // during the loop. A negative value means the code could not be read.
        const qint64 first = nextCode(key, table);
        if (first < 0)
            return false;
        QStringList columns{key, QLatin1String(orders ? "Date_KTH" : "Date_KH"), QStringLiteral("ID_K_SetN"),
                            QStringLiteral("Code_K"), QStringLiteral("Code_KM"), QStringLiteral("Babat"), QStringLiteral("ID_U"),
                            QStringLiteral("ID_SH"), QStringLiteral("BGN")};
        // The extra column goes last, where the row below gets its extra value under the same
        // condition. The two must change together.
        if (!orders)
            columns << QStringLiteral("Noe_BG");
        auto headers = m_context.insert(table, columns);
        std::vector<QVariantList> lines;
        // Whole-number division: 120 cheques make 40 documents, 2400 make 800 and 30000 make
        // 10000. A scale with fewer than three cheques still gets one document.
        const int count = std::max(1, m_context.options.scale.cheques / 3);
        const Stream stream = orders ? Stream::ServiceOrder : Stream::Service;
        for (int i = 0; i < count && headers->ok(); ++i) {
            // The generator is keyed by kind of document and row number, so the number of draws
            // made for one document does not shift those of the next.
            Random random = m_context.random(stream, quint64(i));
            const qint64 on = day(random);
            const auto [general, participating] = party(random, on);
            const int user = m_context.staff(random);
            // A braced list is evaluated from left to right, so heading, remark and status are
            // drawn in column order, after the day, the party and the user. Moving an entry
            // changes the data a seed makes, which calls for a new GeneratorVersion.
            QVariantList row{first + i, m_context.day(on),
                             m_context.catalog.headings[size_t(random.below(qint64(m_context.catalog.headings.size())))],
                             general, participating, QString::fromUtf8(OrderRemarks[random.below(qint64(std::size(OrderRemarks)))]), user,
                             g_ID_SH, orders ? 1 : m_context.status(random, on)};
            if (!orders)
                row << Context::staffLevel(user);
            headers->add(row);
            const qint64 many = random.between(1, LinesMost);
            for (qint64 line = 0; line < many; ++line) {
                // Drawn from 1, hence the kind - 1 in both lookups. Lines are drawn independently,
                // so a document may hold the same service twice.
                const qint64 kind = random.between(1, qint64(std::size(ServiceKinds)));
                lines.push_back({first + i, (orders ? m_orders : m_services)[size_t(kind - 1)], QString::fromUtf8(ServiceKinds[kind - 1]),
                                 random.between(1, 200) * 10000,
                                 random.between(1, 10)});
            }
        }
        if (!m_context.finish(*headers))
            return false;
        auto writer = m_context.insert(QLatin1String(orders ? "KT_Khadamat_Dtl" : "KH_Khadamat_Dtl"),
                                       {key, QLatin1String(orders ? "Code_KTHS" : "Code_KHS"), QStringLiteral("Sharh"),
                                        QStringLiteral("Price"), QStringLiteral("num")});
        // Stops at the first line the writer refuses; the result is still taken from finish.
        for (const QVariantList& line : lines)
            if (!writer->add(line))
                break;
        return m_context.finish(*writer);
    }

    // One or two payments on about two orders in three, each a share of the order's worth.
    bool payments(const char* table, const char* key, const char* date, const char* orders, const char* orderKey)
    {
        // Read in key order, so that payment codes are handed out in the same order on each run
        // over the same orders.
        QSqlQuery found(Con_H.database());
        if (!found.exec(QStringLiteral("SELECT ") + QLatin1String(orderKey) + QStringLiteral(" FROM ") + QLatin1String(orders)
                        + QStringLiteral(" ORDER BY ") + QLatin1String(orderKey)))
            return false;
        const qint64 first = nextCode(QLatin1String(key), QLatin1String(table));
        if (first < 0)
            return false;
        auto writer = m_context.insert(QLatin1String(table),
                                       {QLatin1String(key), QLatin1String(date), QStringLiteral("Price"), QStringLiteral("Code_SN"),
                                        QLatin1String(orderKey), QStringLiteral("Matn"), QStringLiteral("BGN"),
                                        QStringLiteral("ID_U"), QStringLiteral("Horof")});
        qint64 code = first;
        while (found.next() && writer->ok()) {
            const qint64 order = found.value(0).toLongLong();
            // The three payment tables share one stream and their orders may have equal numbers.
            // Mixing in the table name keeps, say, order 7 of one table from drawing the same
            // payments as order 7 of another.
            Random random = m_context.random(Stream::OrderPayment, quint64(order) ^ qHash(QLatin1String(table)));
            if (!random.percent(66))
                continue;
            // The number of payments is drawn once, when the loop starts, and n only counts it
            // down.
            for (qint64 n = random.between(1, 2); n > 0; --n) {
                const qint64 on = day(random);
                const qint64 amount = random.between(1, 100) * 50000;
                // The code moves on only when a payment is written, so orders passed over leave no
                // gaps. The amount in words is cut to 100 characters.
                writer->add({code++, m_context.day(on), amount,
                             m_context.catalog.cashiers[size_t(random.below(qint64(m_context.catalog.cashiers.size())))], order,
                             QString(), m_context.status(random, on), m_context.staff(random), MDL_Amount_Words(amount).left(100)});
            }
        }
        return m_context.finish(*writer);
    }

    Context& m_context;
    // The code of each of ServiceKinds in the catalogue of services received and of orders.
    std::vector<qint64> m_services, m_orders;
};

}

// The benefactors, staff, headings and cashiers in the context must be loaded before this is
// called, because the draws index straight into those lists.
bool makeServices(Context& context)
{
    return Services(context).run();
}

}
