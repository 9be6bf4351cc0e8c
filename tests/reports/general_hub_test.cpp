/*
 * Checks the benefactor hub from its filter rows down to the printed page. Ticked rows become a
 * condition text with bound values, the condition is built into the view V_tmp_Velmar, and the
 * cards, the message audience and the layouts are then made from that list, so the view has to be
 * built before anything that reads it. The expected codes rest on the six benefactors of the
 * set-up. Results also travel through globals: g_ID_Sys selects the workstation's cards,
 * g_Where_Report hands the conditions to a detail report, and g_Error_Text explains a failed step.
 */
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include "controls/z_sh.h"
#include "core/globals.h"
#include "core/payment_ids.h"
#include "forms_common/form_show.h"
#include "forms_common/report_support.h"
#include "report_engine/report_data.h"
#include "report_engine/report_preview.h"
#include "reports/frm_k_g_velmar.h"
#include "reports/general_hub.h"
#include "reports/report_printing.h"
#include "sms/sms_audience.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using report_test::fa;

// A program database as a running program has it, with two regions of two streets, a group tree
// and six benefactors spread over them.
class GeneralHub : public EngineTest {
protected:
    // Regions go in before their streets, and streets and groups before the benefactors that refer
    // to them. The codes expected further down are worked out from these rows, so a changed
    // street, group, date or extra text shifts the results of several tests.
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        insert("AD_Mantaghe", {{"ID_AM", 2}, {"Name_AM", fa("منطقه دو")}});
        insert("AD_Mantaghe", {{"ID_AM", 3}, {"Name_AM", fa("منطقه سه")}});
        // ID_AK numbers a street within its region, while ID_AKx identifies it across regions: 21
        // and 31 are both street 1, of regions 2 and 3. Benefactors refer to ID_AKx, so a
        // condition on street 1 without a region finds the people of both, codes 1, 3, 4 and 6.
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 21}, {"ID_AM", 2}, {"Name_AK", fa("خيابان يك")}});
        insert("AD_Koche", {{"ID_AK", 2}, {"ID_AKx", 22}, {"ID_AM", 2}, {"Name_AK", fa("خيابان دو")}});
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 31}, {"ID_AM", 3}, {"Name_AK", fa("خيابان سه")}});
        const struct {
            int id, parent;
            const char* path;
        } groups[] = {{5, 1, "1-5"}, {9, 1, "1-9"}, {3, 9, "1-9-3"}, {4, 9, "1-9-4"}, {10, 1, "1-10"}};
        for (const auto& g : groups)
            insert("G_Groh", {{"ID_G_Groh", g.id}, {"Code_GB", g.parent}, {"Name_G", fa("گروه")},
                              {"Code_GC", QString::fromLatin1(g.path)}});
        // The extra texts come with near misses. Were % and _ taken as wildcards, 50% would also
        // find the 500 of benefactor 5, and a_b would also find a'b and axb of benefactors 1 and
        // 4.
        const struct {
            int code, street, group, bgn, jens;
            const char* joined;
            const char* extra;
        } benefactors[] = {
            {1, 21, 5, 1, 1, "1390/01/01", "a'b"},   {2, 22, 3, 2, 2, "1391/05/05", "50%"},
            {3, 31, 4, 1, 1, "1392/07/07", "a_b"},   {4, 21, 10, 1, 2, "1393/09/09", "axb"},
            {5, 22, 9, 3, 1, "1394/11/11", "500"},   {6, 31, 1, 1, 3, "1395/12/12", ""},
        };
        for (const auto& b : benefactors)
            insert("K_Velmar", {{"Code_K", b.code}, {"Name_K", fa("نام")}, {"Fame_K", fa("خانواده")},
                                {"Jens", b.jens}, {"BGN", b.bgn}, {"ID_AKx", b.street}, {"ID_G_Groh", b.group},
                                {"Date_S", QString::fromLatin1(b.joined)}, {"K_SM1", QString::fromLatin1(b.extra)}});
    }

    // Reads whatever the last successful MDL_Make_Velmar_View or S_Data left in the view, so it
    // says nothing about a run that failed before rebuilding it.
    QStringList listed() { return rows(QStringLiteral("SELECT Code_K FROM V_tmp_Velmar")); }

    // The inputs of the hub's rows with the given rows ticked, by tick box index.
    static QList<FilterRowInput> ticked(const QHash<int, FilterRowInput>& byCheck)
    {
        // The inputs are matched to the row definitions by position, so one is added for each
        // definition, in the same order. A tick box missing from the hash gets a default input
        // from value(), which leaves its row out of the conditions.
        QList<FilterRowInput> inputs;
        for (const FilterRowDef& row : MDL_General_Hub_Rows())
            inputs << byCheck.value(row.check);
        return inputs;
    }
};

