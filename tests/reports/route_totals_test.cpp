#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include "core/globals.h"
#include "reports/route_totals.h"

namespace {

// The totals over a stand-in of the participating hub's list: code, route, period, pledge.
class ParticipatingHub : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        insert("K_Mantaghe", {{"ID_K_M", 2}, {"Name_K_M", QStringLiteral("A")}});
        insert("K_Mantaghe", {{"ID_K_M", 3}, {"Name_K_M", QStringLiteral("B")}});
        ASSERT_TRUE(exec(QStringLiteral("CREATE TEMPORARY TABLE List_Rows (Code_KM INTEGER, ID_K_M INTEGER, Modat INTEGER, "
                                        "Price BIGINT)")));
        ASSERT_TRUE(exec(QStringLiteral("CREATE TEMPORARY VIEW V_tmp_Velmar_M AS SELECT * FROM List_Rows")));
    }

    void add(int code, int route, int period, qint64 price)
    {
        exec(QStringLiteral("INSERT INTO List_Rows VALUES (?, ?, ?, ?)"), {code, route, period, price});
    }

    QStringList printed() { return rows(MDL_Route_Totals_Select()); }
};

// Route A: two monthly pledges of 500 and 300 and a three-monthly one of 200; route B: a yearly
// one of 100. A period outside the list counts in the route's totals only.
TEST_P(ParticipatingHub, RouteTotalsByPeriod)
{
    add(1, 2, 1, 500);
    add(2, 2, 1, 300);
    add(3, 2, 3, 200);
    add(4, 3, 12, 100);
    ASSERT_TRUE(MDL_Build_Route_Totals(g_ID_Sys)) << g_Error_Text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + MDL_Route_Totals_Table(g_ID_Sys)),
              (QStringList{"A|1|2|800", "A|3|1|200", "B|12|1|100"}));
    EXPECT_EQ(printed(), (QStringList{"A|2|800|-|-|1|200|-|-|-|-|-|-|-|-|3|1000",
                                      "B|-|-|-|-|-|-|-|-|-|-|-|-|1|100|1|100"}));

    add(5, 3, 7, 40);
    ASSERT_TRUE(MDL_Build_Route_Totals(g_ID_Sys));
    EXPECT_EQ(printed().last(), QStringLiteral("B|-|-|-|-|-|-|-|-|-|-|-|-|1|100|2|140"));
}

// Benefactors without a route row form a row of their own that the print leaves out; an empty
// list gives no rows.
TEST_P(ParticipatingHub, RouteTotalsUnnamedRouteAndEmptyList)
{
    ASSERT_TRUE(MDL_Build_Route_Totals(g_ID_Sys));
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM V_tmp_Velmar_M_GR")).isEmpty());

    add(1, 9, 2, 70);
    add(2, 2, 2, 30);
    ASSERT_TRUE(MDL_Build_Route_Totals(g_ID_Sys));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Num_J FROM V_tmp_Velmar_M_GR WHERE Name_GRP IS NULL")).toInt(), 1);
    EXPECT_EQ(printed(), QStringList{"A|-|-|1|30|-|-|-|-|-|-|-|-|-|-|1|30"});
}

VELMARIS_ON_EVERY_ENGINE(ParticipatingHub);

}  // namespace
