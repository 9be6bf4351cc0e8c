// The report hubs run by two and three workstations at once, each a process of its own, on both
// engines: each lists, carded, printed and totalled only the benefactors of its own filter,
// whatever the others chose meanwhile.
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/first_rows.h"
#include "support/scripted_prompter.h"
#include "support/workstation_processes.h"

#include "controls/z_sh.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "reports/report_printing.h"
#include "reports/frm_k_g_bedehi.h"
#include "reports/frm_k_g_checks.h"
#include "reports/frm_k_g_tagmi.h"
#include "reports/frm_k_g_velmar.h"
#include "reports/participating_hub.h"
#include "reports/route_totals.h"
#include "sql/database_functions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

namespace {

// The two strings must spell suite and test name exactly as the TEST definitions further down. The
// DISABLED_ prefix keeps an ordinary run from executing those bodies, which make sense only inside
// a process started by runWorkstations.
constexpr const char* ListTest = "GeneralHubWorkstation.DISABLED_PrintsItsOwnList";
constexpr const char* DetailTest = "DetailReportWorkstation.DISABLED_PrintsItsOwnCheques";
// Three stations of three codes use up the nine benefactors the fixtures insert. The loops up to 9
// are written out as literals, so a change here has to be carried into them as well.
constexpr int EachStation = 3;

using report_test::fa;

// The codes of workstation n: 3n-2 to 3n.
QStringList codesOf(int station)
{
    QStringList codes;
    // Station 2 counts from 2 * 3 - 3 + 1 = 4 to 6. The codes are kept as text because they are
    // compared with what rows() returns, and being single digits they sort the same as text and as
    // numbers.
    for (int code = station * EachStation - EachStation + 1; code <= station * EachStation; ++code)
        codes << QString::number(code);
    return codes;
}

// Nine general and nine participating benefactors on one street and group.
class GeneralHubWorkstations : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        // Region, street and group go in before the benefactors, whose ID_AKx 21 and ID_G_Groh 5
        // point at them.
        insert("AD_Mantaghe", {{"ID_AM", 2}, {"Name_AM", fa("منطقه دو")}});
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 21}, {"ID_AM", 2}, {"Name_AK", fa("خيابان يك")}});
        insert("G_Groh", {{"ID_G_Groh", 5}, {"Code_GB", 1}, {"Name_G", fa("گروه")}, {"Code_GC", QStringLiteral("1-5")}});
        for (int code = 1; code <= 9; ++code) {
            // The family name is the code itself, so a squeezed PDF shows the name directly
            // followed by the digit, which the stations search for. With a code 10, the search for
            // code 1 would also match it.
            insert("K_Velmar", {{"Code_K", code}, {"Name_K", fa("ولمار")}, {"Fame_K", QString::number(code)},
                                {"BGN", 1}, {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"Date_S", QStringLiteral("1394/01/01")}});
            // A first name different from that in K_Velmar keeps these rows out of the name
            // search, and the price of 100 each gives the 300 expected in the route totals.
            insert("K_Velmar_M", {{"Code_KM", code}, {"Name_KM", fa("مشاركتي")}, {"Fame_KM", QString::number(code)},
                                  {"BGN", 1}, {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"Modat", 1}, {"Price", 100}});
        }
    }
};

TEST_P(GeneralHubWorkstations, TwoAndThreeWorkstationsReportTheirOwnBenefactors)
{
    // Both rounds share one SetUp, so the second starts with whatever the first left in the
    // database. Rows of the first round surviving beside new ones would make a station's list
    // longer than its three codes.
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        runWorkstations(ListTest, stations);
        // The cards lie in one table for all stations, told apart by ID_Sys alone, so the check
        // reads them from here once the stations have run.
        for (int station = 1; station <= stations; ++station)
            EXPECT_EQ(rows(QStringLiteral("SELECT Code_K FROM tmp_K_Cart WHERE ID_Sys = ") + QString::number(station)
                           + QStringLiteral(" ORDER BY Code_K")),
                      codesOf(station));
    }
}

VELMARIS_ON_EVERY_ENGINE(GeneralHubWorkstations);

