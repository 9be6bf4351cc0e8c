// General (K_Velmar) and participating (K_Velmar_M) benefactors, coded in the order they
// registered, as NewCode gives codes when they are typed in.
#include "seed_context.h"
#include "seed_people.h"

#include "core/globals.h"
#include "sql/birthday_marks.h"
#include "sql/name_keys.h"

#include <algorithm>
#include <limits>

namespace seed {

namespace {

// Days the benefactors registered, earliest first: a share in the first two months (the paper
// register typed in), the rest over the whole period.
std::vector<qint64> registrationDays(const Context& context, int count, quint64 offset)
{
    const qint64 first = context.calendar.first();
    // Both ends count: first 100 and last 199 give a span of 100, so offsets 0 to 99 reach the
    // last day.
    const qint64 span = context.calendar.last() - first + 1;
    std::vector<qint64> days;
    days.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // The offset keeps the two registers on separate indexes of one stream; without it, row i
        // of both would get the same day.
        Random random = context.random(Stream::Registration, offset + quint64(i));
        days.push_back(first + random.below(random.percent(rules::Register.firstMonths) ? 60 : span));
    }
    // Codes are later given in this order, so they rise with the day of registration.
    // Receipts::make() relies on that when it stops at a collector's first pledge registered after
    // the run.
    std::sort(days.begin(), days.end());
    return days;
}

// What both kinds of benefactor hold: name and title, dates, telephones, address, job, group,
// recruiter and status.
struct Common {
    Person person;
    QString started;  // Date_S
    QString ended;    // Date_E: the day an archived benefactor stopped, '' otherwise
    // The largest value stands for not stopped, so the receipts' test of run day against stop day
    // needs no special case.
    qint64 stoppedDay = std::numeric_limits<qint64>::max();
    QString tel, fax, mobile, email, rest, note, secondAddress;
    // The street's key from the catalog, not its index there.
    qint64 street = 0;
    qint64 job = 0, group = 0, recruiter = 0;
    int region = 0;
    int status = 1;  // BGN
    int user = 0;    // ID_U
};

// Fills both registers through one common() for the columns they share. The single m_people serves
// both, so a participating benefactor can be given a telephone number first made for a general
// one.
class Register {
public:
    explicit Register(Context& context)
        : m_context(context),
          m_people(context),
          m_jobs(words::Jobs),
          m_recruiters(words::Recruiters),
          m_groups(words::Groups),
          m_headings(words::Headings, &words::Heading::weightPledge),
          m_amounts(rules::PledgeAmounts),
          m_months(rules::PledgeMonths)
    {
    }

    bool general();
    bool participating();

private:
    Common common(Random& random, qint64 day);
    qint64 group(Random& random) const;
    QString address(Random& random) const;

