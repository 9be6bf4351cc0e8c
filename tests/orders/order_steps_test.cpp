// The slaughter and the meat delivery of a sacrifice order: loading through the order box, the
// required fields, the columns written, the slaughter's message, and an order deleted meanwhile.
#include "orders_database.h"

#include "controls/z_date.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "orders/frm_bb_tahvil.h"
#include "orders/frm_bb_zebh.h"
#include "orders/order_controls.h"
#include "sms/sms_transaction.h"
#include "support/keyboard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace OrderMessages;

class Slaughter : public OrdersDatabase {
protected:
    std::unique_ptr<frm_BB_Zebh> openSlaughter(qint32 order = 0)
    {
        g_Edit_BB_Zebh = order;
        return open<frm_BB_Zebh>();
    }
};
VELMARIS_ON_EVERY_ENGINE(Slaughter);

class MeatDelivery : public OrdersDatabase {
protected:
    std::unique_ptr<frm_BB_Tahvil> openDelivery(qint32 order = 0)
    {
        g_Edit_BB_Tahvil = order;
        return open<frm_BB_Tahvil>();
    }
};
VELMARIS_ON_EVERY_ENGINE(MeatDelivery);

// Leaves the order box for the next field, as a clerk does after typing the number.
void leaveOrderBox(OrderStepForm& window, double order, QWidget* next)
{
    window.Z_SH[0]->setZ_ID(order);
    window.Z_SH[0]->setFocus();
    next->setFocus();
}

}

// An order without a slaughter loads with today's date and empty fields; the weight must be at
// least 0.001; a save writes the slaughter columns and offers the kind 8 message with the
// price per unit times the weight. Leaving the box with an unknown number clears the window.
TEST_P(Slaughter, RecordsTheSlaughterAndOffersItsMessage)
{
    addSacrifice(40);
    exec(QStringLiteral("UPDATE BB_Sefartvk SET Zebh_Pelak = 'پ-7'"));
    auto window = openSlaughter();
    leaveOrderBox(*window, 40, window->TxT[1]);
    EXPECT_EQ(window->Z_Date[0]->Text(), g_Today);
    EXPECT_EQ(window->TxT_Pelak->text(), QStringLiteral("پ-7"));
    EXPECT_TRUE(window->TxT[0]->text().isEmpty());
    EXPECT_FALSE(window->Z_SH[0]->Text().isEmpty());

    window->Z_Date[0]->setText(QStringLiteral("1394/06/03"));
    const std::vector<std::pair<QString, QString>> weights = {
        {QString(), TooSmall}, {QStringLiteral("0.0001"), TooSmall}, {QStringLiteral("abc"), TooSmall}};
    for (const auto& [typed, message] : weights) {
        window->TxT[0]->setText(typed);
        window->CmdSave_Click();
        EXPECT_EQ(takeMessages(), QStringList{message}) << typed.toStdString();
    }
    window->TxT[0]->setText(QStringLiteral("18.25"));
    window->CmdSave_Click();
    EXPECT_EQ(takeMessages(), QStringList{Complete});
    window->Z_Select[0]->setZ_ID(1);
    window->TxT[1]->setText(QStringLiteral(" بدون عيب "));
    window->CmdSave_Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT Zebh_Date, ID_BB_Ghasab, Zebh_Vazn, Zebh_Matn, Zebh_Pelak FROM BB_Sefartvk")),
              QStringList{"1394/06/03|1|18.25|بدون عيب|پ-7"});
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].code, 40);
    EXPECT_EQ(offered[0].text, QStringLiteral(" بدون عيب "));
    EXPECT_EQ(offered[0].amount, 7300000);
    EXPECT_EQ(offered[0].date, QStringLiteral("1394/06/03"));
    EXPECT_EQ(offered[0].party, 40);
    EXPECT_EQ(offered[0].kind, 8);
    EXPECT_TRUE(g_Is_Save);
    EXPECT_TRUE(window->cmdNew->isEnabled());

    window->cmdNew_Click();
    leaveOrderBox(*window, 99, window->TxT[1]);
    EXPECT_TRUE(window->Z_SH[0]->Text().isEmpty());
    EXPECT_EQ(window->Z_SH[0]->z_ID(), 0);
}

// The message of a weight with a fraction: "@PRICE" is the price per unit times the weight as
// "@SUM" shows it, fraction and all, whatever the weight.
TEST_P(Slaughter, TheMessageAmountKeepsTheWeightsFraction)
{
    exec(QStringLiteral("UPDATE K_Setting SET SMS_Z = 1, SMS_Matn_Z = ?"), {QStringLiteral("P=@PRICE S=@SUM")});
    QStringList composed;
    serviceHooks().sendTransactionSms = [&composed](QWidget*, qint64 code, const QString& text, double amount,
                                                    const QString& date, qint64 party, qint32 kind) {
        SmsTransactionMessage message;
        if (MdlSMS_Compose_Transaction(message, code, text, amount, date, party, kind))
            composed << message.text;
    };
    const struct {
        qint64 price;
        QString weight;
        QString text;
    } cases[] = {
        {1001, QStringLiteral("12.5"), QStringLiteral("P=12512.5 S=12512.5")},
        {400000, QStringLiteral("18.25"), QStringLiteral("P=7300000 S=7300000")},
        {3, QStringLiteral("0.125"), QStringLiteral("P=0.375 S=0.375")},
    };
    qint32 order = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        composed.clear();
        addSacrifice(order);
        exec(QStringLiteral("UPDATE BB_Sefartvk SET Price = ? WHERE Code_BB = ?"), {c.price, order});
        auto window = openSlaughter(order);
        window->Z_Select[0]->setZ_ID(1);
        window->TxT[0]->setText(c.weight);
        window->CmdSave_Click();
        EXPECT_TRUE(takeMessages().isEmpty());
        EXPECT_EQ(composed, QStringList{c.text});
        ++order;
    }
}

