// The cheque receipt printed from its list (49): the chosen receipt's header, payer and cashier,
// each of its cheques with number, due date, bank, purpose and amount in the order they were
// entered, and the total in figures and in words, written to PDF and read back; never a cheque of
// another receipt.
#include "cash_database.h"

#include "forms_common/report_support.h"
#include "lists/list_registry.h"
#include "lists/list_window.h"
#include "report_engine/report_preview.h"
#include "sql/amount_words.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <algorithm>

namespace {

QStringList written;

class ChequeReceiptPrint : public CashDatabase {
protected:
    void SetUp() override
    {
        CashDatabase::SetUp();
        if (HasFatalFailure())
            return;
        MDL_Install_Lists();
        // The preview is shown modally, so that the scripted window below writes it out.
        MDL_Set_Modal_Showing(true);
        written.clear();
        const QString pdfFolder = home->file(QStringLiteral("out"));
        report_test::printIntoFiles(prompter, home->file(QStringLiteral("Report")), pdfFolder, &written);
    }

    static void addReceipt(qint32 code, const char* payerColumn, qint32 payer, const QString& purpose)
    {
        insert("K_Check", {{"Code_Ch", code}, {"Date_Ch", QStringLiteral("1394/05/2") + QString::number(code)},
                           {payerColumn, payer}, {"Code_SN", Cashier}, {"Matn", purpose}, {"ID_SH", 100},
                           {"BGN", 1}, {"ID_U", 12}, {"Noe_BG", 1}});
    }

    static void addCheque(qint32 receipt, const QString& number, const QString& due, const QString& bank, qint64 amount,
                          const QString& purpose = QStringLiteral("كمك"))
    {
        insert("K_Check_Dtl", {{"Code_Ch", receipt}, {"Price", amount}, {"ID_K_Setn", 1}, {"SN_Ch", number},
                               {"Date_SC", due}, {"Hesab_Ch", QStringLiteral("0101-") + number}, {"Bank_Ch", bank},
                               {"Matn", purpose}, {"Horof", QStringLiteral("-")}});
    }

    // From here on the engine hands the cheques over last entered first wherever no order is
    // asked for: stored in reverse on PostgreSQL, read backwards by SQLite (for this test's
    // connection only).
    void readChequesBackwards()
    {
        if (engine() == Engine::SQLite) {
            ASSERT_TRUE(exec(QStringLiteral("PRAGMA reverse_unordered_selects = 1")));
            return;
        }
        ASSERT_TRUE(exec(QStringLiteral("CREATE TEMPORARY TABLE Entered_Cheques AS SELECT * FROM K_Check_Dtl")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_Check_Dtl")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO K_Check_Dtl SELECT * FROM Entered_Cheques ORDER BY ID_Check DESC")));
    }
};
VELMARIS_ON_EVERY_ENGINE(ChequeReceiptPrint);

