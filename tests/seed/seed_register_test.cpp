// The generator's small register on every engine: its keys hold, the same seed makes the same
// rows on both engines (counts and totals per state), receipts follow the pledges as the issue
// run makes them, and dates, names, telephones and amounts are written as the windows write them.
#include "seed.h"
#include "seed_rules.h"
#include "upgraded_register.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include "core/connection.h"
#include "sql/schema_upgrade.h"
#include "forms_common/persian_date.h"
#include "sql/amount_words.h"
#include "shell/passwords.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

namespace {

std::vector<QVariantList> rows(const QString& sql)
{
    QSqlQuery query(Con_H.database());
    query.setForwardOnly(true);
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    std::vector<QVariantList> all;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        all.push_back(row);
    }
    return all;
}

qint64 number(const QString& sql)
{
    const std::vector<QVariantList> found = rows(sql);
    return found.empty() ? -1 : found.front().value(0).toLongLong();
}

// The rows of a query as "a:b:c;a:b:c", for comparing with a line of expected text.
QString joined(const QString& sql)
{
    QStringList lines;
    for (const QVariantList& row : rows(sql)) {
        QStringList values;
        for (const QVariant& value : row)
            values << value.toString();
        lines << values.join(QLatin1Char(':'));
    }
    return lines.join(QLatin1Char(';'));
}

int monthIndex(const QString& date)
{
    return date.left(4).toInt() * 12 + date.mid(5, 2).toInt() - 1;
}

class SeedRegisterTest : public UpgradedRegister {
protected:
    void fill(quint64 seed = 1, const QString& staffPassword = QString::fromLatin1(seed::DefaultStaffPassword))
    {
        ASSERT_TRUE(seed::fill({seed::Scales[0], seed, staffPassword}, {}))
            << prompter.texts().join(QLatin1Char('\n')).toStdString();
    }

    // The staff users (login codes 101-105) whose stored password is `password`.
    static QStringList staffWithPassword(const QString& password)
    {
        QStringList codes;
        for (const QVariantList& row : rows(QStringLiteral("SELECT Code_U, ID_S FROM E_Sorvane.PUser "
                                                           "WHERE Code_U BETWEEN 101 AND 105 ORDER BY Code_U")))
            if (MDL_Password_Verify(password, row.value(1).toString()))
                codes << row.value(0).toString();
        return codes;
    }
};