TEST_P(GeneralHub, ViewHoldsTheBenefactorsOfTheTickedRows)
{
    // Worked cases: the paths 1-5 to 1-9-3 take groups 5, 9, 3 and also 4 (1-9-4), hence
    // benefactors 1, 5, 2 and 3, but not 4 in group 1-10. The lists of archive state and gender
    // pass an index one below the stored value: index 0 finds BGN 1 (1, 3, 4, 6), index 1 finds
    // Jens 2 (2, 4), and together they leave 4.
    const struct {
        const char* what;
        QHash<int, FilterRowInput> rows;
        QStringList codes;
    } cases[] = {
        {"nothing ticked", {}, {"1", "2", "3", "4", "5", "6"}},
        {"codes", {{0, {true, 2, 4}}}, {"2", "3", "4"}},
        {"reversed codes", {{0, {true, 4, 2}}}, {}},
        {"start of cooperation", {{1, {true, "1391/01/01", "1393/12/29"}}}, {"2", "3", "4"}},
        {"region", {{4, {true, 2, {}}}}, {"1", "2", "4", "5"}},
        {"region with street", {{4, {true, 2, {}}}, {5, {true, 1, {}}}}, {"1", "4"}},
        {"switched-off region", {{4, {false, 2, {}}}, {5, {true, 1, {}}}}, {"1", "3", "4", "6"}},
        {"a quote in the extra text", {{6, {true, "a'b", "a'b"}}}, {"1"}},
        {"percent literally", {{6, {true, "50%", "50%"}}}, {"2"}},
        {"underscore literally", {{6, {true, "a_b", "a_b"}}}, {"3"}},
        {"groups 1-5 to 1-9-3 take 1-9-4, not 1-10", {{10, {true, "1-5", "1-9-3"}}}, {"1", "2", "3", "5"}},
        {"archive state 1-فعال", {{8, {true, 0, {}}}}, {"1", "3", "4", "6"}},
        {"gender and archive state", {{8, {true, 0, {}}}, {9, {true, 1, {}}}}, {"4"}},
    };
    for (const auto& c : cases) {
        const FilterConditions conditions = MDL_Filter_Conditions(MDL_General_Hub_Rows(), ticked(c.rows));
        // Stops the test on a failure, because listed() would otherwise compare the view of the
        // preceding case.
        ASSERT_TRUE(MDL_Make_Velmar_View(conditions.where)) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.codes) << c.what;
    }
}

TEST_P(GeneralHub, RegionAndStreetConditionsInRowOrder)
{
    // The street is named before the region here, yet the region's condition comes out first,
    // because ticked() walks the row definitions and not the hash. Text and values must keep the
    // same order, since each ? takes its value by position.
    const FilterConditions conditions =
        MDL_Filter_Conditions(MDL_General_Hub_Rows(), ticked({{5, {true, 1, {}}}, {4, {true, 2, {}}}}));
    EXPECT_EQ(conditions.where.text, QStringLiteral(" And AD_Koche.ID_AM = ? And AD_Koche.ID_AK = ?"));
    EXPECT_EQ(conditions.where.values, (QVariantList{qint64(2), qint64(1)}));
}

