/*
 * Checks the data helpers by running real statements and reading the outcome back. The DataHelpers
 * tests share a fixture that registers NewCode, opens the databases and creates table T; the plain
 * tests at the module's edges (text decoding, null rules, search columns, table-name parsing) need
 * no database. A failure is observed in up to three places: g_Last_Err_Number with its text, the
 * senders in the log, and the windows and messages the scripted prompter has recorded. Answers and
 * rejected windows must therefore be scripted before the call that brings them up. The larger
 * tests write through one path and read through another, so a value held just in memory cannot
 * pass for a stored one.
 */
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/read_rows.h"
#include "core/sql_functions.h"
#include "core/transaction.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/log_records.h"
#include "support/scripted_prompter.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Gives a typed null: isValid() is true and isNull() is true. A plain QVariant() is invalid
// instead, and the tests below depend on the difference.
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

// Fixture for the tests that need a database. Table T gives them a primary key to collide on,
// nullable columns, and a column default that shows whether a stored row was read back.
class DataHelpers : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The stand-in for the program database's NewCode: the next code after the largest.
        MDL_Register_Sql_Function({QStringLiteral("NewCode"), 1, [](const QVariantList& args) {
                                       // Null in gives null out, and 41 gives 42. The PostgreSQL
                                       // function below behaves alike, since $1 + 1 is null when
                                       // $1 is null, so the tests can expect the same results from
                                       // both engines.
                                       return args.at(0).isNull() ? QVariant() : QVariant(args.at(0).toLongLong() + 1);
                                   }});
        openCommonAndProgram();
        // Note has a default that the tests leave to the database. Finding 'none' in a recordset
        // that never set Note means the value came from the stored row.
        exec(QStringLiteral("CREATE TABLE T (Code_K INTEGER PRIMARY KEY, Name_K VARCHAR(100), Price BIGINT, "
                           "Note VARCHAR(20) DEFAULT 'none')"));
        // PostgreSQL runs its functions inside the server, so NewCode has to exist there as SQL.
        // OR REPLACE lets the set-up run again on a database that already has the function.
        if (engine() == Engine::PostgreSQL)
            exec(QStringLiteral("CREATE OR REPLACE FUNCTION NewCode(bigint) RETURNS bigint AS "
                                "'SELECT $1 + 1' LANGUAGE sql"));
    }

    // Counts the rows through MDL_Find_Data. A failed read gives an invalid variant, which
    // toLongLong() turns into 0, so a count of 0 tells more next to a look at g_Last_Err_Number.
    // The table name is joined into the statement, so pass a fixed name.
    qint64 count(const QString& table = QStringLiteral("T"))
    {
        return MDL_Find_Data(Con_H, QStringLiteral("Select count(*) From ") + table).toLongLong();
    }

    // Stands in for the user. Answers are used up in the order given, and messages and windows are
    // recorded for the tests to inspect.
    ScriptedPrompter prompter;
};

}

TEST_P(DataHelpers, BoundValuesKeepApostrophesAndPersianText)
{
    // The third name would close the literal and drop T if it were pasted into the statement.
    // Bound as a value it is plain text, and the final count of 3 shows that the table and its
    // rows are still there.
    const QStringList names{QStringLiteral("O'Brien"), QStringLiteral("كريمي ي ك"),
                            QStringLiteral("x'); DROP TABLE T; --")};
    for (int i = 0; i < names.size(); ++i)
        exec(QStringLiteral("INSERT INTO T (Code_K, Name_K) VALUES (?, ?)"), {i + 1, names.at(i)});
    for (int i = 0; i < names.size(); ++i) {
        // Both directions are tried: the name as a result found by its code, then the name as a
        // bound value in the condition. A text altered on the way in or out would fail one of
        // them.
        EXPECT_EQ(MDL_Find_Data(Con_H, QStringLiteral("Select Name_K From T Where Code_K = ?"), {i + 1}).toString(),
                  names.at(i));
        EXPECT_EQ(MDL_Find_Data(Con_H, QStringLiteral("Select Code_K From T Where Name_K = ?"), {names.at(i)})
                      .toInt(),
                  i + 1);
    }
    EXPECT_EQ(count(), 3);
}

