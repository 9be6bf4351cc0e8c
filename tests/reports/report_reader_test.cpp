#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/report_codes.h"
#include "support/scripted_prompter.h"

#include "core/data_helpers.h"
#include "core/recordset.h"
#include "report_engine/report_data.h"
#include "report_engine/report_reader.h"


namespace {

// The rows a report reads through the engine's own library against the same statement read
// through Qt: the layouts and the sort cannot tell the two apart.
class ReportFrameReader : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Rr (Code INT NOT NULL, Big BIGINT, Small SMALLINT, Name VARCHAR(50), "
                                        "Fixed CHAR(4), Note TEXT, Amount NUMERIC(18, 2), Rate DOUBLE PRECISION)")));
        const QVariantList rows[] = {
            {3, 9000000000LL, 7, QStringLiteral("علي ي ك"), QStringLiteral("ab"), QStringLiteral("a'b?"), 12.5, 0.25},
            {1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {2, -4, 0, QString(), QStringLiteral("1234"), QStringLiteral("%_"), -3, 1e10},
        };
        for (const QVariantList& row : rows)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Rr VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), row));
    }

    static ReportRows throughQt(const QString& sql, const QVariantList& values)
    {
        Recordset rs;
        EXPECT_TRUE(MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read, values));
        return {rs.fieldNames(), rs.takeRows()};
    }

    static void expectSame(const ReportRows& read, const ReportRows& qt)
    {
        EXPECT_EQ(read.columns, qt.columns);
        ASSERT_EQ(read.count(), qt.count());
        for (int r = 0; r < qt.count(); ++r) {
            for (int c = 0; c < qt.columns.size(); ++c) {
                const QVariant mine = read.value(r, c);
                const QVariant theirs = qt.value(r, c);
                const std::string where = "row " + std::to_string(r) + ", " + qt.columns.value(c).toStdString();
                EXPECT_EQ(mine.typeId(), theirs.typeId()) << where;
                EXPECT_EQ(mine.isNull(), theirs.isNull()) << where;
                EXPECT_EQ(mine, theirs) << where;
            }
        }
    }
};

TEST_P(ReportFrameReader, GivesTheRowsQtGivesForEveryKindOfColumnAndBoundValue)
{
    struct Case {
        const char* sql;
        QVariantList values;
    };
    const Case cases[] = {
        {"SELECT * FROM Rr ORDER BY Code", {}},
        {"SELECT Rr.Code, Name || '?' AS Asked, Code * 2 AS Twice, Amount / 4 AS Quarter FROM Rr "
         "WHERE Code >= ? AND Note <> ? ORDER BY Code",
         {2, QStringLiteral("it's")}},
        {"SELECT Code FROM Rr WHERE Name = ? OR Code = ?", {QStringLiteral("علي ي ك"), true}},
        {"SELECT Code, Name FROM Rr WHERE Code > ?", {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ReportRows read;
        ASSERT_EQ(MDL_Read_Report_Rows(Con_H, QString::fromUtf8(c.sql), c.values, {}, read), ReportReadResult::Read);
        expectSame(read, throughQt(QString::fromUtf8(c.sql), c.values));
    }
}

TEST_P(ReportFrameReader, KeepsTheLayoutsAndTheSortsColumnsAndSortsAsBefore)
{
    ReportData data;
    data.source = QStringLiteral("Rr");
    data.where = {{QStringLiteral("Code"), ReportOperator::Greater, {0}}};
    data.sort = {QStringLiteral("Rr.Code")};
    data.columns = {QStringLiteral("NAME"), QStringLiteral("Amount"), QStringLiteral("NoSuchColumn")};
    ReportRows rows;
    QString error;
    ASSERT_TRUE(MDL_Report_Read(data, rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.columns.size(), 3);
    EXPECT_EQ(rows.column(QStringLiteral("Code")), 0);
    EXPECT_EQ(rows.column(QStringLiteral("Name")), 1);
    EXPECT_EQ(rows.column(QStringLiteral("Amount")), 2);
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.value(0, 0).toInt(), 1);
    EXPECT_EQ(rows.value(2, 1).toString(), QStringLiteral("علي ي ك"));

    // No columns named: every column, as before.
    data.columns.clear();
    ASSERT_TRUE(MDL_Report_Read(data, rows, &error));
    EXPECT_EQ(rows.columns.size(), 8);
}

// Where every sort key is a whole number the engine may sort (PostgreSQL then sorts with several
// processes); the order must still be the program's: nulls first, texts in Persian order (Latin
// after Persian, unlike the engines' collations), ties broken by the next key.
TEST_P(ReportFrameReader, SortsAsTheProgramWhicheverSideSorts)
{
    for (const QVariantList& row : {QVariantList{4, 9000000000LL, 0, QStringLiteral("b"), {}, {}, {}, {}},
                                    QVariantList{5, QVariant(), 7, QStringLiteral("گل"), {}, {}, {}, {}}})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Rr VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), row));
    struct Case {
        QStringList sort;
        QList<int> codes;
    };
    const Case cases[] = {
        {{"Big", "Rr.Code"}, {1, 5, 2, 3, 4}},
        {{"Small", "Code"}, {1, 2, 4, 3, 5}},
        {{"Name", "Code"}, {1, 2, 3, 5, 4}},
        {{"Small", "Name"}, {1, 2, 4, 3, 5}},
        {{"Amount", "Code"}, {1, 4, 5, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort.join(QLatin1Char(',')).toStdString());
        ReportData data;
        data.source = QStringLiteral("Rr");
        data.sort = c.sort;
        data.columns = {QStringLiteral("Code"), QStringLiteral("Fixed")};
        EXPECT_EQ(reportCodes(data, QStringLiteral("Code")), c.codes);
    }
}

