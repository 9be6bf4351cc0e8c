// What every report window of the frame does alike, tried on each window that has it: the street
// box that waits for its region, driven by the keys; the weight of the text boxes' focus look;
// and the participating benefactors' name order of the detail reports.
#include "reports/benefactor_reports.h"

#include "support/enter_keys.h"
#include "support/scripted_prompter.h"

#include "controls/z_select.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "report_engine/report_data.h"
#include "reports/frm_k_g_bedehi.h"
#include "reports/frm_k_g_checks.h"
#include "reports/frm_k_g_kala.h"
#include "reports/frm_k_g_kol.h"
#include "reports/frm_k_g_naghd.h"
#include "reports/frm_k_g_tagmi.h"
#include "reports/frm_k_g_velmar.h"
#include "reports/frm_km_g_ghabz.h"
#include "reports/frm_km_g_velmar.h"
#include "reports/order_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using report_test::fa;

// Regions 2 and 3, each with a street 1 of its own (region 3's stored first, so that a look-up
// blind to the region finds it), and a street 5 in region 3 only.
class StreetAfterRegion : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        insert("AD_Mantaghe", {{"ID_AM", 2}, {"Name_AM", fa("منطقه دو")}});
        insert("AD_Mantaghe", {{"ID_AM", 3}, {"Name_AM", fa("منطقه سه")}});
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 31}, {"ID_AM", 3}, {"Name_AK", fa("خيابان سه")}});
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 21}, {"ID_AM", 2}, {"Name_AK", fa("خيابان دو")}});
        insert("AD_Koche", {{"ID_AK", 5}, {"ID_AKx", 35}, {"ID_AM", 3}, {"Name_AK", fa("خيابان پنج")}});
    }
};

// A report window with its region and street rows: the look-up boxes and the tick boxes.
struct AddressRows {
    const char* window;
    std::function<std::unique_ptr<ReportForm>()> make;
    int region, street, regionCheck, streetCheck;
};

