// The wreath order window: its required fields in their order, the party option, "+" copying the
// latest order, the address of the deceased, renumbering, the values the columns refuse, and a save
// over an order another workstation changed or deleted meanwhile.
#include "orders_database.h"

#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "orders/frm_kt_taj.h"
#include "support/changed_meanwhile.h"
#include "support/keyboard.h"
#include "support/other_workstation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace OrderMessages;

class WreathOrder : public OrdersDatabase {
protected:
    std::unique_ptr<frm_KT_Taj> openOrder(qint32 code = 0)
    {
        g_Edit_KT_Taj = code;
        return open<frm_KT_Taj>();
    }

    // Every required field of a new order filled, the party a free name.
    void fill(frm_KT_Taj& window, qint32 code)
    {
        window.TxT[0]->setText(QString::number(code));
        window.Z_Select[3]->setZ_ID(Deceased);
        window.Z_Add[0]->setZ_ID(street);
        window.Z_Add[0]->setFreeText(QStringLiteral("كوچه 2"));
        window.Z_Select[0]->setZ_ID(1);
        window.Z_Select[1]->setZ_ID(1);
        window.Z_Select[2]->setZ_ID(1);
        window.ChBox[2]->setChecked(true);
        window.TxT[1]->setText(QStringLiteral("  حسن  "));
        window.TxT[2]->setText(QStringLiteral("همكاران"));
        window.Z_Price[0]->setPrice(2500000);
    }

    static QString stored(qint32 code)
    {
        return rows(QStringLiteral("SELECT Code_K, Code_KM, Name_TJ, Marhom, ID_KT_Marhom, P_ADD, Price, BGN, ID_U FROM "
                                   "KT_Marasem WHERE Code_TJ = ")
                    + QString::number(code))
            .value(0);
    }
};
VELMARIS_ON_EVERY_ENGINE(WreathOrder);

}

// Each required field in its turn stops the save with its message and takes the focus; values
// the columns cannot hold are refused before anything is written.
TEST_P(WreathOrder, RequiredFieldsInTheirOrder)
{
    auto window = openOrder();
    window->TxT[0]->clear();
    struct Step {
        QString message;
        QWidget* focus;
        std::function<void()> mend;
    };
    const std::vector<Step> steps = {
        {TooSmall, window->TxT[0], [&] { window->TxT[0]->setText(QStringLiteral("7")); }},
        {Complete, window->Z_Select[3], [&] { window->Z_Select[3]->setZ_ID(Deceased); }},
        {Complete, window->Z_Add[0], [&] { window->Z_Add[0]->setZ_ID(street); }},
        {Complete, window->Z_Select[0], [&] { window->Z_Select[0]->setZ_ID(1); }},
        {Complete, window->Z_Select[1], [&] { window->Z_Select[1]->setZ_ID(1); }},
        {Complete, window->Z_Select[2], [&] { window->Z_Select[2]->setZ_ID(1); }},
        // An unknown benefactor shows no name.
        {Complete, window->Z_SH[0], [&] { window->Z_SH[0]->setZ_ID(General); }},
        {TooLarge, window->Z_Price[0], [&] { window->Z_Price[0]->setPrice(2147483647); }},
        {TooLarge, window->Z_Add[0], [&] { window->Z_Add[0]->setFreeText(QString(100, QChar(u'ب'))); }},
    };
    window->Z_SH[0]->setZ_ID(999);
    window->Z_Price[0]->setPrice(2147483648LL);
    window->Z_Add[0]->setFreeText(QString(101, QChar(u'ب')));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        window->CmdSave_Click();
        EXPECT_EQ(takeMessages(), QStringList{step.message});
        EXPECT_TRUE(focusWithin(step.focus)) << step.focus->objectName().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KT_Marasem")).toInt(), 0);
        step.mend();
    }
    window->CmdSave_Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(stored(7), QStringLiteral("25|-|||1|") + QString(100, QChar(u'ب')) + QStringLiteral("|2147483647|1|12"));
}

// Only the chosen option's box is written; a row names its party again when loaded. The log
// has kind 4 and code 0 for the new order, kind 5 and its code for the edit.
TEST_P(WreathOrder, PartyOptionDecidesTheColumns)
{
    struct Case {
        int option;
        double box;
        QString row;
    };
    const std::vector<Case> cases = {
        {0, General, QStringLiteral("25|-||همكاران|1|كوچه 2|2500000|1|12")},
        {1, Participating, QStringLiteral("-|30||همكاران|1|كوچه 2|2500000|1|12")},
        {2, 0, QStringLiteral("-|-|حسن|همكاران|1|كوچه 2|2500000|1|12")},
    };
    qint32 code = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        auto window = openOrder();
        fill(*window, code);
        // The hidden boxes keep their numbers; only the chosen one counts.
        window->Z_SH[0]->setZ_ID(General);
        window->Z_SH[1]->setZ_ID(Participating);
        window->ChBox[c.option]->setChecked(true);
        if (c.option < 2)
            window->Z_SH[c.option]->setZ_ID(c.box);
        window->CmdSave_Click();
        EXPECT_TRUE(takeMessages().isEmpty());
        EXPECT_EQ(stored(code), c.row);
        EXPECT_FALSE(window->cmdSave->isEnabled());
        EXPECT_TRUE(window->cmdPrint->isEnabled());
        window->close();

        auto again = openOrder(code);
        const int shown = c.box == 0 && c.option < 2 ? 0 : c.option;
        EXPECT_TRUE(again->ChBox[shown]->isChecked());
        EXPECT_FALSE(again->Z_SH[0]->isHidden() && again->Z_SH[1]->isHidden() && again->TxT[1]->isHidden());
        EXPECT_EQ(again->Z_Add[0]->freeText(), QStringLiteral("كوچه 2"));
        again->TxT[6]->setText(QStringLiteral("ويرايش"));
        again->CmdSave_Click();
        again->close();
        ++code;
    }
    EXPECT_EQ(loggedSaves(), (QStringList{"4|0", "4|0", "4|0", "5|1", "5|2", "5|3"}));
}

