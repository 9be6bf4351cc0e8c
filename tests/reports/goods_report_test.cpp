/*
 * Checks the report of goods given by benefactors, from the choice of note lines to the printed
 * page. The view V_tmp_Faktor holds the lines of one population (1 general, 2 participating, 3
 * both) after the hub's condition and the report's own rows have narrowed it. The message audience
 * and the layouts are produced through the window, which takes the population from g_Noe_Velmar,
 * so the tests that run it set that global before they build it. Notes with BGN 0 must stay out of
 * the results.
 */
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/first_rows.h"
#include "support/scripted_prompter.h"

#include "controls/z_kala.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "reports/report_printing.h"
#include "reports/frm_k_g_kala.h"
#include "reports/goods_report.h"
#include "sms/sms_audience.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

namespace {

using report_test::fa;

// A general and an archived participating benefactor and their goods notes: note 1 of the general one with
// three lines at two prices (goods codes 00012, 00120, 00120), note 2 of the participating one
// with one line, and note 3, of the general one, not yet counted (BGN 0).
class GoodsReport : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        // The goods catalogue's connection, as a start without an accounting year opens it.
        ASSERT_TRUE(MDL_Open_On_Engine(ConH, g_DBName_H, true).ok);
        // The street and the notes below refer to region 1 and goods set 1, so these first rows
        // must exist before them.
        ensureFirstRows({{"AD_Mantaghe", "ID_AM"}});
        ensureFirstRow("K_SetK", "ID_K_SetK", {{"Name_K_SetK", fa("پوشاك")}});
        insert("AD_Koche", {{"ID_AK", 7}, {"ID_AKx", 21}, {"ID_AM", 1}, {"Name_AK", fa("خيابان يك")}});
        insert("G_Groh", {{"ID_G_Groh", 5}, {"Code_GB", 1}, {"Name_G", fa("گروه")}, {"Code_GC", QStringLiteral("1-5")}});
        insert("K_Velmar", {{"Code_K", 1}, {"Name_K", fa("پرويز")}, {"Fame_K", QStringLiteral("1")}, {"BGN", 1},
                            {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"Mobile", QStringLiteral("09121000001")}});
        insert("K_Velmar_M", {{"Code_KM", 1}, {"Name_KM", fa("نسرين")}, {"Fame_KM", QStringLiteral("1")}, {"BGN", 2},
                              {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"Mobile", QStringLiteral("09122000001")}});
        // A null that still carries the type of a whole number, used for the benefactor column
        // that a note leaves empty.
        const QVariant none(QMetaType::fromType<qint64>());
        // A 0 under general or participating means no benefactor of that kind and is stored as
        // null. Each note has just one of the two, which decides the population it belongs to.
        const struct {
            int note, general, participating, bgn;
            const char* date;
        } notes[] = {{1, 1, 0, 1, "1394/02/01"}, {2, 0, 1, 1, "1394/03/01"}, {3, 1, 0, 0, "1394/04/01"}};
        for (const auto& n : notes)
            insert("A_Faktor", {{"Code_F", n.note}, {"Date_F", QString::fromLatin1(n.date)},
                                {"Code_K", n.general ? QVariant(n.general) : none},
                                {"Code_KM", n.participating ? QVariant(n.participating) : none}, {"ID_K_SetK", 1},
                                {"BGN", n.bgn}, {"ID_U", 1}});
        const struct {
            int note;
            const char* code;
            qint64 price;
        } lines[] = {{1, "00012", 500}, {1, "00120", 700}, {1, "00120", 700}, {2, "00120", 900}, {3, "00012", 100}};
        for (const auto& l : lines)
            insert("A_FFaktor", {{"Code_F", l.note}, {"ID_K", 1}, {"Num_K", 2}, {"Code_K", QString::fromLatin1(l.code)},
                                 {"Price", l.price}});
    }

    static QStringList listed()
    {
        // Keeps duplicates, so the two equal lines of note 1 show up twice. Sorting by all three
        // columns makes the result independent of the order in which the engine returns the rows.
        return rows(QStringLiteral("SELECT Code_F, Code_KL, Price FROM V_tmp_Faktor ORDER BY Code_F, Code_KL, Price"));
    }

    static ChartCondition own(const QHash<int, FilterRowInput>& byCheck)
    {
        // One input per report row, in the order of the definitions, since the two lists are
        // matched by position. Rows absent from the hash get a default input and add no condition.
        QList<FilterRowInput> inputs;
        for (const ReportRow& row : MDL_Goods_Report_Rows())
            inputs << byCheck.value(row.filter.check);
        return MDL_Filter_Conditions(MDL_Filter_Defs(MDL_Goods_Report_Rows()), inputs).where;
    }
};