TEST_P(DataHelpers, FailingStatementsAreReportedUnderTheirSender)
{
    // Without a Yes the delete would return false before its statement ran, leaving no error to
    // check.
    prompter.answers = {MsgAnswer::Yes};  // the delete question
    prompter.reject({"frmError"});
    const QString bad = QStringLiteral("Select Code_K, Name_K From NoSuchTable");
    Recordset rs;
    // Holds a known value so that the MDL_Find_DualData case can show that a failed read leaves
    // the caller's variable alone.
    QVariant kept = 5;
    // The sender is the name expected in the log, not the function called: MDL_Find_Data,
    // MDL_Find_DualData and MDL_Max_Data appear under MDL_Open_Recordset when their statement
    // fails.
    struct Case {
        const char* sender;
        std::function<bool()> failed;
    };
    const Case cases[] = {
        {"MDL_Open_Recordset", [&] { return !MDL_Open_Recordset(rs, Con_H, bad, RecordsetMode::Read); }},
        {"MDL_Open_Recordset", [&] { return !MDL_Find_Data(Con_H, bad).isValid(); }},
        {"MDL_Open_Recordset", [&] { return !MDL_Find_DualData(Con_H, bad, {}, &kept).isValid() && kept == 5; }},
        {"MDL_Open_Recordset", [&] { return !MDL_Max_Data(Con_H, QStringLiteral("Code_K"), QStringLiteral("NoSuchTable"), 1).isValid(); }},
        {"MDL_Command_Recordset", [&] { return !MDL_Command_Recordset(Con_H, QStringLiteral("UPDATE NoSuchTable SET A = 1"), true); }},
        {"MDL_Delete_Recordset", [&] { return !MDL_Delete_Recordset(Con_H, QStringLiteral("x"), QStringLiteral("DELETE FROM NoSuchTable")); }},
    };
    for (const Case& c : cases) {
        // The error globals keep the last failure. Without clearing them, an error left by the
        // previous case would satisfy the checks for one that reported nothing.
        g_Last_Err_Number = 0;
        g_Last_Err_Text.clear();
        EXPECT_TRUE(c.failed()) << c.sender;
        EXPECT_NE(g_Last_Err_Number, 0) << c.sender;
        // PostgreSQL folds unquoted names to lower case in its messages, while SQLite repeats them
        // as written, hence the comparison without regard to case.
        EXPECT_TRUE(g_Last_Err_Text.contains(QLatin1String("nosuchtable"), Qt::CaseInsensitive))
            << c.sender << " " << g_Last_Err_Text.toStdString();
        // The log grows from case to case, so the newest entry is the one compared. With an empty
        // log the index is -1, for which value() gives an empty string, and the check fails
        // without reading outside the list.
        EXPECT_EQ(loggedSenders().value(loggedSenders().size() - 1), QLatin1String(c.sender));
    }
    EXPECT_FALSE(rs.isOpen());
}

