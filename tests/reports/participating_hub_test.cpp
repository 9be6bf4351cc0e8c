#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include "support/scripted_prompter.h"

#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "reports/report_printing.h"
#include "reports/frm_km_g_velmar.h"
#include "reports/participating_hub.h"
#include "reports/route_totals.h"
#include "shell/window_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using report_test::fa;

// Two regions with a street each, a group tree and six participating benefactors; and, for the
// totals alone, a stand-in of the hub's list (code, route, period, pledge).
class ParticipatingHub : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        insert("AD_Mantaghe", {{"ID_AM", 2}, {"Name_AM", fa("منطقه دو")}});
        insert("AD_Mantaghe", {{"ID_AM", 3}, {"Name_AM", fa("منطقه سه")}});
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 21}, {"ID_AM", 2}, {"Name_AK", fa("خيابان يك")}});
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 31}, {"ID_AM", 3}, {"Name_AK", fa("خيابان سه")}});
        const struct {
            int id, parent;
            const char* path;
        } groups[] = {{5, 1, "1-5"}, {9, 1, "1-9"}, {3, 9, "1-9-3"}, {4, 9, "1-9-4"}, {10, 1, "1-10"}};
        for (const auto& g : groups)
            insert("G_Groh", {{"ID_G_Groh", g.id}, {"Code_GB", g.parent}, {"Name_G", fa("گروه")},
                              {"Code_GC", QString::fromLatin1(g.path)}});
        const struct {
            int code, street, group, bgn, jens, period;
            qint64 price;
            const char* email;
        } benefactors[] = {
            {1, 21, 5, 1, 1, 1, 500, "a@x.ir"},    {2, 21, 3, 2, 2, 12, 300, "b'o@x.ir"},
            {3, 31, 4, 1, 1, 7, 200, "50%@x.ir"},  {4, 31, 10, 1, 2, 2, 100, "c_d@x.ir"},
            {5, 21, 9, 1, 3, 12, 900, ""},         {6, 99, 5, 1, 1, 1, 50, "z@x.ir"},
        };
        for (const auto& b : benefactors)
            insert("K_Velmar_M", {{"Code_KM", b.code}, {"Name_KM", fa("نام")}, {"Fame_KM", fa("خانواده")},
                                  {"Jens", b.jens}, {"BGN", b.bgn}, {"ID_AKx", b.street}, {"ID_G_Groh", b.group},
                                  {"Modat", b.period}, {"Price", b.price}, {"Email", QString::fromLatin1(b.email)},
                                  {"Mobile", QStringLiteral("0912000000") + QString::number(b.code)}});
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
    QStringList listed() { return rows(QStringLiteral("SELECT Code_KM FROM V_tmp_Velmar_M")); }

    // The inputs of the hub's rows with the given rows ticked, by tick box index.
    static QList<FilterRowInput> ticked(const QHash<int, FilterRowInput>& byCheck)
    {
        QList<FilterRowInput> inputs;
        for (const ReportRow& row : MDL_Participating_Hub_Rows())
            inputs << byCheck.value(row.filter.check);
        return inputs;
    }
};

// Benefactor 6 has no street row, so no list holds it.
TEST_P(ParticipatingHub, ViewHoldsTheBenefactorsOfTheTickedRows)
{
    const struct {
        const char* what;
        QHash<int, FilterRowInput> rows;
        QStringList codes;
    } cases[] = {
        {"nothing ticked", {}, {"1", "2", "3", "4", "5"}},
        {"reversed codes", {{0, {true, 4, 2}}}, {}},
        {"pledge amount", {{6, {true, "200", "500"}}}, {"1", "2", "3"}},
        {"letters in the amount box count as 0", {{6, {true, "abc", "0"}}}, {}},
        {"the first period is one month", {{16, {true, 0, {}}}}, {"1"}},
        {"the seventh period is a year, not seven months", {{16, {true, 6, {}}}}, {"2", "5"}},
        {"addresses compared as text", {{13, {true, "a@x.ir", "b'o@x.ir"}}}, {"1", "2"}},
        {"a quote in an address", {{13, {true, "b'o@x.ir", "b'o@x.ir"}}}, {"2"}},
        {"percent literally", {{13, {true, "50%@x.ir", "50%@x.ir"}}}, {"3"}},
        {"underscore literally", {{13, {true, "c_d@x.ir", "c_d@x.ir"}}}, {"4"}},
        {"groups 1-5 to 1-9-3 take 1-9-4, not 1-10", {{12, {true, "1-5", "1-9-3"}}}, {"1", "2", "3", "5"}},
        {"region", {{7, {true, 3, {}}}}, {"3", "4"}},
        {"archive, gender and period together", {{15, {true, 0, {}}}, {17, {true, 2, {}}}, {16, {true, 6, {}}}}, {"5"}},
        {"switched-off rows ignored", {{15, {false, 1, {}}}, {0, {false, 9, 9}}}, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        const FilterConditions conditions =
            MDL_Filter_Conditions(MDL_Filter_Defs(MDL_Participating_Hub_Rows()), ticked(c.rows));
        ASSERT_TRUE(MDL_Make_Velmar_M_View(conditions.where)) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.codes) << c.what;
    }
}

