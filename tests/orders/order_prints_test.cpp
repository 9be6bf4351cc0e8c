// Every layout of the orders printed to PDF and read back: the wreath order from its window
// ("KT_R_Print", the saved order only) and from list 60 ("KT_R_Taj"), the sacrifice order from
// list 80 in its three print kinds ("K_BB_R1" to "K_BB_R3"); each says the order, whoever ordered
// it and its amount in figures and in words.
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