TEST_P(DataHelpers, CommandWithoutReportFailsSilently)
{
    // With the last argument false, the return value is the sole sign of failure: no error number,
    // no log entry and no window. The same call with true is reported, as the test above shows.
    EXPECT_FALSE(MDL_Command_Recordset(Con_H, QStringLiteral("DROP TABLE NoSuchTable"), false));
    EXPECT_EQ(g_Last_Err_Number, 0);
    EXPECT_TRUE(loggedSenders().isEmpty());
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

TEST_P(DataHelpers, FindDataGivesEmptyForNullAndForNoRow)
{
    exec(QStringLiteral("INSERT INTO T (Code_K, Name_K) VALUES (1, NULL)"));
    // A null column and a missing row both come back as an invalid variant, so a caller cannot
    // tell them apart from the result. The error number stays 0 because neither counts as a
    // failure.
    EXPECT_FALSE(MDL_Find_Data(Con_H, QStringLiteral("Select Name_K From T Where Code_K = 1")).isValid());
    EXPECT_FALSE(MDL_Find_Data(Con_H, QStringLiteral("Select Name_K From T Where Code_K = 2")).isValid());
    EXPECT_EQ(g_Last_Err_Number, 0);
}

TEST_P(DataHelpers, FindDualDataFillsOnlyTheColumnsThere)
{
    prompter.reject({"frmError"});
    exec(QStringLiteral("INSERT INTO T (Code_K, Name_K, Price) VALUES (1, ?, NULL)"), {QStringLiteral("علي")});
    const QVariant untouched = QStringLiteral("before");

    QVariant v1 = untouched, v2 = untouched, v3 = untouched;
    // The first column is the return value and the later ones go to the pointers in order: Name_K
    // to v1, Price to v2. There is no fourth column for v3.
    const QVariant first = MDL_Find_DualData(Con_H, QStringLiteral("Select Code_K, Name_K, Price From T"), {}, &v1,
                                             &v2, &v3);
    EXPECT_EQ(first.toInt(), 1);
    EXPECT_EQ(v1.toString(), QStringLiteral("علي"));
    EXPECT_FALSE(v2.isValid()) << "a null column becomes empty";
    EXPECT_EQ(v3, untouched) << "no fourth column: the value is kept";

    v1 = untouched;
    EXPECT_FALSE(MDL_Find_DualData(Con_H, QStringLiteral("Select Code_K, Name_K From T Where Code_K = 9"), {}, &v1)
                     .isValid());
    EXPECT_EQ(v1, untouched) << "no row: nothing changes";
    EXPECT_EQ(g_Last_Err_Number, 0);

    // A statement with a single column is refused, although the row exists. That differs from the
    // missing fourth column above, which passes without an error.
    EXPECT_FALSE(MDL_Find_DualData(Con_H, QStringLiteral("Select Code_K From T"), {}, &v1).isValid());
    EXPECT_EQ(v1, untouched);
    EXPECT_NE(g_Last_Err_Number, 0);
    // Entry 0 is the first one logged, so this also shows that the two earlier calls wrote nothing
    // to the log.
    EXPECT_EQ(loggedSenders().value(0), QStringLiteral("MDL_Find_DualData"));
}

TEST_P(DataHelpers, MaxDataProposesTheNextCodeOrTheStartValue)
{
    // T is still empty here, so there is no largest code and the start value is proposed.
    EXPECT_EQ(MDL_Max_Data(Con_H, QStringLiteral("Code_K"), QStringLiteral("T"), 1001).toInt(), 1001);
    exec(QStringLiteral("INSERT INTO T (Code_K, Price) VALUES (0, 500)"));
    EXPECT_EQ(MDL_Max_Data(Con_H, QStringLiteral("Code_K"), QStringLiteral("T"), 1001).toInt(), 1001)
        << "next code 1 counts as none";
    exec(QStringLiteral("INSERT INTO T (Code_K, Price) VALUES (41, 50)"));
    EXPECT_EQ(MDL_Max_Data(Con_H, QStringLiteral("Code_K"), QStringLiteral("T"), 1001).toInt(), 42);
    // The table argument may carry a condition with its own bound values. Price > 100 leaves just
    // code 0 (price 500), because code 41 has price 50; the next code would be 1, which counts as
    // none, so the start value 7 comes back.
    EXPECT_EQ(MDL_Max_Data(Con_H, QStringLiteral("Code_K"), QStringLiteral("T Where Price > ?"), 7, {100}).toInt(), 7);
    EXPECT_EQ(g_Last_Err_Number, 0);
}

// A text read from either engine decodes as Qt's decoder decodes it, whether it is taken the short
// way (characters of one and two bytes) or handed over to Qt (wider characters, bytes that are no
// UTF-8, a character cut off at the end).
TEST(TextFromUtf8, DecodedAsQtDecodes)
{
    // The text with a zero byte is built with its length, 3, since the constructor would otherwise
    // stop at the zero. The last four are malformed in different ways: an overlong form, a
    // continuation byte with no lead, a lead byte at the very end, and a lead byte followed by an
    // ordinary letter.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArrayLiteral("Code_K 0105001"),
        QStringLiteral("برنج هاشمي - كيسه").toUtf8(),
        QStringLiteral("Güte 'ç' ۱۲۳").toUtf8(),
        QByteArray("a\0b", 3),
        QStringLiteral("قيمت €").toUtf8(),
        QStringLiteral("ولمار \U0001F600").toUtf8(),
        QByteArray("\xC0\x80 overlong"),
        QByteArray("\x80 alone"),
        QByteArray("cut \xD8"),
        QByteArray("\xD8\x41 not continued"),
    };
    // The expected text comes from Qt itself, so the replacement characters for malformed input
    // need not be spelled out here. Bytes are printed as hex because some of them form no readable
    // text.
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(MDL_Text_From_Utf8(bytes.constData(), bytes.size()), QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
}

TEST(NullAndEmpty, EmptyToNullFollowsTheVariantRules)
{
    struct Case {
        QVariant in;
        bool becomesNull;
    };
    // Numeric zero and empty text become null, but the text "0" and a single space are kept: the
    // variant's type decides, not how the value looks when printed.
    const Case cases[] = {
        {QVariant(), true},
        {QString(), true},
        {QStringLiteral(""), true},
        {0, true},
        {0.0, true},
        {qint64(0), true},
        {QStringLiteral("0"), false},
        {5, false},
        {QStringLiteral(" "), false},
        {QStringLiteral("علي"), false},
    };
    for (const Case& c : cases) {
        const QVariant out = MDL_Empty_To_Null(c.in);
        // The result must be valid even where it is null, meaning a typed null and not an empty
        // variant. Where nothing is converted, the value has to come back equal to the input.
        EXPECT_TRUE(out.isValid()) << c.in.toString().toStdString();
        EXPECT_EQ(out.isNull(), c.becomesNull) << c.in.toString().toStdString();
        if (!c.becomesNull)
            EXPECT_EQ(out, c.in);
    }
    EXPECT_TRUE(MDL_Empty_To_Null(nullText()).isNull());

    // The opposite direction turns a typed null into an invalid variant. It is not an exact
    // inverse: empty text stays empty text here, although MDL_Empty_To_Null would make it null.
    EXPECT_FALSE(MDL_Null_To_Empty(nullText()).isValid());
    EXPECT_FALSE(MDL_Null_To_Empty(QVariant(QMetaType::fromType<qint64>())).isValid());
    EXPECT_EQ(MDL_Null_To_Empty(5), QVariant(5));
    EXPECT_EQ(MDL_Null_To_Empty(QStringLiteral("")), QVariant(QStringLiteral("")));
}

TEST(SearchColumns, TripleAndEmptyVariant)
{
    Search_Column entry;
    MDL_Set_Triple(entry, QStringLiteral("K.Code_K"), QStringLiteral("كد خير"), true);
    EXPECT_EQ(entry.Column_Name, QStringLiteral("K.Code_K"));
    EXPECT_EQ(entry.Column_Caption, QStringLiteral("كد خير"));
    EXPECT_TRUE(entry.Is_Number);
    // A null pointer is accepted and gives an invalid variant.
    EXPECT_FALSE(MDL_Empty_Variant(nullptr).isValid());
}

TEST_P(DataHelpers, DeleteRunsOnlyWhenConfirmed)
{
    exec(QStringLiteral("INSERT INTO T (Code_K) VALUES (1)"));
    // One answer for each of the two calls: the first delete is refused, the second confirmed.
    prompter.answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_FALSE(MDL_Delete_Recordset(Con_H, QStringLiteral("كد 1"), QStringLiteral("DELETE FROM T Where Code_K = ?"), {1}));
    EXPECT_EQ(count(), 1);
    // Stops the test if no message was recorded, because the checks below read message 0. It also
    // shows that a single question was asked for the refused delete.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("آيا مايل به حذف كد 1 هستيد؟"));
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::Question);
    EXPECT_EQ(prompter.shown(0).title, std::optional<QString>(QStringLiteral("حذف")));

    EXPECT_TRUE(MDL_Delete_Recordset(Con_H, QStringLiteral("كد 1"), QStringLiteral("DELETE FROM T Where Code_K = ?"), {1}));
    EXPECT_EQ(count(), 0);
    // A refused delete returns false just as a failed one does. The error number still being 0 is
    // what shows that the refusal was not treated as an error.
    EXPECT_EQ(g_Last_Err_Number, 0);
}

