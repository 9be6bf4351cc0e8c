// The sacrifice order window: its required fields in their order, the benefactor and the parts
// as stored and loaded, the columns it leaves alone, the message it hands over, and the saves it
// refuses (a taken number, an order accounting holds, one deleted or changed meanwhile).
#include "orders_database.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "documents/payer_choice.h"
#include "orders/frm_bb_sefaresh.h"
#include "orders/order_controls.h"
#include "support/changed_meanwhile.h"
#include "support/keyboard.h"
#include "support/other_workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace OrderMessages;

class SacrificeOrder : public OrdersDatabase {
protected:
    std::unique_ptr<frm_BB_Sefaresh> openOrder(qint32 code = 0)
    {
        g_Edit_BB_Sefaresh = code;
        return open<frm_BB_Sefaresh>();
    }

    static void fill(frm_BB_Sefaresh& window, qint32 code, bool general = true)
    {
        window.box(0)->setText(QString::number(code));
        window.box(1)->setText(QStringLiteral("12.5.3"));
        window.Z_Select[0]->setZ_ID(1);
        window.Z_Select[1]->setZ_ID(1);
        window.payer().choose(general);
        window.payer().shownBox()->setZ_ID(general ? General : Participating);
        window.Z_Price[0]->setPrice(350000);
        window.box(2)->setText(QStringLiteral(" شفاي بيمار "));
    }

    static QString stored(qint32 code, const char* columns)
    {
        return rows(QStringLiteral("SELECT ") + QLatin1String(columns) + QStringLiteral(" FROM BB_Sefartvk WHERE Code_BB = ")
                    + QString::number(code))
            .value(0);
    }
};
VELMARIS_ON_EVERY_ENGINE(SacrificeOrder);

}

// Each required field in its turn; the extra code is required only while its setting captions it.
TEST_P(SacrificeOrder, RequiredFieldsInTheirOrder)
{
    g_KNX1 = QStringLiteral("طرح");
    auto window = openOrder();
    window->box(0)->clear();
    struct Step {
        QString message;
        QWidget* focus;
        std::function<void()> mend;
    };
    const std::vector<Step> steps = {
        {TooSmall, window->TxT[0], [&] { window->box(0)->setText(QStringLiteral("4")); }},
        {TooSmall, window->TxT[1], [&] { window->box(1)->setText(QStringLiteral("0.001")); }},
        {Complete, window->Z_Select[0], [&] { window->Z_Select[0]->setZ_ID(1); }},
        {Complete, window->Z_Select[1], [&] { window->Z_Select[1]->setZ_ID(1); }},
        {Complete, window->Z_SH[1], [&] { window->Z_SH[1]->setZ_ID(Participating); }},
        {Complete, window->Z_Price[0], [&] { window->Z_Price[0]->setText(QStringLiteral("0")); }},
        {Complete, nullptr, [&] { window->Z_Select[2]->setZ_ID(1); }},
        {TooLarge, window->Z_Price[0], [&] { window->Z_Price[0]->setPrice(1000); }},
    };
    window->box(1)->setText(QStringLiteral("0.0001"));
    window->payer().choose(false);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        if (step.message == TooLarge)
            window->Z_Price[0]->setPrice(2147483648LL);
        window->CmdSave_Click();
        EXPECT_EQ(takeMessages(), QStringList{step.message});
        if (step.focus)
            EXPECT_TRUE(focusWithin(step.focus)) << step.focus->objectName().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BB_Sefartvk")).toInt(), 0);
        step.mend();
    }
    window->CmdSave_Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(stored(4, "Code_K, Code_KM, Vazn, Price, ID_KN_X1"), QStringLiteral("-|30|0.001|1000|1"));
}