// A run mode the hub has no output for still rebuilds the list from the rows; only the chart
// leaves it as it was.
TEST_P(GeneralHub, AModeWithoutOutputStillRebuildsTheList)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(MDL_Make_Velmar_View({}));
    frm_K_G_Velmar window;
    // Row 0 is the code range, with its first code in Z_SH[0] and its last in Z_SH[1].
    window.CheBox[0]->setChecked(true);
    window.Z_SH[0]->setZ_ID(2);
    window.Z_SH[1]->setZ_ID(4);
    for (const int mode : {6, 99, -3}) {
        // Puts all six benefactors back before each mode. Without this, the list 2, 3, 4 left by
        // the preceding mode would pass even if S_Data rebuilt nothing.
        ASSERT_TRUE(MDL_Make_Velmar_View({}));
        EXPECT_TRUE(window.S_Data(mode)) << mode;
        EXPECT_EQ(listed(), (QStringList{"2", "3", "4"})) << mode;
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// Five cards make the pairs 2, 2, 3, 3, 4; a run replaces only its own workstation's cards, and
// an empty list leaves the workstation none.
TEST_P(GeneralHub, CardsInPairsPerWorkstation)
{
    // Both workstations start with a card of benefactor 6, who is outside the range 1 to 5. The
    // card of workstation 7 must be gone after the run, and that of workstation 9 must still be
    // there.
    insert("tmp_K_Cart", {{"ID_Sys", 9}, {"Code_K", 6}, {"Name_K", "x"}, {"Fame_K", "y"}, {"Date_S", ""},
                          {"Radif", 2}, {"xZoj", 0}});
    insert("tmp_K_Cart", {{"ID_Sys", 7}, {"Code_K", 6}, {"Name_K", "x"}, {"Fame_K", "y"}, {"Date_S", ""},
                          {"Radif", 2}, {"xZoj", 0}});
    const FilterConditions five = MDL_Filter_Conditions(MDL_General_Hub_Rows(), ticked({{0, {true, 1, 5}}}));
    ASSERT_TRUE(MDL_Make_Velmar_View(five.where));
    ASSERT_TRUE(MDL_Write_Cards(7)) << g_Error_Text.toStdString();
    // Card n gets Radif (n + 1) / 2 + 1 in whole numbers, and xZoj is 0 for the first of a pair
    // and 1 for the second. Card 4 gives 5 / 2 + 1 = 3 with xZoj 1, and card 5 gives 6 / 2 + 1 = 4
    // with xZoj 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, Radif, xZoj FROM tmp_K_Cart WHERE ID_Sys = 7")),
              (QStringList{"1|2|0", "2|2|1", "3|3|0", "4|3|1", "5|4|0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K FROM tmp_K_Cart WHERE ID_Sys = 9")), QStringList{"6"});
    // The sheet prints this workstation's cards, in their pairs' order.
    frm_K_G_Velmar window;
    // Must be set before cardRequest() is called, so that the request reads the cards just written
    // for workstation 7 and not those of workstation 9.
    g_ID_Sys = 7;
    ReportRows read;
    QString error;
    ASSERT_TRUE(MDL_Report_Read(window.cardRequest().data, read, &error)) << error.toStdString();
    QStringList cards;
    for (int row = 0; row < read.count(); ++row)
        cards << read.value(row, read.column(QStringLiteral("Code_K"))).toString();
    EXPECT_EQ(cards, (QStringList{"1", "2", "3", "4", "5"}));

    // A range from 5 down to 1 matches nobody. Writing cards from the empty list still succeeds
    // and still removes the five earlier cards of workstation 7.
    const FilterConditions none = MDL_Filter_Conditions(MDL_General_Hub_Rows(), ticked({{0, {true, 5, 1}}}));
    ASSERT_TRUE(MDL_Make_Velmar_View(none.where));
    ASSERT_TRUE(MDL_Write_Cards(7));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_K_Cart WHERE ID_Sys = 7")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_K_Cart WHERE ID_Sys = 9")).toInt(), 1);
}

