// Money a collector handed in (frm_B_Tasvie): what a save writes, and what it refuses.
#include "cash_database.h"
#include "support/common_messages.h"

#include "cash/frm_b_tasvie.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "sql/amount_words.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class CollectorSettlements : public CashDatabase {
protected:
    static void fill(frm_B_Tasvie& window, qint64 amount, const QString& deposit = QStringLiteral(" 12345 "))
    {
        window.depositBox()->setText(deposit);
        window.Z_SH[0]->setZ_ID(Collector);
        window.Z_Price[0]->setPrice(amount);
        window.Z_SH[1]->setZ_ID(Cashier);
        window.descriptionBox()->setPlainText(QStringLiteral(" تسويه 'هفتگي' "));
    }

    static QStringList stored()
    {
        return rows(QStringLiteral("SELECT Code_BS, SN_BS, Code_KT, Price, Code_SN, Matn, BGN, ID_U, ID_KN_X1, Horof "
                                   "FROM B_Tasvie ORDER BY Code_BS"));
    }
};

// A new settlement opens with the next code and today; its save writes every column, the
// deposit number and the description trimmed, and the extra code only while it has a caption.
TEST_P(CollectorSettlements, SaveWritesTheRow)
{
    prompter.everyAnswer = MsgAnswer::Yes;
    auto window = open<frm_B_Tasvie>();
    EXPECT_EQ(window->codeBox()->text(), QStringLiteral("1"));
    EXPECT_EQ(window->Z_Date[0]->Text(), QStringLiteral("1394/06/01"));
    EXPECT_EQ(window->depositBox()->maxLength(), 12);
    fill(*window, 2500000);
    window->CmdSave_Click();
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_TRUE(g_Is_Save);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1|12345|7|2500000|3|تسويه 'هفتگي'|1|12|-|") + MDL_Amount_Words(2500000)});

    // Edited with the extra code captioned: it is required, then written; BGN and ID_U are
    // written whatever they held.
    exec(QStringLiteral("UPDATE B_Tasvie SET BGN = 2, ID_U = 1"));
    g_KNX1 = QStringLiteral("طرح");
    g_Edit_B_Tasvie = 1;
    window = open<frm_B_Tasvie>();
    g_KNX1.clear();
    EXPECT_EQ(window->Z_Price[0]->Price(), 2500000);
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{IncompleteText});
    window->Z_Select[0]->setZ_ID(1);
    window->CmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN || '|' || ID_U || '|' || ID_KN_X1 FROM B_Tasvie")).toString(),
              QStringLiteral("1|12|1"));
    EXPECT_EQ(g_Edit_B_Tasvie, 0);
}

// The required fields and the ranges of the columns, each refused with nothing written.
TEST_P(CollectorSettlements, RefusedInput)
{
    struct Case {
        const char* what;
        std::function<void(frm_B_Tasvie&)> change;
        QString message;
    };
    const Case cases[] = {
        {"no collector", [](frm_B_Tasvie& w) { w.Z_SH[0]->setZ_ID(0); }, IncompleteText},
        {"no cashier", [](frm_B_Tasvie& w) { w.Z_SH[1]->setZ_ID(0); }, IncompleteText},
        {"no amount", [](frm_B_Tasvie& w) { w.Z_Price[0]->setText(QString()); }, IncompleteText},
        {"amount past the column", [](frm_B_Tasvie& w) { w.Z_Price[0]->setPrice(2147483648LL); }, TooLargeText},
        {"a nine-digit code fits the column", [](frm_B_Tasvie& w) { w.codeBox()->setText(QStringLiteral("999999999")); }, QString()},
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    auto window = open<frm_B_Tasvie>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(*window, 1000);
        window->codeBox()->setText(QStringLiteral("1"));
        c.change(*window);
        prompter.messages.clear();
        window->CmdSave_Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompter.texts().isEmpty());  // nine digits fit the column
            exec(QStringLiteral("DELETE FROM B_Tasvie"));
            window->cmdNew_Click();
            continue;
        }
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_EQ(stored(), QStringList());
    }
}

// Two windows proposing one code: the second save asks, Yes gives the next code, nothing of the
// second is written until it is saved again.
TEST_P(CollectorSettlements, TakenCodeAsksForTheNext)
{
    auto first = open<frm_B_Tasvie>();
    auto second = open<frm_B_Tasvie>();
    fill(*first, 100);
    fill(*second, 200);
    first->CmdSave_Click();
    prompter.answers.push_back(MsgAnswer::Yes);
    second->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{ReceiptCodeTakenText});
    EXPECT_EQ(second->codeBox()->text(), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM B_Tasvie")), QStringList{QStringLiteral("100")});
    second->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_BS, Price FROM B_Tasvie ORDER BY Code_BS")),
              (QStringList{QStringLiteral("1|100"), QStringLiteral("2|200")}));
}

// Entered by its keys: Enter walks the fields in order, Ctrl+S saves.
TEST_P(CollectorSettlements, EnteredByKeys)
{
    auto window = open<frm_B_Tasvie>();
    window->codeBox()->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    window->depositBox()->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_SH[0]));
    fill(*window, 300);
    pressHotkey(window.get(), Qt::Key_S);
    EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM B_Tasvie")), QStringList{QStringLiteral("300")});
}

VELMARIS_ON_EVERY_ENGINE(CollectorSettlements);

}