// What a save stores and a load shows again: the participating benefactor with a null Code_K,
// the weight's leading number, the parts (a tick with an empty count gives 1, an untick 0, a count
// of 0 comes back unticked), the tag trimmed and the other texts as typed; then the message of
// the benefactor's kind with the intention, the price and the date.
TEST_P(SacrificeOrder, StoresWhatTheWindowShows)
{
    auto window = openOrder();
    fill(*window, 11, false);
    window->CheBox[0]->setChecked(true);
    EXPECT_EQ(window->TxTL[0]->text(), QStringLiteral("1"));
    EXPECT_TRUE(window->TxTL[0]->isVisibleTo(window.get()));
    window->CheBox[1]->setChecked(true);
    window->TxTL[1]->setText(QStringLiteral("3"));
    window->CheBox[2]->setChecked(true);
    window->TxTL[2]->setText(QStringLiteral("0"));
    window->CheBox[3]->setChecked(true);
    window->TxTL[3]->setText(QStringLiteral("2"));
    window->CheBox[3]->setChecked(false);
    EXPECT_FALSE(window->TxTL[3]->isVisibleTo(window.get()));
    window->box(4)->setText(QStringLiteral("7.25"));
    window->Combox[0]->setCurrentIndex(2);
    window->box(8)->setText(QStringLiteral("  ب-12  "));
    window->box(7)->setText(QStringLiteral("2"));
    window->CmdSave_Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(stored(11, "Code_K, Code_KM, Vazn, Num_Zebh, Niat, IS_Jigar, IS_Kale, IS_Ran, IS_Shaghe, Gosht, Mohal, Zebh_Pelak, "
                         "Zebh_Date, BGN"),
              QStringLiteral("-|30|12.5|2| شفاي بيمار |1|3|0|0|7.25|2|ب-12|-|1"));
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].code, 11);
    EXPECT_EQ(offered[0].text, QStringLiteral(" شفاي بيمار "));
    EXPECT_EQ(offered[0].amount, 350000);
    EXPECT_EQ(offered[0].date, g_Today);
    EXPECT_EQ(offered[0].party, Participating);
    EXPECT_EQ(offered[0].kind, 4);
    EXPECT_FALSE(window->cmdSave->isEnabled());
    window->close();

    auto again = openOrder(11);
    EXPECT_TRUE(again->ChBox[1]->isChecked());
    EXPECT_FALSE(again->Z_SH[1]->isHidden());
    EXPECT_EQ(again->box(1)->text(), QStringLiteral("12.5"));
    const std::vector<std::pair<bool, QString>> parts = {{true, "1"}, {true, "3"}, {false, "0"}, {false, "0"}};
    for (int part = 0; part < 4; ++part) {
        EXPECT_EQ(again->CheBox[part]->isChecked(), parts[part].first) << part;
        EXPECT_EQ(again->TxTL[part]->text(), parts[part].second) << part;
    }
    EXPECT_EQ(again->Combox[0]->currentIndex(), 2);
    again->payer().choose(true);
    again->Z_SH[0]->setZ_ID(General);
    again->CmdSave_Click();
    EXPECT_EQ(stored(11, "Code_K, Code_KM"), QStringLiteral("25|-"));
    EXPECT_EQ(offered.back().kind, 2);
}

// Saving an order leaves the slaughter and the delivery another workstation recorded meanwhile;
// without a caption the extra code is neither loaded nor written.
TEST_P(SacrificeOrder, SaveLeavesTheSlaughterAndTheDelivery)
{
    addSacrifice(20);
    exec(QStringLiteral("UPDATE BB_Sefartvk SET ID_KN_X1 = 1"));
    auto window = openOrder(20);
    exec(QStringLiteral("UPDATE BB_Sefartvk SET Zebh_Date = '1394/06/05', ID_BB_Ghasab = 1, Zebh_Vazn = 21.5, "
                        "Tahvil_Date = '1394/06/06', Tahvil_Name = 'رضا', T_IS_Kale = 2"));
    window->box(2)->setText(QStringLiteral("نيت تازه"));
    window->CmdSave_Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(stored(20, "Niat, Zebh_Date, ID_BB_Ghasab, Zebh_Vazn, Tahvil_Date, Tahvil_Name, T_IS_Kale, ID_KN_X1, Matn_BB"),
              QStringLiteral("نيت تازه|1394/06/05|1|21.5|1394/06/06|رضا|2|1| نذر"));
}