// The card sheet prints one card per listed benefactor, two to a line: an odd count leaves the
// last line with its one card and no empty card beside it. Each card names the office and says
// what it is once; the card of benefactor 5 stands alone on its line, and a code beyond those
// listed never shows.
TEST_P(GeneralHub, CardSheetPrintsOneCardPerBenefactor)
{
    ASSERT_TRUE(report_test::copyLayouts(home->path(), {"K_Cart"}));
    g_ID_Sys = 7;
    g_Name_Company = fa("موسسه خيريه نمونه");
    frm_K_G_Velmar window;
    // One card is a lone half line, two fill a line, and five give two full lines and a half one.
    // An empty card printed beside an odd one would raise the label counts above the number
    // listed.
    for (const int listed : {1, 2, 5}) {
        SCOPED_TRACE(listed);
        const FilterConditions codes = MDL_Filter_Conditions(MDL_General_Hub_Rows(), ticked({{0, {true, 1, listed}}}));
        ASSERT_TRUE(MDL_Make_Velmar_View(codes.where) && MDL_Write_Cards(g_ID_Sys)) << g_Error_Text.toStdString();
        QString error;
        std::unique_ptr<ReportDocument> sheet = MDL_Report_Prepare(window.cardRequest(), &error);
        ASSERT_TRUE(sheet) << error.toStdString();
        const QString pdf = home->file(QStringLiteral("cards-%1.pdf").arg(listed));
        ASSERT_TRUE(sheet->writePdf(pdf, {}, &error)) << error.toStdString();
        // The blanks are taken out of the page text, so the texts looked for are written without
        // blanks too.
        const QString text = report_test::squeezed(report_test::pdfPages(pdf).join(QString()));
        EXPECT_EQ(text.count(fa("كارتعضويت")), listed) << text.toStdString();
        EXPECT_EQ(text.count(fa("موسسهخيريهنمونه")), listed) << text.toStdString();
        EXPECT_EQ(text.count(fa("كدعضويت")), listed) << text.toStdString();
        // Looks for the label directly followed by the code, because a bare digit could also come
        // from a date or another field.
        for (int code = 1; code <= 6; ++code)
            EXPECT_EQ(text.contains(fa("كدعضويت") + QString::number(code)), code <= listed) << code;
    }
}

