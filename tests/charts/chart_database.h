// The chart over a program database as a running program has it: a few benefactors with their
// look-ups, and per-connection stand-ins of the report views the chart kinds read (each with the
// columns the chart reads of it), so that every kind and dimension groups real rows.
#pragma once

#include "forms_common/report_support.h"
#include "support/build_paths.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include "charts/chart_grouping.h"
#include "charts/chart_kinds.h"
#include "core/globals.h"
#include "forms_common/form_show.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <ostream>

// Persian texts in test output as text, not bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace chart_test {

// Reads the literal as UTF-8. Persian letters take two bytes there, so a Latin-1 conversion, fine
// for table names, would turn each of them into two wrong characters.
inline QString fa(const char* text)
{
    return QString::fromUtf8(text);
}

// A stand-in of a report view as a TEMP view over literal rows: the first row types the columns.
struct StandIn {
    // Goes into CREATE TEMP VIEW as it stands, so it must be a plain identifier and the very name
    // the chart's statements read.
    const char* name;
    // Split at the blank into name and type, so a type must be written without one: "Price BIGINT"
    // or "Date_S VARCHAR(10)".
    QStringList columns;  // "Name TYPE"
    // Pasted into the SQL unbound: text carries its own single quotes, a missing value is the word
    // NULL, and '' is an empty text. A row needs at least as many literals as there are columns,
    // since it is indexed by column number.
    QList<QStringList> rows;  // SQL literals, one per column
};

// The shipped chart layouts and the pieces they include, in the program folder the report launch reads them from.
inline void copyLayouts(const QString& programFolder)
{
    // ASSERT_TRUE returns from the function it stands in, so a failed copy fails the test but
    // SetUp still goes on to seed the tables. It also requires this function to return void.
    for (const char* name : {"Chart", "ChartP"})
        ASSERT_TRUE(report_test::copyShippedLayout(QLatin1String(name), programFolder + QStringLiteral("/Report"))) << name;
}

// A workstation's groups, each as "label|value|rows|date key", in the order read back.
inline QStringList groupTexts(qint32 workstation)
{
    QList<ChartGroup> groups;
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. After a
    // failed read the caller still gets the texts of whatever groups were filled in.
    EXPECT_TRUE(MDL_Chart_Rows(workstation, groups));
    QStringList texts;
    // Nothing is sorted here, so a test that compares the whole list checks the reading order too.
    // A group without a date key ends in a bare bar, as in "label|2|2|".
    for (const ChartGroup& g : groups)
        texts << QStringLiteral("%1|%2|%3|%4").arg(g.Onvan).arg(g.Jame).arg(g.CJame).arg(g.CDate);
    return texts;
}

inline QString standInSelect(const StandIn& view)
{
    QStringList selects;
    for (qsizetype r = 0; r < view.rows.size(); ++r) {
        QStringList values;
        for (qsizetype c = 0; c < view.columns.size(); ++c) {
            const QStringList column = view.columns.at(c).split(QLatin1Char(' '));
            // A union takes its column names from its first SELECT, so later rows need no alias.
            // The cast matters most where the first row holds NULL, as Code_KM of V_tmp_Kol does:
            // a bare NULL has no type of its own, yet a later row puts a number there.
            values << (r == 0 ? QStringLiteral("CAST(%1 AS %2) AS %3").arg(view.rows[r][c], column[1], column[0])
                              : view.rows[r][c]);
        }
        selects << QStringLiteral("SELECT ") + values.join(QStringLiteral(", "));
    }
    // UNION ALL keeps equal rows apart; a plain UNION would merge them and lower the counts and
    // sums of the groups.
    return selects.join(QStringLiteral(" UNION ALL "));
}

}

