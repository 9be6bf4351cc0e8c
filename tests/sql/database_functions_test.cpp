// The database functions give the same answers through SQL on every engine (the C++ bodies on
// SQLite, the PL/pgSQL twins on PostgreSQL) and through the C++ functions directly.
#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/sql_functions.h"
#include "sql/amount_words.h"
#include "sql/database_functions.h"
#include "sql/persian_date_functions.h"
#include "sql/reading_expressions.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include <QCalendar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace {

// Decodes the Persian literals of this file, which must stay saved as UTF-8 for the expected texts
// to match.
QString fa(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One call with its answer. The placeholders in `call` take the arguments in order. In the lists
// below, an expected {} means NULL while "" means an empty text, and the two are never
// interchangeable.
struct Case {
    QString call;  // "Get_AH_Harf(?, ?)"
    QVariantList arguments;
    QVariant expected;  // an invalid QVariant: NULL
};

// Quotes a value for failure messages, so that an empty text appears as "" and cannot be mistaken
// for NULL.
QString shown(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? QLatin1Char('"') + value.toString() + QLatin1Char('"')
                                              : QStringLiteral("NULL");
}

// Builds the label of a case, for example: NewCode(?) with "41".
QString describe(const Case& c)
{
    QStringList arguments;
    for (const QVariant& argument : c.arguments)
        arguments << shown(argument);
    return c.call + QStringLiteral(" with ") + arguments.join(QStringLiteral(", "));
}

// Compares by text, so the integer type a driver happens to return does not matter: an int 6
// equals a qint64 6. NULL equals only NULL, never an empty text.
bool sameValue(const QVariant& actual, const QVariant& expected)
{
    // A NULL may come as an invalid variant or as a valid one that has a type but no value; both
    // are treated alike.
    const bool actualNull = !actual.isValid() || actual.isNull();
    const bool expectedNull = !expected.isValid() || expected.isNull();
    if (actualNull || expectedNull)
        return actualNull == expectedNull;
    return actual.toString() == expected.toString();
}

// SELECT <call> with the values bound; `error` is set when the statement fails.
QVariant select(Connection& connection, const QString& call, const QVariantList& values, QString* error = nullptr)
{
    // The call is pasted in as it stands, so it may carry more than a function, such as
    // "NewCode(MAX(Code_K)) FROM Codes". Only the values go through placeholders.
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("SELECT ") + call);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        // A failed statement returns the same invalid variant as a NULL answer. A caller that has
        // to tell them apart must pass `error` and look at it.
        if (error)
            *error = query.lastError().text();
        return QVariant();
    }
    return query.value(0);
}

// The C++ body registered for SQLite, called directly.
QVariant callBody(const QString& call, const QVariantList& arguments)
{
    // The function's name is what stands before the first bracket: "Get_AH_Harf(?, ?)" gives
    // Get_AH_Harf.
    const QString name = call.section(QLatin1Char('('), 0, 0);
    for (const SqlFunction& function : sqlFunctionRegistry()) {
        // Names match without regard to case, and an entry registered without a body is passed
        // over.
        if (function.name.compare(name, Qt::CaseInsensitive) == 0 && function.body)
            return function.body(arguments);
    }
    // Without this failure a missing body would return an invalid variant and pass as correct
    // wherever NULL is expected.
    ADD_FAILURE() << "no C++ body for " << name.toStdString();
    return QVariant();
}

// Holds each case to its expected value through SQL and, with `alsoDirect`, through the C++ body
// too. On PostgreSQL this ties twin and body to one table of answers. The tests pass true for
// functions that work from their arguments alone and false for those that read tables.
void runCases(Connection& connection, const std::vector<Case>& cases, bool alsoDirect)
{
    for (const Case& c : cases) {
        QString error;
        const QVariant viaSql = select(connection, c.call, c.arguments, &error);
        // Checked apart from the value, because a statement that fails gives an invalid variant,
        // which would satisfy a case expecting NULL.
        EXPECT_TRUE(error.isEmpty()) << describe(c).toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(sameValue(viaSql, c.expected))
            << describe(c).toStdString() << " gave " << shown(viaSql).toStdString() << ", expected "
            << shown(c.expected).toStdString();
        if (alsoDirect) {
            const QVariant direct = callBody(c.call, c.arguments);
            EXPECT_TRUE(sameValue(direct, c.expected))
                << describe(c).toStdString() << " in C++ gave " << shown(direct).toStdString();
        }
    }
}