// The window as the user drives it: a row ticked and unticked with the space key keeps its
// values, the list for a detail report holds the ticked benefactors and hands their conditions
// on; the buttons whose windows are not in the program yet stay off.
TEST_P(GeneralHub, WindowDrivenByItsKeys)
{
    // Windows opened from the hub must not hold up the test until somebody closes them.
    MDL_Set_Modal_Showing(false);
    // Set before the window is built, which takes it both as the caption of tick box 6 and as the
    // seventh entry of the sort list.
    g_SXM1 = fa("محله");
    g_SX1.clear();
    frm_K_G_Velmar window;
    window.show();
    EXPECT_EQ(window.windowTitle(), fa("گزارش كل ولمارين"));
    EXPECT_EQ(window.CheBox[6]->text(), fa("محله"));
    EXPECT_EQ(window.Combox[2]->count(), 7);
    EXPECT_EQ(window.Combox[2]->itemText(6), fa("7 - محله"));
    EXPECT_TRUE(window.cmdSMS->isEnabled());
    EXPECT_EQ(window.cmdSMS->toolTip(), fa("ارسال پبام كوتاه به مشتركين"));
    EXPECT_EQ(window.cmdReport[3], nullptr);
    EXPECT_FALSE(window.cmdReport[1]->isEnabled());

    EXPECT_FALSE(window.Z_SH[0]->isEnabled());
    window.CheBox[0]->setFocus();
    QTest::keyClick(window.CheBox[0], Qt::Key_Space);
    ASSERT_TRUE(window.CheBox[0]->isChecked());
    EXPECT_TRUE(window.Z_SH[0]->isEnabled() && window.SkinLabel1[0]->isEnabled());
    window.Z_SH[0]->setZ_ID(2);
    window.Z_SH[1]->setZ_ID(3);
    QTest::keyClick(window.CheBox[0], Qt::Key_Space);
    EXPECT_FALSE(window.Z_SH[1]->isEnabled());
    // The boxes still hold 2 and 3 at this point, but an unticked row adds no condition. The next
    // press of the space key ticks the row again, and the list of 2 and 3 further down shows that
    // the values were kept.
    EXPECT_TRUE(window.conditions().isEmpty());
    QTest::keyClick(window.CheBox[0], Qt::Key_Space);

    ASSERT_TRUE(window.S_Data(0)) << g_Error_Text.toStdString();
    EXPECT_EQ(listed(), (QStringList{"2", "3"}));
    // The condition is handed on with placeholders and its values apart, so a detail report has to
    // take over both text and values.
    EXPECT_EQ(g_Where_Report.text, QStringLiteral(" And K_Velmar.Code_K Between ? AND ?"));
    EXPECT_EQ(g_Where_Report.values, (QVariantList{qint64(2), qint64(3)}));
    EXPECT_EQ(g_Noe_Velmar, 0);
    // The listed benefactors as the audience, without amounts, with their payment identifier.
    ASSERT_TRUE(window.S_Data(-2)) << g_Error_Text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S FROM ") + MdlSMS_Audience_View()), (QStringList{"2", "3"}));
    // Counts the audience rows whose stored identifier equals the one computed from the
    // benefactor's own row. The expression is cast because the two are compared as text, and a
    // count of 2 means that both listed benefactors match.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + MdlSMS_Audience_View()
                     + QStringLiteral(" A JOIN K_Velmar K ON K.Code_K = A.Code_K WHERE A.Payment_ID_Meli = CAST(")
                     + MDL_PayId_Velmar(true, QStringLiteral("K.")) + QStringLiteral(" AS VARCHAR(30))"))
                  .toInt(),
              2);
    EXPECT_FALSE(MdlSMS_Audience_Columns().value().contains(QStringLiteral("Price")));

    // The sort entries count from 0: index 5 sorts by region, then street, then address, and index
    // 6 by the extra text.
    window.Combox[2]->setCurrentIndex(5);
    EXPECT_EQ(window.sortColumns(), (QStringList{"Name_AM", "Name_AK", "P_ADD"}));
    window.Combox[2]->setCurrentIndex(6);
    EXPECT_EQ(window.sortColumns(), QStringList{"K_SM1"});
}