// A benefactor option names a benefactor: with its box left empty the order is refused with the
// window's message and the focus on the box, and nothing is written.
TEST_P(WreathOrder, AnEmptyBenefactorBoxIsRefused)
{
    for (const int option : {0, 1}) {
        SCOPED_TRACE(option);
        auto window = openOrder();
        fill(*window, 3);
        window->ChBox[option]->setChecked(true);
        window->Z_SH[option]->setZ_ID(0);
        window->CmdSave_Click();
        EXPECT_EQ(takeMessages(), QStringList{Complete});
        EXPECT_TRUE(focusWithin(window->Z_SH[option]));
        EXPECT_TRUE(window->cmdSave->isEnabled());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KT_Marasem")).toInt(), 0);
    }
}

// The hand-over key is the list's: a save, new or of an order opened for editing, leaves it as it
// was, and Exit takes it back to 0, so the payments window opened next from the menu lists
// every order's payments rather than the last order's.
TEST_P(WreathOrder, TheHandOverKeyIsBackAtZeroOnceTheWindowCloses)
{
    addWreath(5, 1000);
    const struct {
        const char* what;
        qint32 opened;  // 0: New
        qint32 saved;
    } cases[] = {{"a new order", 0, 7}, {"an order opened for editing", 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = openOrder(c.opened);
        if (c.opened == 0)
            fill(*window, c.saved);
        window->CmdSave_Click();
        EXPECT_TRUE(takeMessages().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KT_Marasem WHERE Code_TJ = ?"), {c.saved}).toInt(), 1);
        EXPECT_EQ(g_Edit_KT_Taj, c.opened);
        window->cmdExit_Click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(g_Edit_KT_Taj, 0);
    }
}

// "+" and F5 start a new order from the one with the largest code; on an empty table they only
// propose the code, and while an existing order is edited they do nothing.
TEST_P(WreathOrder, PlusCopiesTheLatestOrder)
{
    auto window = openOrder();
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("1"));
    EXPECT_TRUE(window->Z_Select[3]->Text().isEmpty());
    window->close();

    addWreath(9, 700000, QStringLiteral("1394/06/10"), 1, OtherDeceased);
    addWreath(4, 100000);
    window = openOrder();
    window->cmdSNew_Click();
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(window->Z_Select[3]->z_ID(), OtherDeceased);
    EXPECT_EQ(window->Z_Price[0]->Price(), 700000);
    EXPECT_EQ(window->currentCode(), 0);
    EXPECT_EQ(g_Edit_KT_Taj, 0);
    window->CmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KT_Marasem WHERE Price = 700000")).toInt(), 2);
    window->close();

    window = openOrder(4);
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("4"));
    EXPECT_EQ(window->Z_Price[0]->Price(), 100000);
}

// Choosing the deceased fills an empty address from his latest order, never a typed one; a
// deceased without orders leaves it empty.
TEST_P(WreathOrder, DeceasedFillsAnEmptyAddress)
{
    addWreath(3, 1000, QStringLiteral("1394/06/10"), 1, OtherDeceased);
    addWreath(8, 1000, QStringLiteral("1394/06/10"), 1, OtherDeceased);
    exec(QStringLiteral("UPDATE KT_Marasem SET ID_AKx = ?, P_ADD = ? WHERE Code_TJ = 8"), {otherStreet, QStringLiteral("آخرين")});
    auto window = openOrder();
    const auto choose = [&](qint32 deceased) {
        window->Z_Select[3]->setZ_ID(deceased);
        window->Z_Select[3]->setFocus();
        pressEnter();
    };
    choose(Deceased);
    EXPECT_TRUE(window->Z_Add[0]->Text().isEmpty());
    EXPECT_TRUE(focusWithin(window->Z_Select[0]));
    choose(OtherDeceased);
    EXPECT_EQ(window->Z_Add[0]->z_ID().toInt(), otherStreet);
    EXPECT_EQ(window->Z_Add[0]->freeText(), QStringLiteral("آخرين"));
    window->Z_Add[0]->setZ_ID(street);
    window->Z_Add[0]->setFreeText(QStringLiteral("تايپ شده"));
    choose(OtherDeceased);
    EXPECT_EQ(window->Z_Add[0]->z_ID().toInt(), street);
    EXPECT_EQ(window->Z_Add[0]->freeText(), QStringLiteral("تايپ شده"));
}