const QString Rial = fa("ريال");

// Opens the common and the program database for each test, on the engine the test is run for.
// Tables are left to the tests that need them, so that ReadingFunctionFailsWithoutItsTable finds
// none.
class DatabaseFunctionsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Must come before installTwins(), which runs its statements on Con_H.
        openCommonAndProgram();
        // SQLite needs no such step, as it calls the registered C++ bodies.
        if (engine() == Engine::PostgreSQL)
            installTwins();
    }

    // Creates the PL/pgSQL functions in the program database, in the order of the name list. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void installTwins()
    {
        for (const QString& name : MDL_Database_Function_Names()) {
            const QStringList statements = MDL_Function_Pg_Twin(name);
            // An empty list would skip the inner loop without a word, and the function would only
            // be missed at its first call.
            ASSERT_FALSE(statements.isEmpty()) << name.toStdString();
            for (const QString& statement : statements)
                ASSERT_TRUE(exec(statement, {}, Con_H)) << name.toStdString();
        }
    }

    // The smallest tables the reading functions need, filled with a few rows.
    void createProgramTables()
    {
        // The rows are picked for their edges. Street 8 points to region 99, which does not exist.
        // Code_KM 1 has two receipts, 2 has none and 3 has one. Goods item 2 has a name in A_Kala
        // but no row in AN_Kala, so its unit cannot be found.
        const QStringList statements{
            "CREATE TABLE KT_Pardakht (Code_TP INT, Code_TJ INT, Price BIGINT)",
            "INSERT INTO KT_Pardakht VALUES (1, 1, 1000), (2, 1, 2500)",
            "CREATE TABLE A_FFaktor (Code_F INT, Price BIGINT, Num_K DOUBLE PRECISION)",
            "INSERT INTO A_FFaktor VALUES (1, 1000, 2.5), (1, 300, 1), (2, 3, 0.5)",
            "CREATE TABLE AD_Mantaghe (ID_AM INT, Name_AM VARCHAR(50))",
            "INSERT INTO AD_Mantaghe VALUES (1, 'Region1')",
            "CREATE TABLE AD_Koche (ID_AKx INT, ID_AM INT, ID_AK INT, Name_AK VARCHAR(50))",
            "INSERT INTO AD_Koche VALUES (7, 1, 1, 'Street1'), (8, 99, 1, 'Orphan')",
            "CREATE TABLE K_Velmar_M (Code_KM INT, Modat INT, Date_S CHAR(10))",
            "INSERT INTO K_Velmar_M VALUES (1, 1, '1394/01/05'), (2, 3, '1394/02/10'), (3, 6, '1394/01/01')",
            "CREATE TABLE K_KM_Ghabz (ID_K_MG INT, Code_KM INT, Date_S CHAR(10))",
            "INSERT INTO K_KM_Ghabz VALUES (1, 1, '1394/05/31'), (2, 1, '1394/06/31'), (3, 3, '1394/11/30')",
            "CREATE TABLE A_Kala (ID_K INT, Name_K VARCHAR(50))",
            "INSERT INTO A_Kala VALUES (1, 'Rice'), (2, 'Oil')",
            "CREATE TABLE AN_Kala (ID_K INT, Name_VH VARCHAR(50))",
            "INSERT INTO AN_Kala VALUES (1, 'kg')",
        };
        for (const QString& statement : statements)
            ASSERT_TRUE(exec(statement, {}, Con_H));
    }

    // An accounting database of a year with its own goods table.
    void createYearlyGoods(const char* database, const char* name)
    {
        // Builds the database through a connection of its own, which is closed at the end. The
        // functions under test get only the database's name and have to reach it from there.
        Connection yearly(QStringLiteral("functions_test_") + QString::fromLatin1(database));
        const OpenResult opened = MDL_Open_On_Engine(yearly, QString::fromLatin1(database), true);
        ASSERT_TRUE(opened.ok) << opened.error.description.toStdString();
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE A_Kala (ID_K INT, Name_K VARCHAR(50))"), {}, yearly));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO A_Kala VALUES (1, ?)"), {QString::fromLatin1(name)}, yearly));
        yearly.close();
    }
};