// Two receipts, the first of two cheques from a general benefactor, the second of one from a
// participating benefactor; each printed from its row shows all of its own and none of the other's.
TEST_P(ChequeReceiptPrint, ListPrintsTheChosenReceiptsCheques)
{
    addReceipt(5, "Code_K", General, QStringLiteral("چكهاي عيد"));
    addCheque(5, QStringLiteral("123456"), QStringLiteral("1394/07/15"), QStringLiteral("ملت مركزي"), 1500000);
    addCheque(5, QStringLiteral("654321"), QStringLiteral("1394/08/15"), QStringLiteral("صادرات بازار"), 2250000);
    addReceipt(6, "Code_KM", Participating, QStringLiteral("جشن مدرسه"));
    addCheque(6, QStringLiteral("998877"), QStringLiteral("1394/09/01"), QStringLiteral("تجارت ونك"), 700000);

    const QStringList first = {QStringLiteral("چكهاي عيد"),   QStringLiteral("علي رضايي"),   QStringLiteral("1394/05/25"),  QStringLiteral("123456"),      QStringLiteral("1394/07/15"),
                               QStringLiteral("ملت مركزي"),   QStringLiteral("1,500,000"),   QStringLiteral("654321"),
                               QStringLiteral("1394/08/15"),  QStringLiteral("صادرات بازار"), QStringLiteral("2,250,000"),
                               QStringLiteral("3,750,000"),   QStringLiteral("سه ميليون و هفتصد و پنجاه هزار ريال")};
    const QStringList second = {QStringLiteral("جشن مدرسه"),  QStringLiteral("زهرا كريمي"), QStringLiteral("1394/05/26"),
                                QStringLiteral("998877"),     QStringLiteral("1394/09/01"), QStringLiteral("تجارت ونك"),
                                QStringLiteral("700,000"),    QStringLiteral("هفتصد هزار ريال")};
    struct Case {
        int row;
        QStringList shown;
        QStringList notShown;
    };
    const Case cases[] = {{1, first, second}, {2, second, first}};

    auto window = std::make_unique<frm_Z_SH>(49, false, ListFilter{});
    ASSERT_FALSE(window->cmdPrint->isHidden());
    EXPECT_TRUE(window->cmdPrint->isEnabled());
    ASSERT_EQ(window->gridRowCount(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        window->setGridCurrentRow(c.row);
        const QString page = report_test::printedPage([&] { window->cmdPrint_Click(); }, written);
        ASSERT_FALSE(page.isEmpty());
        for (const QString& shown : c.shown)
            EXPECT_TRUE(page.contains(report_test::squeezed(shown))) << shown.toStdString() << " not in " << page.toStdString();
        for (const QString& other : c.notShown)
            EXPECT_FALSE(page.contains(report_test::squeezed(other))) << other.toStdString() << " in " << page.toStdString();
        // The receipt prints once, with the cashier both receipts share.
        EXPECT_EQ(page.count(report_test::squeezed(QStringLiteral("رسيد دريافت چك"))), 1) << page.toStdString();
        EXPECT_TRUE(page.contains(report_test::squeezed(QStringLiteral("صندوقدار مريم صندوقي")))) << page.toStdString();
    }
}

// The receipt printed from its list carries what the print settings hold: the address in its
// head, the saying above the receipt, the three signature captions and the note below it.
TEST_P(ChequeReceiptPrint, TheReceiptCarriesThePrintSettings)
{
    addReceipt(5, "Code_K", General, QStringLiteral("چكهاي عيد"));
    addCheque(5, QStringLiteral("123456"), QStringLiteral("1394/07/15"), QStringLiteral("ملت مركزي"), 1500000);
    const QStringList texts{QStringLiteral("نشاني خيابان آزادي پلاك دوازده"), QStringLiteral("هر كه نيكي كند نيكي بيند"),
                            QStringLiteral("اين رسيد را نگاه داريد"), QStringLiteral("گواه يكم"), QStringLiteral("گواه دوم"),
                            QStringLiteral("گواه سوم")};
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Add_Company = ?, Matn_R_Hadis = ?, Matn_R_Tazakor = ?, "
                                    "Matn_R_Emza1 = ?, Matn_R_Emza2 = ?, Matn_R_Emza3 = ? WHERE ID_St = -10"),
                     QVariantList(texts.begin(), texts.end())));

    auto window = std::make_unique<frm_Z_SH>(49, false, ListFilter{});
    window->setGridCurrentRow(1);
    const QString page = report_test::printedPage([&] { window->cmdPrint_Click(); }, written);
    ASSERT_FALSE(page.isEmpty());
    for (const QString& text : texts)
        EXPECT_TRUE(page.contains(report_test::squeezed(text))) << text.toStdString() << " not in " << page.toStdString();
}

