// Persian order and matching of text on both engines and in the program: the engines' ORDER BY
// with the dialect's collation, the program's comparison and the SQL folding all agree with a
// Persian reader and with one another.
#include "core/data_helpers.h"
#include "db/dialect.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "db/text_order.h"
#include "core/transaction.h"
#include "support/engine_fixture.h"
#include "support/persian_names.h"
#include "support/workstation_processes.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <latch>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// Gives each test an empty table N in the program database, on the engine the test is run for.
// Rows go in through insert() and are read back through column(), with the dialect supplying the
// ordering and matching expressions, so the tests themselves hold no SQL that differs between
// engines except the dropping of the collation.
class TextOrder : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE N (ID INTEGER PRIMARY KEY, Name VARCHAR(50))"),
                                          true));
    }

    const Dialect& dialect() const { return Con_H.dialect(); }

    // IDs follow the list positions from 1, so a test can name the rows it expects by number. A
    // failed ASSERT leaves only this helper, not the calling test.
    void insert(const QStringList& names)
    {
        Transaction unit(Con_H);
        ASSERT_TRUE(unit.isActive());
        for (int i = 0; i < names.size(); ++i) {
            // A null QString is stored as SQL NULL, while an empty one stays an empty text. The
            // two must be kept apart, since NULL matches no pattern and the engines place it
            // differently when ordering.
            const QVariant name = names[i].isNull() ? QVariant() : QVariant(names[i]);
            ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO N (ID, Name) VALUES (?, ?)"), true,
                                              {i + 1, name}))
                << g_Last_Err_Text.toStdString();
        }
        ASSERT_TRUE(unit.commit());
    }

    // Returns the first column of each row as text. ASSERT cannot be used in a function that
    // returns a value, so a failing query is recorded with ADD_FAILURE and gives an empty list.
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery query(Con_H.database());
        query.prepare(sql);
        for (const QVariant& value : params)
            query.addBindValue(value);
        if (!query.exec()) {
            ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
            return {};
        }
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

    QStringList namesInProgramOrder()
    {
        return column(QStringLiteral("SELECT Name FROM N ORDER BY ") + dialect().textOrder(QStringLiteral("Name")));
    }
};

// Takes the list by value, so the caller's order stays as it was. Texts that compare equal keep
// their relative order.
QStringList sortedInTheProgram(QStringList names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return MDL_Text_Compare(a, b) < 0; });
    return names;
}

// Texts of the pieces that order and matching treat specially, in random mixtures.
QStringList randomTexts(int count)
{
    // Arabic and Persian forms of the same letter, digits of three scripts, upper and lower case,
    // and the zero-width non-joiner stand side by side, so that mixtures often differ in just one
    // of these.
    const QStringList pieces{QStringLiteral("ا"), QStringLiteral("آ"), QStringLiteral("ب"), QStringLiteral("پ"),
                             QStringLiteral("ي"), QStringLiteral("ی"), QStringLiteral("ك"), QStringLiteral("ک"),
                             QStringLiteral("گ"), QStringLiteral("ه"), QStringLiteral("و"), QStringLiteral("\u200C"),
                             QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("z"),
                             QStringLiteral("Z"), QStringLiteral("1"), QStringLiteral("۱"), QStringLiteral("١"),
                             QStringLiteral("2"), QStringLiteral("۲"), QStringLiteral("-"), QStringLiteral("é")};
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    QRandomGenerator random(23);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        // Empty but not null: bounded(9) gives lengths 0 to 8, and with length 0 a null QString
        // would reach the table as NULL instead of an empty text.
        QString text = QStringLiteral("");
        for (int length = random.bounded(9); length > 0; --length)
            text += pieces[random.bounded(int(pieces.size()))];
        texts << text;
    }
    return texts;
}

// The expected result of the search for "%ا%" in the tests below. Removing names from the ordered
// list leaves the rest in order, so it serves for matching and ordering at once.
QStringList namesWithAlef()
{
    QStringList names = persianNamesInOrder();
    names.removeIf([](const QString& name) { return !name.contains(QStringLiteral("ا")); });
    return names;
}

}

TEST_P(TextOrder, NamesComeInTheOrderAPersianReaderExpects)
{
    const QStringList expected = persianNamesInOrder();
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    // Reversing and then rotating by a third makes the rows neither sorted nor simply reversed:
    // six names 1 to 6 would go in as 4 3 2 1 6 5. An engine returning them in order of insertion
    // cannot pass.
    std::rotate(shuffled.begin(), shuffled.begin() + shuffled.size() / 3, shuffled.end());
    insert(shuffled);

    EXPECT_EQ(namesInProgramOrder(), expected);
    EXPECT_EQ(sortedInTheProgram(shuffled), expected);
}