// The words are made in groups of three digits, each followed by its scale word, and the double
// spaces after a scale word are part of the answer. Groups of zeros are left out: 1001001 reads as
// one million, one thousand and one, while 1000000 has nothing between the million and the unit.
TEST_P(DatabaseFunctionsTest, AmountInWords)
{
    // Fifteen digits are the most accepted; sixteen give NULL. The largest amount would take 124
    // characters and is cut to 100, which here ends it right after the word for thousand. "0" has
    // its own wording with a leading space, but "000" gives NULL, although leading zeros before
    // other digits are ignored. For Get_AH_Dah the second digit matters only after a 1: "1", "1"
    // is eleven, "2", "5" is just twenty.
    const std::vector<Case> cases{
        {"Get_AH_Harf(?, ?)", {21, Rial}, fa("بيست و يک ريال")},
        {"Get_AH_Harf(?, ?)", {1500, Rial}, fa("يک هزار  و پانصد ريال")},
        {"Get_AH_Harf(?, ?)", {1000000, Rial}, fa("يک ميليون  ريال")},
        {"Get_AH_Harf(?, ?)", {"0", Rial}, fa(" صفر  ريال")},
        {"Get_AH_Harf(?, ?)", {"112", Rial}, fa("صد و دوازده ريال")},
        {"Get_AH_Harf(?, ?)", {100, Rial}, fa("صد ريال")},
        {"Get_AH_Harf(?, ?)", {110, Rial}, fa("صد و ده ريال")},
        {"Get_AH_Harf(?, ?)", {11, Rial}, fa("يازده ريال")},
        {"Get_AH_Harf(?, ?)", {10, Rial}, fa("ده ريال")},
        {"Get_AH_Harf(?, ?)", {2016, Rial}, fa("دو هزار  و شانزده ريال")},
        {"Get_AH_Harf(?, ?)", {1000001, Rial}, fa("يک ميليون  و يک ريال")},
        {"Get_AH_Harf(?, ?)", {1001001, Rial}, fa("يک ميليون  و يک هزار  و يک ريال")},
        {"Get_AH_Harf(?, ?)", {"000123", Rial}, fa("صد و بيست و سه ريال")},
        {"Get_AH_Harf(?, ?)",
         {123456789, Rial},
         fa("صد و بيست و سه ميليون  و چهارصد و پنجاه و شش هزار  و هفتصد و هشتاد و نه ريال")},
        {"Get_AH_Harf(?, ?)",
         {"999999999999999", Rial},
         fa("نهصد و نود و نه بيليارد  و نهصد و نود و نه ميليارد  و نهصد و نود و نه ميليون  و نهصد و نود و نه "
            "هزار  و نهصد و نود و نه ريال")
             .left(100)},
        {"Get_AH_Harf(?, ?)", {"1234567890123456", Rial}, {}},
        {"Get_AH_Harf(?, ?)", {-5, Rial}, {}},
        {"Get_AH_Harf(?, ?)", {"12a", Rial}, {}},
        {"Get_AH_Harf(?, ?)", {"000", Rial}, {}},
        {"Get_AH_Harf(?, ?)", {"", Rial}, {}},
        {"Get_AH_Harf(?, ?)", {QVariant(), Rial}, {}},
        {"Get_AH_Harf(?, ?)", {5, QVariant()}, {}},
        {"Get_AH_Yek(?)", {"7"}, fa("هفت")},
        {"Get_AH_Yek(?)", {"0"}, {}},
        {"Get_AH_Yek(?)", {"x"}, {}},
        {"Get_AH_Dah(?, ?)", {"1", "1"}, fa("يازده")},
        {"Get_AH_Dah(?, ?)", {"2", "5"}, fa("بيست")},
        {"Get_AH_Dah(?, ?)", {"0", "5"}, {}},
        {"Get_AH_Sad(?)", {"3"}, fa("سيصد")},
        {"Get_AH_Sad(?)", {"0"}, {}},
    };
    runCases(Con_H, cases, true);
}

// MDL_Amount_Words takes no unit and always ends in rial. Where the SQL function gives NULL for a
// negative amount, this one gives an empty text.
TEST_P(DatabaseFunctionsTest, AmountWordsForWindows)
{
    EXPECT_EQ(MDL_Amount_Words(21), fa("بيست و يک ريال"));
    EXPECT_EQ(MDL_Amount_Words(1500), fa("يک هزار  و پانصد ريال"));
    EXPECT_EQ(MDL_Amount_Words(0), fa(" صفر  ريال"));
    EXPECT_TRUE(MDL_Amount_Words(-1).isEmpty());
    // Ties the two entry points together: the same amount must read alike through SQL and through
    // the C++ call, spaces included.
    const QVariant stored = select(Con_H, QStringLiteral("Get_AH_Harf(?, ?)"), {qint64(1234567), Rial});
    EXPECT_EQ(stored.toString(), MDL_Amount_Words(1234567));
}

