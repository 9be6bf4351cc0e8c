// New orders saved by two and three workstations at once, each a process of its own, all under
// the number New proposed to each: a wreath order refused under a taken number is saved by its
// user under the next one; a sacrifice order asks the taken-number question and takes the
// number it proposes. Every order is saved once, whole, and none is written over.
#include "orders_database.h"

#include "controls/z_add.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/engine_open.h"
#include "documents/payer_choice.h"
#include "orders/frm_bb_sefaresh.h"
#include "orders/frm_kt_taj.h"
#include "sql/database_functions.h"

#include <QLineEdit>
#include <QRadioButton>
#include "support/workstation_processes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr const char* WreathTest = "OrderWorkstation.DISABLED_SavesAWreathOrder";
constexpr const char* SacrificeTest = "OrderWorkstation.DISABLED_SavesASacrificeOrder";

class OrderWorkstations : public OrdersDatabase {};

// Each order under its own number 1..n, its price telling which workstation saved it.
void expectOnePerWorkstation(const char* table, const char* key, int stations)
{
    const QString from = QStringLiteral(" FROM ") + QLatin1String(table);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*)") + from).toInt(), stations);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Price)") + from).toInt(), stations);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(") + QLatin1String(key) + QLatin1Char(')') + from).toInt(), stations);
}

}

TEST_P(OrderWorkstations, NewOrdersUnderOneProposedNumber)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM KT_Marasem"));
        exec(QStringLiteral("DELETE FROM BB_Sefartvk"));
        runWorkstations(WreathTest, stations);
        expectOnePerWorkstation("KT_Marasem", "Code_TJ", stations);
        runWorkstations(SacrificeTest, stations);
        expectOnePerWorkstation("BB_Sefartvk", "Code_BB", stations);
    }
}

VELMARIS_ON_EVERY_ENGINE(OrderWorkstations);

// Saves one wreath order with the number New proposed; refused as taken, the user cancels,
// presses New for the next number and saves again.
TEST(OrderWorkstation, DISABLED_SavesAWreathOrder)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by OrderWorkstations.NewOrdersUnderOneProposedNumber only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError"});
    g_Edit_KT_Taj = 0;
    frm_KT_Taj window;
    window.show();
    const qint32 street = scalar(QStringLiteral("SELECT ID_AKx FROM AD_Koche WHERE ID_AK = 71")).toInt();
    int tries = 0;
    do {
        if (tries > 0) {
            window.cmdCancel_Click();
            window.cmdNew_Click();
        }
        window.TxT[0]->setText(QStringLiteral("1"));
        window.ChBox[2]->setChecked(true);
        window.TxT[1]->setText(QStringLiteral("ايستگاه ") + QString::number(number));
        window.Z_Select[3]->setZ_ID(1);
        window.Z_Add[0]->setZ_ID(street);
        for (int box = 0; box < 3; ++box)
            window.Z_Select[box]->setZ_ID(1);
        window.Z_Price[0]->setPrice(1000 + number);
        if (tries > 0)
            window.TxT[0]->setText(QString::number(1 + tries));
        window.CmdSave_Click();
    } while (window.cmdSave->isEnabled() && ++tries < 10);
    ASSERT_LT(tries, 10);
    for (const QString& text : prompter.texts())
        EXPECT_EQ(text, QStringLiteral("اين كد تكراري است"));
}

// Saves one sacrifice order under number 1; a taken number is answered Yes and saved again
// under the number proposed.
TEST(OrderWorkstation, DISABLED_SavesASacrificeOrder)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by OrderWorkstations.NewOrdersUnderOneProposedNumber only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError"});
    serviceHooks().sendTransactionSms = nullptr;
    g_Edit_BB_Sefaresh = 0;
    frm_BB_Sefaresh window;
    window.show();
    window.box(0)->setText(QStringLiteral("1"));
    window.box(1)->setText(QStringLiteral("2"));
    window.Z_Select[0]->setZ_ID(1);
    window.Z_Select[1]->setZ_ID(1);
    window.payer().shownBox()->setZ_ID(25);
    window.Z_Price[0]->setPrice(1000 + number);
    int tries = 0;
    while (window.cmdSave->isEnabled() && ++tries < 10)
        window.CmdSave_Click();
    ASSERT_LT(tries, 10);
    for (const QString& text : prompter.texts())
        EXPECT_EQ(text, QStringLiteral("كد رسيد تكراري است آيا كد جديد وارد مي نمائيد؟"));
}
