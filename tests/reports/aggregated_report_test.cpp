#include "reports/benefactor_reports.h"

#include "controls/z_date.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "reports/frm_k_g_tagmi.h"
#include "reports/reports_module.h"
#include "shell/window_table.h"
#include "sms/sms_audience.h"
#include "support/enter_keys.h"
#include "support/keyboard.h"
#include "support/scripted_prompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

using report_test::fa;

// Birthdays and titles of the four benefactors: general 1 born on the 25th of Esfand, a lady;
// general 2 on the 5th of Farvardin, a gentleman; participating 1 on the 10th of Tir, a
// gentleman; participating 2 on the 15th of Tir, a management.
class AggregatedReport : public BenefactorReportTest {
protected:
    void SetUp() override
    {
        BenefactorReportTest::SetUp();
        const struct {
            const char* table;
            const char* key;
            int code, title;
            const char* birthday;
        } people[] = {{"K_Velmar", "Code_K", 1, 1, "1360/12/25"}, {"K_Velmar", "Code_K", 2, 2, "1365/01/05"},
                      {"K_Velmar_M", "Code_KM", 1, 2, "1370/04/10"}, {"K_Velmar_M", "Code_KM", 2, 3, "1371/04/15"}};
        for (const auto& p : people)
            ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET Jens = ?, Date_T = ?, ID_U = ? WHERE %2 = ?")
                                 .arg(QLatin1String(p.table), QLatin1String(p.key)),
                             {p.title, QLatin1String(p.birthday), p.code, p.code}));
    }

    static QStringList listed() { return rows(QStringLiteral("SELECT Noe_Pay, Code_K FROM V_tmp_Velmar_TG ORDER BY Noe_Pay, Code_K")); }
};