TEST_P(TextOrder, EnginesAndProgramAgreeOnEveryMixtureOfScripts)
{
    const QStringList texts = randomTexts(600);
    insert(texts);
    const QStringList sorted = sortedInTheProgram(texts);
    EXPECT_EQ(namesInProgramOrder(), sorted);

    // Neighbours in the sorted list are enough to check the UTF-8 comparison against it. Equal is
    // allowed because the random texts may repeat, the empty one above all.
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const std::string a = sorted[i - 1].toStdString();
        const std::string b = sorted[i].toStdString();
        EXPECT_LE(MDL_Text_Compare_Utf8(a, b), 0) << a << " / " << b;
    }
}

TEST_P(TextOrder, SearchesFindTextWhateverTheCaseKeyboardOrDigits)
{
    // The IDs in the table below are positions in this list: 1 is "Ali Rezaei", 15 the NULL and 16
    // "Ali علي". A text added anywhere but at the end shifts the expected numbers.
    insert({QStringLiteral("Ali Rezaei"), QStringLiteral("ali@example.com"), QStringLiteral("ALI"),
            QStringLiteral("علي"), QStringLiteral("علی"), QStringLiteral("كاظم"), QStringLiteral("کاظم"),
            QStringLiteral("0912 345 6789"), QStringLiteral("۰۹۱۲ ۳۴۵ ۶۷۸۹"), QStringLiteral("کتاب‌ها"),
            QStringLiteral("کتابها"), QStringLiteral("50% تخفيف"), QStringLiteral("500 تخفيف"),
            QStringLiteral("C:\\Data"), QString(), QStringLiteral("Ali علي")});
    // Makes a "contains" pattern from typed text: likeLiteral() escapes what the user typed, and
    // only the outer percent signs remain wildcards. So "50%" finds row 12 alone, while the
    // unescaped "%50%%" also finds "500 تخفيف" in row 13.
    const auto anywhere = [](const QString& typed) { return QLatin1Char('%') + Dialect::likeLiteral(typed) + QLatin1Char('%'); };
    const struct {
        QString pattern;
        // A set, because the query asks for no order. Row 15 is missing even for "%", since NULL
        // matches no pattern.
        std::set<int> expected;
    } cases[] = {
        {QStringLiteral("%ali%"), {1, 2, 3, 16}},
        {QStringLiteral("%ALI%"), {1, 2, 3, 16}},
        {QStringLiteral("aLi%"), {1, 2, 3, 16}},
        {QStringLiteral("%REZ%"), {1}},
        {QStringLiteral("%علي%"), {4, 5, 16}},  // typed on an Arabic keyboard
        {QStringLiteral("%علی%"), {4, 5, 16}},  // typed on a Persian keyboard
        {QStringLiteral("كاظم"), {6, 7}},
        {QStringLiteral("کاظم"), {6, 7}},
        {QStringLiteral("%۰۹۱۲%"), {8, 9}},
        {QStringLiteral("%٠٩١٢%"), {8, 9}},
        {QStringLiteral("0912%"), {8, 9}},
        {QStringLiteral("کتابها"), {10, 11}},
        {QStringLiteral("کتاب‌ها"), {10, 11}},
        {QStringLiteral("%ali علی%"), {16}},
        {QStringLiteral("%50%%"), {12, 13}},  // "%" typed as a wildcard
        {anywhere(QStringLiteral("50%")), {12}},
        {anywhere(QStringLiteral("C:\\d")), {14}},
        {anywhere(QStringLiteral("_")), {}},
        {QStringLiteral("%"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}},
    };
    // The match expression brings one place holder, to which column() binds the pattern.
    const QString sql = QStringLiteral("SELECT ID FROM N WHERE ") + dialect().textMatch(QStringLiteral("Name"));
    for (const auto& c : cases) {
        std::set<int> found;
        for (const QString& id : column(sql, {c.pattern}))
            found.insert(id.toInt());
        EXPECT_EQ(found, c.expected) << c.pattern.toStdString();
    }
}

