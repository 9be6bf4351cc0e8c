/*
 * Draws names, telephone numbers, addresses, birthdays and notes from weighted word tables. The
 * caller passes the Random of its row and the methods take their chance from it in turn, so the
 * order of calls decides the values. landline() and mobile() also remember the numbers they made,
 * so their results depend on earlier calls, and rows can share a number only through the same
 * People object.
 */
#include "seed_people.h"

namespace seed {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString digits(Random& random, int count)
{
    QString number;
    number.reserve(count);
    for (int i = 0; i < count; ++i)
        number += QLatin1Char(char('0' + random.below(10)));
    return number;
}

// The context is held by reference and must outlive this object.
People::People(const Context& context)
    : m_context(context),
      m_male(words::MaleNames),
      m_female(words::FemaleNames),
      m_organisationWords(words::OrganisationWords),
      m_organisationKinds(words::OrganisationKinds),
      m_landlinePrefixes(words::LandlinePrefixes),
      m_mobilePrefixes(words::MobilePrefixes),
      m_domains(words::MailDomains),
      m_alleys(words::AlleyNames),
      m_notes(words::BenefactorNotes),
      m_familyNames(words::FamilyNames)
{
}

Person People::person(Random& random) const
{
    const double draw = random.unit() * 100;
    // One draw is cut into three bands: with shares of 5 and 40, below 5 is an organisation, 5 up
    // to 45 a woman, the rest a man.
    if (draw < rules::People.organisation)
        return withTitle(random, 3);
    return withTitle(random, draw < rules::People.organisation + rules::People.woman ? 1 : 2);
}

Person People::individual(Random& random) const
{
    return withTitle(random, random.percent(rules::People.woman) ? 1 : 2);
}

Person People::withTitle(Random& random, int jens) const
{
    if (jens == 3) {
        QString name = text(m_organisationKinds.draw(random).text) + QLatin1Char(' ')
                       + text(m_organisationWords.draw(random).text);
        if (random.percent(40))
            name += QLatin1Char(' ') + text(m_organisationWords.draw(random).text);
        // latin stays null here, which makes email() return an empty string for an organisation.
        return {3, QString(), name};
    }
    const words::FamilyName& family = m_familyNames.draw(random);
    const words::Word& first = (jens == 1 ? m_female : m_male).draw(random);
    return {jens, text(first.text), text(family.text), family.latin};
}

QString People::shared(Random& random, std::vector<QString>& given, double share, QString fresh) const
{
    // The empty check comes first because below() needs at least one entry; the first number is
    // thus always fresh.
    if (!given.empty() && random.percent(share))
        return given[size_t(random.below(qint64(given.size())))];
    // Only fresh numbers join the list, so one handed out again gains no extra weight.
    given.push_back(fresh);
    return fresh;
}

QString People::landline(Random& random)
{
    if (!random.percent(rules::People.landline))
        return {};
    return shared(random, m_landlines, rules::People.sharedLandline,
                  text(m_landlinePrefixes.draw(random).text) + digits(random, 6));
}

QString People::mobile(Random& random)
{
    if (!random.percent(rules::People.mobile))
        return {};
    QString number = text(m_mobilePrefixes.draw(random).text) + digits(random, 7);
    // Either the leading 0 or the last digit is lost: 09001234567 becomes 9001234567 or
    // 0900123456. This happens before shared(), so a mistyped number can be handed out again as
    // well.
    if (random.percent(rules::People.malformedMobile))
        number = random.percent(50) ? number.mid(1) : number.left(10);
    return shared(random, m_mobiles, rules::People.sharedMobile, number);
}

QString People::email(Random& random, const Person& person) const
{
    if (!person.latin || !random.percent(rules::People.email))
        return {};
    return QLatin1String(person.latin) + QString::number(random.between(10, 999)) + QLatin1Char('@')
           + text(m_domains.draw(random).text);
}

int People::street(Random& random) const
{
    // Uniform over the catalog's streets, which must not be empty.
    return int(random.below(qint64(m_context.catalog.streets.size())));
}

QString People::addressRest(Random& random) const
{
    QString rest = text(words::AlleyWord) + text(m_alleys.draw(random).text) + QStringLiteral(" - ")
                   + text(words::PlateWord) + QString::number(random.between(1, 180));
    if (random.percent(rules::People.unit))
        rest += QStringLiteral(" - ") + text(words::UnitWord) + QString::number(random.between(1, 12));
    return rest;
}

QString People::birthday(Random& random) const
{
    const qint64 from = Calendar::day(rules::People.oldestBirthYear, 1, 1);
    const qint64 to = Calendar::day(rules::People.youngestBirthYear, 12, 29);
    return m_context.day(random.between(from, to));
}

QString People::note(Random& random) const
{
    return random.percent(rules::People.note) ? text(m_notes.draw(random).text) : QString();
}

}