// The order deleted on another workstation after it was loaded: the update finds no row, the
// user is told, nothing counts as saved and no message is offered. An order accounting holds
// shows no name in the box, so the save stops at it.
TEST_P(Slaughter, OrderGoneOrPostedIsNotSaved)
{
    addSacrifice(41);
    auto window = openSlaughter(41);
    window->Z_Select[0]->setZ_ID(1);
    window->TxT[0]->setText(QStringLiteral("10"));
    exec(QStringLiteral("DELETE FROM BB_Sefartvk"));
    window->CmdSave_Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_FALSE(g_Is_Save);
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(window->cmdSave->isEnabled());
    window->close();

    addSacrifice(42, 3);
    window = openSlaughter(42);
    window->Z_Select[0]->setZ_ID(1);
    window->TxT[0]->setText(QStringLiteral("10"));
    window->CmdSave_Click();
    EXPECT_EQ(takeMessages(), QStringList{Complete});
    EXPECT_EQ(rows(QStringLiteral("SELECT Zebh_Date FROM BB_Sefartvk")), QStringList{"-"});
}

// By its keys: the order box, the date, the butcher, the weight, an empty description offered
// the ready-made ones, Ctrl+S; the first New after opening for an order proposes it again.
TEST_P(Slaughter, EnteredByKeyboard)
{
    addSacrifice(43);
    auto window = openSlaughter(43);
    window->Z_Select[0]->setFocus();
    window->Z_Select[0]->setZ_ID(1);
    pressEnter();
    ASSERT_EQ(QApplication::focusWidget(), window->TxT[0]);
    typeText(QStringLiteral("20"));
    pressEnter();
    ASSERT_EQ(QApplication::focusWidget(), window->TxT[1]);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->TxT[1]);
    pressHotkey(window.get(), Qt::Key_S);
    EXPECT_EQ(rows(QStringLiteral("SELECT Zebh_Vazn, Zebh_Matn FROM BB_Sefartvk")), QStringList{"20|"});
    window->cmdNew_Click();
    EXPECT_EQ(window->Z_SH[0]->z_ID(), 43);
    EXPECT_EQ(g_Edit_BB_Zebh, 0);
}

// Parts and counts as ticked (a tick over an empty count gives 1, a cleared tick stores 0 whatever
// its box holds), the weight's leading number, the receiver as typed; no slaughter is needed.
// An order deleted meanwhile is said so and nothing counts as saved.
TEST_P(MeatDelivery, RecordsTheDelivery)
{
    addSacrifice(50);
    auto window = openDelivery(50);
    EXPECT_EQ(window->Z_Date[0]->Text(), g_Today);
    for (int part = 0; part < 4; ++part)
        EXPECT_FALSE(window->CheBox[part]->isChecked());
    window->TxT[0]->setText(QStringLiteral("حسين "));
    window->CheBox[0]->setChecked(true);
    window->CheBox[1]->setChecked(true);
    window->TxTL[1]->setText(QStringLiteral("4"));
    window->CheBox[2]->setChecked(true);
    window->TxTL[2]->setText(QStringLiteral("0"));
    window->CheBox[3]->setChecked(true);
    window->TxTL[3]->setText(QStringLiteral("9"));
    window->CheBox[3]->setChecked(false);
    window->TxT[1]->setText(QStringLiteral("3.5.1"));
    window->CmdSave_Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT Tahvil_Name, Tahvil_Date, T_IS_Jigar, T_IS_Kale, T_IS_Ran, T_IS_Shaghe, Tahvil_Vazn, "
                                  "Zebh_Date FROM BB_Sefartvk")),
              QStringList{"حسين |1394/06/01|1|4|0|0|3.5|-"});
    EXPECT_TRUE(offered.empty());
    window->close();

    window = openDelivery(50);
    const bool ticked[] = {true, true, false, false};
    for (int part = 0; part < 4; ++part)
        EXPECT_EQ(window->CheBox[part]->isChecked(), ticked[part]) << part;
    EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("3.5"));
    exec(QStringLiteral("DELETE FROM BB_Sefartvk"));
    g_Is_Save = false;
    window->CmdSave_Click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_FALSE(g_Is_Save);
}

// By its keys: receiver, date, the four part boxes, the description.
TEST_P(MeatDelivery, EnteredByKeyboard)
{
    addSacrifice(51);
    auto window = openDelivery(51);
    window->TxT[0]->setFocus();
    typeText(QStringLiteral("مريم"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    for (int part = 0; part < 4; ++part) {
        window->CheBox[part]->setFocus();
        pressEnter();
    }
    EXPECT_EQ(QApplication::focusWidget(), window->TxT[2]);
    typeText(QStringLiteral("كامل"));
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->cmdSave);
    pressHotkey(window.get(), Qt::Key_S);
    EXPECT_EQ(rows(QStringLiteral("SELECT Tahvil_Name, Tahvil_Matn FROM BB_Sefartvk")), QStringList{"مريم|كامل"});
}