// Rows that come in the order of whole-number keys are left as read, and any others sorted: a
// tie in the first key is decided by the next, a later key may fall once an earlier one rose,
// and a null among the keys (nulls come first) is ordered as the program orders it.
TEST_P(ReportFrameReader, LeavesRowsInKeyOrderAsReadAndSortsTheOthers)
{
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Kk (Id INT NOT NULL, A BIGINT, B INT)")));
    struct Case {
        const char* name;
        QList<QVariantList> rows;  // A and B, in the order read; Id counts them
        QList<int> ids;
    };
    const Case cases[] = {
        {"tie decided by the next key", {{1, 2}, {1, 1}, {2, 0}}, {1, 0, 2}},
        {"already in order", {{1, 5}, {2, 0}, {2, 0}, {3, -1}}, {0, 1, 2, 3}},
        {"first key falls", {{2, 0}, {1, 9}, {3, 0}}, {1, 0, 2}},
        {"beyond 32 bits", {{-5, 0}, {9000000000LL, 0}, {8999999999LL, 0}}, {0, 2, 1}},
        {"null after a number", {{1, 0}, {1, QVariant()}}, {1, 0}},
        {"null first", {{QVariant(), 4}, {0, 3}}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Kk")));
        for (int id = 0; id < c.rows.size(); ++id)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kk VALUES (?, ?, ?)"), QVariantList{id} + c.rows[id]));
        ReportData data;
        data.source = QStringLiteral("Kk");
        data.sort = {QStringLiteral("A"), QStringLiteral("B")};
        data.columns = {QStringLiteral("Id")};
        EXPECT_EQ(reportCodes(data, QStringLiteral("Id")), c.ids);
    }
}

// The engine is asked only for the columns kept: a column that fails on every row it is computed
// for (an integer overflow on SQLite, a division by zero on PostgreSQL) does not stop a layout
// that does not print it. A kept name the statement gives twice cannot be selected by name, so
// that statement is read whole, as before.
TEST_P(ReportFrameReader, AsksTheEngineOnlyForTheKeptColumns)
{
    const QString failing = engine() == Engine::SQLite ? QStringLiteral("abs(Code * 0 - 9223372036854775807 - 1)")
                                                        : QStringLiteral("1 / (Code * 0)");
    ReportData data;
    data.source = QStringLiteral("SELECT Code, Name AS \"Name\", ") + failing + QStringLiteral(" AS Broken FROM Rr");
    data.sort = {QStringLiteral("Code")};
    data.columns = {QStringLiteral("name")};
    ReportRows rows;
    QString error;
    ASSERT_TRUE(MDL_Report_Read(data, rows, &error)) << error.toStdString();
    EXPECT_EQ(rows.columns.size(), 2);
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.value(2, rows.column(QStringLiteral("Name"))).toString(), QStringLiteral("علي ي ك"));

    data.columns = {QStringLiteral("Broken")};
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    EXPECT_FALSE(MDL_Report_Read(data, rows, &error)) << "the failing column is really computed when kept";

    data.source = QStringLiteral("SELECT Code, Name, Code * 10 AS Code FROM Rr WHERE Code > ?");
    data.params = {1};
    data.columns = {QStringLiteral("Name")};
    ASSERT_TRUE(MDL_Report_Read(data, rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.value(0, rows.column(QStringLiteral("Code"))).toInt(), 2);

    // Read whole, only the kept columns stay, each with its own values.
    data.source = QStringLiteral("SELECT Code, Note, Fixed, Code * 10 AS Code FROM Rr WHERE Code > ?");
    data.columns = {QStringLiteral("Fixed")};
    ASSERT_TRUE(MDL_Report_Read(data, rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.columns.size(), 3);
    ASSERT_EQ(rows.count(), 2);
    const QList<QStringList> expected = {{"2", "1234", "20"}, {"3", "ab", "30"}};
    for (int row = 0; row < rows.count(); ++row) {
        EXPECT_EQ((QStringList{rows.value(row, 0).toString(), rows.value(row, 1).toString().trimmed(),
                               rows.value(row, 2).toString()}),
                  expected.at(row));
    }
}

// A report pressed again after a large one (the memory of the first may serve the second) holds
// exactly its own rows, whether the first's are freed or still shown.
TEST_P(ReportFrameReader, AReadAfterALargeOneHoldsExactlyItsOwnRows)
{
    constexpr int Rows = 60000;
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Big (Code INT NOT NULL, Name VARCHAR(200), Route VARCHAR(20))")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Big (Code, Name, Route) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                    "SELECT i + 1 FROM n WHERE i < ?) SELECT i, 'نام ' || i || ' ' || ?, "
                                    "'خيابان ' || (i % 7) FROM n"),
                     {Rows, QString(40, QChar(0x0628))}));
    const auto read = [](int above, int atMost) {
        ReportData data;
        data.source = QStringLiteral("Big");
        data.where = {{QStringLiteral("Code"), ReportOperator::Between, {above + 1, atMost}}};
        data.sort = {QStringLiteral("Code")};
        ReportRows rows;
        QString error;
        EXPECT_TRUE(MDL_Report_Read(data, rows, &error)) << error.toStdString();
        return rows;
    };
    const auto expectRows = [](const ReportRows& rows, int above, int atMost) {
        ASSERT_EQ(rows.count(), atMost - above);
        const QString tail = QLatin1Char(' ') + QString(40, QChar(0x0628));
        for (int row = 0; row < rows.count(); ++row) {
            const int code = above + 1 + row;
            ASSERT_EQ(rows.value(row, 0).toInt(), code) << row;
            ASSERT_EQ(rows.value(row, 1).toString(), QStringLiteral("نام ") + QString::number(code) + tail) << row;
            ASSERT_EQ(rows.value(row, 2).toString(), QStringLiteral("خيابان ") + QString::number(code % 7)) << row;
        }
    };
    ReportRows whole = read(0, Rows);
    expectRows(whole, 0, Rows);
    whole = {};
    const ReportRows narrower = read(50000, Rows);
    expectRows(narrower, 50000, Rows);
    const ReportRows beside = read(100, 40000);
    expectRows(beside, 100, 40000);
    expectRows(narrower, 50000, Rows);
}

TEST_P(ReportFrameReader, LeavesARefusedStatementToQtsRoad)
{
    ReportRows rows;
    EXPECT_EQ(MDL_Read_Report_Rows(Con_H, QStringLiteral("SELECT NoSuchColumn FROM Rr"), {}, {}, rows),
              ReportReadResult::Failed);
    EXPECT_TRUE(rows.columns.isEmpty());
    // The connection is usable afterwards (on PostgreSQL outside a transaction nothing is left aborted).
    ASSERT_EQ(MDL_Read_Report_Rows(Con_H, QStringLiteral("SELECT Code FROM Rr"), {}, {}, rows), ReportReadResult::Read);
    EXPECT_EQ(rows.count(), 3);
}

VELMARIS_ON_EVERY_ENGINE(ReportFrameReader);

}