// One workstation: the general hub ticked for its own three codes, cards written and printed,
// the list printed, once every workstation has made its list; then the participating list of
// its codes and its totals.
TEST(GeneralHubWorkstation, DISABLED_PrintsItsOwnList)
{
    const int number = joinAsWorkstation();
    // Zero means that no workstation run started this process, so it skips before touching a
    // database.
    if (number == 0)
        GTEST_SKIP() << "run by GeneralHubWorkstations only";
    const int count = workstationCount();
    MDL_Register_Database_Functions();
    // Connections and globals belong to the process, so each station opens its own pair.
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    // Has to be set before the hub writes anything: the parent test looks for this station's cards
    // under this number.
    g_ID_Sys = number;
    g_Today = QStringLiteral("1394/06/27");
    ASSERT_TRUE(report_test::copyLayouts(MDL_Program_Folder(), {"K_Velmar", "K_Cart"}));

    report_test::PdfPrinter printer;
    // A reference into the printer, so that assigning it in the loop changes where the next
    // preview is written.
    QString& pdf = printer.pdf;
    ScriptedPrompter& prompter = printer.prompter;
    const QStringList own = codesOf(number);
    frm_K_G_Velmar window;
    window.CheBox[0]->setChecked(true);
    // The two fields are the ends of the code range: station 2 enters 4 and 6.
    window.Z_SH[0]->setZ_ID(own.first().toInt());
    window.Z_SH[1]->setZ_ID(own.last().toInt());
    // No station goes on until all have their window ready, which makes the following work
    // overlap.
    ASSERT_TRUE(meetAt("open", count));

    for (const int layout : {1, 0}) {  // the cards, then the list
        pdf = MDL_Program_Folder() + QStringLiteral("/list-%1.pdf").arg(layout);
        window.Combox[3]->setCurrentIndex(layout);
        // The prompter answers both dialogs during this call, so the PDF is there to read when it
        // returns.
        window.cmdSelect_Click();
        for (const auto& message : prompter.messages)
            ADD_FAILURE() << message.text.toStdString();
        // Waiting here lets the others finish the same step first; had one of them overwritten
        // this station's rows, the view read next would show it.
        ASSERT_TRUE(meetAt(layout ? "cards" : "list", count));
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_K FROM V_tmp_Velmar ORDER BY Code_K")), own);
        const QString text = printer.text();
        // Checked both ways: own names must be printed and the others missing. With two stations,
        // codes 7 to 9 belong to nobody and must be missing from both lists.
        for (int code = 1; code <= 9; ++code)
            EXPECT_EQ(text.contains(fa("ولمار") + QString::number(code)), own.contains(QString::number(code)))
                << code << "\n" << text.toStdString();
    }

    // The two placeholders take the values in list order, 7 and 9 for station 3.
    const ChartCondition codes{QStringLiteral(" And K_Velmar_M.Code_KM Between ? AND ?"),
                               {own.first().toInt(), own.last().toInt()}};
    ASSERT_TRUE(MDL_Make_Velmar_M_View(codes));
    ASSERT_TRUE(MDL_Build_Route_Totals(number));
    ASSERT_TRUE(meetAt("totals", count));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM FROM V_tmp_Velmar_M ORDER BY Code_KM")), own);
    // Three own rows of 100 on one street give a single row, 3 and 300; rows of a second station
    // would make it 6 and 600.
    EXPECT_EQ(rows(QStringLiteral("SELECT Num_1, Price_1 FROM V_tmp_Velmar_M_GR")), QStringList{"3|300"});
}

// The same benefactors, each registered by the user of his workstation's number, each with a
// cheque of his code times 1,000 and a pledge of his code times 100.
class DetailReportWorkstations : public GeneralHubWorkstations {
protected:
    void SetUp() override
    {
        // The base rows must exist first, as the loop below updates them.
        GeneralHubWorkstations::SetUp();
        ensureFirstRows({{"K_Jop", "ID_K_Jop"}});
        insert("K_SetN", {{"ID_K_SetN", 7}, {"Name_K_SetN", fa("حساب")}});
        insert("B_Kelvash", {{"Code_SN", 3}, {"Name_SN", fa("مريم")}, {"Fame_SN", fa("صندوقي")}, {"BGN", 1}});
        // A null with an integer type. It leaves each cheque with a K_Velmar code only and each
        // pledge with a K_Velmar_M code only.
        const QVariant none(QMetaType::fromType<qint64>());
        for (int code = 1; code <= 9; ++code) {
            // The reverse of codesOf by whole-number division: code 4 gives 3 / 3 + 1 = 2, code 9
            // gives 8 / 3 + 1 = 3.
            const int station = (code - 1) / EachStation + 1;
            ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar SET ID_U = ?, ID_K_Jop = 1 WHERE Code_K = ?"), {station, code}));
            ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar_M SET ID_U = ?, ID_K_Jop = 1 WHERE Code_KM = ?"), {station, code}));
            insert("K_Check", {{"Code_Ch", 100 + code}, {"Date_Ch", QStringLiteral("1394/02/01")}, {"Code_K", code},
                               {"Code_KM", none}, {"Code_SN", 3}, {"Matn", QStringLiteral("x")}, {"ID_SH", 1}, {"BGN", 1},
                               {"ID_U", 1}});
            // SN_Ch repeats the benefactor's code, so the cheque view can be compared with codesOf
            // directly.
            insert("K_Check_Dtl", {{"Code_Ch", 100 + code}, {"Price", code * 1000}, {"ID_K_Setn", 7},
                                   {"SN_Ch", QString::number(code)}, {"Date_SC", QStringLiteral("1394/05/01")},
                                   {"Hesab_Ch", QStringLiteral("1")}, {"Bank_Ch", QStringLiteral("b")},
                                   {"Matn", QStringLiteral("z")}, {"Horof", QStringLiteral("-")}});
            insert("K_Bedehi", {{"Code_B", 200 + code}, {"Date_B", QStringLiteral("1394/02/01")}, {"ID_K_SetN", 7},
                                {"Code_K", none}, {"Code_KM", code}, {"Price", code * 100}, {"Matn", QStringLiteral("x")},
                                {"ID_SH", 1}, {"BGN", 1}, {"ID_U", 1}});
        }
    }
};