TEST_P(SeedRegisterTest, EveryReferenceFindsItsRowAndCodesComeFromNewCode)
{
    fill();
    struct Reference {
        const char* child;
        const char* column;
        const char* parent;
        const char* key;
    };
    const Reference references[] = {
        {"K_Velmar", "ID_AKx", "AD_Koche", "ID_AKx"},           {"K_Velmar", "ID_K_Jop", "K_Jop", "ID_K_Jop"},
        {"K_Velmar", "ID_G_Groh", "G_Groh", "ID_G_Groh"},       {"K_Velmar", "ID_K_Jazb", "K_Jazb", "ID_K_Jazb"},
        {"K_Velmar", "ID_U", "E_Sorvane.PUser", "Code_U"},      {"K_Velmar_M", "ID_AKx", "AD_Koche", "ID_AKx"},
        {"K_Velmar_M", "ID_K_SetN", "K_SetN", "ID_K_SetN"},     {"K_Velmar_M", "ID_K_M", "K_Mantaghe", "ID_K_M"},
        {"K_Velmar_M", "ID_K_Jop", "K_Jop", "ID_K_Jop"},        {"AD_Koche", "ID_AM", "AD_Mantaghe", "ID_AM"},
        {"K_KM_Ghabz", "Code_KM", "K_Velmar_M", "Code_KM"},     {"K_KM_Ghabz", "Code_KT", "K_Tahsildar", "Code_KT"},
        {"K_KM_Ghabz", "ID_K_SetN", "K_SetN", "ID_K_SetN"},     {"K_KM_Ghabz", "ID_UV", "E_Sorvane.PUser", "Code_U"},
        {"B_Naghd", "Code_K", "K_Velmar", "Code_K"},            {"B_Naghd", "Code_KM", "K_Velmar_M", "Code_KM"},
        {"B_Naghd", "Code_SN", "B_Kelvash", "Code_SN"},         {"B_Naghd", "ID_K_SetN", "K_SetN", "ID_K_SetN"},
        {"K_D_Ghabz", "ID_K_NG", "K_NG", "ID_K_NG"},            {"K_D_Ghabz", "Code_SN", "B_Kelvash", "Code_SN"},
        {"K_Ghabz", "ID_K_D_Ghabz", "K_D_Ghabz", "ID_K_D_Ghabz"}, {"K_Ghabz", "Code_KT", "K_Tahsildar", "Code_KT"},
        {"K_Check", "Code_K", "K_Velmar", "Code_K"},            {"K_Check", "Code_KM", "K_Velmar_M", "Code_KM"},
        {"K_Check_Dtl", "Code_Ch", "K_Check", "Code_Ch"},       {"K_Check_Dtl", "ID_K_Setn", "K_SetN", "ID_K_SetN"},
        {"G_Groh", "Code_GB", "G_Groh", "ID_G_Groh"},
        {"A_Groh", "ID_AN", "A_TAnbar", "ID_AN"},               {"A_Kala", "ID_G", "A_Groh", "ID_G"},
        {"A_Kala", "ID_VH", "A_T_Vahed", "ID_VH"},              {"A_FFaktor", "Code_F", "A_Faktor", "Code_F"},
        {"A_FFaktor", "ID_K", "A_Kala", "ID_K"},                {"A_Faktor", "Code_K", "K_Velmar", "Code_K"},
        {"A_Faktor", "Code_KM", "K_Velmar_M", "Code_KM"},       {"A_Faktor", "ID_K_SetK", "K_SetK", "ID_K_SetK"},
    };
    for (const Reference& r : references) {
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 c WHERE c.%2 IS NOT NULL AND NOT EXISTS "
                                        "(SELECT 1 FROM %3 p WHERE p.%4 = c.%2)")
                             .arg(QLatin1String(r.child), QLatin1String(r.column), QLatin1String(r.parent), QLatin1String(r.key))),
                  0)
            << r.child << "." << r.column;
    }
    // Codes typed through New: one after another from 1, as NewCode proposes them.
    for (const auto& [table, key] : {std::pair{"K_Velmar", "Code_K"}, {"K_Velmar_M", "Code_KM"}, {"K_Check", "Code_Ch"},
                                     {"K_D_Ghabz", "ID_K_D_Ghabz"}}) {
        EXPECT_EQ(joined(QStringLiteral("SELECT MIN(%1), MAX(%1) - COUNT(*) FROM %2").arg(QLatin1String(key), QLatin1String(table))),
                  QStringLiteral("1:0"))
            << table;
    }
    EXPECT_EQ(joined(QStringLiteral("SELECT MIN(Code_N), MAX(Code_N) - COUNT(*) FROM B_Naghd WHERE Code_N < %1")
                         .arg(seed::rules::Cash.firstSerial)),
              QStringLiteral("1:0"));
    // A donation coded above the typed codes settled the sheet of that serial with its own values.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM B_Naghd N WHERE Code_N >= %1 AND NOT EXISTS (SELECT 1 FROM K_Ghabz S "
                                    "WHERE S.SN = N.Code_N AND S.BGN = 5 AND S.Price = N.Price AND S.Date_S = N.Date_N "
                                    "AND S.ID_K_SetN = N.ID_K_SetN AND S.ID_U = N.ID_U AND S.Matn_S = N.Matn)")
                         .arg(seed::rules::Cash.firstSerial)),
              0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM B_Naghd WHERE Code_N >= %1").arg(seed::rules::Cash.firstSerial)), 0);
    // One payer per donation and cheque receipt; each book has one sheet per serial.
    for (const char* table : {"B_Naghd", "K_Check"})
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (Code_K IS NULL) = (Code_KM IS NULL)")
                             .arg(QLatin1String(table))),
                  0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM K_D_Ghabz D WHERE MX - MN + 1 <> (SELECT COUNT(*) FROM K_Ghabz S "
                                    "WHERE S.ID_K_D_Ghabz = D.ID_K_D_Ghabz AND S.SN BETWEEN D.MN AND D.MX)")),
              0);
}

// The same seed makes the same register on every engine: these figures hold on both.
TEST_P(SeedRegisterTest, CountsAndTotalsPerStateAreTheSeedsOwn)
{
    fill();
    const std::pair<const char*, const char*> expected[] = {
        {"SELECT COUNT(*), SUM(CASE WHEN BGN = 2 THEN 1 ELSE 0 END) FROM K_Velmar", "800:68"},
        {"SELECT COUNT(*), SUM(CASE WHEN BGN = 2 THEN 1 ELSE 0 END) FROM K_Velmar_M", "200:19"},
        {"SELECT BGM, COUNT(*), SUM(CAST(Price AS BIGINT)) FROM K_KM_Ghabz GROUP BY BGM ORDER BY BGM",
         "1:219:55995000;2:229:74725000;9:6765:1741920700;10:595:155903140"},
        {"SELECT COUNT(*) FROM K_KM_Ghabz WHERE BGN = 3", "6194"},
        {"SELECT BGN, COUNT(*), SUM(CAST(Price AS BIGINT)) FROM K_Ghabz GROUP BY BGN ORDER BY BGN",
         "1:36:0;2:90:0;5:474:1770350000"},
        {"SELECT COUNT(*), SUM(Price) FROM B_Naghd", "1696:6047660000"},
        {"SELECT COUNT(*), SUM(CAST(Price AS BIGINT)) FROM K_Check_Dtl", "201:4872900000"},
    };
    for (const auto& [sql, figures] : expected)
        EXPECT_EQ(joined(QLatin1String(sql)), QLatin1String(figures)) << sql;
}