TEST_P(GoodsReport, ViewHoldsThePopulationsCountedLines)
{
    const ChartCondition none;
    const QStringList first = {"1|00012|500", "1|00120|700", "1|00120|700"};
    // Worked cases: unit prices 600 to 800 find the two lines at 700, while the same lines
    // multiplied by their quantity of 2 would be 1400 and fall outside. The hub's K.BGN = 1 is
    // applied to both halves of population 3 and keeps the general benefactor, who has BGN 1, but
    // not the participating one, who has BGN 2.
    const struct {
        const char* what;
        qint16 population;
        ChartCondition hub;
        QHash<int, FilterRowInput> rows;
        QStringList lines;
    } cases[] = {
        {"general, the uncounted note left out", 1, none, {}, first},
        {"participating", 2, none, {}, {"2|00120|900"}},
        {"both", 3, none, {}, first + QStringList{"2|00120|900"}},
        {"the hub's K on both halves", 3, {QStringLiteral(" And K.BGN = ?"), {1}}, {}, first},
        {"goods codes as text, leading zeros kept", 3, none, {{4, {true, "00100", "00120"}}},
         {"1|00120|700", "1|00120|700", "2|00120|900"}},
        {"one goods code", 1, none, {{4, {true, "00012", "00012"}}}, {"1|00012|500"}},
        {"unit prices", 3, none, {{1, {true, "600", "800"}}}, {"1|00120|700", "1|00120|700"}},
        {"note numbers reversed", 3, none, {{0, {true, "2", "1"}}}, {}},
    };
    for (const auto& c : cases) {
        // Ends the test on a failure, since listed() would then read the lines of the preceding
        // case.
        ASSERT_TRUE(MDL_Make_Faktor_View(c.population, c.hub, own(c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed(), c.lines) << c.what;
    }
}

// Three lines of one note at two unit prices make two recipients' rows.
TEST_P(GoodsReport, AudienceHasOneRowPerNoteAndPrice)
{
    // Selects the general population, so the audience is built from note 1 alone: note 2 belongs
    // to the participating benefactor and note 3 is not counted.
    g_Noe_Velmar = 1;
    MDL_Set_Modal_Showing(false);
    ScriptedPrompter prompter;
    frm_K_G_Kala window;
    // The warehouse's levels are loaded with the window, so the goods-code row can be ticked.
    EXPECT_TRUE(window.CheBox[4]->isEnabled());
    EXPECT_GT(g_Len_Kala, 0);
    ASSERT_TRUE(window.S_Data(-2)) << g_Error_Text.toStdString();
    // The lines at 500, 700 and 700 become one row for 500 and one for 700. Code_S is the note's
    // number, and the mobile is that of the benefactor who gave the goods.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Price, Mobile FROM ") + MdlSMS_Audience_View() +
                   QStringLiteral(" ORDER BY Price")),
              (QStringList{"1|500|09121000001", "1|700|09121000001"}));
}

TEST_P(GoodsReport, LayoutsPerPopulation)
{
    frm_K_G_Kala window;
    EXPECT_EQ(window.windowTitle(), fa("گزارش كمكهاي غير نقدي از ولمارين"));
    // The population chooses the prefix of the layout (K, KM or KT) and the mode its ending.
    // Sorting by code uses Code_KM for the participating population alone; the combined one sorts
    // by Code_K. Mode 3 lies past the last layout and gives an empty name.
    const struct {
        qint16 population;
        int mode;
        const char* layout;
        const char* codeSort;
    } cases[] = {
        {1, 0, "K_Havale2", "Code_K"},   {1, 1, "K_Havale", "Code_K"},    {1, 2, "K_Havale_G", "Code_K"},
        {2, 0, "KM_Havale2", "Code_KM"}, {2, 2, "KM_Havale_G", "Code_KM"}, {3, 1, "KT_Havale", "Code_K"},
        {3, 3, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.population << "/" << c.mode);
        const ReportRequest request = window.layout(c.mode, c.population);
        EXPECT_EQ(request.name, QLatin1String(c.layout));
        // A request without a name stands for no layout, so its sort is not compared.
        if (!request.name.isEmpty())
            EXPECT_EQ(request.data.sort, QStringList{QLatin1String(c.codeSort)});
        EXPECT_EQ(window.chartKind(c.population), 0);
    }
}

// Each layout printed from the window for each population using it, to PDF and read back: the
// population's counted lines, never the other population's nor the uncounted note.
TEST_P(GoodsReport, EveryLayoutPrintsThePopulationsLines)
{
    // Three prefixes with three endings make nine layout files, which must be in place before the
    // first print.
    for (const char* prefix : {"K", "KM", "KT"}) {
        for (const char* suffix : {"_Havale2", "_Havale", "_Havale_G"})
            ASSERT_TRUE(report_test::copyLayouts(home->path(), {QLatin1String(prefix) + QLatin1String(suffix)}));
    }
    report_test::PdfPrinter printer;
    // A reference to the printer's own path: assigning to it in the loop decides where the next
    // print is written.
    QString& pdf = printer.pdf;
    ScriptedPrompter& prompter = printer.prompter;
    // 1394/04/01 is the date of the uncounted note 3 and serves as its mark on paper. For the
    // participating population the goods code 00012 is a mark too, because only notes of the
    // general benefactor contain it.
    const struct {
        qint16 population;
        QStringList shown;
        QStringList absent;
    } populations[] = {
        {1, {fa("پرويز1"), "00012", "00120", "700"}, {fa("نسرين"), "1394/04/01"}},
        {2, {fa("نسرين1"), "00120", "900"}, {fa("پرويز"), "00012"}},
        {3, {fa("پرويز1"), fa("نسرين1"), "500", "900"}, {"1394/04/01"}},
    };
    for (const auto& p : populations) {
        // Set before the window is built, and a new window is made for each population, so no
        // choice carries over from the one before.
        g_Noe_Velmar = p.population;
        frm_K_G_Kala window;
        for (int layout = 0; layout < 3; ++layout) {
            SCOPED_TRACE(testing::Message() << p.population << "/" << layout);
            pdf = home->file(QStringLiteral("goods-%1-%2.pdf").arg(p.population).arg(layout));
            window.Combox[0]->setCurrentIndex(layout);
            window.cmdSelect_Click();
            // Each print has its own file name, so an existing file proves that this very print
            // reached the PDF and is not left over from an earlier one.
            ASSERT_TRUE(QFile::exists(pdf));
            const QString text = printer.text();
            for (const QString& shown : p.shown)
                EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
            for (const QString& absent : p.absent)
                EXPECT_FALSE(text.contains(absent)) << text.toStdString();
        }
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// Gives the TEST_P cases above their engine parameter; without it they would not run.
VELMARIS_ON_EVERY_ENGINE(GoodsReport);

}  // namespace
