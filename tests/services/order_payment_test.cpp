// The payment windows of wreath, service and sacrifice orders: one window, three configurations.
#include "services_database.h"
#include "support/common_messages.h"

#include "core/globals.h"
#include "forms_common/edit_keys.h"

namespace {


class OrderPayments : public ServicesDatabase {
protected:
    void SetUp() override
    {
        ServicesDatabase::SetUp();
        insert("KT_Khadamat", {{"Code_KTH", 51}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1},
                               {"Code_K", General}, {"Babat", QStringLiteral(" تعمير")}, {"BGN", 1}});
    }
};


struct Configuration {
    const char* window;
    const char* table;
    const char* key;
    qint32* orderKey;
    qint32 order;
    QString caption;
    QString orderName;
    std::function<std::unique_ptr<::OrderPayment>()> open;
};

// Each configuration: the caption, the first New pre-filled with the order the "پرداخت" button
// left (and the key put back to 0), the second New empty, the row written with the amount in
// words and BGN 1, and the next New proposing the next code.
TEST_P(OrderPayments, ThreeConfigurationsAndThePreFill)
{
    const std::vector<Configuration> configurations = {
        {"frm_KT_Pardakht", "KT_Pardakht", "Code_TP", &g_Edit_KT_Taj, Wreath, QStringLiteral("تسويه تاج گل"),
         QStringLiteral("خانواده احمدي حسن احمدي"), [this] { return std::unique_ptr<::OrderPayment>(open<frm_KT_Pardakht>()); }},
        {"frm_KH_Pardakht", "KTH_Pardakht", "Code_TPH", &g_Edit_KH_Khadamat, 51, QString(),
         QStringLiteral("سفارش شماره 51 تعمير"), [this] { return std::unique_ptr<::OrderPayment>(open<frm_KH_Pardakht>()); }},
        {"frm_BB_Pardakht", "BB_Pardakht", "Code_BBP", &g_Edit_BB_Sefaresh, Sacrifice,
         QStringLiteral("پرداخت وجه گوسفند قرباني"), QStringLiteral("سفارش شماره 80 نذري"),
         [this] { return std::unique_ptr<::OrderPayment>(open<frm_BB_Pardakht>()); }},
    };
    for (const Configuration& c : configurations) {
        SCOPED_TRACE(c.window);
        *c.orderKey = c.order;
        auto window = c.open();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(window->Z_SH[0]->z_ID(), c.order);
        EXPECT_EQ(window->Z_SH[0]->Text(), c.orderName);
        EXPECT_EQ(*c.orderKey, 0);
        window->Z_Price[0]->setPrice(1250000);
        window->Z_SH[1]->setZ_ID(Cashier);
        window->TxT[1]->setText(QStringLiteral(" قسط اول "));
        window->CmdSave_Click();
        EXPECT_FALSE(window->cmdSave->isEnabled());
        EXPECT_TRUE(g_Is_Save);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + QLatin1String(c.table)),
                  QStringList{QStringLiteral("1|1394/06/01|1250000|3|") + QString::number(c.order)
                              + QStringLiteral("|قسط اول|1|12|يک ميليون  و دويست و پنجاه هزار  ريال")});
        window->cmdNew_Click();
        EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("2"));
        EXPECT_EQ(window->Z_SH[0]->z_ID(), 0);
    }
}