// The identifier is the first number, then the two codes, then two closing digits: 10 and "123"
// give 10, 123, 48, read as 1012348. A code that is "0", blank or NULL is left out, so 12, "0",
// "77" gives 12, 77, 23. With both left out the answer is 0.
TEST_P(DatabaseFunctionsTest, PaymentIdentifier)
{
    // Spaces around a code are dropped, but its leading zero stays: 10 and "09121234567" give 10,
    // 09121234567, 84. What precedes the closing digits is cut to fifteen digits, so 18 with a
    // sixteen-digit code keeps only its first thirteen digits. A code with a letter gives NULL
    // rather than 0.
    const std::vector<Case> cases{
        {"PaymentId_Meli(?, ?, ?)", {10, "123", ""}, qint64(1012348)},
        {"PaymentId_Meli(?, ?, ?)", {11, "5", ""}, qint64(11553)},
        {"PaymentId_Meli(?, ?, ?)", {12, "0", "77"}, qint64(127723)},
        {"PaymentId_Meli(?, ?, ?)", {10, "", ""}, qint64(0)},
        {"PaymentId_Meli(?, ?, ?)", {10, "0", "0"}, qint64(0)},
        {"PaymentId_Meli(?, ?, ?)", {10, QVariant(), QVariant()}, qint64(0)},
        {"PaymentId_Meli(?, ?, ?)", {11, QVariant(), "5"}, qint64(11553)},
        {"PaymentId_Meli(?, ?, ?)", {10, " 123 ", ""}, qint64(1012348)},
        {"PaymentId_Meli(?, ?, ?)", {14, 5, 0}, qint64(14574)},
        {"PaymentId_Meli(?, ?, ?)", {0, "7", ""}, qint64(756)},
        {"PaymentId_Meli(?, ?, ?)", {10, "09121234567", "0"}, qint64(100912123456784)},
        {"PaymentId_Meli(?, ?, ?)", {18, "1234567890123456", ""}, qint64(18123456789012310)},
        {"PaymentId_Meli(?, ?, ?)", {10, "12a", ""}, {}},
    };
    runCases(Con_H, cases, true);
    // Callers pass integer columns; the twin takes them as they come.
    EXPECT_EQ(select(Con_H, QStringLiteral("PaymentId_Meli(14, 5, 0)"), {}).toLongLong(), 14574);
    // An integer 5 and a text '5' must lead to one identifier, whichever form the column has.
    EXPECT_EQ(select(Con_H, QStringLiteral("PaymentId_Meli(17, 5, '')"), {}).toLongLong(),
              select(Con_H, QStringLiteral("PaymentId_Meli(17, '5', '')"), {}).toLongLong());
}

// The functions differ in how they meet an unknown code, and callers see the difference. Jens
// gives NULL, Get_BGN falls back to the text it also gives for 0, and Noe_PGhabz and Noe_Ghabz
// give an empty text. For a NULL code Get_BGN gives NULL, but Noe_PGhabz still gives an empty
// text.
TEST_P(DatabaseFunctionsTest, CodesAndTexts)
{
    // NewCode adds one, counting NULL as zero, and gives NULL for a text that is no number.
    // Get_Mah puts the month's name before the year, so "1390/05/12" becomes Mordad and 1390; a
    // month of 00, 13 or letters gives an empty text.
    const std::vector<Case> cases{
        {"Jens(?)", {1}, fa("سركار خانم")},
        {"Jens(?)", {2}, fa("جناب آقاي")},
        {"Jens(?)", {3}, fa("مديريت محترم")},
        {"Jens(?)", {4}, {}},
        {"Jens(?)", {QVariant()}, {}},
        {"Get_BGN(?)", {1}, fa("فعال")},
        {"Get_BGN(?)", {2}, fa("انصراف")},
        {"Get_BGN(?)", {3}, fa("جابجايي")},
        {"Get_BGN(?)", {4}, fa("فوت")},
        {"Get_BGN(?)", {0}, fa("بايگاني")},
        {"Get_BGN(?)", {9}, fa("بايگاني")},
        {"Get_BGN(?)", {QVariant()}, {}},
        {"Noe_PGhabz(?)", {1}, fa("تحويل سورانه")},
        {"Noe_PGhabz(?)", {2}, fa("تحويل تحصيلدار")},
        {"Noe_PGhabz(?)", {5}, fa("تسويه شده")},
        {"Noe_PGhabz(?)", {3}, ""},
        {"Noe_PGhabz(?)", {QVariant()}, ""},
        {"Noe_Ghabz(?)", {1}, fa("صدوري")},
        {"Noe_Ghabz(?)", {2}, fa("مراجعه مجدد")},
        {"Noe_Ghabz(?)", {9}, fa("وصولي")},
        {"Noe_Ghabz(?)", {10}, fa("عدم پرداخت")},
        {"Noe_Ghabz(?)", {3}, ""},
        {"NewCode(?)", {QVariant()}, qint64(1)},
        {"NewCode(?)", {5}, qint64(6)},
        {"NewCode(?)", {"41"}, qint64(42)},
        {"NewCode(?)", {"x"}, {}},
        {"Get_Mah(?)", {"1390/05/12"}, fa("مرداد1390")},
        {"Get_Mah(?)", {"1390/12/29"}, fa("اسفند1390")},
        {"Get_Mah(?)", {"1390/00/12"}, ""},
        {"Get_Mah(?)", {"1390/13/01"}, ""},
        {"Get_Mah(?)", {"1390/ab/01"}, ""},
        {"Get_Mah(?)", {QVariant()}, ""},
    };
    runCases(Con_H, cases, true);
}