TEST_P(DetailReportWorkstations, TwoAndThreeWorkstationsPrintTheirOwnDetails)
{
    // Nothing is queried here afterwards; the stations check their own views and PDF.
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        runWorkstations(DetailTest, stations);
    }
}

VELMARIS_ON_EVERY_ENGINE(DetailReportWorkstations);

// One workstation: the aggregated report ticked for the benefactors its user registered, then,
// over exactly those, the cheques printed and the pledges listed, while the others do the same
// for theirs.
TEST(DetailReportWorkstation, DISABLED_PrintsItsOwnCheques)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by DetailReportWorkstations only";
    const int count = workstationCount();
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    g_ID_Sys = number;
    g_Today = QStringLiteral("1394/06/27");
    ASSERT_TRUE(report_test::copyLayouts(MDL_Program_Folder(), {"Grid_Page", "Style_Grid", "KT_Check"}));
    const QStringList own = codesOf(number);

    frm_K_G_Tagmi hub;
    hub.CheBox[10]->setChecked(true);
    // Here the field takes the user number stored in ID_U, not a benefactor code as in the general
    // hub test.
    hub.Z_SH[0]->setZ_ID(number);
    // Runs before the cheques and pledges, which report over the benefactors chosen here.
    ASSERT_TRUE(hub.S_Data(0));
    ASSERT_TRUE(meetAt("hub", count));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K FROM V_tmp_Velmar_TG WHERE Noe_Pay = 10 ORDER BY Code_K")), own);

    // Set before either detail form is created and kept for both; the last line puts it back to 0.
    g_Noe_Velmar = 3;
    report_test::PdfPrinter printer;
    printer.pdf = MDL_Program_Folder() + QStringLiteral("/cheques-%1.pdf").arg(number);
    frm_K_G_Checks cheques;
    cheques.cmdSelect_Click();
    for (const auto& message : printer.prompter.messages)
        ADD_FAILURE() << message.text.toStdString();
    ASSERT_TRUE(meetAt("cheques", count));
    EXPECT_EQ(rows(QStringLiteral("SELECT SN_Ch FROM V_tmp_Check ORDER BY SN_Ch")), own);
    // Station 2 expects 4000 + 5000 + 6000 = 15000, looked for as 15,000 because the English
    // locale groups thousands.
    int total = 0;
    for (const QString& code : own)
        total += code.toInt() * 1000;
    const QString text = printer.text();
    EXPECT_TRUE(text.contains(QLocale(QLocale::English).toString(total))) << text.toStdString();
    for (int code = 1; code <= 9; ++code)
        EXPECT_EQ(text.contains(fa("ولمار") + QString::number(code)), own.contains(QString::number(code)))
            << code << "\n" << text.toStdString();

    frm_K_G_Bedehi pledges;
    ASSERT_TRUE(pledges.S_Data(-3));
    ASSERT_TRUE(meetAt("pledges", count));
    // Pledge numbers are 200 plus the code, so station 2 expects 204, 205 and 206.
    QStringList pledged;
    for (const QString& code : own)
        pledged << QString::number(200 + code.toInt());
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_B FROM V_tmp_Bedehi ORDER BY Code_B")), pledged);
    g_Noe_Velmar = 0;
}

}  // namespace
