// The three layouts of the goods notes' list, each printed for a saved note, written to PDF and
// read back: the note, the benefactor, the lines with the goods' names, the total in figures and
// in words (its currency named once).
#include "warehouse_database.h"

#include "forms_common/report_support.h"
#include "lists/list_window.h"
#include "print_rows/goods_note_rows.h"
#include "report_engine/report_preview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

// Shared by both tests and the fixture: SetUp hands its address to the printing helper, and the
// tests read the paths of the printed files from it.
QStringList written;

class GoodsNotePrints : public WarehouseDatabase {
protected:
    void SetUp() override
    {
        WarehouseDatabase::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would go on to use home after a failed setup.
        if (HasFatalFailure())
            return;
        MDL_Set_Modal_Showing(true);
        // The list outlives each test, so it is emptied here; otherwise last() could name a file
        // printed by an earlier test.
        written.clear();
        const QString pdfFolder = home->file(QStringLiteral("out"));
        report_test::printIntoFiles(prompter, home->file(QStringLiteral("Report")), pdfFolder, &written);
    }
};
VELMARIS_ON_EVERY_ENGINE(GoodsNotePrints);

TEST_P(GoodsNotePrints, EveryLayoutPrintsItsNote)
{
    insert("A_Faktor", {{"Code_F", 9}, {"Date_F", QStringLiteral("1394/05/06")}, {"Code_K", General}, {"ID_K_SetK", 1},
                        {"Matn", QStringLiteral("اهداي عيد")}, {"BGN", 1}, {"ID_SH", 100}, {"ID_U", 12}, {"Noe_BG", 1},
                        {"Dore", g_DBName_H}});
    // Code_F 9 ties both lines to the header above. They come to 2.5 × 120,000 = 300,000 and 4 ×
    // 50,000 = 200,000, the 500,000 looked for in figures and in words.
    insert("A_FFaktor", {{"Code_F", 9}, {"ID_K", Rice}, {"Num_K", 2.5}, {"Code_K", QStringLiteral("0105001")}, {"Price", 120000}});
    insert("A_FFaktor", {{"Code_F", 9}, {"ID_K", Oil}, {"Num_K", 4}, {"Code_K", QStringLiteral("0201001")}, {"Price", 50000}});
    // The expected texts are written without spaces because they are compared with page text whose
    // spaces have been taken out.
    const QStringList common = {QStringLiteral("اهدايعيد"), QStringLiteral("عليرضايي"), QStringLiteral("برنجهاشمي"),
                                QStringLiteral("روغنمايع"), QStringLiteral("500,000"),
                                QStringLiteral("پانصدهزارريال")};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        // A new window for each layout, so no choice or selected row carries over from the
        // previous pass.
        auto window = std::make_unique<frm_Z_SH>(41, false, ListFilter{});
        ASSERT_FALSE(window->cmdPrint->isHidden());
        window->Combox[2]->setCurrentIndex(kind);
        window->setGridCurrentRow(1);
        // Row 1 exists only when the grid has at least two rows.
        ASSERT_GT(window->gridRowCount(), 1);
        const QString page = report_test::printedPage([&] { window->cmdPrint_Click(); }, written);
        ASSERT_FALSE(page.isEmpty());
        for (const QString& shown : common)
            EXPECT_TRUE(page.contains(shown)) << shown.toStdString() << " not in " << page.toStdString();
        // The amount in words ends in its currency already.
        EXPECT_FALSE(page.contains(QStringLiteral("ريالريال"))) << page.toStdString();
    }
}

// Line totals on a half are printed as the note window shows them: to the even neighbour.
TEST_P(GoodsNotePrints, HalvesPrintAsTheWindowShowsThem)
{
    insert("A_Faktor", {{"Code_F", 9}, {"Date_F", QStringLiteral("1394/05/06")}, {"Code_K", General}, {"ID_K_SetK", 1},
                        {"Matn", QStringLiteral("نيم ريال")}, {"BGN", 1}, {"ID_SH", 100}, {"ID_U", 12}, {"Noe_BG", 1},
                        {"Dore", g_DBName_H}});
    // The products are 1234.5, 1235.5, 4.5 and 1.75, which round to 1234, 1236, 4 and 2. Rounding
    // halves up would give 1235 and 5 instead.
    const std::pair<double, qint64> lines[] = {{0.5, 2469}, {0.5, 2471}, {1.5, 3}, {0.25, 7}};
    for (const auto& [quantity, price] : lines)
        insert("A_FFaktor", {{"Code_F", 9}, {"ID_K", Rice}, {"Num_K", quantity}, {"Code_K", QStringLiteral("0105001")}, {"Price", price}});
    QStringList shown;
    for (const auto& [quantity, price] : lines)
        shown << QString::number(price) + QLatin1Char('|') + QString::number(MDL_Round_Rials(quantity * double(price)));
    // Literal results pin the rounding function itself, since shown is built with it and then
    // serves as the expected value below.
    EXPECT_EQ(shown, (QStringList{"2469|1234", "2471|1236", "3|4", "7|2"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Price, Jam FROM (") + Velmaris::GoodsNoteRows + QStringLiteral(") R ORDER BY Price DESC")),
              shown);

    auto window = std::make_unique<frm_Z_SH>(41, false, ListFilter{});
    window->setGridCurrentRow(1);
    window->cmdPrint_Click();
    // Must stop the test here, as last() may not be called on an empty list.
    ASSERT_FALSE(written.isEmpty());
    const QString page = report_test::squeezed(report_test::pdfPages(written.last()).value(0));
    // 2,476 is the sum of the rounded lines, 1234 + 1236 + 4 + 2; with halves rounded up it would
    // be 2,478. The amounts 4 and 2 are not looked for, as those digits occur inside the others.
    for (const char* amount : {"1,234", "1,236", "2,476"})
        EXPECT_TRUE(page.contains(QLatin1String(amount))) << amount << " not in " << page.toStdString();
}

}
