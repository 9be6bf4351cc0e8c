// The dated steps of 1387 to 1390/06/26 on small fixtures: the rows they fill, move and keep.
#include "schema_fixture.h"

#include "support/scripted_prompter.h"

#include <QSqlQuery>

namespace {


class EarlyStepsTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        createBaseDatabase();
    }

    // A statement that may be refused; nothing is reported.
    static bool accepted(const QString& sql)
    {
        QSqlQuery query(Con_H.database());
        return query.exec(sql);
    }

    static QString fa(const char* utf8) { return QString::fromUtf8(utf8); }

    ScriptedPrompter prompter;
};

TEST_P(EarlyStepsTest, RowsAreFilledMovedAndKeptStepByStep)
{
    insert("K_Setting", {{"ID_SH", 100}, {"Dore", 5}});
    insert("K_Velmar", {{"Code_K", 20}});
    insert("K_Velmar_M", {{"Code_KM", 10}, {"ID_K_SetN", 7}});
    insert("K_KM_Ghabz", {{"Code_KM", 10}, {"Price", 1000}});
    insert("B_Naghd", {{"Code_N", 1}, {"Code_K", 20}, {"Price", 21}});
    insert("A_Faktor", {{"Code_F", 1}, {"Code_K", 20}, {"Date_F", QStringLiteral("1392/01/15")}});

    // A NOT NULL column joins a filled table: filled first.
    upgradeTo("1387/05/29");
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, ID_K_M FROM K_Velmar_M")), QStringList{QStringLiteral("10|1")});
    EXPECT_FALSE(accepted(QStringLiteral("UPDATE K_Velmar_M SET ID_K_M = NULL")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_M, Name_K_M FROM K_Mantaghe")), QStringList{QStringLiteral("1|") + fa("مسير عمومي")});

    // A goods note names the accounting database of its own year when the settings keep one.
    upgradeTo("1388/02/08");
    EXPECT_EQ(rows(QStringLiteral("SELECT Dore FROM A_Faktor")), QStringList{QStringLiteral("E_RQ_92")});
    EXPECT_EQ(rows(QStringLiteral("SELECT SX1, SXM1, KMX1, KMXM1 FROM K_Setting")), QStringList{QStringLiteral("|||")});

    upgradeTo("1390/02/04");
    EXPECT_EQ(rows(QStringLiteral("SELECT Horof FROM B_Naghd")), QStringList{fa("بيست و يک ريال")});

    // The receipt takes its benefactor's income heading, then the column turns NOT NULL.
    upgradeTo("1390/02/20");
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, ID_K_SetN FROM K_KM_Ghabz")), QStringList{QStringLiteral("10|7")});
    EXPECT_FALSE(accepted(QStringLiteral("UPDATE K_KM_Ghabz SET ID_K_SetN = NULL")));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, Date_T, ID_G_Groh FROM K_Velmar")),
              QStringList{QStringLiteral("20|1389/12/30|1")});

    // A cash donation may now belong to a participating benefactor, one that exists.
    upgradeTo("1390/03/07");
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Code_K, Price, Code_KM FROM B_Naghd")), QStringList{QStringLiteral("1|20|21|-")});
    insert("B_Naghd", {{"Code_N", 2}, {"Code_K", QVariant()}, {"Code_KM", 10}});
    EXPECT_FALSE(accepted(QStringLiteral("UPDATE B_Naghd SET Code_KM = 999 WHERE Code_N = 2")));
    EXPECT_FALSE(accepted(QStringLiteral("UPDATE K_Velmar SET ID_G_Groh = 999")));

    // Group paths, whatever order the groups were made in.
    insert("G_Groh", {{"ID_G_Groh", 30}, {"Code_GB", 1}});
    insert("G_Groh", {{"ID_G_Groh", 5}, {"Code_GB", 1}});
    insert("G_Groh", {{"ID_G_Groh", 12}, {"Code_GB", 5}});
    ASSERT_TRUE(exec(QStringLiteral("UPDATE G_Groh SET Code_GB = 12 WHERE ID_G_Groh = 30")));
    upgradeTo("1390/03/08");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_G_Groh, Code_GC FROM G_Groh")),
              (QStringList{QStringLiteral("12|1-5-12"), QStringLiteral("1|1"), QStringLiteral("30|1-5-12-30"),
                           QStringLiteral("5|1-5")}));

    upgradeTo("1390/06/26");
    EXPECT_EQ(rows(QStringLiteral("SELECT Sharh_KH, SMS_Matn_KA, SMS_K, SMS_KA FROM K_Setting")),
              QStringList{fa("دريافت خدمات از ولمارين ") + QStringLiteral("||0|0")});
    // Tables rebuilt on the way take new rows under all their keys.
    insert("K_Velmar_M", {{"Code_KM", 11}, {"ID_G_Groh", 5}});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, ID_K_M, ID_G_Groh FROM K_Velmar_M")),
              (QStringList{QStringLiteral("10|1|1"), QStringLiteral("11|1|5")}));
    // A card with no place in a pair is on neither side of the sheet.
    insert("tmp_K_Cart", {{"Code_K", 1}, {"xZoj", 0}});
    insert("tmp_K_Cart", {{"Code_K", 2}, {"xZoj", 1}});
    insert("tmp_K_Cart", {{"Code_K", 3}, {"xZoj", QVariant()}});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K FROM V_K_Cart_Fard")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K FROM V_K_Cart_Zoj")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_St, Titr_Cart FROM K_C_Setting")), QStringList{QStringLiteral("-10|") + fa("تذكر")});
    // Goods notes show either kind of benefactor; a title without a salutation leaves no name.
    insert("A_FFaktor", {{"Code_F", 1}});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_F, Name_K, Name_KM FROM V_A_Faktor")),
              QStringList{QStringLiteral("1|") + fa("سركار خانم") + QStringLiteral("  |")});
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar SET Jens = 4")));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_F, Name_K, Name_KM FROM V_A_Faktor")), QStringList{QStringLiteral("1||")});
    // The message templates are numbered by the common database.
    insert(Con, "SMS_Template", {{"Name_Tmpl", QStringLiteral("a")}});
    insert(Con, "SMS_Template", {{"Name_Tmpl", QStringLiteral("b")}});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_Tmpl, Name_Tmpl FROM SMS_Template"), Con),
              (QStringList{QStringLiteral("1|a"), QStringLiteral("2|b")}));
    EXPECT_TRUE(prompter.messages.empty());
}