// A table's key as the engine holds it, however its name is written: PostgreSQL keeps an unquoted
// name in lower case, and a key not found there made every save of a record name the row by each
// value it read, and ask the catalogue for the key again at every save.
TEST_P(DataHelpers, PrimaryKeyIsFoundHoweverTheTableIsNamed)
{
    for (const char* name : {"T", "t"}) {
        const QStringList key = Con_H.primaryKey(QLatin1String(name));
        ASSERT_EQ(key.size(), 1) << name;
        // The key comes back in the engine's own spelling, code_k on PostgreSQL, so callers must
        // not compare it with exact case.
        EXPECT_EQ(key.first().compare(QStringLiteral("Code_K"), Qt::CaseInsensitive), 0) << name;
    }
}

TEST_P(DataHelpers, UnknownModeOpensNothing)
{
    Recordset rs;
    ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, QStringLiteral("Select * From T"), RecordsetMode::Read));
    EXPECT_TRUE(rs.isOpen());
    // The mode is neither Read nor Update. Success with no error, despite a table that does not
    // exist, shows that the statement was not run; the recordset opened just before is closed all
    // the same.
    EXPECT_TRUE(MDL_Open_Recordset(rs, Con_H, QStringLiteral("Select * From NoSuchTable"), static_cast<RecordsetMode>(2)));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(g_Last_Err_Number, 0);
}