// With every receipt text of the print settings filled and the logo stored, one cheque prints on
// one page; thirty run over several, each naming the receipt's number and payer, and the total
// closes the last.
TEST_P(ChequeReceiptPrint, TheReceiptFitsItsPageAndNamesItselfOnEachPage)
{
    const QVariantList texts{QStringLiteral("نشاني خيابان آزادي پلاك دوازده"), QStringLiteral("هر كه نيكي كند نيكي بيند"),
                             QStringLiteral("اين رسيد را نگاه داريد"), QStringLiteral("گواه يكم"), QStringLiteral("گواه دوم"),
                             QStringLiteral("گواه سوم")};
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Add_Company = ?, Matn_R_Hadis = ?, Matn_R_Tazakor = ?, "
                                    "Matn_R_Emza1 = ?, Matn_R_Emza2 = ?, Matn_R_Emza3 = ? WHERE ID_St = -10"),
                     texts));
    QImage logo(64, 48, QImage::Format_RGB32);
    logo.fill(QColor(210, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && logo.save(&buffer, "PNG"));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Pic_Logo = ?, Size_Logo = ? WHERE ID_St = -10"), {png, int(png.size())}));
    addReceipt(5, "Code_K", General, QStringLiteral("چك ماه"));
    addCheque(5, QStringLiteral("100001"), QStringLiteral("1394/07/01"), QStringLiteral("ملت"), 1000000);
    addReceipt(6, "Code_KM", Participating, QStringLiteral("چكهاي سال"));
    for (int cheque = 1; cheque <= 30; ++cheque)
        addCheque(6, QString::number(200000 + cheque), QStringLiteral("1394/07/01"), QStringLiteral("ملت"), 100000);

    auto window = std::make_unique<frm_Z_SH>(49, false, ListFilter{});
    ASSERT_EQ(window->gridRowCount(), 3);
    window->setGridCurrentRow(1);
    ASSERT_FALSE(report_test::printedPage([&] { window->cmdPrint_Click(); }, written).isEmpty());

    window->setGridCurrentRow(2);
    window->cmdPrint_Click();
    ASSERT_FALSE(written.isEmpty());
    const QStringList pages = report_test::pdfPages(written.last());
    ASSERT_GE(pages.size(), 2);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const QString text = report_test::squeezed(pages[page]);
        EXPECT_TRUE(text.contains(report_test::squeezed(QStringLiteral("شماره رسيد: 6")))) << text.toStdString();
        EXPECT_TRUE(text.contains(report_test::squeezed(QStringLiteral("زهرا كريمي")))) << text.toStdString();
    }
    EXPECT_TRUE(report_test::squeezed(pages.last()).contains(report_test::squeezed(MDL_Amount_Words(3000000))))
        << pages.last().toStdString();
}

// Three cheques entered in an order that is neither their numbers' nor their amounts' print in the
// order entered, each on its own line with its own purpose, whatever order the engine reads them in.
TEST_P(ChequeReceiptPrint, ChequesPrintInTheOrderEnteredEachWithItsPurpose)
{
    const struct {
        QString number;
        qint64 amount;
        QString purpose;
    } entered[] = {
        {QStringLiteral("7351"), 2000000, QStringLiteral("شهريه مدرسه")},
        {QStringLiteral("2182"), 3000000, QStringLiteral("جهيزيه عروس")},
        {QStringLiteral("4693"), 1000000, QStringLiteral("داروي بيمار")},
    };
    addReceipt(8, "Code_K", General, QStringLiteral("چكهاي ماه"));
    for (const auto& cheque : entered)
        addCheque(8, cheque.number, QStringLiteral("1394/07/01"), QStringLiteral("ملت"), cheque.amount, cheque.purpose);
    readChequesBackwards();
    if (HasFatalFailure())
        return;

    auto window = std::make_unique<frm_Z_SH>(49, false, ListFilter{});
    ASSERT_EQ(window->gridRowCount(), 2);
    window->setGridCurrentRow(1);
    ASSERT_FALSE(report_test::printedPage([&] { window->cmdPrint_Click(); }, written).isEmpty());
    // Each cheque's line as it stands on paper, its cells side by side.
    const QStringList lines =
        report_test::pdfPages(written.last(), report_test::PdfText::AsOnPaper).value(0).split(QLatin1Char('\n'));
    int previous = -1;
    for (int cheque = 0; cheque < 3; ++cheque) {
        SCOPED_TRACE(entered[cheque].number.toStdString());
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const QString& text) { return text.contains(entered[cheque].number); });
        ASSERT_NE(line, lines.end()) << lines.join(QLatin1Char('\n')).toStdString();
        const int at = int(line - lines.begin());
        EXPECT_GT(at, previous) << lines.join(QLatin1Char('\n')).toStdString();
        previous = at;
        EXPECT_TRUE(report_test::squeezed(*line).contains(report_test::squeezed(entered[cheque].purpose))) << line->toStdString();
    }
}

}