// Folding exists three times, for QString, for UTF-8 and as an SQL expression, and a search is
// reliable only while they give the same text. The result may be longer or shorter than the
// source: "İ" becomes "i" with a combining dot, and the zero-width non-joiner vanishes.
TEST_P(TextOrder, FoldingIsTheSameInTheProgramAndOnTheEngine)
{
    const struct {
        QString text;
        QString folded;
    } cases[] = {
        {QString(""), QString("")},
        {QStringLiteral("Ali REZAEI"), QStringLiteral("ali rezaei")},
        {QStringLiteral("یيکك"), QStringLiteral("ييكك")},
        {QStringLiteral("۰۱۲۳۴۵۶۷۸۹-٠١٢٣٤٥٦٧٨٩"), QStringLiteral("0123456789-0123456789")},
        {QStringLiteral("کتاب‌ها"), QStringLiteral("كتابها")},
        {QStringLiteral("ÀÉÎ Ω"), QStringLiteral("àéî ω")},
        {QStringLiteral("İstanbul"), QStringLiteral("i\u0307stanbul")},
        {QStringLiteral("Ali علی ۱۲ 🙂"), QStringLiteral("ali علي 12 🙂")},
    };
    // The bound text takes the place of a column name here, so the expression is tested without a
    // table.
    const QString sql = QStringLiteral("SELECT ") + dialect().foldedText(QStringLiteral("?"));
    for (const auto& c : cases) {
        EXPECT_EQ(MDL_Text_Fold(c.text), c.folded) << c.text.toStdString();
        EXPECT_EQ(MDL_Text_Fold_Utf8(c.text.toStdString()), c.folded.toStdString()) << c.text.toStdString();
        EXPECT_EQ(column(sql, {c.text}), QStringList{c.folded}) << c.text.toStdString();
    }
    // Numbers fold as their text.
    EXPECT_EQ(column(QStringLiteral("SELECT ") + dialect().foldedText(QStringLiteral("1394"))), QStringList{"1394"});
}

// Every connection orders and matches, however many open at once; on PostgreSQL a schema made
// before the collation existed gets it from whichever of them comes first.
TEST_P(TextOrder, ConnectionsOpenedTogetherAllOrderAndMatch)
{
    insert(persianNamesInOrder());
    // Puts the schema back into the state of one made before the collation existed, so that the
    // connections below compete to create it.
    if (engine() == Engine::PostgreSQL) {
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("DROP COLLATION ") + MDL_Pg_Schema(g_DBName_H)
                                                     + QLatin1Char('.') + Dialect::textCollation(),
                                          true));
    }
    // Closed before the threads start, as each of them opens the same database through a
    // connection of its own.
    Con_H.close();

    constexpr int Workstations = 3;
    // Holds every thread until all have arrived, so that the opens overlap instead of running one
    // after another.
    std::latch start(Workstations);
    // Sized beforehand, with thread i writing only to slot i, so no lock is needed. The results
    // are checked on the main thread after the join.
    std::vector<QString> failures(Workstations);
    std::vector<QStringList> orders(Workstations);
    std::vector<std::thread> threads;
    for (int i = 0; i < Workstations; ++i) {
        threads.emplace_back([&, i] {
            // Made inside the thread, because Qt allows a database connection to be used only by
            // the thread that created it. The number keeps the connection names apart.
            Connection own(QStringLiteral("text_order_%1").arg(i));
            start.arrive_and_wait();
            const OpenResult opened = MDL_Open_On_Engine(own, g_DBName_H, false);
            if (!opened.ok) {
                failures[i] = opened.error.description;
                return;
            }
            {
                // The query lives in a block of its own so that it is gone before own.close(); an
                // open query would still hold on to the connection.
                QSqlQuery query(own.database());
                query.prepare(QStringLiteral("SELECT Name FROM N WHERE ") + own.dialect().textMatch(QStringLiteral("Name"))
                              + QStringLiteral(" ORDER BY ") + own.dialect().textOrder(QStringLiteral("Name")));
                query.addBindValue(QStringLiteral("%ا%"));
                if (query.exec()) {
                    while (query.next())
                        orders[i] << query.value(0).toString();
                } else {
                    failures[i] = query.lastError().text();
                }
            }
            own.close();
        });
    }
    // The slots may be read only once every thread has ended.
    for (std::thread& thread : threads)
        thread.join();

    for (int i = 0; i < Workstations; ++i) {
        EXPECT_TRUE(failures[i].isEmpty()) << failures[i].toStdString();
        EXPECT_EQ(orders[i], namesWithAlef());
    }
}

// Workstations started together, each a process of its own, all order and match; on PostgreSQL
// a schema made before the collation existed gets it from whichever comes first.
TEST_P(TextOrder, WorkstationProcessesStartedTogetherAllOrderAndMatch)
{
    insert(persianNamesInOrder());
    const QString collation = MDL_Pg_Schema(g_DBName_H) + QLatin1Char('.') + Dialect::textCollation();
    for (const int workstations : {2, 3}) {
        // Dropped again in each round, since the workstations of the round before have created it
        // anew. The DROP has no IF EXISTS, so it also fails the test if they did not.
        if (engine() == Engine::PostgreSQL)
            ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("DROP COLLATION ") + collation, true));
        // The name must match the test at the end of this fixture's part. Its DISABLED_ prefix
        // keeps it out of ordinary runs.
        runWorkstations("TextOrderWorkstation.DISABLED_OrdersAndMatches", workstations);
    }
}