// A group path too long for its column stops the upgrade at the step before, with nothing of
// the walk kept.
TEST_P(EarlyStepsTest, GroupPathTooLongStopsTheUpgradeBeforeItsStep)
{
    prompter.answers = {MsgAnswer::Yes};
    upgradeTo("1390/03/07");
    qint64 parent = 1;
    for (qint64 id = 1000000001; id <= 1000000005; ++id) {
        insert("G_Groh", {{"ID_G_Groh", id}, {"Code_GB", parent}});
        parent = id;
    }
    bool ok = true;
    EXPECT_EQ(upgradeToEnd(&ok), QLatin1String("1390/03/07"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(storedDate(), QLatin1String("1390/03/07"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_GC FROM G_Groh WHERE Code_GC IS NOT NULL")), QStringList{});
    EXPECT_FALSE(hasColumnIn("KT_Marasem", "ID_KT_Marhom"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.shown(0).text.startsWith(
        stepFailedText(QStringLiteral("1390/03/08"), QString(), QString()).section(QLatin1Char(':'), 0, 0)))
        << prompter.shown(0).text.toStdString();
    EXPECT_TRUE(prompter.shown(0).text.contains(QStringLiteral("1000000005"))) << prompter.shown(0).text.toStdString();
}

TEST(EarlySteps, StandInDateOrder)
{
    QStringList dates;
    for (const auto& period : {schemaSteps1387To1388(), schemaSteps1389To1390()})
        for (const SchemaStep& step : period)
            dates << QLatin1String(step.date);
    ASSERT_EQ(dates.size(), 33);
    QStringList sorted = dates;
    sorted.sort();
    sorted.removeDuplicates();
    EXPECT_EQ(sorted, dates);
    EXPECT_EQ(dates.front(), QLatin1String("1387/05/29"));
    EXPECT_EQ(dates.back(), QLatin1String("1390/06/26"));
}

VELMARIS_ON_EVERY_ENGINE(EarlyStepsTest);

}