// Rows 0 to 15, then gender (17) before the payment period (16).
TEST_P(ParticipatingHub, ConditionsInRowOrder)
{
    const FilterConditions conditions = MDL_Filter_Conditions(
        MDL_Filter_Defs(MDL_Participating_Hub_Rows()), ticked({{16, {true, 6, {}}}, {17, {true, 1, {}}}, {15, {true, 1, {}}}}));
    EXPECT_EQ(conditions.where.text,
              QStringLiteral(" And K_Velmar_M.BGN = ? And K_Velmar_M.Jens = ? And K_Velmar_M.Modat = ?"));
    EXPECT_EQ(conditions.where.values, (QVariantList{qint64(2), qint64(2), 12}));
}

// A detail report stand-in: what it found in the hand-over values when it was shown.
class DetailProbe : public QWidget {
public:
    using QWidget::QWidget;
    static inline qint16 population = -1;
    static inline QString where;

protected:
    void showEvent(QShowEvent*) override
    {
        population = g_Noe_Velmar;
        where = g_Where_Report.text;
    }
};

// The window as the user drives it: captions and sort items from the settings, the two charts,
// the totals layout, and a detail report opened with population 2 and the hub's conditions,
// without the list being made again.
TEST_P(ParticipatingHub, WindowDrivenByItsKeys)
{
    MDL_Set_Modal_Showing(false);
    g_Today = QStringLiteral("1394/06/27");
    g_KMXM1.clear();
    g_KMX1 = fa("محله");
    MDL_Register_Form(QStringLiteral("frm_K_G_Naghd"), [](QWidget* owner) {
        auto* probe = new DetailProbe(owner);
        probe->setWindowFlag(Qt::Window);
        return probe;
    });
    ScriptedPrompter prompter;
    prompter.windows.insert(QStringLiteral("frmPrint"), [](QDialog*) { return int(QDialog::Rejected); });
    frm_KM_G_Velmar window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), fa("گزارش كل ولمارين مشاركتي"));
    EXPECT_EQ(window.CheBox[9]->text(), QString());
    EXPECT_EQ(window.CheBox[10]->text(), fa("محله"));
    ASSERT_EQ(window.Combox[2]->count(), 10);
    EXPECT_EQ(window.Combox[2]->itemText(9), fa("10 - محله"));
    window.Combox[2]->setCurrentIndex(9);
    EXPECT_EQ(window.sortColumns(), QStringList{"ID_KM_X1"});
    EXPECT_EQ(window.Combox[1]->itemText(6), fa("7 - يكساله"));
    EXPECT_EQ(window.Z_Date[2]->Text(), QStringLiteral("1370/01/01"));
    EXPECT_EQ(window.Z_Date[3]->Text(), g_Today);
    EXPECT_EQ(window.cmdChart[1]->text(), fa("آمار ريالي"));
    EXPECT_TRUE(window.cmdReport[2]->isEnabled());
    EXPECT_FALSE(window.cmdReport[3]->isEnabled());
    EXPECT_EQ(window.TxT[0]->maxLength(), 15);

    // Space ticks the period row; Enter on it goes to its list, Enter on an unticked row to the next.
    window.CheBox[15]->setFocus();
    QTest::keyClick(window.CheBox[15], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.CheBox[17]);
    window.CheBox[16]->setFocus();
    QTest::keyClick(window.CheBox[16], Qt::Key_Space);
    ASSERT_TRUE(window.Combox[1]->isEnabled());
    window.Combox[1]->setCurrentIndex(6);
    ASSERT_TRUE(window.S_Data(1)) << g_Error_Text.toStdString();
    EXPECT_EQ(listed(), (QStringList{"2", "5"}));

    // The list stays as the last print made it while a detail report opens.
    window.CheBox[0]->setChecked(true);
    window.Z_SH[0]->setZ_ID(5);
    window.Z_SH[1]->setZ_ID(6);
    window.cmdReport_Click(2);
    EXPECT_EQ(DetailProbe::population, 2);
    EXPECT_EQ(DetailProbe::where, QStringLiteral(" And K_Velmar_M.Code_KM Between ? AND ? And K_Velmar_M.Modat = ?"));
    EXPECT_EQ(g_Noe_Velmar, 0);
    EXPECT_EQ(g_Where_Report.values, (QVariantList{qint64(5), qint64(6), 12}));
    EXPECT_EQ(listed(), (QStringList{"2", "5"}));

    // The totals layout counts the benefactors of the current filter by route and period.
    exec(QStringLiteral("UPDATE K_Mantaghe SET Name_K_M = 'R' WHERE ID_K_M = 1"));
    ASSERT_TRUE(window.S_Data(8)) << g_Error_Text.toStdString();
    EXPECT_EQ(listed(), QStringList{"5"});
    EXPECT_EQ(printed(), QStringList{"R|-|-|-|-|-|-|-|-|-|-|-|-|1|900|1|900"});
}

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