// Each layout printed from the window for the benefactors 1 to 5, through the printer dialog and
// the preview to PDF: the ticked benefactors with what the layout is for, never the sixth; the
// card sheet only this workstation's cards, two to a line.
TEST_P(GeneralHub, EveryLayoutPrintsTheListedBenefactors)
{
    ASSERT_TRUE(report_test::copyLayouts(home->path(), {"K_Velmar", "K_Velmar2", "K_Cart", "K_Pakat", "K_Name"}));
    // Benefactor 6 has a name and a mobile number that nobody else has, so either of them on a
    // page shows that someone outside the range 1 to 5 was printed.
    const struct {
        int code;
        const char *name, *surname, *mobile, *tel, *address;
    } people[] = {
        {1, "مينا", "رضايي", "09121112233", "02155556666", "كوچه ياس پلاك 7"},
        {2, "سارا", "امين", "", "", ""},
        {3, "زهرا", "كريمي", "09357778899", "", ""},
        {4, "علي", "احمدي", "", "", ""},
        {5, "رضا", "توكلي", "", "", ""},
        {6, "بهرام", "نادري", "09120000000", "", "كوچه نرگس"},
    };
    for (const auto& p : people)
        exec(QStringLiteral("UPDATE K_Velmar SET Name_K = ?, Fame_K = ?, Mobile = ?, Tel = ?, P_ADD = ? WHERE Code_K = ?"),
             {fa(p.name), fa(p.surname), fa(p.mobile), fa(p.tel), fa(p.address), p.code});
    // A card of another workstation, which would bring the name of benefactor 6 onto the card
    // sheet if the cards were not read by workstation.
    insert("tmp_K_Cart", {{"ID_Sys", 9}, {"Code_K", 6}, {"Name_K", fa("بهرام")}, {"Fame_K", fa("نادري")},
                          {"Date_S", ""}, {"Radif", 2}, {"xZoj", 0}});
    g_ID_Sys = 7;
    g_Name_Company = fa("موسسه خيريه نمونه");

    // The preview's handler captures both by reference: the loop sets the path before each print,
    // and the handler adds one entry to kept for each preview shown.
    QString pdf;
    QList<bool> kept;
    ScriptedPrompter prompter;
    // Stands in for the user at the printer dialog: it runs the print button's slot by name and
    // reports the dialog as accepted, which lets the run go on to the preview.
    prompter.windows.insert(QStringLiteral("frmPrint"), [](QDialog* dialog) {
        QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
        return int(QDialog::Accepted);
    });
    prompter.windows.insert(QStringLiteral("frmRPT"), [&pdf, &kept](QDialog* dialog) {
        QString error;
        kept << report_test::keepsWindow(qobject_cast<ReportPreview*>(dialog));
        EXPECT_TRUE(qobject_cast<ReportPreview*>(dialog)->document().writePdf(pdf, {}, &error)) << error.toStdString();
        return int(QDialog::Rejected);
    });
    frm_K_G_Velmar window;
    window.CheBox[0]->setChecked(true);
    window.Z_SH[0]->setZ_ID(1);
    window.Z_SH[1]->setZ_ID(5);

    // The entries stand in the order of the window's layout list, because the loop index serves
    // both as the list index and as the index into this table.
    const struct {
        const char* layout;
        QStringList shown;
    } prints[] = {
        {"K_Velmar", {"مينارضايي", "رضاتوكلي", "02155556666", "منطقهدو", "خيابانيك", "كوچهياسپلاك7", "1390/01/01"}},
        {"K_Cart", {"كارتعضويت", "موسسهخيريهنمونه", "مينارضايي", "ساراامين", "رضاتوكلي", "1394/11/11"}},
        {"K_Velmar2", {"09121112233", "09357778899", "مينارضايي", "رضاتوكلي"}},
        {"K_Pakat", {"موسسهخيريهنمونه", "مينارضايي", "كوچهياسپلاك7", "خيابانيك", "رضاتوكلي"}},
        {"K_Name", {"مينارضايي", "منطقهدو", "خيابانيك", "كوچهياسپلاك7", "رضاتوكلي"}},
    };
    for (int layout = 0; layout < 5; ++layout) {
        SCOPED_TRACE(prints[layout].layout);
        pdf = home->file(QStringLiteral("%1.pdf").arg(QLatin1String(prints[layout].layout)));
        window.Combox[3]->setCurrentIndex(layout);
        window.cmdSelect_Click();
        // The file is written only by the preview's handler, so a missing file means that the
        // print never got as far as the preview.
        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = report_test::squeezed(report_test::pdfPages(pdf).join(QString()));
        for (const QString& shown : prints[layout].shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(fa("بهرام"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("09120000000")));
    }
    // Only the card sheet keeps the preview's window; the lists take its fixed size and zoom.
    EXPECT_EQ(kept, (QList<bool>{false, true, false, false, false}));
    EXPECT_TRUE(prompter.messages.empty());
}

// Supplies the engine parameter for the TEST_P cases above, which would not run without it.
VELMARIS_ON_EVERY_ENGINE(GeneralHub);

}  // namespace