TEST_P(DatabaseFunctionsTest, NewCodeOfTheLargestCodeInUse)
{
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Codes (Code_K INT)"), {}, Con_H));
    // MAX over an empty table is NULL, and NewCode turns that into 1, the first code of a new
    // table.
    EXPECT_EQ(select(Con_H, QStringLiteral("NewCode(MAX(Code_K)) FROM Codes"), {}).toLongLong(), 1);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Codes VALUES (3), (41)"), {}, Con_H));
    // Follows the largest code, not the number of rows: 3 and 41 lead to 42, and the gap between
    // them stays unused.
    EXPECT_EQ(select(Con_H, QStringLiteral("NewCode(MAX(Code_K)) FROM Codes"), {}).toLongLong(), 42);
}

// The month moves, the year carries, and the day stays unless the new month is too short, when it
// becomes that month's last day. 1394/06/31 plus one month is 1394/07/30, since month 7 has 30
// days; 1394/03/31 less 14 months is 1393/01/31, where the day fits.
TEST_P(DatabaseFunctionsTest, MonthsAddedToPersianDates)
{
    // The date must have the full form with two-digit month and day: "1394/6/31" gives NULL. A
    // NULL count gives NULL as well, while a count of 0 returns a valid date unchanged.
    const std::vector<Case> cases{
        {"Date_ADD(?, ?)", {"1394/06/31", 1}, "1394/07/30"},
        {"Date_ADD(?, ?)", {"1394/06/31", 0}, "1394/06/31"},
        {"Date_ADD(?, ?)", {"1394/01/15", 12}, "1395/01/15"},
        {"Date_ADD(?, ?)", {"1394/11/30", 1}, "1394/12/29"},  // 1394 is not a leap year
        {"Date_ADD(?, ?)", {"1395/11/30", 1}, "1395/12/30"},  // 1395 is
        {"Date_ADD(?, ?)", {"1395/12/30", 12}, "1396/12/29"},
        {"Date_ADD(?, ?)", {"1394/10/30", 3}, "1395/01/30"},
        {"Date_ADD(?, ?)", {"1394/01/31", -1}, "1393/12/29"},
        {"Date_ADD(?, ?)", {"1394/03/31", -14}, "1393/01/31"},
        // A day past its month's end is bad input, whatever is added.
        {"Date_ADD(?, ?)", {"1394/12/30", 1}, {}},
        {"Date_ADD(?, ?)", {"1394/12/30", 0}, {}},
        {"Date_ADD(?, ?)", {"1394/07/31", 1}, {}},
        {"Date_ADD(?, ?)", {"1395/12/31", -12}, {}},
        {"Date_ADD(?, ?)", {"1395/12/30", 1}, "1396/01/30"},
        {"Date_ADD(?, ?)", {"1394/6/31", 1}, {}},
        {"Date_ADD(?, ?)", {"1394/13/01", 1}, {}},
        {"Date_ADD(?, ?)", {"", 1}, {}},
        {"Date_ADD(?, ?)", {"1394/06/31", QVariant()}, {}},
    };
    runCases(Con_H, cases, true);
}