// Each of the nine layouts printed from the window for the benefactors 1 to 5 through the
// printer dialog and the preview to PDF, key values read back; benefactor 6 (no street) never.
TEST_P(ParticipatingHub, EveryLayoutPrintsTheListedBenefactors)
{
    const char* const layouts[] = {"KM_Velmar",  "KM_Cart",    "KM_Velmar2", "KM_Name",   "KM_Velmar3",
                                   "KM_Velmar4", "KM_Velmar5", "KM_GRP",     "KM_Velmar6"};
    for (const char* layout : layouts)
        ASSERT_TRUE(report_test::copyLayouts(home->path(), {QLatin1String(layout)})) << layout;
    for (int code = 1; code <= 6; ++code)
        exec(QStringLiteral("UPDATE K_Velmar_M SET Fame_KM = ?, Radif = ? WHERE Code_KM = ?"),
             {fa("خانواده") + QString::number(code), 70 + code, code});
    exec(QStringLiteral("UPDATE K_Mantaghe SET Name_K_M = ? WHERE ID_K_M = 1"), {fa("مسير شمال")});
    g_Name_Company = fa("موسسه خيريه نمونه");
    report_test::PdfPrinter printer;
    QString& pdf = printer.pdf;
    ScriptedPrompter& prompter = printer.prompter;
    frm_KM_G_Velmar window;
    const QStringList everyone = {fa("نامخانواده1"), fa("نامخانواده5")};
    const struct {
        QStringList shown;
    } prints[] = {
        {everyone + QStringList{"500", "900", "2,000", fa("خيابانيك")}},
        {everyone + QStringList{fa("كارتعضويت"), fa("موسسهخيريهنمونه")}},
        {everyone + QStringList{"12"}},
        {everyone + QStringList{fa("منطقهسه"), fa("خيابانسه")}},
        {everyone + QStringList{"71", "75"}},
        {everyone + QStringList{"09120000001", "09120000005"}},
        {everyone + QStringList{fa("جمعگروه52,000")}},
        // Route totals: one monthly 500, one two-monthly 100, two yearly 1,200; five, 2,000.
        {{fa("مسيرشمال"), "1,200", "2,000"}},
        {everyone + QStringList{"a@x.ir", "c_d@x.ir"}},
    };
    for (int layout = 0; layout < 9; ++layout) {
        SCOPED_TRACE(layouts[layout]);
        pdf = home->file(QStringLiteral("%1.pdf").arg(QLatin1String(layouts[layout])));
        window.Combox[3]->setCurrentIndex(layout);
        window.cmdSelect_Click();
        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = printer.text();
        for (const QString& shown : prints[layout].shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(fa("خانواده6"))) << text.toStdString();
    }
    // The plain list takes the preview's fixed size and zoom; every other layout keeps its window.
    EXPECT_EQ(printer.keptWindows, (QList<bool>{false, true, true, true, true, true, true, true, true}));
    EXPECT_TRUE(prompter.messages.empty());
}

VELMARIS_ON_EVERY_ENGINE(ParticipatingHub);

}  // namespace