// Each receipt is what the issue run would have issued: after the benefactor registered and
// before he stopped, Modat months (or more) after his previous one, for Price * Modat rounded
// to tens, with his income heading; numbers grow with the runs.
TEST_P(SeedRegisterTest, ReceiptsFollowThePledges)
{
    fill();
    struct Pledge {
        QString started, ended;
        int months;
        qint64 monthly, heading;
    };
    std::map<qint64, Pledge> pledges;
    for (const QVariantList& p : rows(QStringLiteral("SELECT Code_KM, Date_S, Date_E, Modat, Price, ID_K_SetN FROM K_Velmar_M")))
        pledges[p[0].toLongLong()] = {p[1].toString(), p[2].toString(), p[3].toInt(), p[4].toLongLong(), p[5].toLongLong()};

    std::map<qint64, QString> previous;
    QString lastIssued;
    int longerGaps = 0;
    const std::vector<QVariantList> receipts =
        rows(QStringLiteral("SELECT ID_K_MG, Code_KM, Date_S, Price, ID_K_SetN, BGM, Date_V FROM K_KM_Ghabz ORDER BY ID_K_MG"));
    ASSERT_FALSE(receipts.empty());
    for (const QVariantList& r : receipts) {
        const qint64 code = r[1].toLongLong();
        const QString issued = r[2].toString();
        const Pledge& pledge = pledges.at(code);
        SCOPED_TRACE(r[0].toString().toStdString());
        EXPECT_GE(issued, lastIssued);
        lastIssued = issued;
        EXPECT_EQ(r[3].toLongLong(), (pledge.monthly * pledge.months + 5) / 10 * 10);
        EXPECT_EQ(r[4].toLongLong(), pledge.heading);
        EXPECT_GE(issued, pledge.started);
        if (!pledge.ended.isEmpty())
            EXPECT_LT(issued, pledge.ended);
        if (const auto at = previous.find(code); at != previous.end()) {
            const int gap = monthIndex(issued) - monthIndex(at->second);
            EXPECT_GE(gap, pledge.months);
            longerGaps += gap > pledge.months;
        }
        previous[code] = issued;
        const bool open = r[5].toInt() == 1;
        EXPECT_EQ(r[6].isNull(), open);
        if (!open)
            EXPECT_GE(r[6].toString(), issued);
    }
    // Only a benefactor left out of a run waits longer than his period.
    EXPECT_LT(longerGaps, int(receipts.size()) / 50);
}