// Found by fuzzing: the smallest count of months overflowed when its magnitude was taken.
TEST(DateAdd, CountsOfMonthsBeyondTenThousandYearsGiveNull)
{
    const QString date = QStringLiteral("1394/06/31");
    for (const qint64 months : {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), qint64(120001),
                                qint64(-120001)})
        EXPECT_EQ(MDL_Date_ADD(date, months), std::nullopt) << months;
    // The year has to stay within four digits: 0001 plus 10000 years would be 10001, and 9999 less
    // 10000 years would be -1. The plain case at the end shows that ordinary negative counts still
    // work.
    EXPECT_EQ(MDL_Date_ADD(QStringLiteral("0001/01/01"), 120000), std::nullopt);
    EXPECT_EQ(MDL_Date_ADD(QStringLiteral("9999/01/01"), -120000), std::nullopt);
    EXPECT_EQ(MDL_Date_ADD(QStringLiteral("1394/01/01"), -12), QStringLiteral("1393/01/01"));
}

// Esfand's length decides every month-end sum: the twin must follow the calendar of the C++ side
// for every year, not only the ones above.
TEST_P(DatabaseFunctionsTest, EsfandFollowsTheProgramsCalendarEveryYear)
{
    // Qt's own Jalali calendar gives the length of month 12, so the test needs no list of leap
    // years.
    const QCalendar jalali(QCalendar::System::Jalali);
    for (int year = 1300; year <= 1500; ++year) {
        // Day 30 of month 11 exists every year, and one month later it becomes the last day of
        // month 12: 29 in an ordinary year, 30 in a leap year. Any disagreement about leap years
        // therefore shows in the day.
        const QString start = QStringLiteral("%1/11/30").arg(year);
        const QString expected = QStringLiteral("%1/12/%2").arg(year).arg(jalali.daysInMonth(12, year));
        EXPECT_EQ(select(Con_H, QStringLiteral("Date_ADD(?, ?)"), {start, 1}).toString(), expected) << year;
    }
}

TEST_P(DatabaseFunctionsTest, FunctionsReadingProgramTables)
{
    createProgramTables();
    // Long enough to force the cut: "Region1 - Street1 - " takes 20 characters, so 90 of these 200
    // remain within the limit of 110.
    const QString longRest(200, QLatin1Char('x'));
    // Sum_Faktor adds price times quantity and rounds to a whole number: 1000 * 2.5 + 300 * 1 is
    // 2800, and 3 * 0.5 is 1.5, given as 2. No rows mean NULL, not 0. DateNext adds the period to
    // the latest receipt's date: 1394/06/31 plus one month is 1394/07/30. Without receipts it
    // returns the starting date itself, as for 2. A blank rest leaves no trailing dash in an
    // address.
    const std::vector<Case> cases{
        {"KT_Mande(?)", {1}, qint64(3500)},
        {"KT_Mande(?)", {2}, {}},
        {"Sum_Faktor(?)", {1}, qint64(2800)},
        {"Sum_Faktor(?)", {2}, qint64(2)},
        {"Sum_Faktor(?)", {3}, {}},
        {"Get_Add(?, ?)", {7, "12"}, "Region1 - Street1 - 12"},
        {"Get_Add(?, ?)", {7, ""}, "Region1 - Street1"},
        {"Get_Add(?, ?)", {7, "  "}, "Region1 - Street1"},
        {"Get_Add(?, ?)", {7, QVariant()}, "Region1 - Street1"},
        {"Get_Add(?, ?, ?)", {7, "12", "5"}, QStringLiteral("Region1 - Street1 - 12") + fa(" پلاك ") + "5"},
        {"Get_Add(?, ?, ?)", {7, "12", ""}, "Region1 - Street1 - 12"},
        {"Get_Add(?, ?)", {7, longRest}, (QStringLiteral("Region1 - Street1 - ") + longRest).left(110)},
        {"Get_Add(?, ?)", {8, "12"}, {}},
        {"Get_Add(?, ?)", {99, "12"}, {}},
        {"DateNext(?)", {1}, "1394/07/30"},
        {"DateNext(?)", {2}, "1394/02/10"},
        {"DateNext(?)", {3}, "1395/05/30"},
        {"DateNext(?)", {4}, {}},
    };
    runCases(Con_H, cases, false);
    // The common database's connection reaches the same tables.
    EXPECT_EQ(select(Con, QStringLiteral("KT_Mande(?)"), {1}).toLongLong(), 3500);
    // Literals in place of bound values, so the engine has to work out the argument types from the
    // text alone.
    EXPECT_EQ(select(Con, QStringLiteral("Get_Add(7, '12')"), {}).toString(), QStringLiteral("Region1 - Street1 - 12"));
}