VELMARIS_ON_EVERY_ENGINE(TextOrder);

// One workstation of the test above; runs only in the processes that test starts.
TEST(TextOrderWorkstation, DISABLED_OrdersAndMatches)
{
    // Zero means that this process was not started as a workstation. Without the skip, a run that
    // includes disabled tests would look for a table nobody has prepared.
    if (joinAsWorkstation() == 0)
        GTEST_SKIP() << "run by TextOrder.WorkstationProcessesStartedTogetherAllOrderAndMatch only";

    Connection own(QStringLiteral("text_order_workstation"));
    const OpenResult opened = MDL_Open_On_Engine(own, g_DBName_H, false);
    ASSERT_TRUE(opened.ok) << opened.error.description.toStdString();
    QStringList names;
    {
        // As in the threaded test, the block ends the query before the connection is closed.
        QSqlQuery query(own.database());
        query.prepare(QStringLiteral("SELECT Name FROM N WHERE ") + own.dialect().textMatch(QStringLiteral("Name"))
                      + QStringLiteral(" ORDER BY ") + own.dialect().textOrder(QStringLiteral("Name")));
        query.addBindValue(QStringLiteral("%ا%"));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        while (query.next())
            names << query.value(0).toString();
    }
    own.close();
    EXPECT_EQ(names, namesWithAlef());
}

namespace {

// Names sorted by their order keys, one text or a family and a first name set one after
// another, come in the order of MDL_Text_Compare on the texts in turn: collation first, code
// points where it holds two texts equal, a shorter text before one it begins.
TEST(TextOrderKey, KeysSortAsTheTextsCompare)
{
    // Written as a code point because the character is invisible in the source.
    const QString zwnj(QChar(0x200C));
    // Chosen for the hard cases: an empty text, spellings that differ only in Arabic or Persian
    // letters, the same name with and without the non-joiner, and "رضايي", which begins "رضايي
    // زاده".
    const QStringList texts{QString(),
                            QStringLiteral("علي"),
                            QStringLiteral("علي") + zwnj + QStringLiteral("رضا"),
                            QStringLiteral("عليرضا"),
                            QStringLiteral("علی"),
                            QStringLiteral("كريمي"),
                            QStringLiteral("کریمی"),
                            QStringLiteral("آرش"),
                            QStringLiteral("احمد"),
                            QStringLiteral("۱۲"),
                            QStringLiteral("12"),
                            QStringLiteral("abc"),
                            QStringLiteral("ABC"),
                            QStringLiteral("رضايي زاده"),
                            QStringLiteral("رضايي")};
    // The 15 texts with 4 first names each give 60 pairs, and comparing each with each, itself
    // included, makes 3600 checks in both directions.
    std::vector<std::pair<QString, QString>> pairs;
    for (const QString& family : texts) {
        for (const QString& given : {QStringLiteral("علي"), QStringLiteral("علی"), QString(), QStringLiteral("رضا")})
            pairs.emplace_back(family, given);
    }
    // The second key follows the first with nothing added between them, so a key must mark its own
    // end. Otherwise the first name after "رضايي" could be weighed against the rest of "رضايي
    // زاده", and the shorter family would not reliably come first.
    const auto key = [](const std::pair<QString, QString>& names) {
        QByteArray bytes = MDL_Text_Order_Key(names.first);
        MDL_Append_Text_Order_Key(bytes, names.second);
        return bytes;
    };
    for (const auto& a : pairs) {
        for (const auto& b : pairs) {
            // The first name decides only where the families compare equal. The result is compared
            // with -1, 0 or 1 below, so MDL_Text_Compare has to return exactly these values and
            // not just the right sign.
            int expected = MDL_Text_Compare(a.first, b.first);
            if (expected == 0)
                expected = MDL_Text_Compare(a.second, b.second);
            const QByteArray ka = key(a);
            const QByteArray kb = key(b);
            // Keys are compared as plain bytes, without any collation. Equal keys must mean texts
            // that compare equal, so 0 is checked too.
            const int actual = ka < kb ? -1 : kb < ka ? 1 : 0;
            EXPECT_EQ(actual, expected) << a.first.toStdString() << "," << a.second.toStdString() << " / "
                                        << b.first.toStdString() << "," << b.second.toStdString();
        }
    }
}

}
