#include "cash_database.h"
#include "support/common_messages.h"

#include "cash/frm_b_kelvash.h"
#include "support/keyboard.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
const QString CodeInUse = QStringLiteral("اين كد در اطلاعات ديگر استفاده شده است و قابل تغيير نمي باشد");

class Cashiers : public CashDatabase {};

// What Save says of the code and family name, and whether the cashier was written.
TEST_P(Cashiers, CodeAndFamilyNameChecks)
{
    struct Case {
        QString code, family;
        QStringList messages;
        bool saved;
    };
    const QString family = QStringLiteral("احمدي");
    const std::vector<Case> cases = {
        {{}, family, {TooSmallText}, false},
        {QStringLiteral("0"), family, {TooSmallText}, false},
        {QStringLiteral("9"), {}, {IncompleteText}, false},
        {QStringLiteral("9"), QStringLiteral("   "), {IncompleteText}, false},
        {QStringLiteral("32768"), family, {TooLargeText}, false},
        {QStringLiteral("32767"), family, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        g_Edit_B_Kelvash = 0;
        auto editor = open<frm_B_Kelvash>();
        editor->TxT[0]->setText(c.code);
        editor->TxT[2]->setText(c.family);
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), c.messages);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Kelvash")).toInt(), c.saved ? 2 : 1);
    }
}

// A lowest balance above the highest is refused with its message and the focus on it; equal
// limits, or none, are saved. An empty box is a balance of 0, as it is stored.
TEST_P(Cashiers, LowestBalanceAboveTheHighestIsRefused)
{
    const QString Refused = QStringLiteral("حد اقل موجودي نبايد بيشتر از حد اكثر موجودي باشد");
    const struct {
        QString lowest, highest;
        bool saved;
    } cases[] = {
        {QStringLiteral("1101"), QStringLiteral("11"), false},
        {QStringLiteral("500"), {}, false},
        {QStringLiteral("11"), QStringLiteral("1101"), true},
        {QStringLiteral("700"), QStringLiteral("700"), true},
        {{}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.lowest + QLatin1Char('/') + c.highest).toStdString());
        exec(QStringLiteral("DELETE FROM B_Kelvash WHERE Code_SN <> ?"), {Cashier});
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        g_Edit_B_Kelvash = 0;
        auto editor = open<frm_B_Kelvash>();
        editor->TxT[2]->setText(QStringLiteral("كريمي"));
        editor->TxT[3]->setText(c.lowest);
        editor->TxT[4]->setText(c.highest);
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), c.saved ? QStringList() : QStringList{Refused});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Kelvash")).toInt(), c.saved ? 2 : 1);
        if (!c.saved) {
            EXPECT_TRUE(editor->TxT[3]->hasFocus());
            EXPECT_TRUE(editor->cmdSave->isEnabled());
        }
    }
}

// Empty number boxes are 0; the account code keeps all its 25 digits as text, where a floating
// number would keep 15; the save is logged and leaves the window browsing.
TEST_P(Cashiers, NewCashierKeepsEveryDigitOfItsAccount)
{
    struct Case {
        QString account, stored;
    };
    const std::vector<Case> cases = {
        {QString(), QStringLiteral("0")},
        {QStringLiteral("1234567890123456789012345"), QStringLiteral("1234567890123456789012345")},
        {QStringLiteral("0009007199254740993"), QStringLiteral("9007199254740993")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        exec(QStringLiteral("DELETE FROM B_Kelvash WHERE Code_SN <> ?"), {Cashier});
        g_Edit_B_Kelvash = 0;
        auto editor = open<frm_B_Kelvash>();
        EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("4"));
        editor->TxT[1]->setText(QStringLiteral(" رضا "));
        editor->TxT[2]->setText(QStringLiteral("كريمي"));
        editor->TxT[5]->setText(c.account);
        editor->CmdSave_Click();
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_SN, Name_SN, Fame_SN, Min_SN, Max_SN, Code_H, Code_SFH, ID_U, BGN, ID_SH "
                                      "FROM B_Kelvash WHERE Code_SN = 4")),
                  QStringList{QStringLiteral("4|رضا|كريمي|0|0|") + c.stored + QStringLiteral("|0|12|1|100")});
        EXPECT_FALSE(editor->cmdSave->isEnabled());
        EXPECT_TRUE(g_Is_Save);
    }
    EXPECT_EQ(loggedSaves(), (QStringList{QStringLiteral("4|0"), QStringLiteral("4|0"), QStringLiteral("4|0")}));
}

