// The catalogue browser: down from the stores through two group levels to the goods and back, the
// jump to a goods code, type-ahead by the end of a code, parents compared as text, and Delete of
// rows nothing else names.
#include "warehouse_database.h"

#include "support/keyboard.h"

#include "core/globals.h"
#include "warehouse/frm_a_selkala.h"
#include "warehouse/frm_a_tgroh.h"

#include <QTableView>
#include <QTest>

namespace {

class GoodsCatalogue : public WarehouseDatabase {
protected:
    // The editor a browser opened and has not closed.
    template <typename Editor>
    static Editor* findChild(QWidget& owner)
    {
        for (Editor* editor : owner.findChildren<Editor*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // Two levels of 2 and 3 digits: store 01, groups 0101, 0105 and 0115, group 0105012 under
    // 0105, goods 0105012007 in it.
    void twoLevels()
    {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_Kala")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_Groh")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_SathGroh")));
        insert("A_SathGroh", {{"Code_SG", 10}, {"Name_SG", QStringLiteral("گروه")}, {"Len_SG", 2}});
        insert("A_SathGroh", {{"Code_SG", 20}, {"Name_SG", QStringLiteral("زير گروه")}, {"Len_SG", 3}});
        qint32 key = 10;
        for (const char* code : {"0115", "0101", "0105"}) {
            addGroup(++key, 1, code, QStringLiteral("گروه ") + QLatin1String(code));
        }
        insert("A_Groh", {{"ID_G", 20}, {"Code_G", QStringLiteral("0105012")}, {"Code_GT", QStringLiteral("012")},
                          {"Name_G", QStringLiteral("برنج ايراني")}, {"Code_GG", QStringLiteral("0105")}, {"ID_SG", 2}});
        addGoods(7, "0105012007", QStringLiteral("برنج دم سياه"), 20);
        exec(QStringLiteral("UPDATE A_Kala SET Code_G = '0105012' WHERE ID_K = 7"));
    }

    static QStringList codes(const frm_A_SelKala& browser)
    {
        QStringList listed;
        for (int row = 0; row < browser.rowCount(); ++row)
            listed << browser.code(row);
        return listed;
    }
};

TEST_P(GoodsCatalogue, WalksDownAndBackAndJumpsToACode)
{
    twoLevels();
    auto browser = open<frm_A_SelKala>();
    EXPECT_EQ(g_Len_Kala, 10);
    EXPECT_EQ(codes(*browser), (QStringList{"01", "02"}));
    browser->cmdNext_Click();
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("انبار مركزي"));
    EXPECT_EQ(codes(*browser), (QStringList{"0101", "0105", "0115"}));
    browser->selectRow(1);
    browser->cmdNext_Click();
    EXPECT_EQ(browser->K_Sath, 2);
    EXPECT_EQ(codes(*browser), QStringList{"0105012"});  // 0105 is compared as text, leading zero and all
    browser->cmdNext_Click();
    EXPECT_EQ(browser->K_Sath, 3);
    EXPECT_EQ(codes(*browser), QStringList{"0105012007"});
    browser->cmdNext_Click();  // nothing below the goods
    EXPECT_EQ(browser->K_Sath, 3);
    QTest::keyClick(browser->MSH, Qt::Key_Backspace);
    QTest::keyClick(browser->MSH, Qt::Key_Backspace);
    EXPECT_EQ(browser->K_Sath, 1);
    EXPECT_EQ(browser->currentRow(), 1);
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("انبار مركزي"));
    browser->close();

    g_Kala_Search = QStringLiteral("0105012007");
    g_Kala_Search_On = true;
    browser = open<frm_A_SelKala>();
    EXPECT_EQ(browser->K_Sath, 3);
    EXPECT_EQ(browser->code(browser->currentRow()), QStringLiteral("0105012007"));
    browser->close();
    g_Kala_Search = QStringLiteral("0");  // as the menu opens it: no store of that code
    browser = open<frm_A_SelKala>();
    EXPECT_EQ(browser->K_Sath, 0);
    browser->close();
    g_Kala_Search = QStringLiteral("0199");  // the store exists, its group does not
    browser = open<frm_A_SelKala>();
    EXPECT_EQ(browser->K_Sath, 1);
    g_Kala_Search.clear();
    g_Kala_Search_On = false;
}

// Typed characters find the first row whose code ends with them, until the timer empties them.
TEST_P(GoodsCatalogue, TypeAheadByTheEndOfTheCode)
{
    twoLevels();
    auto browser = open<frm_A_SelKala>();
    browser->cmdNext_Click();
    struct Case {
        const char* typed;
        bool timerFirst;
        const char* code;
    };
    for (const Case& c : {Case{"5", true, "0105"}, Case{"1", true, "0101"}, Case{"5", false, "0115"}, Case{"5", true, "0105"}}) {
        if (c.timerFirst)
            browser->Timer1_Timer();
        QTest::keyClicks(browser->MSH, QLatin1String(c.typed));
        EXPECT_EQ(browser->code(browser->currentRow()), QLatin1String(c.code)) << c.typed;
    }
}

