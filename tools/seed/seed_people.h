// People as a register holds them: names by title, telephone and mobile numbers (some missing,
// some shared by a household, a few mistyped), e-mail, address and birthday.
#pragma once

#include "seed_context.h"
#include "seed_words.h"

#include <QString>
#include <vector>

namespace seed {

struct Person {
    int jens;         // 1 woman, 2 man, 3 organisation
    QString first;    // empty for an organisation
    QString family;   // an organisation's whole name
    const char* latin = nullptr;
};

class People {
public:
    explicit People(const Context& context);

    // A person or, in the organisation share, an organisation.
    Person person(Random& random) const;
    // A man or a woman, never an organisation.
    Person individual(Random& random) const;
    Person withTitle(Random& random, int jens) const;

    // An 8-digit number, '' when none; now and then one given earlier (the same household).
    QString landline(Random& random);
    // "09..." of 11 digits, '' when none; some shared, a few typed without the 0 or a digit short.
    QString mobile(Random& random);
    QString email(Random& random, const Person& person) const;
    // A street (index into the catalog's streets) and the rest of the address (P_ADD).
    int street(Random& random) const;
    QString addressRest(Random& random) const;
    QString birthday(Random& random) const;
    QString note(Random& random) const;

private:
    QString shared(Random& random, std::vector<QString>& given, double share, QString fresh) const;

    const Context& m_context;
    const Weighted<words::Word> m_male, m_female, m_organisationWords, m_organisationKinds, m_landlinePrefixes, m_mobilePrefixes,
        m_domains, m_alleys, m_notes;
    const Weighted<words::FamilyName> m_familyNames;
    std::vector<QString> m_landlines, m_mobiles;
};

QString text(const char* utf8);
QString digits(Random& random, int count);

}