// A cashier whose account columns are NULL opens with those boxes empty, and saved again
// they become 0.
TEST_P(Cashiers, NullAccountsOpenEmpty)
{
    exec(QStringLiteral("UPDATE B_Kelvash SET Code_H = NULL, Code_SFH = NULL, Min_SN = 500, Max_SN = 9000000"));
    g_Edit_B_Kelvash = Cashier;
    auto editor = open<frm_B_Kelvash>();
    EXPECT_EQ(editor->TxT[2]->text(), QStringLiteral("صندوقي"));
    EXPECT_EQ(editor->TxT[3]->text(), QStringLiteral("500"));
    EXPECT_EQ(editor->TxT[5]->text(), QString());
    EXPECT_EQ(editor->TxT[6]->text(), QString());
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_H, Code_SFH FROM B_Kelvash")), QStringList{QStringLiteral("0|0")});
    EXPECT_EQ(loggedSaves(), QStringList{QStringLiteral("5|3")});
}

// Cash donations name their cashier without following a changed code: the change is refused
// while any names him, and goes through once none does.
TEST_P(Cashiers, CodeChangeRefusedWhileDonationsNameTheCashier)
{
    insert("B_Naghd", {{"Code_N", 731}, {"Date_N", g_Today}, {"ID_K_SetN", 1}, {"Code_K", General}, {"Price", 1000},
                       {"Code_SN", Cashier}, {"Matn", QStringLiteral("")}, {"BGN", 1}, {"Fish", QStringLiteral("0")}, {"Noe_BG", 0}});
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named);
        if (!named)
            exec(QStringLiteral("DELETE FROM B_Naghd"));
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        g_Edit_B_Kelvash = Cashier;
        auto editor = open<frm_B_Kelvash>();
        editor->TxT[0]->setText(QStringLiteral("8"));
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), named ? QStringList{CodeInUse} : QStringList{});
        EXPECT_EQ(scalar(QStringLiteral("SELECT Code_SN FROM B_Kelvash")).toInt(), named ? Cashier : 8);
        EXPECT_EQ(editor->cmdSave->isEnabled(), named);
    }
}

// The window as a clerk uses it: Enter stays in an empty code or family name and otherwise walks
// the boxes to Save; Ctrl+S saves.
TEST_P(Cashiers, EnterWalksTheBoxesAndCtrlSSaves)
{
    auto editor = open<frm_B_Kelvash>();
    editor->TxT[0]->setFocus();
    editor->TxT[0]->clear();
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), editor->TxT[0]);
    typeText(QStringLiteral("12"));
    pressEnter();
    pressEnter();  // the first name may stay empty
    EXPECT_EQ(QApplication::focusWidget(), editor->TxT[2]);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), editor->TxT[2]);
    typeText(QStringLiteral("نادري"));
    for (int box = 3; box <= 6; ++box) {
        pressEnter();
        EXPECT_EQ(QApplication::focusWidget(), editor->TxT[box]);
        typeText(QStringLiteral("7ab"));
    }
    EXPECT_EQ(editor->TxT[6]->text(), QStringLiteral("7"));
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), editor->cmdSave);
    pressHotkey(QApplication::focusWidget(), Qt::Key_S);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_SN, Fame_SN, Min_SN, Code_H FROM B_Kelvash WHERE Code_SN = 12")),
              QStringList{QStringLiteral("12|نادري|7|7")});
}

VELMARIS_ON_EVERY_ENGINE(Cashiers);

}
