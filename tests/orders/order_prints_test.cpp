// Every layout of the orders printed to PDF and read back: the wreath order from its window
// ("KT_R_Print", the saved order only) and from list 60 ("KT_R_Taj"), the receipt of a wreath
// payment from list 61 ("KT_R_Naghd"), the sacrifice order from list 80 in its three print kinds
// ("K_BB_R1" to "K_BB_R3"); each says the order, whoever ordered it and its amount in figures and
// in words, and the wreath's printouts the deceased and the donor text each under its caption.
#include "orders_database.h"

#include "controls/z_price.h"
#include "forms_common/report_support.h"
#include "lists/list_registry.h"
#include "lists/list_window.h"
#include "orders/frm_kt_taj.h"
#include "report_engine/report_preview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

class WreathOrderPrints : public OrdersDatabase {
protected:
    void SetUp() override
    {
        OrdersDatabase::SetUp();
        if (HasFatalFailure())
            return;
        MDL_Install_Lists();
        const QDir shipped(report_test::shippedLayouts());
        ASSERT_TRUE(QDir().mkpath(home->file(QStringLiteral("Report"))));
        for (const QString& name : shipped.entryList({QStringLiteral("*.html")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), home->file(QStringLiteral("Report/") + name)));
        prompter.windows[QStringLiteral("frmPrint")] = [](QDialog* dialog) {
            QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
            return int(QDialog::Accepted);
        };
        prompter.windows[QStringLiteral("frmRPT")] = [this](QDialog* dialog) {
            const QString path = home->file(QStringLiteral("%1.pdf").arg(written.size()));
            QString error;
            EXPECT_TRUE(qobject_cast<ReportPreview*>(dialog)->document().writePdf(path, {}, &error)) << error.toStdString();
            written << path;
            return ScriptedPrompter::rejected(dialog);
        };
    }

    // The one page printed last, squeezed.
    QString lastPage()
    {
        if (written.isEmpty())
            return {};
        const QStringList pages = report_test::pdfPages(written.last());
        EXPECT_EQ(pages.size(), 1);
        return report_test::squeezed(pages.value(0));
    }

    static void expectShown(const QString& page, const QStringList& shown)
    {
        for (const QString& text : shown)
            EXPECT_TRUE(page.contains(text)) << text.toStdString() << " not in " << page.toStdString();
    }

    // Each value right after its caption on the page.
    static void expectCaptioned(const QString& page, const QList<std::pair<QString, QString>>& captioned)
    {
        for (const auto& [caption, value] : captioned)
            expectShown(page, {report_test::squeezed(caption + value)});
    }

    // A wreath order of `code` by the general or participating benefactor, or by the free name
    // when neither is given, as the order window writes it, with one payment of `code` on it.
    void addPaidWreath(qint32 code, const QVariant& general, const QVariant& participating, const QString& freeName,
                       const QString& donor, qint32 deceased)
    {
        addWreath(code, 2500000, QStringLiteral("1394/06/10"), 1, deceased);
        exec(QStringLiteral("UPDATE KT_Marasem SET Code_K = ?, Code_KM = ?, Name_TJ = ?, Marhom = ? WHERE Code_TJ = ?"),
             {general, participating, freeName, donor, code});
        addWreathPayment(code, code, 1000);
    }

    QStringList written;
};
VELMARIS_ON_EVERY_ENGINE(WreathOrderPrints);

}

TEST_P(WreathOrderPrints, EveryLayoutSaysTheOrderPartyAndAmount)
{
    addWreath(12, 2500000);
    exec(QStringLiteral("UPDATE KT_Marasem SET Code_K = ?"), {General});
    g_Edit_KT_Taj = 12;
    auto window = open<frm_KT_Taj>();
    // Print belongs to the browse state: the order as saved, not as being edited.
    EXPECT_FALSE(window->cmdPrint->isEnabled());
    window->Z_Price[0]->setPrice(999);
    window->cmdCancel_Click();
    // The printer dialog and the preview are answered through the prompter.
    MDL_Set_Modal_Showing(true);
    window->cmdPrint_Click();
    ASSERT_EQ(written.size(), 1);
    expectShown(lastPage(), {"فرمتاجگل", "12", "عليرضايي", "مرحوماحمدي", "2,500,000", "دوميليونوپانصدهزار"});
    window->close();

    auto wreaths = std::make_unique<frm_Z_SH>(60, false, ListFilter{});
    wreaths->setGridCurrentRow(1);
    wreaths->cmdPrint_Click();
    ASSERT_EQ(written.size(), 2);
    expectShown(lastPage(), {"سفارشتاجگل", "12", "عليرضايي", "2,500,000", "دوميليونوپانصدهزار"});

    addSacrifice(70);
    auto sacrifices = std::make_unique<frm_Z_SH>(80, false, ListFilter{});
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        sacrifices->Combox[2]->setCurrentIndex(kind);
        sacrifices->setGridCurrentRow(1);
        sacrifices->cmdPrint_Click();
        ASSERT_EQ(written.size(), 3 + kind);
        expectShown(lastPage(), {"70", "عليرضايي", "1,000,000", "يكميليون"});
    }
}