// The order's own values or its state changed by another workstation (a connection of its own)
// meanwhile: the save writes nothing over them, says so once and shows the order as stored.
TEST_P(SacrificeOrder, SaveOverTheOrderChangedMeanwhileWritesNothing)
{
    OtherWorkstation other;
    for (const char* meanwhile : {"UPDATE BB_Sefartvk SET Price = 999 WHERE Code_BB = 20",
                                  "UPDATE BB_Sefartvk SET BGN = 2 WHERE Code_BB = 20"}) {
        SCOPED_TRACE(meanwhile);
        addSacrifice(20);
        auto window = openOrder(20);
        other.exec(QLatin1String(meanwhile));
        const QString left = stored(20, "Price, BGN, Niat");
        window->box(2)->setText(QStringLiteral("نيت تازه"));
        window->CmdSave_Click();
        EXPECT_EQ(takeMessages(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(stored(20, "Price, BGN, Niat"), left);
        EXPECT_NE(window->box(2)->text(), QStringLiteral("نيت تازه"));
        window->close();
        exec(QStringLiteral("DELETE FROM BB_Sefartvk"));
    }
}

// A taken number asks the cash desk's question (Yes proposes the next number, nothing is
// written); an order accounting holds is not saved over; one deleted meanwhile is said so and
// the window cleared. A renumbered order takes its payments along.
TEST_P(SacrificeOrder, RefusedSavesAndRenumbering)
{
    addSacrifice(30);
    insert("BB_Pardakht", {{"Code_BBP", 1}, {"Date_BBP", QStringLiteral("1394/06/02")}, {"Price", 100000},
                           {"Code_SN", Cashier}, {"Code_BB", 30}, {"BGN", 1}});
    auto window = openOrder();
    EXPECT_EQ(window->box(0)->text(), QStringLiteral("31"));
    fill(*window, 30);
    window->CmdSave_Click();
    EXPECT_EQ(takeMessages(), QStringList{TakenQuestion});
    EXPECT_EQ(window->box(0)->text(), QStringLiteral("31"));
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_EQ(stored(30, "Price"), QStringLiteral("400000"));
    EXPECT_TRUE(offered.empty());
    window->close();

    window = openOrder(30);
    window->box(0)->setText(QStringLiteral("35"));
    window->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_BB FROM BB_Pardakht")), QStringList{"35"});

    exec(QStringLiteral("UPDATE BB_Sefartvk SET BGN = 3"));
    window->cmdNew_Click();
    window->cmdCancel_Click();
    window->close();
    window = openOrder(35);
    window->box(2)->setText(QStringLiteral("تغيير"));
    window->CmdSave_Click();
    EXPECT_EQ(takeMessages(), QStringList{Posted});
    EXPECT_EQ(stored(35, "Niat, BGN"), QStringLiteral("سلامتي|3"));

    exec(QStringLiteral("UPDATE BB_Sefartvk SET BGN = 1"));
    window->close();
    window = openOrder(35);
    exec(QStringLiteral("DELETE FROM BB_Pardakht"));
    exec(QStringLiteral("DELETE FROM BB_Sefartvk"));
    window->CmdSave_Click();
    ASSERT_EQ(takeMessages().size(), 1);
    EXPECT_TRUE(window->box(0)->text().isEmpty());
    EXPECT_EQ(window->currentCode(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BB_Sefartvk")).toInt(), 0);
}

// A chosen benefactor's address fills an empty box and leaves a typed one; Enter in an empty
// description offers the ready-made ones (none without an accounting year) and stays.
TEST_P(SacrificeOrder, AddressAndDescriptionByKeyboard)
{
    auto window = openOrder();
    window->Z_SH[0]->setZ_ID(General);
    window->Z_SH[0]->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Select[1]));
    EXPECT_TRUE(window->box(5)->text().contains(QStringLiteral("پلاك 4")));
    window->box(5)->setText(QStringLiteral("تايپ شده"));
    window->Z_SH[0]->setFocus();
    pressEnter();
    EXPECT_EQ(window->box(5)->text(), QStringLiteral("تايپ شده"));

    window->TxT[6]->setFocus();
    pressEnter();
    EXPECT_TRUE(window->descriptionBox()->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), window->TxT[6]);
    typeText(QStringLiteral("شرح"));
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->TxT[8]);
}
