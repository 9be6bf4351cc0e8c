// The overdue-receipt alert: the open receipts of this year, this month and today with their
// totals, and the collection list each period opens.
#include "collection_database.h"

#include "controls/z_price.h"
#include "core/msgbox.h"
#include "receipt_common/receipt_state.h"
#include "receipts/frm_km_alert.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class OverdueAlert : public CollectionDatabase {
protected:
    void SetUp() override
    {
        CollectionDatabase::SetUp();
        g_Today = QStringLiteral("1394/06/25");
        add({.code = 1});
        // Receipts of every period and state; today's two together pass 32 bits.
        for (const Receipt& r : std::initializer_list<Receipt>{
                 {.price = 1, .date = QStringLiteral("1393/06/25")},                  // last year
                 {.price = 10, .date = QStringLiteral("1394/01/10")},                 // this year
                 {.price = 100, .state = 2, .date = QStringLiteral("1394/05/31")},    // last month
                 {.price = 1000, .state = 2, .date = QStringLiteral("1394/06/01")},   // this month
                 {.price = 10000, .date = QStringLiteral("1394/06/24")},              // yesterday
                 {.price = 2000000000, .date = QStringLiteral("1394/06/25")},         // today
                 {.price = 2000000000, .status = 3, .date = QStringLiteral("1394/06/25")},
                 {.price = 7, .state = 9, .date = QStringLiteral("1394/06/25")},      // collected
                 {.price = 7, .state = 10, .date = QStringLiteral("1394/06/25")},     // not paid
                 {.price = 3, .date = QStringLiteral("1394/07/01")}}) {               // a later month
            receipt(r);
        }
    }

    static QStringList listed()
    {
        return rows(QStringLiteral("SELECT Price FROM ") + MDL_Collection_View());
    }

    ScriptedPrompter prompter;
};

}

// An open receipt of last month, or of a later one, is in the year's figures only, yesterday's in the year's and the
// month's, a collected or unpaid one in none; totals pass 32 bits.
TEST_P(OverdueAlert, ThePeriodsCountTheirOpenReceipts)
{
    const OverdueCounts counts = MDL_Overdue_Counts(g_Today);
    EXPECT_EQ(counts.count, (std::array<qint64, 3>{7, 4, 2}));
    EXPECT_EQ(counts.total, (std::array<qint64, 3>{4000011113LL, 4000011000LL, 4000000000LL}));
    frm_KM_Alert window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("قبوض معوقه"));
    EXPECT_EQ((QStringList{window.TxT[0]->text(), window.TxT[1]->text(), window.TxT[2]->text()}),
              (QStringList{QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("2")}));
    EXPECT_EQ(window.Z_Price[0]->Price(), 4000011113LL);
    EXPECT_EQ(window.Z_Price[2]->Price(), 4000000000LL);
    window.close();
}

// With nothing open the window still shows, with zeros.
TEST_P(OverdueAlert, NothingOpenShowsZeros)
{
    g_Today = QStringLiteral("1399/01/01");
    frm_KM_Alert window;
    EXPECT_EQ(window.TxT[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(window.Z_Price[0]->Price(), 0);
}

// Each "..." lists its period's open receipts for collection; a user who may not open the
// collection window is told so and gets no list. Marking receipts collected there leaves the
// alert's figures as they were read.
TEST_P(OverdueAlert, EachPeriodListsItsOpenReceipts)
{
    frm_KM_Alert window;
    window.show();
    const QStringList expected[] = {
        {QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("10000"), QStringLiteral("2000000000"),
         QStringLiteral("2000000000"), QStringLiteral("3")},
        {QStringLiteral("1000"), QStringLiteral("10000"), QStringLiteral("2000000000"), QStringLiteral("2000000000")},
        {QStringLiteral("2000000000"), QStringLiteral("2000000000")},
    };
    for (int period = 0; period < 3; ++period) {
        QTest::mouseClick(window.CmdFindB[period], Qt::LeftButton);
        QStringList shown = listed();
        QStringList wanted = expected[period];
        wanted.sort();
        EXPECT_EQ(shown, wanted) << period;
        EXPECT_EQ(g_KM_Pr_Mode, ReceiptListMode::Collection);
    }
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 9 WHERE Date_S = '1394/06/25'")));
    EXPECT_EQ(window.TxT[2]->text(), QStringLiteral("2"));

    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_KM_Ghabz WHERE Price = 1000")));
    g_Is_Master = false;
    g_EN_List = QStringList{QStringLiteral("110")};
    prompter.everyAnswer = MsgAnswer::Yes;
    const QStringList before = listed();
    window.CmdFindB_Click(0);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد")});
    EXPECT_EQ(listed(), before);
    g_EN_List = QStringList{QStringLiteral("110"), QStringLiteral("023")};
    window.CmdFindB_Click(1);
    EXPECT_EQ(listed().size(), 1);
    window.close();
}

// Esc closes the alert.
TEST_P(OverdueAlert, EscClosesTheAlert)
{
    frm_KM_Alert window;
    window.show();
    QTest::keyClick(window.CmdFindB[0], Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

VELMARIS_ON_EVERY_ENGINE(OverdueAlert);