// A read-only recordset gives every value as the driver itself would: type, null and content,
// through value() and takeRows(), for stored and computed columns, empty text and empty results.
TEST_P(DataHelpers, ReadRecordsetGivesTheDriversValues)
{
    const bool sqlite = engine() == Engine::SQLite;
    // Every kind of column the schema makes, as each engine makes it.
    exec(QStringLiteral("CREATE TABLE V (Code_K INTEGER PRIMARY KEY, Name_K VARCHAR(100), Rate %1, Data %2, "
                        "Price BIGINT, Share NUMERIC(18,2), Flag SMALLINT, Made %3, Mark CHAR(2))")
             .arg(sqlite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION"),
                  sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA"),
                  sqlite ? QStringLiteral("TEXT") : QStringLiteral("timestamp(0) without time zone")));
    // Row 1 fills every column, with a zero byte, 0xff, a backslash and a quote among the bytes.
    // Row 2 has empty text, empty bytes and negative numbers; row 3 is null except for its key and
    // Rate. In rows 4 and 5 the letter U+0631 takes two bytes, so 64 of them make 128 bytes, and
    // 63 plus one 'a' make 127.
    const QList<QVariantList> stored{
        {1, QStringLiteral("علي رضا\u200cزاده 🌹"), 2.5, QByteArray("\0\xff\\'", 4), qint64(9000000000000000), QStringLiteral("12.50"),
         1, QStringLiteral("1394-06-01 12:34:56"), QStringLiteral("a")},
        {2, QStringLiteral(""), nullText(), QByteArray(""), qint64(-5), QStringLiteral("-0.01"), 0,
         QStringLiteral("2015-08-23 00:00:00"), QStringLiteral("ي")},
        {3, nullText(), -0.125, QVariant(QMetaType::fromType<QByteArray>()), nullText(), nullText(), nullText(),
         nullText(), nullText()},
        // Sizes on either side of 128 bytes, and a value too large to share the storage's blocks.
        {4, QString(64, QChar(0x631)), 0.0, QByteArray(127, 'x'), 0, nullText(), nullText(), nullText(), nullText()},
        {5, QString(63, QChar(0x631)) + QLatin1Char('a'), 1.0, QByteArray(600 * 1024, '\x01'), 1, nullText(), nullText(),
         nullText(), nullText()},
    };
    for (const QVariantList& row : stored)
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO V VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), true,
                                          row));

    struct Case {
        const char* sql;
        QVariantList values;
    };
    // The question mark inside quotes in the fourth statement is text and must not use up a bound
    // value: two values serve the two real placeholders. The null bound to Code_K matches nothing,
    // so that statement finds rows 1 and 3, by name and by null name. The condition Code_K > 99
    // supplies the empty result.
    QList<Case> cases = {
        {"SELECT * FROM V ORDER BY Code_K", {}},
        {"SELECT Code_K * 2 AS A, Name_K || 'x' AS B, NULL AS C, 'ثابت' AS D, Rate / 2 AS E FROM V WHERE Code_K >= ? ORDER BY Code_K", {2}},
        {"SELECT * FROM V WHERE Code_K > ?", {99}},
        {"SELECT Code_K, Name_K, '?' AS Q FROM V WHERE Name_K = ? OR Name_K IS NULL OR Code_K = ? ORDER BY Code_K;",
         {QStringLiteral("علي رضا\u200cزاده 🌹"), nullText()}},
        {"SELECT Price + 1 AS P, Share * 2 AS S, Flag = 1 AS F, Made FROM V ORDER BY Code_K", {}},
        // Enough rows and bytes to fill more than one block of each kind.
        {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
         "SELECT i, Name_K || i AS T, Data FROM n JOIN V ON V.Code_K = ? ORDER BY i",
         {4}},
        // Texts equal to the one above them in their column, texts of the same size that differ,
        // and empty texts and nulls between equal ones.
        {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
         "SELECT i, CASE WHEN i % 4 < 2 THEN 'رضا' ELSE 'رضي' END AS Same, "
         "CASE WHEN i % 3 = 0 THEN NULL WHEN i % 3 = 1 THEN '' ELSE '1394/06/01' END AS Gap, "
         "substr('abcdef', 1 + i % 2, 3) AS Turn FROM n ORDER BY i",
         {}},
        // Characters of every width of UTF-8, the ends of two bytes (U+0080, U+07FF) and the
        // first of three, alone and among Persian text.
        {"SELECT CAST(? AS VARCHAR(60)) AS Two, CAST(? AS VARCHAR(60)) AS Wider, CAST(? AS VARCHAR(60)) AS Latin, "
         "CAST(? AS VARCHAR(60)) AS Edge",
         {QStringLiteral("\u00e9 \u00ff\u07ff \u0631\u0636\u0627"), QStringLiteral("\u0631\u0636\u0627\u0800 \u200c\U0001F339x"),
          QStringLiteral("abc 1394/06/01"), QStringLiteral("\u0080")}},
    };
    // The ends of the server's whole numbers, a number the driver wraps, a void's empty text, and
    // bytes in either case of hex digits.
    if (!sqlite)
        cases << Case{"SELECT (-9223372036854775807 - 1)::int8 AS L8, 9223372036854775807::int8 AS H8, 0::int8 AS Z8, "
                      "(-2147483647 - 1)::int4 AS L4, 2147483647::int4 AS H4, (-32768)::int2 AS L2, "
                      "'4294967295'::xid AS X, pg_sleep(0) AS V, ''::bytea AS E, '\\x00ff7F'::bytea AS B",
                      {}};
    // Runs each statement twice, first with a bare QSqlQuery to collect what the driver gives,
    // then through a Recordset, and compares the two value by value. No expected values are
    // written down, so a new statement can be added to the list alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        QSqlQuery driver(Con_H.database());
        ASSERT_TRUE(MDL_Run_Statement(driver, QLatin1String(c.sql), c.values));
        QList<QVariantList> expected;
        while (driver.next()) {
            QVariantList row;
            for (int i = 0; i < driver.record().count(); ++i)
                row << driver.value(i);
            expected << row;
        }
        // Equality by itself is too lenient: QVariant finds an int equal to a 64-bit integer of
        // the same value, QString finds null text equal to empty text, and QDateTime compares
        // moments whatever their time spec. The extra conditions catch those differences.
        const auto same = [](const QVariant& got, const QVariant& want) {
            return got.typeId() == want.typeId() && got.isNull() == want.isNull() && got == want
                   && got.toString().isNull() == want.toString().isNull()
                   && got.toDateTime().timeSpec() == want.toDateTime().timeSpec();
        };

        Recordset rs;
        ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, QLatin1String(c.sql), RecordsetMode::Read, c.values));
        ASSERT_EQ(rs.recordCount(), expected.size());
        EXPECT_EQ(rs.fieldCount(), driver.record().count());
        int row = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                EXPECT_TRUE(same(rs.value(i), expected[row][i])) << row << ':' << i << ' ' << rs.value(i).typeName()
                                                                  << ' ' << qPrintable(rs.value(i).toString());
        }
        // The loop has moved past the last row, where value() gives an invalid variant and not the
        // last row's data.
        EXPECT_FALSE(rs.value(0).isValid());
        rs.moveLast();
        // An empty result has no last row, and constLast() may not be called on an empty list.
        // Here the value is fetched by field name, where the loop above used the index.
        if (!expected.isEmpty())
            EXPECT_TRUE(same(rs.value(rs.fieldNames().constLast()), expected.constLast().constLast()));
        // Taking the rows closes the recordset, as the last check confirms, so this has to come
        // after the checks that read through rs.
        const QList<QVariantList> taken = rs.takeRows();
        ASSERT_EQ(taken.size(), expected.size());
        for (qsizetype r = 0; r < taken.size(); ++r)
            for (qsizetype i = 0; i < taken[r].size(); ++i)
                EXPECT_TRUE(same(taken[r][i], expected[r][i])) << r << ':' << i;
        EXPECT_FALSE(rs.isOpen());
    }
}