// A changed number renumbers the order; its payments and queued messages follow. A new order
// under a number in use is refused and nothing is overwritten; an order accounting holds is not
// saved over.
TEST_P(WreathOrder, RenumberingAndRefusedSaves)
{
    addWreath(5, 300000);
    addWreathPayment(1, 5, 100000);
    insert("SMS_Send", {{"Date_Send", QStringLiteral("1394/06/01")}, {"Mobile", QStringLiteral("09120000000")},
                        {"Matn_SMS", QStringLiteral("سپاس")}, {"BGN", 1}, {"Code_TJ", 5}});
    auto window = openOrder(5);
    window->TxT[0]->setText(QStringLiteral("15"));
    window->CmdSave_Click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TJ FROM KT_Marasem")), QStringList{"15"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TJ FROM KT_Pardakht")), QStringList{"15"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TJ FROM SMS_Send")), QStringList{"15"});
    window->close();

    window = openOrder();
    fill(*window, 15);
    prompter.reject({"frmError"});
    window->CmdSave_Click();
    EXPECT_EQ(takeMessages(), QStringList{Taken});
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TJ, Price FROM KT_Marasem")), QStringList{"15|300000"});
    window->close();

    exec(QStringLiteral("UPDATE KT_Marasem SET BGN = 3"));
    window = openOrder(15);
    window->Z_Price[0]->setPrice(1);
    window->CmdSave_Click();
    EXPECT_EQ(takeMessages(), QStringList{Posted});
    EXPECT_EQ(rows(QStringLiteral("SELECT Price, BGN FROM KT_Marasem")), QStringList{"300000|3"});
    EXPECT_EQ(loggedSaves(), QStringList{"5|5"});
}

// The order saved, archived or deleted by another workstation (a connection of its own) after the
// window read it: the save writes nothing over it, logs nothing and says so once; a changed order
// is shown as stored, from where a save goes through and keeps the other's price.
TEST_P(WreathOrder, SaveOverTheOrderChangedMeanwhileWritesNothing)
{
    const struct {
        const char* what;
        const char* meanwhile;
        QString told;
    } cases[] = {
        {"saved", "UPDATE KT_Marasem SET Price = 999 WHERE Code_TJ = 20", ChangedMeanwhileText},
        {"archived", "UPDATE KT_Marasem SET BGN = 2 WHERE Code_TJ = 20", ChangedMeanwhileText},
        {"deleted", "DELETE FROM KT_Marasem WHERE Code_TJ = 20", GoneMeanwhileText},
    };
    OtherWorkstation other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM KT_Marasem"));
        addWreath(20, 300000);
        auto window = openOrder(20);
        other.exec(QLatin1String(c.meanwhile));
        const QString left = stored(20);
        const QStringList logged = loggedSaves();
        window->TxT[2]->setText(QStringLiteral("دوستان"));
        window->CmdSave_Click();
        EXPECT_EQ(takeMessages(), QStringList{c.told});
        EXPECT_EQ(stored(20), left);
        EXPECT_EQ(loggedSaves(), logged);
        if (c.told == GoneMeanwhileText)
            continue;
        EXPECT_NE(window->TxT[2]->text(), QStringLiteral("دوستان"));
        window->TxT[2]->setText(QStringLiteral("دوستان"));
        window->CmdSave_Click();
        EXPECT_TRUE(takeMessages().isEmpty());
        EXPECT_EQ(rows(QStringLiteral("SELECT Marhom, Price FROM KT_Marasem")),
                  QStringList{QStringLiteral("دوستان|") + left.section(QLatin1Char('|'), 6, 6)});
        EXPECT_EQ(loggedSaves().size(), logged.size() + 1);
    }
}

// A clerk's keys: the code, Enter along the fields, the free name copied to the donor, Ctrl+S.
TEST_P(WreathOrder, EnteredByKeyboard)
{
    addWreath(2, 1000);
    auto window = openOrder();
    window->TxT[0]->setFocus();
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("3"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    window->ChBox[2]->setFocus();
    QTest::keyClick(window->ChBox[2], Qt::Key_Space);
    pressEnter();
    ASSERT_TRUE(focusWithin(window->TxT[1]));
    typeText(QStringLiteral("رضا"));
    pressEnter();
    EXPECT_EQ(window->TxT[2]->text(), QStringLiteral("رضا"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Select[3]));
    window->Z_Select[3]->setZ_ID(Deceased);
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Select[0]));
    window->Z_Add[0]->setZ_ID(street);
    for (auto* box : {window->Z_Select[0], window->Z_Select[1], window->Z_Select[2]})
        box->setZ_ID(1);
    window->TxT[6]->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Price[0]));
    typeText(QStringLiteral("50+"));
    pressHotkey(window.get(), Qt::Key_S);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TJ, Name_TJ, Marhom, Price FROM KT_Marasem WHERE Code_TJ = 3")),
              QStringList{"3|رضا|رضا|50000"});
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(window->isVisible());
}