// Whoever ordered a wreath, a general or a participating benefactor or a free name, is the payer
// on the receipt of its payment (list 61) as he is the orderer on the order's printout (list 60);
// on both the deceased and the donor text stand each under its own caption.
TEST_P(WreathOrderPrints, PaymentReceiptNamesWhoeverOrderedTheDeceasedAndTheDonor)
{
    const QVariant none(QMetaType::fromType<qint64>());
    const struct {
        const char* party;
        QVariant general;
        QVariant participating;
        QString freeName;
        QString payer;
        QString donor;
        qint32 deceased;
        QString deceasedName;
    } orders[] = {
        {"general", General, none, QStringLiteral(""), QStringLiteral("علي رضايي"), QStringLiteral("همكاران اداره"), Deceased,
         QStringLiteral("مرحوم احمدي")},
        {"participating", none, Participating, QStringLiteral(""), QStringLiteral("زهرا كريمي"), QStringLiteral("خانواده صالحي"),
         OtherDeceased, QStringLiteral("مرحومه كريمي")},
        {"free name", none, none, QStringLiteral("حسين نادري"), QStringLiteral("حسين نادري"),
         QStringLiteral("دوستان مدرسه"), Deceased, QStringLiteral("مرحوم احمدي")},
    };
    for (qint32 row = 1; const auto& o : orders)
        addPaidWreath(row++, o.general, o.participating, o.freeName, o.donor, o.deceased);
    MDL_Set_Modal_Showing(true);
    auto wreaths = std::make_unique<frm_Z_SH>(60, false, ListFilter{});
    auto payments = std::make_unique<frm_Z_SH>(61, false, ListFilter{});
    for (qint32 row = 1; const auto& o : orders) {
        SCOPED_TRACE(o.party);
        payments->setGridCurrentRow(row);
        payments->cmdPrint_Click();
        expectCaptioned(lastPage(), {{QStringLiteral("از"), o.payer},
                                     {QStringLiteral("مرحوم/مرحومه"), o.deceasedName},
                                     {QStringLiteral("اهدا كننده"), o.donor}});
        wreaths->setGridCurrentRow(row++);
        wreaths->cmdPrint_Click();
        expectCaptioned(lastPage(), {{QStringLiteral("سفارش دهنده"), o.payer},
                                     {QStringLiteral("مرحوم/مرحومه"), o.deceasedName},
                                     {QStringLiteral("اهدا كننده"), o.donor}});
    }
    EXPECT_EQ(written.size(), 6);
}

// Texts at their columns' full length print whole on the receipt's one page, every word inside its
// margins: the benefactor's names or the free name, the donor text, the deceased, the cashier and
// the description, beside the largest amount in words.
TEST_P(WreathOrderPrints, PaymentReceiptKeepsFullLengthTextsOnItsPage)
{
    const QVariant none(QMetaType::fromType<qint64>());
    addPaidWreath(1, General, none, QStringLiteral(""), QStringLiteral("-"), Deceased);
    addPaidWreath(2, none, none, QStringLiteral("-"), QStringLiteral("-"), Deceased);
    enum Receipts { ByTheBenefactor = 1, ByTheFreeName = 2, Both = 3 };
    const struct {
        const char* statement;
        int length;
        int printedOn;
    } texts[] = {
        {"UPDATE K_Velmar SET Name_K = ?", 50, ByTheBenefactor},
        {"UPDATE K_Velmar SET Fame_K = ?", 50, ByTheBenefactor},
        {"UPDATE KT_Marasem SET Name_TJ = ? WHERE Code_TJ = 2", 50, ByTheFreeName},
        {"UPDATE KT_Marasem SET Marhom = ?", 50, Both},
        {"UPDATE KT_Marhom SET Name_KT_Marhom = ? WHERE ID_KT_Marhom = 1", 50, Both},
        {"UPDATE B_Kelvash SET Name_SN = ?", 50, Both},
        {"UPDATE B_Kelvash SET Fame_SN = ?", 50, Both},
        {"UPDATE KT_Pardakht SET Matn = ?, Price = 2147483647", 100, Both},
    };
    // Each text's words: a letter of its own and a number, "a001 a002 ...", as many as its length holds.
    QList<QStringList> words;
    for (const auto& text : texts) {
        QStringList own;
        for (int word = 1; word * 5 - 1 <= text.length; ++word)
            own << QChar(u'a' + int(words.size())) + QStringLiteral("%1").arg(word, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(exec(QLatin1String(text.statement), {own.join(QLatin1Char(' '))}));
        words << own;
    }
    MDL_Set_Modal_Showing(true);
    auto payments = std::make_unique<frm_Z_SH>(61, false, ListFilter{});
    const double margin = 10 / 25.4 * 72;  // the slip's margin, in points
    for (const int receipt : {ByTheBenefactor, ByTheFreeName}) {
        SCOPED_TRACE(receipt);
        const qsizetype before = written.size();
        payments->setGridCurrentRow(receipt);
        payments->cmdPrint_Click();
        ASSERT_EQ(written.size(), before + 1);
        const QList<report_test::PlacedPage> pages = report_test::placedPages(written.last());
        ASSERT_EQ(pages.size(), 1);
        const QRectF inside = QRectF(QPointF(0, 0), pages[0].size).adjusted(margin - 1, margin - 1, 1 - margin, 1 - margin);
        QStringList found;
        for (const report_test::PlacedWord& word : pages[0].words) {
            found << word.text;
            EXPECT_TRUE(inside.contains(word.box)) << word.text.toStdString() << " stands at " << word.box.left() << ","
                                                   << word.box.top() << " of " << pages[0].size.width() << "x"
                                                   << pages[0].size.height();
        }
        for (qsizetype text = 0; text < words.size(); ++text) {
            for (const QString& word : words[text])
                EXPECT_EQ(found.contains(word), bool(texts[text].printedOn & receipt))
                    << texts[text].statement << ": " << word.toStdString();
        }
    }
}