TEST_P(SeedRegisterTest, DatesNamesTelephonesAndAmountsAreWrittenAsTheWindowsWriteThem)
{
    fill();
    const QString last = persianDate(QDate::fromJulianDay(
        QDate(seed::rules::LastDay.year, seed::rules::LastDay.month, seed::rules::LastDay.day,
              QCalendar(QCalendar::System::Jalali)).toJulianDay() + 400));
    const std::pair<const char*, const char*> dates[] = {
        {"K_Velmar", "Date_S"},   {"K_Velmar", "Date_E"},    {"K_Velmar", "Date_T"},    {"K_Velmar_M", "Date_S"},
        {"K_Velmar_M", "Date_E"}, {"K_Velmar_M", "Date_T"},  {"K_KM_Ghabz", "Date_S"},  {"K_KM_Ghabz", "Date_V"},
        {"B_Naghd", "Date_N"},    {"K_D_Ghabz", "Date_G"},   {"K_Ghabz", "Date_T"},     {"K_Ghabz", "Date_S"},
        {"K_Check", "Date_Ch"},   {"K_Check_Dtl", "Date_SC"},
    };
    // The participating window's default birthday is kept as it writes it, though 1389 had no
    // 30th of Esfand.
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM K_Velmar_M WHERE Date_T = '1389/12/30'")), 0);
    for (const auto& [table, column] : dates) {
        for (const QVariantList& d : rows(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' "
                                                         "AND %1 <> '1389/12/30'")
                                              .arg(QLatin1String(column), QLatin1String(table)))) {
            const QString date = d[0].toString();
            EXPECT_EQ(persianDate(gregorianDate(date)), date) << table << "." << column;
            EXPECT_LE(date, last) << table << "." << column;
        }
    }

    // Names, addresses and descriptions as the program stores typed text: ي and ك.
    const QString typed = QStringLiteral("SELECT Name_K || Fame_K || P_ADD || Matn || ADD_2 FROM K_Velmar "
                                         "UNION ALL SELECT Name_KM || Fame_KM || P_ADD || Matn FROM K_Velmar_M "
                                         "UNION ALL SELECT Name_AK FROM AD_Koche UNION ALL SELECT Matn FROM B_Naghd "
                                         "UNION ALL SELECT Bank_Ch FROM K_Check_Dtl UNION ALL SELECT Babat FROM K_KM_Ghabz");
    for (const QVariantList& t : rows(typed)) {
        EXPECT_FALSE(t[0].toString().contains(QChar(0x06CC)) || t[0].toString().contains(QChar(0x06A9)))
            << t[0].toString().toStdString();
    }

    // Mobiles: some missing, some shared by two benefactors, a few mistyped; the rest 09 and 11 digits.
    qint64 missing = 0, mistyped = 0, total = 0;
    std::map<QString, int> uses;
    for (const QVariantList& m : rows(QStringLiteral("SELECT Mobile FROM K_Velmar UNION ALL SELECT Mobile FROM K_Velmar_M"))) {
        const QString mobile = m[0].toString();
        ++total;
        if (mobile.isEmpty()) {
            ++missing;
            continue;
        }
        ++uses[mobile];
        if (mobile.size() != 11 || !mobile.startsWith(QLatin1String("09")))
            ++mistyped;
    }
    EXPECT_GT(missing, total / 20);
    EXPECT_GT(mistyped, 0);
    EXPECT_LT(mistyped, total / 20);
    EXPECT_TRUE(std::any_of(uses.begin(), uses.end(), [](const auto& use) { return use.second > 1; }));

    // Amounts in whole rials, in words as the amount box spells them.
    for (const char* table : {"B_Naghd", "K_Check_Dtl"}) {
        for (const QVariantList& a : rows(QStringLiteral("SELECT Price, Horof FROM %1").arg(QLatin1String(table)))) {
            EXPECT_GT(a[0].toLongLong(), 0);
            EXPECT_EQ(a[1].toString(), MDL_Amount_Words(a[0].toLongLong())) << table;
        }
    }
}

// The goods catalogue has two levels whose codes spell out their parents, goods of ten digits
// under the last level, and notes of one to five lines of catalogue goods at their first price.
TEST_P(SeedRegisterTest, TheWarehouseHasTwoLevelsAndNotesOfAFewLines)
{
    fill();
    EXPECT_EQ(joined(QStringLiteral("SELECT Code_SG, Len_SG FROM A_SathGroh ORDER BY Code_SG")), QStringLiteral("10:2;20:3"));
    EXPECT_EQ(joined(QStringLiteral("SELECT ID_SG, COUNT(*) FROM A_Groh GROUP BY ID_SG ORDER BY ID_SG")), QStringLiteral("1:24;2:240"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM A_Groh G WHERE G.ID_SG = 2 AND NOT EXISTS (SELECT 1 FROM A_Groh P "
                                    "WHERE P.ID_SG = 1 AND P.Code_G = G.Code_GG AND G.Code_G = P.Code_G || G.Code_GT)")),
              0);
    EXPECT_EQ(joined(QStringLiteral("SELECT COUNT(*), MIN(LENGTH(Code_K)), MAX(LENGTH(Code_K)) FROM A_Kala")),
              QStringLiteral("%1:10:10").arg(seed::Scales[0].goods));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM A_Kala K INNER JOIN A_Groh G ON G.ID_G = K.ID_G "
                                    "WHERE G.ID_SG <> 2 OR K.Code_G <> G.Code_G OR K.Code_K <> G.Code_G || K.Code_KT")),
              0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM A_Faktor")), seed::Scales[0].goodsNotes);
    EXPECT_EQ(joined(QStringLiteral("SELECT MIN(n), MAX(n) FROM (SELECT COUNT(*) AS n FROM A_FFaktor GROUP BY Code_F) L")),
              QStringLiteral("1:5"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor L INNER JOIN A_Kala K ON K.ID_K = L.ID_K "
                                    "WHERE L.Code_K <> K.Code_K OR L.Price <> K.Price_1 OR L.Num_K <= 0")),
              0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM A_Faktor WHERE (Code_K IS NULL) = (Code_KM IS NULL)")), 0);
}