// A statement that fails after its first rows opens nothing and is reported as any other.
TEST_P(DataHelpers, ReadThatFailsHalfWayOpensNothing)
{
    for (int code = 1; code <= 3; ++code)
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO T (Code_K) VALUES (?)"), true, {code}));
    prompter.reject({"frmError"});
    Recordset rs;
    // For code 3 the sum is 3 - 9223372036854775807 - 4 = -9223372036854775808, the smallest
    // 64-bit integer. Its absolute value does not fit in 64 bits, so abs() raises an error. Codes
    // 1 and 2 sort first and take the ELSE branch, which puts good rows ahead of the failing one.
    EXPECT_FALSE(MDL_Open_Recordset(rs, Con_H,
                                    QStringLiteral("SELECT CASE WHEN Code_K = 3 THEN abs(Code_K - 9223372036854775807 - 4) "
                                                   "ELSE Code_K END FROM T ORDER BY Code_K"),
                                    RecordsetMode::Read));
    EXPECT_FALSE(rs.isOpen());
    // The rows ahead of the failing one must not remain as a partial result.
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_NE(g_Last_Err_Number, 0);
    EXPECT_EQ(loggedSenders().value(0), QStringLiteral("MDL_Open_Recordset"));
}

TEST_P(DataHelpers, RecordsetAddsAndChangesRowsByKey)
{
    Recordset rs;
    // No row has code 7 yet. The empty result still brings the columns along, which is what lets a
    // row be added to it.
    ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, QStringLiteral("Select * From T Where Code_K = ?"), RecordsetMode::Update, {7}));
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.isUpdatable());
    ASSERT_TRUE(rs.addNew());
    EXPECT_TRUE(rs.setValue(QStringLiteral("Code_K"), 7));
    // Column names match without regard to case: name_k sets Name_K. The unknown column on the
    // next line is turned down with false and does not spoil the save that follows.
    EXPECT_TRUE(rs.setValue(QStringLiteral("name_k"), QStringLiteral("O'Hara كاظمي")));
    EXPECT_FALSE(rs.setValue(QStringLiteral("NoSuchColumn"), 1));
    ASSERT_TRUE(MDL_Update_Recordset(rs, SaveRows::Current));
    EXPECT_EQ(rs.value(QStringLiteral("Note")).toString(), QStringLiteral("none")) << "the stored row is read back";

    // Opening again fetches the row from the database, so the check on the name does not rest on
    // what rs still held from the insert.
    ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, QStringLiteral("Select Code_K, Name_K, Price From T Where Code_K = ?"), RecordsetMode::Update, {7}));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("Name_K")).toString(), QStringLiteral("O'Hara كاظمي"));
    rs.setValue(QStringLiteral("Price"), qint64(1500000));
    // Stores an empty name as null. The read at the end then finds an invalid variant in place of
    // "before".
    rs.setValue(QStringLiteral("Name_K"), MDL_Empty_To_Null(QString()));
    ASSERT_TRUE(MDL_Update_Recordset(rs, SaveRows::Current));

    QVariant name = QStringLiteral("before");
    EXPECT_EQ(MDL_Find_DualData(Con_H, QStringLiteral("Select Price, Name_K From T Where Code_K = 7"), {}, &name)
                  .toLongLong(),
              1500000);
    EXPECT_FALSE(name.isValid());
    // One row in total means that the second save changed the existing row and did not insert
    // another.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(g_Last_Err_Number, 0);
}