    Context& m_context;
    People m_people;
    // Jobs, recruiters, groups and headings are drawn by index, and that index is then used in the
    // catalog's list of keys, so each catalog list must keep the order of its word table.
    const Weighted<words::Word> m_jobs, m_recruiters;
    const Weighted<words::Group> m_groups;
    // Weighted by weightPledge instead of the default weight member.
    const Weighted<words::Heading> m_headings;
    const Weighted<Share<qint64>> m_amounts;
    const Weighted<Share<int>> m_months;
};

qint64 Register::group(Random& random) const
{
    // The root group is not among the weighted groups' draws here; it gets its own share first.
    if (random.percent(rules::Register.rootGroup))
        return m_context.catalog.rootGroup;
    return m_context.catalog.groups[m_groups.drawIndex(random)];
}

// A second address in the form the address box shows one: region - street - the rest.
QString Register::address(Random& random) const
{
    const Street& street = m_context.catalog.streets[size_t(m_people.street(random))];
    return text(words::Regions[size_t(street.region)].text) + QStringLiteral(" - ") + street.name
           + QStringLiteral(" - ") + m_people.addressRest(random);
}

// Draws from the row's Random in a fixed order, and the caller goes on with the same Random.
// Adding, removing or moving a draw here changes the values that follow it in the row.
Common Register::common(Random& random, qint64 day)
{
    Common c;
    c.person = m_people.person(random);
    c.started = m_context.day(day);
    const qint64 last = m_context.calendar.last();
    // An archived benefactor has been registered for at least 60 days before stopping. With the
    // last day at 1000, one registered on day 939 can stop on 999 or 1000, while one from day 940
    // stays active whatever the draw.
    if (random.percent(rules::Register.archived) && last - day > 60) {
        c.stoppedDay = random.between(day + 60, last);
        c.ended = m_context.day(c.stoppedDay);
        c.status = 2;
    }
    c.tel = m_people.landline(random);
    // The fax is the telephone number with its last digit raised by one, without a carry: 12345678
    // gives 12345679, and 12345679 gives 12345670. The empty check must precede back(), which
    // needs a character.
    if (c.person.jens == 3 && !c.tel.isEmpty() && random.percent(rules::People.fax))
        c.fax = c.tel.left(c.tel.size() - 1) + QString::number((c.tel.back().digitValue() + 1) % 10);
    c.mobile = m_people.mobile(random);
    c.email = m_people.email(random, c.person);
    // Key and region come from the same street, so they agree; participating() then uses the
    // region to choose a route.
    const Street& street = m_context.catalog.streets[size_t(m_people.street(random))];
    c.street = street.key;
    c.region = street.region;
    c.rest = m_people.addressRest(random);
    c.job = m_context.catalog.jobs[m_jobs.drawIndex(random)];
    c.note = m_people.note(random);
    c.group = group(random);
    c.recruiter = m_context.catalog.recruiters[m_recruiters.drawIndex(random)];
    if (random.percent(rules::People.secondAddress))
        c.secondAddress = address(random);
    c.user = m_context.staff(random);
    return c;
}

bool Register::general()
{
    const int count = m_context.options.scale.general;
    // A negative code means failure, and nothing has been inserted yet at this point.
    const qint64 first = nextCode(QStringLiteral("Code_K"), QStringLiteral("K_Velmar"));
    if (first < 0)
        return false;
    const std::vector<qint64> days = registrationDays(m_context, count, 0);
    // The values passed to add() follow the order of these columns, so a column added or moved
    // here needs the same change there.
    auto writer = m_context.insert(QStringLiteral("K_Velmar"),
                                   {"Code_K", "Name_K", "Fame_K", "Jens", "Date_S", "Date_E", "Tel", "Fax", "Mobile",
                                    "ID_AKx", "P_ADD", "ID_K_Jop", "Email", "Matn", "ID_U", "BGN", "ID_SH", "Date_T",
                                    "ID_G_Groh", "ID_K_Jazb", "ADD_2"});
    // A failed writer ends the loop early, and finish() supplies the result.
    for (int i = 0; i < count && writer->ok(); ++i) {
        Random random = m_context.random(Stream::General, quint64(i));
        const Common c = common(random, days[size_t(i)]);
        // The window proposes the day of registration as the birthday; many leave it.
        const QString birthday = c.person.jens == 3 || random.percent(rules::Register.generalBirthdayIsDay)
                                     ? c.started
                                     : m_people.birthday(random);
        const qint64 code = first + i;
        writer->add({code, c.person.first, c.person.family, c.person.jens, c.started, c.ended, c.tel, c.fax, c.mobile,
                     c.street, c.rest, c.job, c.email, c.note, c.user, c.status, g_ID_SH, birthday, c.group, c.recruiter,
                     c.secondAddress});
        // codes and days run in parallel: the same index in both is the same benefactor.
        m_context.general.codes.push_back(code);
        m_context.general.days.push_back(days[size_t(i)]);
    }
    return m_context.finish(*writer);
}

// Works as general() does, and adds the pledge, the route and the row number on it. It also fills
// m_context.pledges, from which makeReceipts() works, so it has to run before the receipts are
// made.
bool Register::participating()
{
    const Catalog& catalog = m_context.catalog;
    const int count = m_context.options.scale.participating;
    const qint64 first = nextCode(QStringLiteral("Code_KM"), QStringLiteral("K_Velmar_M"));
    if (first < 0)
        return false;
    // An offset of 2^32 lies beyond any index general() can use, since its count is an int.
    const std::vector<qint64> days = registrationDays(m_context, count, 1ull << 32);
    std::vector<int> rowsOnRoute(catalog.routes.size(), 0);
    auto writer = m_context.insert(QStringLiteral("K_Velmar_M"),
                                   {"Code_KM", "Name_KM", "Fame_KM", "Jens", "Date_S", "Date_E", "Tel", "Fax", "Mobile",
                                    "ID_AKx", "P_ADD", "ID_K_Jop", "ID_K_SetN", "Email", "Matn", "Price", "Modat", "ID_U",
                                    "BGN", "ID_SH", "ID_K_M", "Radif", "Date_T", "ID_G_Groh", "ID_K_Jazb", "ADD_2"});
    for (int i = 0; i < count && writer->ok(); ++i) {
        Random random = m_context.random(Stream::Participating, quint64(i));
        const Common c = common(random, days[size_t(i)]);
        const qint64 heading = catalog.headings[m_headings.drawIndex(random)];
        const qint64 monthly = m_amounts.draw(random).value;
        const int months = m_months.draw(random).value;
        // Routes of the street's own region, as indexes into catalog.routes. Index 0 is the
        // general route, taken by the general share and wherever a region has no routes; testing
        // empty() first keeps below() from being called with 0.
        const std::vector<int>& local = catalog.routesOfRegion[size_t(c.region)];
        const int route = local.empty() || random.percent(rules::Register.generalRoute)
                              ? 0
                              : local[size_t(random.below(qint64(local.size())))];
        // 0 means no row number and leaves the counter alone, so the numbers on a route have no
        // gaps: four benefactors may get 1, 2, 0, 3.
        const int row = random.percent(rules::Register.noRowNumber) ? 0 : ++rowsOnRoute[size_t(route)];
        // Organisations and the default share get the stored mark instead of a drawn birthday.
        const QString birthday = c.person.jens == 3 || random.percent(rules::Register.participatingDefaultBirthday)
                                     ? BirthdayMark::Stored
                                     : m_people.birthday(random);
        const qint64 code = first + i;
        writer->add({code, c.person.first, c.person.family, c.person.jens, c.started, c.ended, c.tel, c.fax, c.mobile,
                     c.street, c.rest, c.job, heading, c.email, c.note, monthly, months, c.user, c.status, g_ID_SH,
                     catalog.routes[size_t(route)].key, row, birthday, c.group, c.recruiter, c.secondAddress});
        m_context.participating.codes.push_back(code);
        m_context.participating.days.push_back(days[size_t(i)]);
        // Pledges are appended in code order, which the receipts need. The amount is per month and
        // months is the interval between receipts: 50000 with 3 months gives receipts of 150000,
        // and one issued in month 10 makes the next due in month 13.
        m_context.pledges.push_back({code, days[size_t(i)], c.stoppedDay, months, monthly, heading,
                                     catalog.routes[size_t(route)].collector});
    }
    return m_context.finish(*writer);
}

}

bool makeBenefactors(Context& context)
{
    Register benefactors(context);
    // The order matters: general() draws first from the shared telephone numbers, and the name
    // keys are filled only after both registers have succeeded. The first failure skips the
    // remaining steps and returns false.
    return benefactors.general() && benefactors.participating() && MDL_Fill_Name_Keys(Con_H);
}

}