// The forms written into the statements over many rows give, row for row, what the functions
// give: receipts dated blank, badly or not at all, no period, streets without a region or a name,
// blank and long rests, no street; every receipt state, an unknown one and none.
TEST_P(DatabaseFunctionsTest, SetBasedFormsGiveTheFunctionsValues)
{
    createProgramTables();
    // Code_KM 12 has a bad date and a blank one, and 16 has a NULL beside a real date, so the
    // choice of the latest receipt is tried with unusable rows in the group. Street 9 has a region
    // but no name.
    const QStringList statements{
        "INSERT INTO K_Velmar_M VALUES (10, 1, '1394/03/03'), (11, 2, '1394/03/03'), (12, 1, '1394/03/03'), "
        "(13, NULL, '1394/03/03'), (14, 12, NULL), (15, 1, '1394/03/03'), (16, 1, '1394/03/03')",
        "INSERT INTO K_KM_Ghabz VALUES (10, 10, ''), (11, 11, '  '), (12, 12, 'bad'), (13, 13, '1394/02/02'), "
        "(14, 14, '1393/12/29'), (15, 15, NULL), (16, 16, NULL), (17, 16, '1394/01/31'), (18, 12, '')",
        "INSERT INTO AD_Koche VALUES (9, 1, 2, NULL)",
        "CREATE TABLE Address_Case (Code INT, ID_AKx INT, P_ADD VARCHAR(200))",
        "CREATE TABLE State_Case (Code INT, BGM SMALLINT)",
        "INSERT INTO State_Case VALUES (1, 1), (2, 2), (3, 9), (4, 10), (5, 0), (6, 3), (7, NULL)",
    };
    for (const QString& statement : statements)
        ASSERT_TRUE(exec(statement, {}, Con_H)) << statement.toStdString();
    const QVariant rests[] = {QStringLiteral("12"), QStringLiteral(""), QStringLiteral("   "), QVariant(),
                              QString(200, QLatin1Char('x')), QStringLiteral(" 5 ")};
    // The last entry is a NULL typed as an integer, to match the column it is bound to.
    const QVariant streets[] = {7, 8, 9, 99, QVariant(QMetaType::fromType<int>())};
    // Numbers the rows and, after the loops, holds their count: 5 streets times 6 rests make 30.
    // The address comparison below uses it as the number of rows to expect.
    int code = 0;
    for (const QVariant& street : streets) {
        for (const QVariant& rest : rests)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Address_Case VALUES (?, ?, ?)"), {++code, street, rest}, Con_H));
    }

    // Expects three columns: a row label, the function's value and the set-based form's value. It
    // compares the last two in each row, with NULL matching only NULL.
    const auto compare = [](const QString& sql, int expectedRows) {
        QSqlQuery query(Con_H.database());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        int seen = 0;
        for (; query.next(); ++seen)
            EXPECT_TRUE(sameValue(query.value(2), query.value(1)))
                << "row " << query.value(0).toString().toStdString() << ": " << shown(query.value(2)).toStdString()
                << ", the function " << shown(query.value(1)).toStdString();
        // Values alone would not show a join that drops or doubles rows, nor a query that returns
        // none.
        EXPECT_EQ(seen, expectedRows);
    };
    // Ten rows: three from createProgramTables() and seven added above.
    compare(QStringLiteral("SELECT M.Code_KM, DateNext(M.Code_KM), ") + MDL_Next_Due_Expression(QStringLiteral("M"))
                + QStringLiteral(" FROM K_Velmar_M M"),
            10);
    // The joins belong to the address expression and must be given the same three aliases. They
    // have to keep rows whose street or region is missing, or the count falls short of 30.
    compare(QStringLiteral("SELECT C.Code, Get_Add(C.ID_AKx, C.P_ADD), ")
                + MDL_Address_Expression(QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("R"))
                + QStringLiteral(" FROM Address_Case C") + MDL_Address_Joins(QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("R")),
            code);
    compare(QStringLiteral("SELECT C.Code, Noe_Ghabz(C.BGM), ") + MDL_Receipt_State_Expression(QStringLiteral("C.BGM"))
                + QStringLiteral(" FROM State_Case C"),
            7);
}