// A second fill adds to the register: codes go on from NewCode, look-up entries are found by
// name instead of being added twice, and printed serials do not meet.
TEST_P(SeedRegisterTest, ASecondFillAddsToTheRegister)
{
    fill();
    const QStringList staff{"101", "102", "103", "104", "105"};
    EXPECT_EQ(staffWithPassword(QString::fromLatin1(seed::DefaultStaffPassword)), staff);
    const QString lookups = joined(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM K_Jop), (SELECT COUNT(*) FROM AD_Koche), (SELECT COUNT(*) FROM K_Tahsildar), "
        "(SELECT COUNT(*) FROM G_Groh), (SELECT COUNT(*) FROM E_Sorvane.PUser), (SELECT COUNT(*) FROM K_Setting)"));
    fill(1, QStringLiteral("another"));
    EXPECT_EQ(joined(QStringLiteral("SELECT (SELECT COUNT(*) FROM K_Jop), (SELECT COUNT(*) FROM AD_Koche), "
                                    "(SELECT COUNT(*) FROM K_Tahsildar), (SELECT COUNT(*) FROM G_Groh), "
                                    "(SELECT COUNT(*) FROM E_Sorvane.PUser), (SELECT COUNT(*) FROM K_Setting)")),
              lookups);
    // The staff were there: the second fill's password is not theirs.
    EXPECT_EQ(staffWithPassword(QString::fromLatin1(seed::DefaultStaffPassword)), staff);
    EXPECT_EQ(joined(QStringLiteral("SELECT MIN(Code_K), MAX(Code_K), COUNT(*) FROM K_Velmar")), QStringLiteral("1:1600:1600"));
    EXPECT_EQ(joined(QStringLiteral("SELECT MIN(Code_KM), MAX(Code_KM), COUNT(*) FROM K_Velmar_M")), QStringLiteral("1:400:400"));
    // The catalogue stays; the notes go on from the first fill's.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM A_Kala")), seed::Scales[0].goods);
    EXPECT_EQ(joined(QStringLiteral("SELECT MIN(Code_F), MAX(Code_F), COUNT(*) FROM A_Faktor")),
              QStringLiteral("1:%1:%1").arg(2 * seed::Scales[0].goodsNotes));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM K_D_Ghabz A, K_D_Ghabz B WHERE A.ID_K_D_Ghabz < B.ID_K_D_Ghabz "
                                    "AND A.MN <= B.MX AND B.MN <= A.MX")),
              0);
    // No typed donation code of the second fill fell on a printed serial of the first.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM B_Naghd N WHERE EXISTS (SELECT 1 FROM K_Ghabz S WHERE S.SN = N.Code_N) "
                                    "AND NOT EXISTS (SELECT 1 FROM K_Ghabz S WHERE S.SN = N.Code_N AND S.BGN = 5 AND S.ID_U IS NOT NULL)")),
              0);
}

// A register whose catalogues of services hold an entry of their own: the generator's kinds are
// found by name and added beside it, and its lines name them, not the register's entry.
TEST_P(SeedRegisterTest, ServiceKindsBesideTheRegistersOwn)
{
    for (const char* entry :
         {"INSERT INTO KH_Sharh (Code_KHS, Name_KHS) VALUES (1, ?)", "INSERT INTO KT_Sharh (Code_KTHS, Name_KTHS) VALUES (1, ?)"}) {
        QSqlQuery query(Con_H.database());
        query.prepare(QLatin1String(entry));
        query.addBindValue(QStringLiteral("ويزيت"));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    fill();
    for (const char* kinds : {"SELECT COUNT(*) FROM KH_Sharh", "SELECT COUNT(*) FROM KT_Sharh"})
        EXPECT_EQ(number(QLatin1String(kinds)), 7) << kinds;
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM KH_Khadamat_Dtl")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM KH_Khadamat_Dtl D JOIN KH_Sharh S ON S.Code_KHS = D.Code_KHS "
                                    "WHERE D.Code_KHS = 1 OR S.Name_KHS <> D.Sharh")),
              0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM KT_Khadamat_Dtl D JOIN KT_Sharh S ON S.Code_KTHS = D.Code_KTHS "
                                    "WHERE D.Code_KTHS = 1 OR S.Name_KTHS <> D.Sharh")),
              0);
}

VELMARIS_ON_EVERY_ENGINE(SeedRegisterTest);

}
