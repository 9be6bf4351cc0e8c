/*
 * Seeds five pledges and checks them at three stages: the rows V_tmp_Bedehi holds for a population
 * and a set of filter rows, the message audience read after that view is made, and the printed
 * layouts of the report window. The first two tests have to call MDL_Make_Bedehi_View before
 * reading, because the view keeps whatever the last call selected. The window test hands its
 * population over through g_Noe_Velmar instead.
 */
#include "reports/benefactor_reports.h"

#include "core/globals.h"
#include "reports/frm_k_g_bedehi.h"
#include "sms/sms_audience.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

using report_test::fa;

// Pledges 41 to 44 of general benefactor 1 in the states issued, collected, not paid and posted
// (3), and pledge 45 of participating benefactor 2, collected.
class PledgesReport : public BenefactorReportTest {
protected:
    void SetUp() override
    {
        BenefactorReportTest::SetUp();
        // A typed null, so that a pledge has either Code_K or Code_KM set and the other column
        // stays NULL; a 0 in the table below selects it.
        const QVariant none(QMetaType::fromType<qint64>());
        const struct {
            int pledge, general, participating, state;
            qint64 price;
        } pledges[] = {{41, 1, 0, 1, 1000}, {42, 1, 0, 9, 2000}, {43, 1, 0, 10, 3000}, {44, 1, 0, 3, 4000}, {45, 0, 2, 9, 5000}};
        // Only state 9 gets a Date_KT, which the hand-over date case relies on. The day is one
        // digit after a literal 0, so pledge 43 is dated 1394/02/03 and numbers past 49 would give
        // a malformed date.
        for (const auto& p : pledges)
            insert("K_Bedehi", {{"Code_B", p.pledge}, {"Date_B", QStringLiteral("1394/02/0") + QString::number(p.pledge - 40)},
                                {"ID_K_SetN", 1}, {"Code_K", p.general ? QVariant(p.general) : none},
                                {"Code_KM", p.participating ? QVariant(p.participating) : none}, {"Price", p.price},
                                {"Matn", QStringLiteral("x")}, {"ID_SH", 1}, {"BGN", p.state}, {"ID_U", 1},
                                {"Code_KT", 4}, {"Date_KT", p.state == 9 ? QVariant(QStringLiteral("1394/03/01")) : QVariant()}});
    }

    static QStringList listed() { return rows(QStringLiteral("SELECT Code_B FROM V_tmp_Bedehi ORDER BY Code_B")); }
};