// Opening a payment loads it; a changed code renumbers it, a taken one asks the receipt question
// and proposes the next free code; an amount past the column, a payment accounting holds and one
// deleted meanwhile are refused before anything is written.
TEST_P(OrderPayments, EditingAndItsRefusals)
{
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const int code : {1, 2})
        insert("KT_Pardakht", {{"Code_TP", code}, {"Date_TP", QStringLiteral("1394/05/02")}, {"Price", 100 * code},
                               {"Code_SN", Cashier}, {"Code_TJ", Wreath}, {"BGN", 1}});
    g_Edit_KT_Pardakht = 1;
    auto window = open<frm_KT_Pardakht>();
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_EQ(window->Z_Price[0]->Price(), 100);
    EXPECT_EQ(window->Z_Date[0]->Text(), QStringLiteral("1394/05/02"));

    window->TxT[0]->setText(QStringLiteral("2"));
    prompter.answers.push_back(MsgAnswer::Yes);
    window->CmdSave_Click();
    EXPECT_EQ(prompter.lastShown().text, ReceiptCodeTakenText);
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("3"));

    window->Z_Price[0]->setPrice(3000000000LL);
    window->CmdSave_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است"));

    window->Z_Price[0]->setPrice(150);
    exec(QStringLiteral("UPDATE KT_Pardakht SET BGN = 3 WHERE Code_TP = 1"));
    window->CmdSave_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("اين اطلاعات به حسابداري ارسال شده است و قابل اصلاح نمي باشد"));
    exec(QStringLiteral("UPDATE KT_Pardakht SET BGN = 1 WHERE Code_TP = 1"));
    window->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TP, Price FROM KT_Pardakht ORDER BY Code_TP")),
              (QStringList{QStringLiteral("2|200"), QStringLiteral("3|150")}));
    window.reset();

    exec(QStringLiteral("DELETE FROM KT_Pardakht WHERE Code_TP = 3"));
    g_Edit_KT_Pardakht = 3;
    window = open<frm_KT_Pardakht>();
    g_Edit_KT_Pardakht = 0;
    EXPECT_EQ(prompter.lastText(), QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد"));
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_TRUE(window->TxT[0]->text().isEmpty());
}

// The wreath window's order box names an order as the printouts name its orderer, then its donor
// text: a general or a participating benefactor who ordered left no free name. An archived order
// gets no name, as before.
TEST_P(OrderPayments, AWreathOrderIsNamedByItsOrdererAsPrinted)
{
    const QVariant none(QMetaType::fromType<qint64>());
    const struct {
        int order;
        QVariant general;
        QVariant participating;
        int status;
        QString name;
    } cases[] = {
        {Wreath, none, none, 1, QStringLiteral("خانواده احمدي حسن احمدي")},
        {41, General, none, 1, QStringLiteral("علي رضايي دوستان")},
        {42, none, Participating, 1, QStringLiteral("زهرا كريمي دوستان")},
        {43, General, none, 2, QString()},
    };
    for (const auto& c : cases) {
        if (c.order != Wreath)
            insert("KT_Marasem", {{"Code_TJ", c.order}, {"Name_TJ", QStringLiteral("")}, {"Code_K", c.general}, {"Code_KM", c.participating},
                                  {"Marhom", QStringLiteral("دوستان")}, {"BGN", c.status}});
    }
    auto window = open<frm_KT_Pardakht>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        window->Z_SH[0]->setZ_ID(c.order);
        EXPECT_EQ(window->Z_SH[0]->Text(), c.name);
    }
}

// Choosing a sacrifice order shows what it comes to (weight times price), also for an order that
// does not exist (no number); an archived order shows its amount but no name and stops Save.
TEST_P(OrderPayments, SacrificeOrderAmountLine)
{
    prompter.everyAnswer = MsgAnswer::Yes;
    insert("BB_Sefartvk", {{"Code_BB", 81}, {"Code_K", General}, {"Vazn", 3}, {"Price", 1000}, {"BGN", 2}});
    auto window = open<frm_BB_Pardakht>();
    for (const auto& [order, line] : std::vector<std::pair<int, QString>>{
             {Sacrifice, QStringLiteral("مبلغ سفارش: 3,000,000 ريال")},
             {999, QStringLiteral("مبلغ سفارش:  ريال")},
             {81, QStringLiteral("مبلغ سفارش: 3,000 ريال")}}) {
        window->Z_SH[0]->setZ_ID(order);
        Q_EMIT window->Z_SH[0]->Selected();
        EXPECT_EQ(window->lblMande->text(), line);
    }
    EXPECT_TRUE(window->Z_SH[0]->Text().isEmpty());
    window->Z_Price[0]->setPrice(10);
    window->Z_SH[1]->setZ_ID(Cashier);
    window->CmdSave_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("لطفاً اطلاعات را كامل كنيد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BB_Pardakht")).toInt(), 0);
    window->cmdCancel_Click();
    EXPECT_EQ(window->lblMande->text(), QStringLiteral("مبلغ سفارش: 3,000 ريال"));
    EXPECT_FALSE(window->cmdSave->isEnabled());
}

VELMARIS_ON_EVERY_ENGINE(OrderPayments);

}