TEST_P(DataHelpers, BatchUpdateWritesAllRowsOrNone)
{
    prompter.answers = {MsgAnswer::Yes};  // the taken code
    exec(QStringLiteral("INSERT INTO T (Code_K) VALUES (2)"));
    Recordset rs;
    ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, QStringLiteral("Select * From T"), RecordsetMode::Update));
    rs.addNew();
    rs.setValue(QStringLiteral("Code_K"), 1);
    rs.addNew();
    rs.setValue(QStringLiteral("Code_K"), 2);  // taken
    // Code 1 could be inserted, but code 2 breaks the primary key. The save is all or nothing, so
    // the count stays at the one row that was there before.
    EXPECT_FALSE(MDL_Update_Recordset(rs, SaveRows::All));
    EXPECT_EQ(count(), 1) << "the first row went back with the second";
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(loggedSenders().value(0), QStringLiteral("MDL_Update_Recordset"));

    // The second added row is still the current one after the failure, so changing its code from 2
    // to 3 removes the clash. Both rows are still pending and go in together: 1 + 2 = 3.
    rs.setValue(QStringLiteral("Code_K"), 3);
    EXPECT_TRUE(MDL_Update_Recordset(rs, SaveRows::All));
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(rs.hasPendingChanges());
}

TEST_P(DataHelpers, ChangedRowThatWentAwayIsReported)
{
    prompter.reject({"frmError"});
    exec(QStringLiteral("INSERT INTO T (Code_K, Name_K) VALUES (1, 'a')"));
    Recordset rs;
    ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, QStringLiteral("Select * From T"), RecordsetMode::Update));
    // Removes the row behind the recordset's back. To the engine, an UPDATE that matches no row is
    // a success, so the failure expected below has to come from noticing that nothing was changed.
    exec(QStringLiteral("DELETE FROM T"));
    rs.setValue(QStringLiteral("Name_K"), QStringLiteral("b"));
    EXPECT_FALSE(MDL_Update_Recordset(rs, SaveRows::Current));
    EXPECT_NE(g_Last_Err_Number, 0);
    // The save must not bring the deleted row back as a new one.
    EXPECT_EQ(count(), 0);
}

TEST_P(DataHelpers, TableWithoutKeyIsUpdatedByItsValuesAsRead)
{
    exec(QStringLiteral("CREATE TABLE Setting (Code_Company INTEGER, Name_Company VARCHAR(50), Matn VARCHAR(50))"));
    // The null is there on purpose. With no key the row is found by the values read, and in SQL "=
    // NULL" matches nothing, so a null column needs a different condition from the others.
    exec(QStringLiteral("INSERT INTO Setting VALUES (0, NULL, 'x')"));
    Recordset rs;
    ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, QStringLiteral("Select * from Setting"), RecordsetMode::Update));
    EXPECT_TRUE(rs.keyColumns().isEmpty());
    // Both changed columns also help to find the row. The search has to use the old values, 0 and
    // null, while 12 and the new name are what gets written.
    rs.setValue(QStringLiteral("Code_Company"), 12);
    rs.setValue(QStringLiteral("Name_Company"), QStringLiteral("خيريه"));
    ASSERT_TRUE(MDL_Update_Recordset(rs, SaveRows::Current));
    QVariant name;
    EXPECT_EQ(MDL_Find_DualData(Con_H, QStringLiteral("Select Code_Company, Name_Company From Setting"), {}, &name).toInt(), 12);
    EXPECT_EQ(name.toString(), QStringLiteral("خيريه"));
}

