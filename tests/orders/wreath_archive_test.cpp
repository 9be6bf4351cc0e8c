// Archiving the paid wreath orders: which orders count as paid, the two ranges, the question and
// the right, and what a second run does.
#include "orders_database.h"

#include "controls/z_date.h"
#include "core/data_helpers.h"
#include "orders/frm_kt_bgn.h"
#include "orders/wreath_archive.h"
#include "support/keyboard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class WreathArchive : public OrdersDatabase {
protected:
    // Orders 1..7 as the cases below need them.
    void addOrders()
    {
        addWreath(1, 500000, QStringLiteral("1394/02/10"));  // paid in two payments
        addWreathPayment(1, 1, 200000);
        addWreathPayment(2, 1, 300000);
        addWreath(2, 0);                                      // nothing to pay, no payment
        addWreath(3, 100000, QStringLiteral("1394/06/31"));  // overpaid
        addWreathPayment(3, 3, 150000);
        addWreath(4, 100000);                                 // still owes
        addWreathPayment(4, 4, 50000);
        addWreath(5, 80000, QStringLiteral("1394/07/01"), 3);  // paid, posted
        addWreathPayment(5, 5, 80000);
        addWreath(6, 90000, QStringLiteral("1394/06/31"));   // paid
        addWreathPayment(6, 6, 90000);
        addWreath(7, 0, QStringLiteral("1394/01/01"));       // nothing to pay, a payment of 0
        addWreathPayment(7, 7, 0);
    }

    static QStringList statuses()
    {
        return rows(QStringLiteral("SELECT Code_TJ, BGN FROM KT_Marasem WHERE BGN <> 1"));
    }
};
VELMARIS_ON_EVERY_ENGINE(WreathArchive);

}

// Paid means Price less every payment is exactly 0; an order without payments never is, an
// overpaid one is not, and a posted order stays posted. The ceremony dates compare as text, both
// ends included; a ticked number range left empty asks for 0 to 0.
TEST_P(WreathArchive, ArchivesThePaidOrdersInRange)
{
    struct Case {
        const char* name;
        WreathArchiveRange range;
        QStringList archived;
    };
    const std::vector<Case> cases = {
        {"everything", {}, {"1|2", "5|3", "6|2", "7|2"}},
        {"numbers 2 to 6", {.codes = std::pair<qint64, qint64>{2, 6}}, {"5|3", "6|2"}},
        {"numbers 0 to 0", {.codes = std::pair<qint64, qint64>{0, 0}}, {"5|3"}},
        {"numbers high to low", {.codes = std::pair<qint64, qint64>{6, 1}}, {"5|3"}},
        {"ceremonies 1394/02/10 to 1394/06/31",
         {.ceremonyDates = std::pair{QStringLiteral("1394/02/10"), QStringLiteral("1394/06/31")}},
         {"1|2", "5|3", "6|2"}},
        {"both", {.codes = std::pair<qint64, qint64>{2, 7}, .ceremonyDates = std::pair{QStringLiteral("1394/01/01"), QStringLiteral("1394/06/30")}},
         {"5|3", "7|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM KT_Pardakht"));
        exec(QStringLiteral("DELETE FROM KT_Marasem"));
        addOrders();
        ASSERT_TRUE(MDL_Archive_Settled_Wreaths(c.range));
        EXPECT_EQ(statuses(), c.archived);
        // A second run finds nothing left to change.
        QVariantList params;
        const QString sql = MDL_Wreath_Archive_Statement(c.range, params);
        EXPECT_EQ(MDL_Command_Changed(Con_H, sql, params), std::optional<qint64>(0));
    }
}

// The window: the ranges as ticked and typed, the question (declined: nothing, the window stays),
// the archive right, and g_Is_Save raised for the list only after the statement ran.
TEST_P(WreathArchive, WindowAsksAndArchives)
{
    addOrders();
    auto window = open<frm_KT_BGN>();
    EXPECT_EQ(window->Z_Date[1]->Text(), g_Today);
    EXPECT_FALSE(window->TxT[0]->isEnabled());
    // By its keys: tick the number range, type 1 to 5, on through the dates to Save.
    window->CheBox[0]->setFocus();
    QTest::keyClick(window->CheBox[0], Qt::Key_Space);
    pressEnter();
    ASSERT_EQ(QApplication::focusWidget(), window->TxT[0]);
    typeText(QStringLiteral("1"));
    pressEnter();
    typeText(QStringLiteral("5"));
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->CheBox[1]);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->cmdSave);

    prompter.everyAnswer.reset();
    prompter.answers = {MsgAnswer::No};
    window->CmdSave_Click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(g_Is_Save);
    EXPECT_TRUE(statuses() == QStringList{"5|3"});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::StopQuestion);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("آيا مايل به بايگاني تسويه شده ها هستيد؟\r\nبا اين كار اطلاعات بايگاني مي شود"));

    g_EN_Archive = false;
    g_Is_Login = true;
    prompter.answers = {MsgAnswer::Yes};
    window->CmdSave_Click();
    EXPECT_EQ(statuses(), QStringList{"5|3"});
    EXPECT_FALSE(g_Is_Save);

    g_EN_Archive = true;
    prompter.everyAnswer = MsgAnswer::Yes;
    window->CmdSave_Click();
    EXPECT_EQ(statuses(), (QStringList{"1|2", "5|3"}));
    EXPECT_TRUE(g_Is_Save);
    EXPECT_FALSE(window->isVisible());
}