// On every window with the rule, as a clerk goes: into the street box (Tab, Enter, its finder
// button) with no region the focus goes back to the region box, or to its tick box while that
// row is off; with region 2 typed, a street code is looked up among region 2's streets only.
TEST_P(StreetAfterRegion, TheStreetBoxWaitsForItsRegionOnEveryWindow)
{
    const AddressRows windows[] = {
        {"frm_K_G_Velmar", [] { return std::make_unique<frm_K_G_Velmar>(); }, 2, 3, 4, 5},
        {"frm_KM_G_Velmar", [] { return std::make_unique<frm_KM_G_Velmar>(); }, 6, 7, 7, 8},
        {"frm_K_G_Tagmi", [] { return std::make_unique<frm_K_G_Tagmi>(); }, 2, 3, 4, 5},
        {"frm_KT_G_Reprot", [] { return std::make_unique<OrderReport>(nullptr, frm_KT_G_Reprot); }, 8, 9, 10, 11},
    };
    for (const AddressRows& rows : windows) {
        SCOPED_TRACE(rows.window);
        ScriptedPrompter prompter;
        const std::unique_ptr<ReportForm> window = rows.make();
        Z_Select* region = window->Z_Select[rows.region];
        Z_Select* street = window->Z_Select[rows.street];
        QCheckBox* regionTick = window->CheBox[rows.regionCheck];
        QCheckBox* streetTick = window->CheBox[rows.streetCheck];
        showActive(window.get());

        // The street row ticked by its key, the region row off.
        pressIn(streetTick, Qt::Key_Space);
        ASSERT_TRUE(streetTick->isChecked());
        pressIn(streetTick, Qt::Key_Tab);
        EXPECT_TRUE(holdsFocus(regionTick)) << "Tab into the street box, no region row";
        pressIn(streetTick, Qt::Key_Return);
        EXPECT_TRUE(holdsFocus(regionTick)) << "Enter into the street box, no region row";

        // The region row on, its box empty.
        pressIn(regionTick, Qt::Key_Space);
        ASSERT_TRUE(regionTick->isChecked());
        pressIn(streetTick, Qt::Key_Return);
        EXPECT_TRUE(holdsFocus(region)) << "Enter into the street box, no region chosen";
        pressIn(streetTick, Qt::Key_Tab);
        EXPECT_TRUE(holdsFocus(region)) << "Tab into the street box, no region chosen";
        streetTick->setFocus();
        QTest::mouseClick(street->CmdFindB, Qt::LeftButton);
        EXPECT_TRUE(holdsFocus(region)) << "the street's finder button, no region chosen";
        EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frm_Z_Sel_HPS")));

        // Region 2 typed; Enter goes on to the street row and into its box.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(region->z_ID(), 2);
        EXPECT_TRUE(holdsFocus(streetTick));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(holdsFocus(street)) << "with region 2 the street box takes the focus";

        // With a region the finder button opens the finder.
        prompter.reject({"frm_Z_Sel_HPS"});
        QTest::mouseClick(street->CmdFindB, Qt::LeftButton);
        EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frm_Z_Sel_HPS")));

        const struct {
            const char* typed;
            QString name;  // empty: no street of region 2
        } streets[] = {{"1", fa("خيابان دو")}, {"5", QString()}};
        for (const auto& s : streets) {
            SCOPED_TRACE(s.typed);
            // A list that Enter opened past the street row is closed first, as Esc closes it, and
            // the window is active again once the platform has said the list is gone.
            for (QComboBox* list : window->findChildren<QComboBox*>())
                list->hidePopup();
            QCoreApplication::processEvents();
            showActive(window.get());
            pressIn(street, Qt::Key_Backspace);
            ASSERT_TRUE(street->TxT->text().isEmpty());
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(s.typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Leaving the box looks the name up.
            EXPECT_FALSE(holdsFocus(street));
            EXPECT_EQ(street->Text(), s.name) << street->TxT->text().toStdString();
        }
        EXPECT_TRUE(prompter.messages.empty());
        window->close();
    }
}

VELMARIS_ON_EVERY_ENGINE(StreetAfterRegion);

// The text boxes of the report windows turn bold with the focus look; the participating hub's
// keep their weight.
TEST(ReportWindows, TextBoxesTurnBoldWithTheFocusWhereTheWindowAsks)
{
    MDL_Set_Modal_Showing(false);
    const struct {
        const char* window;
        std::function<std::unique_ptr<ReportForm>()> make;
        int check;  // a row of text boxes, its tick box
        int box;    // and its first box
        bool bold;
    } windows[] = {
        {"frm_K_G_Velmar", [] { return std::make_unique<frm_K_G_Velmar>(); }, 6, 0, true},
        {"frm_KM_G_Velmar", [] { return std::make_unique<frm_KM_G_Velmar>(); }, 6, 0, false},
        {"frm_K_G_Naghd", [] { return std::make_unique<frm_K_G_Naghd>(); }, 0, 0, true},
        {"frm_K_G_Checks", [] { return std::make_unique<frm_K_G_Checks>(); }, 0, 0, true},
        {"frm_K_GH_Khadamat", [] { return std::make_unique<OrderReport>(nullptr, frm_K_GH_Khadamat); }, 0, 0, true},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        ScriptedPrompter prompter;
        const std::unique_ptr<ReportForm> window = w.make();
        showActive(window.get());
        QLineEdit* box = window->TxT[w.box];
        pressIn(window->CheBox[w.check], Qt::Key_Space);
        pressIn(window->CheBox[w.check], Qt::Key_Return);
        ASSERT_TRUE(holdsFocus(box));
        box->ensurePolished();
        EXPECT_EQ(box->font().bold(), w.bold);
        // Left, the box is plain again.
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_FALSE(holdsFocus(box));
        box->ensurePolished();
        EXPECT_FALSE(box->font().bold());
        window->close();
    }
}

// Two participating benefactors, "b a" (1) and "a b" (2), first name then surname, each with one
// transaction of every kind the detail reports list.
class NameOrder : public BenefactorReportTest {
protected:
    void SetUp() override
    {
        BenefactorReportTest::SetUp();
        // The goods catalogue's connection, which the goods report reads its levels through.
        ASSERT_TRUE(MDL_Open_On_Engine(ConH, g_DBName_H, true).ok);
        ensureFirstRow("K_SetK", "ID_K_SetK", {{"Name_K_SetK", fa("پوشاك")}});
        insert("KH_Sharh", {{"Code_KHS", 1}, {"Name_KHS", fa("خدمت")}});
        insert("KT_Sharh", {{"Code_KTHS", 1}, {"Name_KTHS", fa("سرويس")}});
        exec(QStringLiteral("UPDATE K_Velmar_M SET Name_KM = ?, Fame_KM = ?, BGN = 1 WHERE Code_KM = ?"), {QStringLiteral("b"), QStringLiteral("a"), 1});
        exec(QStringLiteral("UPDATE K_Velmar_M SET Name_KM = ?, Fame_KM = ?, BGN = 1 WHERE Code_KM = ?"), {QStringLiteral("a"), QStringLiteral("b"), 2});
        const QVariant none(QMetaType::fromType<qint64>());
        for (const int donor : {1, 2}) {
            const int code = 10 + donor;
            insert("B_Naghd", {{"Code_N", code}, {"Date_N", QStringLiteral("1394/01/10")}, {"ID_K_SetN", 1},
                               {"Code_K", none}, {"Code_KM", donor}, {"Price", 1000}, {"Code_SN", 3},
                               {"Matn", QStringLiteral("x")}, {"BGN", 1}, {"Fish", QStringLiteral("0")}, {"Noe_BG", 0}});
            insert("A_Faktor", {{"Code_F", code}, {"Date_F", QStringLiteral("1394/02/01")}, {"Code_K", none},
                                {"Code_KM", donor}, {"ID_K_SetK", 1}, {"BGN", 1}, {"ID_U", 1}});
            insert("A_FFaktor", {{"Code_F", code}, {"ID_K", 1}, {"Num_K", 2}, {"Code_K", QStringLiteral("00012")},
                                 {"Price", 500}});
            insert("K_KM_Ghabz", {{"Code_KM", donor}, {"Code_KT", 4}, {"Price", 700}, {"Date_S", QStringLiteral("1394/01/01")},
                                  {"BGM", 1}, {"Date_V", QStringLiteral("1394/04/01")}, {"BGN", 1}, {"ID_U", 1},
                                  {"ID_K_SetN", 1}, {"Babat", QStringLiteral("b")}});
            insert("KH_Khadamat", {{"Code_KH", code}, {"Date_KH", QStringLiteral("1394/04/01")}, {"Code_K", none},
                                   {"Code_KM", donor}, {"BGN", 1}, {"Babat", QStringLiteral("x")}});
            insert("KH_Khadamat_Dtl", {{"ID_KK", code}, {"Code_KH", code}, {"Code_KHS", 1}, {"Price", 100}, {"num", 1},
                                       {"Sharh", QStringLiteral("s")}});
            insert("KT_Khadamat", {{"Code_KTH", code}, {"Date_KTH", QStringLiteral("1394/04/01")}, {"Code_K", none},
                                   {"Code_KM", donor}, {"BGN", 1}, {"Babat", QStringLiteral("x")}});
            insert("KT_Khadamat_Dtl", {{"ID_KK", code}, {"Code_KTH", code}, {"Code_KTHS", 1}, {"Price", 100}, {"num", 1},
                                       {"Sharh", QStringLiteral("s")}});
            insert("K_Check", {{"Code_Ch", code}, {"Date_Ch", QStringLiteral("1394/02/01")}, {"Code_K", none},
                               {"Code_KM", donor}, {"Code_SN", 3}, {"Matn", QStringLiteral("x")}, {"ID_SH", 1},
                               {"BGN", 1}, {"ID_U", 1}});
            insert("K_Check_Dtl", {{"Code_Ch", code}, {"Price", 100}, {"ID_K_Setn", 1}, {"SN_Ch", QStringLiteral("9")},
                                   {"Date_SC", QStringLiteral("1394/05/01")}, {"Hesab_Ch", QStringLiteral("1")},
                                   {"Bank_Ch", QStringLiteral("b")}, {"Matn", QStringLiteral("z")}, {"Horof", QStringLiteral("-")}});
            insert("K_Bedehi", {{"Code_B", code}, {"Date_B", QStringLiteral("1394/02/01")}, {"ID_K_SetN", 1},
                                {"Code_K", none}, {"Code_KM", donor}, {"Price", 1000}, {"Matn", QStringLiteral("x")},
                                {"ID_SH", 1}, {"BGN", 1}, {"ID_U", 1}, {"Code_KT", 4}});
        }
    }

    void TearDown() override
    {
        MDL_Reset_Report_Frame_State();
        BenefactorReportTest::TearDown();
    }
};

// Opened from the participating hub, every detail report's "name" order is by surname: "b a" (1)
// before "a b" (2), in the rows its first layout prints.
TEST_P(NameOrder, ParticipatingBenefactorsInSurnameOrderOnEveryDetailReport)
{
    MDL_Set_Modal_Showing(false);
    const struct {
        const char* window;
        std::function<std::unique_ptr<TableReport>()> make;
        int sortList;
        int firstLayout;  // its run mode
    } windows[] = {
        {"frm_K_G_Naghd", [] { return std::make_unique<frm_K_G_Naghd>(); }, 0, 0},
        {"frm_K_G_Kala", [] { return std::make_unique<frm_K_G_Kala>(); }, 1, 0},
        {"frm_K_G_Kol", [] { return std::make_unique<frm_K_G_Kol>(); }, 2, 1},
        {"frm_KM_G_Ghabz", [] { return std::make_unique<frm_KM_G_Ghabz>(); }, 2, 0},
        {"frm_K_G_Khadamat", [] { return std::make_unique<OrderReport>(nullptr, frm_K_G_Khadamat); }, 1, 0},
        {"frm_K_GH_Khadamat", [] { return std::make_unique<OrderReport>(nullptr, frm_K_GH_Khadamat); }, 1, 1},
        {"frm_K_G_Checks", [] { return std::make_unique<frm_K_G_Checks>(); }, 0, 0},
        {"frm_K_G_Bedehi", [] { return std::make_unique<frm_K_G_Bedehi>(); }, 0, 0},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        ScriptedPrompter prompter;
        g_Noe_Velmar = 2;
        const std::unique_ptr<TableReport> window = w.make();
        window->Combox[w.sortList]->setCurrentIndex(1);
        // A run mode with no layout rebuilds the view alone.
        ASSERT_TRUE(window->S_Data(99)) << g_Error_Text.toStdString();
        const ReportRequest request = window->layout(w.firstLayout, 2);
        ReportRows read;
        QString error;
        ASSERT_TRUE(MDL_Report_Read(request.data, read, &error)) << error.toStdString() << g_Error_Text.toStdString();
        QList<qint64> donors;
        for (int row = 0; row < read.count(); ++row) {
            const qint64 donor = read.value(row, read.column(QStringLiteral("Code_KM"))).toLongLong();
            if (donors.isEmpty() || donors.last() != donor)
                donors << donor;
        }
        EXPECT_EQ(donors, (QList<qint64>{1, 2}));
        EXPECT_TRUE(prompter.messages.empty());
    }
}

VELMARIS_ON_EVERY_ENGINE(NameOrder);

}  // namespace