TEST_P(PledgesReport, ViewByPopulationAndRows)
{
    const ChartCondition none;
    const auto own = [](const QHash<int, FilterRowInput>& byCheck) {
        return report_test::ownConditions(MDL_Pledge_Report_Rows(), byCheck);
    };
    // Rows are keyed by tick box index. For the state row the number is the zero-based list
    // position, not the stored state: position 2 matches state 9 and position 3 matches state 10.
    const struct {
        const char* what;
        qint16 population;
        QHash<int, FilterRowInput> rows;
        QStringList pledges;
    } cases[] = {
        {"every state, the posted one included", 1, {}, {"41", "42", "43", "44"}},
        {"participating", 2, {}, {"45"}},
        {"both", 3, {}, {"41", "42", "43", "44", "45"}},
        {"the first state item: issued", 3, {{8, {true, 0, {}}}}, {"41"}},
        {"the third: collected", 3, {{8, {true, 2, {}}}}, {"42", "45"}},
        {"the fourth: not paid, state 10", 3, {{8, {true, 3, {}}}}, {"43"}},
        {"a hand-over date leaves out pledges without one", 3, {{6, {true, "1394/01/01", "1394/12/29"}}}, {"42", "45"}},
        {"amounts", 3, {{1, {true, "2000", "3000"}}}, {"42", "43"}},
        {"collector", 3, {{5, {true, 4, 4}}}, {"41", "42", "43", "44", "45"}},
    };
    for (const auto& c : cases) {
        // A failed build ends the test here, since listed() would otherwise not reflect this case.
        ASSERT_TRUE(MDL_Make_Bedehi_View(c.population, none, own(c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.pledges) << c.what;
    }
    ASSERT_TRUE(MDL_Make_Bedehi_View(3, none, none));
    // Pledge 45 has no general benefactor, so COALESCE gives 0. The expected state text comes from
    // the database's own Noe_Ghabz, which keeps its wording out of the test.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_B, COALESCE(Code_K, 0), Noe_Velmar, Vaziat FROM V_tmp_Bedehi WHERE Code_B = 45")),
              QStringList{fa("45|0|ولمارين مشاركتي|") + scalar(QStringLiteral("SELECT Noe_Ghabz(9)")).toString()});
}

// Each pledge is a recipient row with its own number, amount, date and payment identifier.
TEST_P(PledgesReport, EveryPledgeIsARecipientWithItsPaymentIdentifier)
{
    // Population 1 leaves out pledge 45, hence the four recipients expected below.
    ASSERT_TRUE(MDL_Make_Bedehi_View(1, {}, {}));
    ASSERT_TRUE(MdlSMS_Build_Audience(MDL_Pledge_Audience()));
    const QStringList audience = rows(QStringLiteral("SELECT Code_S, Price, Date_S, Payment_ID_Meli FROM ") + MdlSMS_Audience_View()
                                      + QStringLiteral(" ORDER BY Code_S"));
    // Must stop the test on a mismatch, because the loop indexes the list by pledge number minus
    // 41.
    ASSERT_EQ(audience.size(), 4);
    // The kind's digits, the pledge's number, two check digits.
    for (int pledge = 41; pledge <= 44; ++pledge) {
        const QStringList row = audience.at(pledge - 41).split(QLatin1Char('|'));
        EXPECT_EQ(row.mid(0, 3), (QStringList{QString::number(pledge), QString::number((pledge - 40) * 1000),
                                              QStringLiteral("1394/02/0") + QString::number(pledge - 40)}));
        // For pledge 41 this means "1341" plus two more characters; the values of the check digits
        // are not compared.
        EXPECT_TRUE(row.at(3).startsWith(QStringLiteral("13") + QString::number(pledge)) && row.at(3).size() == 6)
            << row.at(3).toStdString();
    }
}

TEST_P(PledgesReport, EveryLayoutPrintsThePledgesOfEveryPopulation)
{
    shipLayouts({"Grid_Page", "Style_Grid", "Style_Form", "K_Bedehi", "KT_Ghabz"});
    const struct {
        qint16 population;
        QStringList shown;
    } populations[] = {{1, {fa("پرويز1"), "1,000", "4,000"}}, {2, {fa("نسرين2"), "5,000"}}, {3, {fa("پرويز1"), fa("نسرين2")}}};
    for (const auto& p : populations) {
        SCOPED_TRACE(p.population);
        // Set before the window is constructed, as the population reaches it through this global.
        g_Noe_Velmar = p.population;
        frm_K_G_Bedehi window;
        EXPECT_EQ(window.layout(0, p.population).name, QStringLiteral("K_Bedehi"));
        EXPECT_EQ(window.layout(1, p.population).name, QStringLiteral("KT_Ghabz"));
        // Gives kinds 24, 25 and 26 for populations 1, 2 and 3.
        EXPECT_EQ(window.chartKind(p.population), 23 + p.population);
        if (p.population == 1) {
            // The state list is open while its row is unticked, yet counts only once ticked.
            EXPECT_TRUE(window.Combox[2]->isEnabled());
            window.Combox[2]->setCurrentIndex(2);
            EXPECT_TRUE(window.conditions().where.text.isEmpty());
            window.CheBox[8]->setChecked(true);
            EXPECT_FALSE(window.conditions().where.text.isEmpty());
            // Unticking disables the list, so the window does not return to its opening state,
            // where the list was enabled with the row unticked.
            window.CheBox[8]->setChecked(false);
            EXPECT_FALSE(window.Combox[2]->isEnabled());
            EXPECT_TRUE(window.conditions().where.text.isEmpty());
            window.Combox[2]->setCurrentIndex(0);
        }
        // The row is unticked again by now, so population 1 must still print 4,000, the amount of
        // pledge 44 in state 3.
        printEveryLayout(window, 1, p.shown);
    }
}

VELMARIS_ON_EVERY_ENGINE(PledgesReport);

}  // namespace