TEST_P(DataHelpers, NestedTransactionRollsBackOnlyItsOwnWork)
{
    {
        Transaction outer(Con_H);
        ASSERT_TRUE(outer.isActive());
        exec(QStringLiteral("INSERT INTO T (Code_K) VALUES (1)"));
        {
            // Leaves its scope without a commit, which undoes code 2 alone. The outer transaction
            // stays open and can still commit code 1, giving the count of 1 below.
            Transaction inner(Con_H);
            ASSERT_TRUE(inner.isActive());
            exec(QStringLiteral("INSERT INTO T (Code_K) VALUES (2)"));
        }
        EXPECT_TRUE(Transaction::isOpenOn(Con_H));
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_FALSE(Transaction::isOpenOn(Con_H));
    EXPECT_EQ(count(), 1);
    {
        // The same rule without nesting: an outermost transaction that ends without commit() takes
        // its insert back, so code 3 does not appear.
        Transaction dropped(Con_H);
        exec(QStringLiteral("INSERT INTO T (Code_K) VALUES (3)"));
    }
    EXPECT_EQ(count(), 1);
}

TEST_P(DataHelpers, LostConnectionIsReopenedAndTheReadRepeatedOnce)
{
    prompter.reject({"frm_ST_DataOpen"});
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "an embedded database cannot lose its connection";
    exec(QStringLiteral("INSERT INTO T (Code_K, Name_K) VALUES (1, 'kept')"));
    // The process id identifies the server session. It is used to end that session and, at the
    // end, to show that a different one has taken its place.
    const QVariant pid = MDL_Find_Data(Con_H, QStringLiteral("Select pg_backend_pid()"));
    ASSERT_TRUE(pid.isValid());

    // Another session ends ours, as a server restart or a network cut would.
    const QString other = QStringLiteral("killer_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The clone has a connection name of its own, so the session can be ended from outside.
        // The inner block matters: db and the query must be destroyed before removeDatabase(), or
        // Qt warns that the connection is still in use.
        QSqlDatabase db = Con_H.database().cloneDatabase(Con_H.database(), other);
        ASSERT_TRUE(db.open());
        QSqlQuery kill(db);
        ASSERT_TRUE(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toInt())));
        db.close();
    }
    QSqlDatabase::removeDatabase(other);

    // This is the first statement sent on our connection since its session was ended. The caller
    // still gets the row, as if nothing had happened.
    EXPECT_EQ(MDL_Find_Data(Con_H, QStringLiteral("Select Name_K From T Where Code_K = ?"), {1}).toString(),
              QStringLiteral("kept"));
    EXPECT_EQ(g_Last_Err_Number, 0) << g_Last_Err_Text.toStdString();
    EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frmError")));
    // The loss is logged exactly once, under the reading function, though the user sees no error
    // window and the error number is 0. A second entry would mean that the repeated read had
    // failed too.
    EXPECT_EQ(loggedSenders(QStringLiteral("Error.log")), QStringList{QStringLiteral("MDL_Open_Recordset")});
    EXPECT_NE(MDL_Find_Data(Con_H, QStringLiteral("Select pg_backend_pid()")), pid);
    // The new session must be on the same database as before, not on some default one.
    EXPECT_EQ(Con_H.databaseName(), g_DBName_H);
}

// GoogleTest runs TEST_P cases just for the parameters their suite is instantiated with, so the
// DataHelpers tests depend on this line.
VELMARIS_ON_EVERY_ENGINE(DataHelpers);

TEST(SingleTable, OnlyAStatementOverOneTableIsUpdatable)
{
    struct Case {
        const char* sql;
        const char* table;
    };
    // An empty table name means the statement cannot be updated. Subqueries in the column list or
    // the condition do not count against it: "In (Select Y From B)" still gives A. Aliases and a
    // closing semicolon are dropped, while a schema prefix is kept. A comma, a join, a subquery as
    // the source, a union or a statement other than a select gives the empty name.
    const Case cases[] = {
        {"Select * From K_Velmar Where Code_K = ?", "K_Velmar"},
        {"select * from Setting", "Setting"},
        {"Select * From Version;", "Version"},
        {"Select K.* From K_Velmar K Where K.Code_K = ?", "K_Velmar"},
        {"Select * From K_Velmar As K Order By Code_K", "K_Velmar"},
        {"Select * From E_Sorvane.PUser Where ID_U = ?", "E_Sorvane.PUser"},
        {"Select *, (Select Max(A) From B) As M From C Where D = 1", "C"},
        {"Select * From A Where X In (Select Y From B)", "A"},
        {"Select * From A, B", ""},
        {"Select * From A Join B On A.X = B.X", ""},
        {"Select * From A a Left Join B b On a.X = b.X", ""},
        {"Select * From (Select * From A) x", ""},
        {"Select * From A Union Select * From B", ""},
        {"Update A Set X = 1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MDL_Single_Table(QString::fromUtf8(c.sql)), QString::fromUtf8(c.table)) << c.sql;
}