TEST_P(AggregatedReport, ListsBothKindsUnderItsRows)
{
    const auto where = [](const QHash<int, FilterRowInput>& byCheck) {
        return report_test::ownConditions(MDL_Aggregated_Report_Rows(), byCheck);
    };
    const struct {
        const char* what;
        QHash<int, FilterRowInput> rows;
        QStringList listed;
    } cases[] = {
        {"everybody with a group and a street, of every state", {}, {"10|1", "10|2", "11|1", "11|2"}},
        {"archive \"2-انصراف\": state 2", {{7, {true, 1, {}}}}, {"10|2", "11|2"}},
        {"gender \"3 - مديريت\"", {{8, {true, 2, {}}}}, {"11|2"}},
        {"birthdays within Tir", {{6, {true, "1394/04/01", "1394/04/31"}}}, {"11|1", "11|2"}},
        {"birthdays across the year's end", {{6, {true, "1394/12/20", "1395/01/10"}}}, {"10|1", "10|2"}},
        {"the user who registered them", {{10, {true, 2, {}}}}, {"10|2", "11|2"}},
        {"no group chosen: every group", {{3, {true, QString(), QString()}}}, {"10|1", "10|2", "11|1", "11|2"}},
        {"a region that is not theirs", {{4, {true, 5, {}}}}, {}},
        {"cooperation from a date after to a date before", {{0, {true, "1395/01/01", "1394/01/01"}}}, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Velmar_TG_View(where(c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.listed) << c.what;
    }
}

// A general benefactor is messaged under his code with a payment identifier of kind 10; a
// participating one under his Code_KM, with no Code_K and kind 11.
TEST_P(AggregatedReport, AudienceByKind)
{
    ASSERT_TRUE(MDL_Make_Velmar_TG_View({}));
    ASSERT_TRUE(MdlSMS_Build_Audience(MDL_Aggregated_Audience()));
    const QStringList audience = rows(QStringLiteral("SELECT Code_S, Code_K, Code_KM, Payment_ID_Meli, Onvan FROM ")
                                      + MdlSMS_Audience_View() + QStringLiteral(" ORDER BY Payment_ID_Meli"));
    ASSERT_EQ(audience.size(), 4);
    for (const QString& row : audience) {
        const QStringList values = row.split(QLatin1Char('|'));
        const bool general = values.at(1) != QStringLiteral("-");
        EXPECT_EQ(general ? values.at(1) : values.at(2), values.at(0)) << row.toStdString();
        EXPECT_EQ(values.at(general ? 2 : 1), QStringLiteral("-")) << row.toStdString();
        EXPECT_TRUE(values.at(3).startsWith(general ? QStringLiteral("10") : QStringLiteral("11"))) << row.toStdString();
    }
}

// Opened on the 15th of a month: the birthday row proposes the month's first day to today. A
// detail button is live exactly when its report is in the program; a detail report sees both
// kinds and the list's conditions, and the population is back at 0 when it closes.
TEST_P(AggregatedReport, WindowDrivenByItsKeys)
{
    MDL_Set_Modal_Showing(false);
    MDL_Install_Reports();
    g_Today = QStringLiteral("1394/06/15");
    ScriptedPrompter prompter;
    frm_K_G_Tagmi window;
    showActive(&window);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(window.windowTitle(), fa("گزارش تجميعي ولمارين"));
    EXPECT_EQ(window.Z_Date[0]->Text(), QStringLiteral("1390/01/01"));
    EXPECT_EQ(window.Z_Date[4]->Text(), QStringLiteral("1394/06/01"));
    EXPECT_EQ(window.Z_Date[5]->Text(), QStringLiteral("1394/06/15"));
    EXPECT_FALSE(window.Z_Date[4]->IS_Sal());
    const char* const details[] = {"frm_K_G_Kol",      "frm_K_G_Naghd",      "frm_K_G_Kala",   "frm_K_G_Khadamat",
                                   "frm_K_G_Checks",   "frm_K_GH_Khadamat",  "frm_K_G_Bedehi", "frm_K_G_BB"};
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(window.cmdReport[index]->isEnabled(), MDL_Form_Registered(QLatin1String(details[index]))) << index;
    for (const int live : {0, 1, 2, 4, 6})
        EXPECT_TRUE(window.cmdReport[live]->isEnabled()) << live;

    // Enter on the archive row's tick box goes on to the gender row; ticked, into its list.
    window.CheBox[7]->setFocus();
    QTest::keyClick(window.CheBox[7], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.CheBox[8]);
    QTest::keyClick(window.CheBox[8], Qt::Key_Space);
    QTest::keyClick(window.CheBox[8], Qt::Key_Return);
    // The list reached by Enter opens its items.
    EXPECT_TRUE(window.Combox[1]->view()->isVisible());
    window.Combox[1]->hidePopup();
    window.Combox[1]->setCurrentIndex(1);

    window.cmdReport_Click(4);
    EXPECT_EQ(g_Noe_Velmar, 0);
    EXPECT_EQ(g_Where_Report.text, QStringLiteral(" And K.Jens = ?"));
    EXPECT_EQ(g_Where_Report.values, QVariantList{qint64(2)});
    QWidget* cheques = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frm_K_G_Checks") && top->isVisible())
            cheques = top;
    ASSERT_NE(cheques, nullptr);
    cheques->close();
    EXPECT_EQ(listed(), (QStringList{"10|2", "11|1"}));
}

// The birthday range hides its year, a common one (1394): Esfand 30 typed into both of its boxes
// stays, and the report finds the benefactor born on 1389/12/30, the birthday nobody gave.
TEST_P(AggregatedReport, TheBirthdayRangeReachesEsfand30)
{
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar SET Date_T = ? WHERE Code_K = ?"), {QStringLiteral("1389/12/30"), 1}));
    g_Today = QStringLiteral("1394/06/15");
    ScriptedPrompter prompter;
    frm_K_G_Tagmi window;
    showActive(&window);
    ASSERT_FALSE(HasFailure());
    window.CheBox[6]->setFocus();
    QTest::keyClick(window.CheBox[6], Qt::Key_Space);
    for (const int box : {4, 5}) {
        window.Z_Date[box]->TxT[1]->setFocus(Qt::MouseFocusReason);
        typeText(QStringLiteral("1230"));
    }
    window.cmdSelect->setFocus();
    for (const int box : {4, 5})
        EXPECT_EQ(window.Z_Date[box]->Text(), QStringLiteral("1394/12/30")) << box;
    ASSERT_TRUE(window.S_Data(0));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("10|1")});
}

TEST_P(AggregatedReport, EveryLayoutPrintsTheListedBenefactors)
{
    shipLayouts({"Grid_Page", "Style_Grid", "K_Velmar_T", "K_Velmar_T2", "K_Velmar_T3", "K_Velmar_T4"});
    frm_K_G_Tagmi window;
    window.Combox[2]->setCurrentIndex(6);
    printEveryLayout(window, 3, {fa("پرويز"), fa("نسرين"), fa("ولمارينمشاركتي")});
    EXPECT_EQ(keptWindows, (QList<bool>{false, false, false, false}));
}

VELMARIS_ON_EVERY_ENGINE(AggregatedReport);

}  // namespace