// Gives a test an opened database with fixed globals, layouts, look-ups and benefactors. SetUp
// does not create the report views: a fixture that groups rows calls createStandIns itself, after
// this SetUp, because two of the views select from K_Velmar and K_Velmar_M. The expected groups in
// the tests are worked out from the rows seeded here, so changing a row changes them.
class ChartDatabase : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        // The expected ages count from the year 1394: born 1360 gives 34, born 1370 gives 24.
        // Another year here would call for other labels.
        g_Today = QStringLiteral("1394/06/01");
        g_Name_Company = QStringLiteral("موسسه آزمايشي");
        // Tests also write this workstation as a literal 7 and use 8 for a foreign one, so the
        // number has to change in both places or in neither.
        g_ID_Sys = 7;
        MDL_Set_Modal_Showing(false);
        chart_test::copyLayouts(home->path());
        // Look-ups go in before the benefactors, whose rows refer to them by key.
        seedLookups();
        seedBenefactors();
    }

    // Entry `key` of a code table with that name, whether or not the database has the entry.
    static void named(const char* table, int key, const QString& name, const char* nameColumn = nullptr,
                      const char* keyColumn = nullptr)
    {
        // By default the columns are named after the table: K_Jazb gives ID_K_Jazb and
        // Name_K_Jazb. G_Groh passes its own name column, and K_Mantaghe passes both.
        const QString t = QLatin1String(table);
        const QString keyName = keyColumn ? QLatin1String(keyColumn) : QStringLiteral("ID_") + t;
        const QString nameName = nameColumn ? QLatin1String(nameColumn) : QStringLiteral("Name_") + t;
        // An existing entry is renamed, since inserting its key again could clash. Table and
        // column names are put into the text because a placeholder can stand for a value but not
        // for an identifier. In the insert, the temporaries behind toLatin1() live until the call
        // ends, so the pointers into them hold that long.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t, keyName), {key}).toInt() > 0)
            exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t, nameName, keyName), {name, key});
        else
            insert(table, {{keyName.toLatin1().constData(), key}, {nameName.toLatin1().constData(), name}});
    }

    // Keys the database may already have go through named(); the others are inserted outright and
    // must still be free. The names come back as group labels and are compared letter by letter,
    // so spelling them with other forms of ي or ك would break the expected lists.
    void seedLookups()
    {
        using chart_test::fa;
        insert("K_Jop", {{"ID_K_Jop", 2}, {"Name_K_Jop", fa("كارمند")}});
        insert("K_Jop", {{"ID_K_Jop", 3}, {"Name_K_Jop", fa("آزاد")}});
        named("K_Jazb", 1, fa("جذب يك"));
        insert("K_Jazb", {{"ID_K_Jazb", 2}, {"Name_K_Jazb", fa("جذب دو")}});
        named("G_Groh", 1, fa("گروه الف"), "Name_G");
        insert("G_Groh", {{"ID_G_Groh", 2}, {"Code_GB", 1}, {"Name_G", fa("گروه ب")}, {"Code_GC", "1_2"}});
        insert("AD_Mantaghe", {{"ID_AM", 2}, {"Name_AM", fa("منطقه دو")}});
        // Benefactors point to this row by ID_AKx 21, not by ID_AK 1, and its ID_AM 2 leads on to
        // the area entered just before.
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 21}, {"ID_AM", 2}, {"Name_AK", fa("خيابان يك")}});
        named("K_Mantaghe", 1, fa("مسير يك"), "Name_K_M", "ID_K_M");
        insert("K_SetN", {{"ID_K_SetN", 2}, {"Name_K_SetN", fa("زكات")}});
        insert("K_Tahsildar", {{"Code_KT", 1}, {"Name_KT", fa("تحصيلدار يك")}, {"BGN", 1}});
        // The full name labels printed receipts, while one dimension of kind 22 shows the first
        // name alone, so the two parts must differ.
        insert("B_Kelvash", {{"Code_SN", 1}, {"Name_SN", fa("علي")}, {"Fame_SN", fa("صندوقي")}, {"BGN", 1}});
        insert("K_NG", {{"ID_K_NG", 1}, {"Name_K_NG", fa("عادي")}});
        insert("K_X1", {{"ID_K_X1", 1}, {"Name_K_X1", fa("ويژه")}});
        // Worded differently from the K_X1 entry, so that a label shows which of the two tables a
        // chart took it from.
        insert("KM_X1", {{"ID_KM_X1", 1}, {"Name_KM_X1", fa("ويژه م")}});
        insert("KT_Taj", {{"ID_KT_Taj", 1}, {"Name_KT_Taj", fa("تاج يك")}});
        insert("KT_Noe", {{"ID_KT_Noe", 1}, {"Name_KT_Noe", fa("نوع يك")}});
        insert("K_NBedehi", {{"ID_K_NBedehi", 1}, {"Name_K_NBedehi", fa("تعهد يك")}});
        insert("BB_Noe", {{"ID_BB_Noe", 1}, {"Name_BB_Noe", fa("گوسفند")}});
    }

    // Four general benefactors: two women joined in the seventh month of 1394, a man of 1393,
    // and one without a title or a joining date; and three participating benefactors.
    void seedBenefactors()
    {
        using chart_test::fa;
        // Chosen so that groups differ in size: recruiter 1 has three rows and recruiter 2 has
        // one; title 1 has two, title 2 has one, and code 5 forms no group. The birth dates cover
        // a null, which is left out, and an empty text, which counts as year 0 and gives the age
        // 1394.
        const struct {
            int code, jens;
            const char* joined;
            int job, bgn, recruiter, group;
            QVariant born;
        } general[] = {
            {1, 1, "1394/07/10", 2, 1, 1, 1, QStringLiteral("1360/01/01")},
            {2, 1, "1394/07/20", 2, 2, 2, 2, QStringLiteral("")},
            {3, 2, "1393/01/05", 3, 1, 1, 1, QVariant()},
            {4, 5, "", 3, 4, 1, 2, QStringLiteral("1370/05/05")},
        };
        // The fourth row's joining date is stored as an empty text and not as null, because
        // fromLatin1("") is empty but not null. That is what yields the "() " month group.
        for (const auto& b : general)
            insert("K_Velmar", {{"Code_K", b.code}, {"Name_K", fa("نام")}, {"Fame_K", fa("خانواده")}, {"Jens", b.jens},
                                {"Date_S", QString::fromLatin1(b.joined)}, {"ID_AKx", 21}, {"ID_K_Jop", b.job},
                                {"BGN", b.bgn}, {"ID_K_Jazb", b.recruiter}, {"ID_G_Groh", b.group}, {"Date_T", b.born},
                                {"ID_K_X1", 1}});
        // The first price exceeds the 32-bit limit of 2147483647, hence qint64. Periods 13, 6 and
        // 1 give the unspecified, six-month and one-month labels, and the end dates cover a date,
        // a null and an empty text. Codes stay below 10 and prices off the thousands from 10000 to
        // 259000, because a test adds 250 rows with those.
        const struct {
            int code;
            qint64 price;
            int modat;
            const char* joined;
            QVariant ended;
        } participating[] = {
            {1, 3000000000LL, 13, "1394/07/01", QStringLiteral("1395/01/01")},
            {2, 500000, 6, "1394/08/01", QVariant()},
            {3, 0, 1, "1394/08/02", QStringLiteral("")},
        };
        // All three share job 2, so grouping amounts by job gives one group of 3000500000 over 3
        // rows.
        for (const auto& b : participating)
            insert("K_Velmar_M", {{"Code_KM", b.code}, {"Name_KM", fa("نام")}, {"Fame_KM", fa("خانواده")}, {"Jens", 2},
                                  {"Date_S", QString::fromLatin1(b.joined)}, {"Date_E", b.ended}, {"ID_AKx", 21},
                                  {"ID_K_Jop", 2}, {"ID_K_SetN", 2}, {"Price", b.price}, {"Modat", b.modat}, {"BGN", 1},
                                  {"ID_K_M", 1}, {"ID_K_Jazb", 1}, {"ID_G_Groh", 1}, {"ID_KM_X1", 1}});
        // Code, price and the three dates agree with the row of V_tmp_Khadamat below; the dates
        // differ from one another, so a chart by the wrong one would show.
        insert("KT_Marasem", {{"Code_TJ", 1}, {"Date_TJ", QStringLiteral("1394/07/01")}, {"ID_KT_Taj", 1},
                              {"Marhom", fa("مرحوم")}, {"ID_AKx", 21}, {"ID_K_SetN", 1}, {"Date_M", QStringLiteral("1394/07/02")},
                              {"ID_KT_Noe", 1}, {"Date_B", QStringLiteral("1394/07/03")}, {"Price", 700}, {"BGN", 1}});
        // Code 41 is the one the V_tmp_KT_Khadamat_P row refers to.
        insert("KT_Khadamat", {{"Code_KTH", 41}, {"Date_KTH", QStringLiteral("1394/07/04")}, {"ID_K_SetN", 1}, {"BGN", 1}});
    }

    // The report views every kind reads, as this connection's own.
    void createStandIns()
    {
        using chart_test::StandIn;
        // Cut at each comma, so no blank may follow a comma, no type may contain one, and each
        // piece of the literal that is continued must end in one.
        const QString kolColumns = QStringLiteral(
            "Code_K INTEGER,Code_KM INTEGER,Code_S INTEGER,ID_K_Jazb INTEGER,Price BIGINT,Date_S VARCHAR(10),Noe_Komak VARCHAR(50),"
            "Name_K_Set VARCHAR(50),Name_K_Jop VARCHAR(50),Jens INTEGER,K_BGN INTEGER,Name_AM VARCHAR(50),Name_G VARCHAR(50),"
            "Noe_Velmar VARCHAR(50)");
        // Where a view has both Code_K and Code_KM, a row fills one and leaves the other NULL,
        // matching a seeded general or participating benefactor. In V_tmp_Kol the cash rows add up
        // to 1000 + 3000000000 = 3000001000, and the goods row has a NULL price to show that such
        // a group sums to 0. In V_tmp_K_Ghabz the second row lacks a collector, so grouping by
        // collector counts one row and grouping by cashier counts two.
        const std::vector<StandIn> views{
            {"V_tmp_Kol", kolColumns.split(QLatin1Char(',')),
             {{"1", "NULL", "1", "1", "1000", "'1394/07/11'", "'نقدي'", "'عمومي'", "'كارمند'", "1", "1", "'منطقه دو'", "'گروه الف'", "'عام'"},
              {"2", "NULL", "2", "2", "2500", "'1394/08/01'", "'چك'", "'زكات'", "'كارمند'", "2", "2", "'منطقه دو'", "'گروه ب'", "'عام'"},
              {"NULL", "1", "3", "1", "3000000000", "'1394/07/15'", "'نقدي'", "'عمومي'", "'آزاد'", "2", "1", "'منطقه دو'", "'گروه الف'", "'مشاركتي'"},
              {"NULL", "2", "4", "1", "NULL", "'1394/07/16'", "'كالا'", "'عمومي'", "'آزاد'", "1", "1", "'منطقه دو'", "'گروه الف'", "'مشاركتي'"}}},
            {"V_tmp_Naghd",
             QStringLiteral("Code_N INTEGER,Code_K INTEGER,Code_KM INTEGER,Code_SN INTEGER,Date_N VARCHAR(10),Price BIGINT,"
                            "Name_K_SetN VARCHAR(50),ID_K_Jazb INTEGER,Name_K_Jop VARCHAR(50),Jens INTEGER,K_BGN INTEGER,"
                            "Name_AM VARCHAR(50),Name_G VARCHAR(50),Noe_Velmar VARCHAR(50)")
                 .split(QLatin1Char(',')),
             {{"1", "1", "NULL", "1", "'1394/07/11'", "1000", "'عمومي'", "1", "'كارمند'", "1", "1", "'منطقه دو'", "'گروه الف'", "'عام'"},
              {"2", "NULL", "1", "1", "'1394/07/12'", "2000", "'زكات'", "1", "'آزاد'", "2", "1", "'منطقه دو'", "'گروه الف'", "'مشاركتي'"}}},
            {"V_tmp_Check",
             QStringLiteral("ID_Check INTEGER,Code_Ch INTEGER,Code_K INTEGER,Code_KM INTEGER,Code_SN INTEGER,Date_Ch VARCHAR(10),"
                            "Price BIGINT,Name_K_SetN VARCHAR(50),ID_K_Jazb INTEGER,Name_K_Jop VARCHAR(50),Jens INTEGER,"
                            "K_BGN INTEGER,Name_AM VARCHAR(50),Name_G VARCHAR(50),Noe_Velmar VARCHAR(50)")
                 .split(QLatin1Char(',')),
             {{"1", "1", "1", "NULL", "1", "'1394/07/11'", "1000", "'عمومي'", "1", "'كارمند'", "1", "1", "'منطقه دو'", "'گروه الف'", "'عام'"},
              {"2", "2", "NULL", "1", "1", "'1394/07/12'", "2000", "'زكات'", "1", "'آزاد'", "2", "1", "'منطقه دو'", "'گروه الف'", "'مشاركتي'"}}},
            {"V_tmp_Ghabz",
             QStringLiteral("ID_K_Jazb INTEGER,ID_G_Groh INTEGER,ID_K_Jop INTEGER,ID_AM INTEGER,Code_KT INTEGER,ID_K_M INTEGER,"
                            "BGN INTEGER,Jens INTEGER,Name_K_SetN VARCHAR(50),Modat INTEGER,Noe_Ghabz VARCHAR(50),Date_S VARCHAR(10),"
                            "Date_V VARCHAR(10),Price BIGINT")
                 .split(QLatin1Char(',')),
             {{"1", "1", "2", "2", "1", "1", "9", "2", "'زكات'", "13", "'وصولي'", "'1394/07/01'", "'1394/07/20'", "5000"},
              {"2", "2", "2", "2", "1", "1", "1", "1", "'زكات'", "6", "'صدوري'", "'1394/08/01'", "''", "6000"}}},
            {"V_tmp_K_Ghabz",
             // As the printed-receipt report builds it: without recruiter or group.
             QStringLiteral("Code_SN INTEGER,ID_K_NG INTEGER,Code_KT INTEGER,ID_K_SetN INTEGER,"
                            "ID_K_D_Ghabz INTEGER,Name_K_D_Ghabz VARCHAR(50),BGN INTEGER")
                 .split(QLatin1Char(',')),
             {{"1", "1", "1", "2", "1", "'دسته يك'", "2"}, {"1", "1", "NULL", "NULL", "1", "'دسته يك'", "5"}}},
            {"V_tmp_Khadamat", QStringLiteral("Code_TJ INTEGER,Price BIGINT,Date_TJ VARCHAR(10),Date_M VARCHAR(10),Date_B VARCHAR(10)").split(QLatin1Char(',')),
             {{"1", "700", "'1394/07/01'", "'1394/07/02'", "'1394/07/03'"}}},
            {"V_tmp_Khadamat_P",
             QStringLiteral("Code_TJ INTEGER,Price BIGINT,Code_SN INTEGER,Date_TP VARCHAR(10),Date_TJ VARCHAR(10),Date_M VARCHAR(10),"
                            "Date_B VARCHAR(10)")
                 .split(QLatin1Char(',')),
             {{"1", "300", "1", "'1394/07/05'", "'1394/07/01'", "'1394/07/02'", "'1394/07/03'"}}},
            {"V_tmp_Sefaresh",
             QStringLiteral("Code_BB INTEGER,ID_K_Jazb INTEGER,ID_BB_Noe INTEGER,Mablagh BIGINT,Date_BB VARCHAR(10),"
                            "Name_K_SetN VARCHAR(50),Name_K_Jop VARCHAR(50),Jens INTEGER,K_BGN INTEGER,Name_AM VARCHAR(50),"
                            "Name_G VARCHAR(50),Noe_Velmar VARCHAR(50)")
                 .split(QLatin1Char(',')),
             {{"61", "1", "1", "2000", "'1394/07/01'", "'زكات'", "'كارمند'", "1", "1", "'منطقه دو'", "'گروه الف'", "'عام'"}}},
            {"V_tmp_KT_Khadamat_P",
             QStringLiteral("Code_TPH INTEGER,Code_KTH INTEGER,Price BIGINT,Code_SN INTEGER,Date_TPH VARCHAR(10)").split(QLatin1Char(',')),
             {{"51", "41", "400", "1", "'1394/07/05'"}}},
            {"V_tmp_Bedehi",
             QStringLiteral("Code_K INTEGER,Code_KM INTEGER,Code_B INTEGER,ID_K_NBedehi INTEGER,Code_KT INTEGER,ID_K_Jazb INTEGER,"
                            "Price BIGINT,Date_B VARCHAR(10),Name_K_SetN VARCHAR(50),Vaziat VARCHAR(50),Name_K_Jop VARCHAR(50),"
                            "Jens INTEGER,K_BGN INTEGER,Name_AM VARCHAR(50),Name_G VARCHAR(50),Noe_Velmar VARCHAR(50)")
                 .split(QLatin1Char(',')),
             {{"1", "NULL", "1", "1", "1", "1", "4000", "'1394/07/01'", "'عمومي'", "'وصولي'", "'كارمند'", "1", "1", "'منطقه دو'", "'گروه الف'", "'عام'"},
              {"NULL", "1", "2", "1", "1", "1", "6000", "'1394/07/09'", "'زكات'", "'صدوري'", "'آزاد'", "2", "1", "'منطقه دو'", "'گروه الف'", "'مشاركتي'"}}},
        };
        // A temporary view belongs to the connection that made it, so the grouping has to read
        // through this same one. Calling this twice on a connection fails, as the names are taken.
        // The two-argument arg() fills both places in one pass and leaves any percent sign in the
        // SELECT alone.
        for (const StandIn& view : views)
            exec(QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(QLatin1String(view.name), chart_test::standInSelect(view)));
        // Selects from the table itself, so participating benefactors a test inserts later show up
        // in the charts without making the view again.
        exec(QStringLiteral("CREATE TEMP VIEW V_tmp_Velmar_M AS SELECT * FROM K_Velmar_M"));
        // Also live over its table. Noe_Velmar is no column of K_Velmar here but a constant, cast
        // so that it has a definite text type.
        exec(QStringLiteral("CREATE TEMP VIEW V_tmp_Velmar_TG AS SELECT Code_K, ID_K_Jazb, ID_G_Groh, ID_AKx, ID_K_Jop, "
                            "CAST('عام' AS VARCHAR(20)) AS Noe_Velmar, Jens, BGN, Date_S, Date_T FROM K_Velmar"));
    }

    static QStringList groupsOf(qint32 workstation) { return chart_test::groupTexts(workstation); }

    // Takes the place of the user for messages and windows. A test that expects a failure sets
    // answers or windows before the call and reads the recorded texts afterwards; an empty record
    // shows that nothing was reported. As a member it exists before SetUp runs.
    ScriptedPrompter prompter;
};