TEST_P(DatabaseFunctionsTest, GoodsNamesFromTheYearsDatabase)
{
    createProgramTables();
    // This database exists and holds a name of its own, yet the expected answer is the program's
    // "Rice". So it is the list of years that decides, not whether the database can be found.
    createYearlyGoods("E_RQ_92", "Rice 92");
    createYearlyGoods("E_RQ_83", "Rice 83");
    // The year's name wins when there is one; otherwise the program's A_Kala answers, and goods
    // found in neither give NULL. The database name is matched without regard to case.
    const std::vector<Case> cases{
        {"Get_NameKala(?, ?)", {1, "E_RQ_92"}, "Rice 92"},
        {"Get_NameKala(?, ?)", {1, "e_rq_92"}, "Rice 92"},
        {"Get_NameKala(?, ?)", {2, "E_RQ_92"}, "Oil"},   // no such goods that year
        {"Get_NameKala(?, ?)", {1, "E_RQ_83"}, "Rice"},  // a year outside the list
        {"Get_NameKala(?, ?)", {1, "E_RQ_90"}, "Rice"},  // a database that does not exist
        {"Get_NameKala(?, ?)", {1, "E_Velmaris"}, "Rice"},
        {"Get_NameKala(?, ?)", {1, ""}, "Rice"},
        {"Get_NameKala(?, ?)", {1, QVariant()}, "Rice"},
        {"Get_NameKala(?, ?)", {3, ""}, {}},
        {"Get_VahedKala(?, ?)", {1, "E_RQ_92"}, "kg"},  // that year's database has no units
        {"Get_VahedKala(?, ?)", {2, ""}, {}},
    };
    runCases(Con_H, cases, false);
}

TEST_P(DatabaseFunctionsTest, ReadingFunctionFailsWithoutItsTable)
{
    QString error;
    // No tables were created in this test, so the call has to fail openly. A quiet NULL would look
    // like a code without payments.
    select(Con_H, QStringLiteral("KT_Mande(?)"), {1}, &error);
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(DatabaseFunctionsTest, TwinsCanBeDroppedAndCreatedAgain)
{
    // On SQLite the functions are not database objects, so there is nothing to drop.
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL twins only";
    for (const QString& name : MDL_Database_Function_Names()) {
        for (const QString& statement : MDL_Function_Pg_Drop(name))
            ASSERT_TRUE(exec(statement, {}, Con_H)) << statement.toStdString();
    }
    QString error;
    // Shows that the drop took effect. Without this check, installing again over functions still
    // in place could pass for a fresh creation.
    select(Con_H, QStringLiteral("Get_AH_Harf(?, ?)"), {21, Rial}, &error);
    EXPECT_FALSE(error.isEmpty());
    installTwins();
    EXPECT_EQ(select(Con_H, QStringLiteral("Get_AH_Harf(?, ?)"), {21, Rial}).toString(), fa("بيست و يک ريال"));
}

TEST(DatabaseFunctionNames, EveryFunctionHasABodyAndATwin)
{
    // This test has no fixture to open a database, so it fills the registry itself before
    // searching it.
    MDL_Register_Database_Functions();
    for (const QString& name : MDL_Database_Function_Names()) {
        // Compared with exact case, unlike callBody(): the registry has to spell each name just as
        // the list does.
        const bool registered = std::any_of(sqlFunctionRegistry().begin(), sqlFunctionRegistry().end(),
                                            [&](const SqlFunction& f) { return f.name == name; });
        EXPECT_TRUE(registered) << name.toStdString();
        EXPECT_FALSE(MDL_Function_Pg_Twin(name).isEmpty()) << name.toStdString();
        // As many drop statements as create statements, so that a twin made of several parts
        // leaves none behind.
        EXPECT_EQ(MDL_Function_Pg_Twin(name).size(), MDL_Function_Pg_Drop(name).size());
    }
    // The base functions must be a subset of the full list; a name found only there would get no
    // twin from installTwins().
    for (const QString& name : MDL_Base_Function_Names())
        EXPECT_TRUE(MDL_Database_Function_Names().contains(name)) << name.toStdString();
    // An unknown name gives an empty list instead of an error, which is why installTwins() checks
    // for emptiness.
    EXPECT_TRUE(MDL_Function_Pg_Twin(QStringLiteral("No_Such_Function")).isEmpty());
}

}

// The TEST_P cases run only through this line, once for each engine; the plain TEST cases do not
// depend on it.
VELMARIS_ON_EVERY_ENGINE(DatabaseFunctionsTest);