// A store that groups name, a group with children or goods, and goods that note lines name are
// kept with the message; a free row goes after the question and the log records kind 3.
TEST_P(GoodsCatalogue, DeleteKeepsRowsOthersName)
{
    saveNote({{"0105001", "1", 100}});
    addGroup(9, 2, "0299", QStringLiteral("خالي"));
    auto browser = open<frm_A_SelKala>();
    const QString inUse = QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد");
    prompter.messages.clear();
    browser->cmdDelete_Click();  // store 01 has groups
    browser->cmdNext_Click();
    browser->cmdDelete_Click();  // group 0105 has goods
    browser->cmdNext_Click();
    browser->cmdDelete_Click();  // 0105001 is on a note
    EXPECT_EQ(prompter.texts(), (QStringList{inUse, inUse, inUse}));
    browser->selectRow(1);
    browser->cmdDelete_Click();
    EXPECT_EQ(codes(*browser), QStringList{"0105001"});
    QTest::keyClick(browser->MSH, Qt::Key_Backspace);
    QTest::keyClick(browser->MSH, Qt::Key_Backspace);
    browser->selectRow(1);
    browser->cmdNext_Click();
    EXPECT_EQ(codes(*browser), (QStringList{"0201", "0299"}));
    browser->selectRow(1);
    browser->cmdDelete_Click();
    EXPECT_EQ(codes(*browser), QStringList{"0201"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_SU FROM User_Opr WHERE Noe_SU = 3 ORDER BY Code_SU"), Con),
              (QStringList{"2", "9"}));

    g_Dore = 94;
    browser = open<frm_A_SelKala>();
    g_Dore = 0;
    EXPECT_TRUE(browser->cmdDelete->isHidden());
    pressHotkey(browser.get(), Qt::Key_D);
    EXPECT_EQ(browser->rowCount(), 2);
}

VELMARIS_ON_EVERY_ENGINE(GoodsCatalogue);

}

namespace {

class GoodsCatalogueEditors : public GoodsCatalogue {};

// Proposals keep the code's width and stop at its largest number.
TEST(GoodsCatalogueCodes, NextOwnCodeKeepsTheWidth)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"05", 2, "06"}, {"09", 2, "10"}, {"99", 2, ""}, {"", 2, ""}, {"007", 3, "008"}, {"0105", 4, "0106"}};
    for (const auto& [largest, width, next] : cases)
        EXPECT_EQ(MDL_Next_Own_Code(QLatin1String(largest), width), QLatin1String(next)) << largest;
}

// The group editor from the browser: the length check first, the proposal after each save, a
// change that keeps its key, the own code of a group with children kept, and the rights.
TEST_P(GoodsCatalogueEditors, GroupEditorFromTheBrowser)
{
    twoLevels();
    auto browser = open<frm_A_SelKala>();
    browser->cmdNext_Click();
    browser->selectRow(1);
    browser->cmdNext_Click();  // the children of 0105
    browser->cmdNew_Click();
    auto* editor = findChild<frm_A_TGroh>(*browser);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->TxTHM->text(), QStringLiteral("0105"));
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("013"));
    const QString tooShort = QStringLiteral("تعداد حروف كمتر از حد مجاز است");
    for (const char* typed : {"", "07"}) {
        prompter.messages.clear();
        editor->TxT[0]->setText(QLatin1String(typed));
        editor->TxT[1]->setText(QString());
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{tooShort}) << typed;
    }
    editor->TxT[0]->setText(QStringLiteral("000"));
    editor->TxT[1]->setText(QStringLiteral("برنج خارجي"));
    editor->CmdSave_Click();
    EXPECT_EQ(codes(*browser), (QStringList{"0105000", "0105012"}));
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("013"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_GG, ID_SG, ID_AN, Code_AN FROM A_Groh WHERE Code_G = '0105000'")),
              QStringList{QStringLiteral("0105|2|-|-")});
    editor->close();

    browser->selectRow(1);
    browser->cmdEdit_Click();
    editor = findChild<frm_A_TGroh>(*browser);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("012"));
    editor->TxT[0]->setText(QStringLiteral("014"));
    prompter.messages.clear();
    editor->CmdSave_Click();  // it holds goods 0105012007
    EXPECT_EQ(prompter.texts().size(), 1);
    editor->TxT[0]->setText(QStringLiteral("012"));
    editor->TxT[1]->setText(QStringLiteral("برنج محلي"));
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_G, Name_G FROM A_Groh WHERE Code_G = '0105012'")),
              QStringList{QStringLiteral("20|برنج محلي")});
    EXPECT_EQ(loggedSaves(), (QStringList{"4|0", "5|20"}));
    editor->close();

    g_EN_Add = false;
    browser->cmdNew_Click();
    editor = findChild<frm_A_TGroh>(*browser);
    ASSERT_NE(editor, nullptr);
    editor->TxT[0]->setText(QStringLiteral("020"));
    editor->TxT[1]->setText(QStringLiteral("بي اجازه"));
    prompter.messages.clear();
    editor->CmdSave_Click();
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_Groh WHERE Code_G = '0105020'")).toInt(), 0);
}

VELMARIS_ON_EVERY_ENGINE(GoodsCatalogueEditors);

}
