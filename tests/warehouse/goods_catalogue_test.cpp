// The catalogue browser: down from the stores through two group levels to the goods and back, the
// jump to a goods code, type-ahead by the end of a code, parents compared as text, and Delete of
// rows nothing else names.
#include "warehouse_database.h"

#include "core/globals.h"
#include "forms_common/standard_controls.h"
#include "warehouse/frm_a_selkala.h"
#include "warehouse/frm_a_tanbar.h"
#include "warehouse/frm_a_tgroh.h"
#include "warehouse/frm_a_tkala.h"
#include "warehouse/frm_a_find_kala.h"
#include "warehouse/warehouse_module.h"

#include "support/enter_keys.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QTableView>
#include <QHeaderView>
#include <QTest>

namespace {

// Fixture for the catalogue tests, built on the warehouse data set that WarehouseDatabase
// supplies. twoLevels swaps the group tree for a deeper one, codes reads the listed rows back, and
// findChild fetches the editor window that a browser button opened.
class GoodsCatalogue : public WarehouseDatabase {
protected:
    // The editor a browser opened and has not closed.
    template <typename Editor>
    static Editor* findChild(QWidget& owner)
    {
        // findChildren searches the whole widget tree under the owner, and an editor that was
        // closed can still be in it. The visibility check keeps such a leftover from being taken
        // for the editor just opened.
        for (Editor* editor : owner.findChildren<Editor*>())
            if (editor->isVisible())
                return editor;
        // Null means that no editor is showing, so callers check the result with ASSERT_NE before
        // they use it.
        return nullptr;
    }

    // Two levels of 2 and 3 digits: store 01, groups 0101, 0105 and 0115, group 0105012 under
    // 0105, goods 0105012007 in it.
    void twoLevels()
    {
        // Rows go from the bottom up, goods before groups before levels, so no row is left naming
        // one already removed. ASSERT_TRUE needs a function returning void, and a failure leaves
        // this helper only, not the test that called it.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_Kala")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_Groh")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_SathGroh")));
        // The lengths add up along a code: two digits of store plus two give 0105, and three more
        // give 0105012. The goods take another three, 0105012007, which is the total of 10 the
        // first test expects in g_Len_Kala.
        insert("A_SathGroh", {{"Code_SG", 10}, {"Name_SG", QStringLiteral("گروه")}, {"Len_SG", 2}});
        insert("A_SathGroh", {{"Code_SG", 20}, {"Name_SG", QStringLiteral("زير گروه")}, {"Len_SG", 3}});
        // The key is raised before use, so 0115 gets 11, 0101 gets 12 and 0105 gets 13. Insertion
        // and key order thus differ from code order, and a list that reads 0101, 0105, 0115 must
        // have been sorted by code. Key 20 below stays clear of these.
        qint32 key = 10;
        for (const char* code : {"0115", "0101", "0105"}) {
            addGroup(++key, 1, code, QStringLiteral("گروه ") + QLatin1String(code));
        }
        // A group carries its full code in Code_G, its own last digits in Code_GT and its parent's
        // full code in Code_GG: 0105 and 012 make 0105012. These three must agree, since children
        // are found through the parent's code.
        insert("A_Groh", {{"ID_G", 20}, {"Code_G", QStringLiteral("0105012")}, {"Code_GT", QStringLiteral("012")},
                          {"Name_G", QStringLiteral("برنج ايراني")}, {"Code_GG", QStringLiteral("0105")}, {"ID_SG", 2}});
        // The goods hang under the group with key 20, and the update that follows sets their group
        // code to the full 0105012, so key and code name the same second-level group.
        addGoods(7, "0105012007", QStringLiteral("برنج دم سياه"), 20);
        exec(QStringLiteral("UPDATE A_Kala SET Code_G = '0105012' WHERE ID_K = 7"));
    }

    // Returns the codes in grid order, so comparing the result checks the sorting as well as the
    // content. An empty grid gives an empty list.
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
    EXPECT_EQ(browser->MSH->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("نام انبار"));
    browser->cmdNext_Click();
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("انبار مركزي"));
    EXPECT_EQ(codes(*browser), (QStringList{"0101", "0105", "0115"}));
    // Row 1 is 0105, the only group here with a child; the step down would otherwise start from
    // another row.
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
    // Going back restores the row that was walked through, here 0105 in row 1, rather than
    // starting again at the top.
    EXPECT_EQ(browser->currentRow(), 1);
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("انبار مركزي"));
    browser->close();

    // Both globals are set before the browser is opened, because the jump has already happened by
    // the time open returns: the first check finds level 3 without any step taken.
    g_Kala_Search = QStringLiteral("0105012007");
    g_Kala_Search_On = true;
    browser = open<frm_A_SelKala>();
    EXPECT_EQ(browser->K_Sath, 3);
    EXPECT_EQ(browser->code(browser->currentRow()), QStringLiteral("0105012007"));
    // The ten digits of a goods code are shown whole, and so is every caption.
    EXPECT_GT(browser->MSH->columnWidth(2), browser->MSH->fontMetrics().horizontalAdvance(QStringLiteral("0105012007")));
    // sectionSizeHint is the width the heading itself asks for, so a narrower column would cut its
    // caption.
    for (int column : {2, 3, 4, 5})
        EXPECT_GE(browser->MSH->columnWidth(column), browser->MSH->horizontalHeader()->sectionSizeHint(column)) << column;
    // The title names the group the listed goods belong to, 0105012, and not the goods the jump
    // landed on.
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("برنج ايراني"));
    // The levels the jump passed come back with the row it went through chosen.
    QTest::keyClick(browser->MSH, Qt::Key_Backspace);
    QTest::keyClick(browser->MSH, Qt::Key_Backspace);
    EXPECT_EQ(browser->K_Sath, 1);
    EXPECT_EQ(browser->code(browser->currentRow()), QStringLiteral("0105"));
    // Stepping down again shows that the restored row really is the current one, since its own
    // children are listed.
    browser->cmdNext_Click();
    EXPECT_EQ(codes(*browser), QStringList{"0105012"});
    browser->close();
    g_Kala_Search = QStringLiteral("0");  // as the menu opens it: no store of that code
    browser = open<frm_A_SelKala>();
    EXPECT_EQ(browser->K_Sath, 0);
    browser->close();
    // A code that matches only in part takes the browser as far as it fits: 01 is found, so its
    // groups are listed, and 0199 is not among them.
    g_Kala_Search = QStringLiteral("0199");  // the store exists, its group does not
    browser = open<frm_A_SelKala>();
    EXPECT_EQ(browser->K_Sath, 1);
    // The search globals outlive the browser, so they are emptied here to let a later one open at
    // the stores.
    g_Kala_Search.clear();
    g_Kala_Search_On = false;
}

// Every level is listed into the same grid: each shows exactly its own rows, headings and
// visible columns, every shown column at least as wide as its heading, on the way down and back.
TEST_P(GoodsCatalogue, EachLevelShowsOnlyItsOwnRowsAndColumns)
{
    twoLevels();
    auto browser = open<frm_A_SelKala>();
    // What the grid must show at one level. The column numbers are those of the model, hidden
    // columns counted.
    struct Level {
        QStringList codes;
        QString heading;  // of the code column
        QList<int> shown;
    };
    // Column 1 is missing from each of these lists, so it must stay hidden throughout. Columns 4
    // and 5 belong to the goods alone and have to disappear again on the way back up.
    const Level stores{{"01", "02"}, QStringLiteral("كد انبار"), {0, 2, 3}};
    const Level groups{{"0101", "0105", "0115"}, QStringLiteral("كد گروه"), {0, 2, 3}};
    const Level subgroups{{"0105012"}, QStringLiteral("كد گروه"), {0, 2, 3}};
    const Level goods{{"0105012007"}, QStringLiteral("كد كالا"), {0, 2, 3, 4, 5}};
    // Checks the grid as it stands and expects the first row to be current. After a step back that
    // restored another row, select row 0 before calling it.
    const auto expectLevel = [&browser](const Level& level) {
        QTableView* grid = browser->MSH;
        EXPECT_EQ(codes(*browser), level.codes);
        // The model is counted apart from the browser's own rowCount, so rows left over from a
        // longer level would show up here.
        EXPECT_EQ(grid->model()->rowCount(), level.codes.size());
        EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), level.heading);
        QList<int> shown;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            shown << column;
            EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column)) << column;
        }
        // The whole list is compared, so a column that should be hidden fails the test just as a
        // missing one does.
        EXPECT_EQ(shown, level.shown);
        EXPECT_EQ(browser->code(browser->currentRow()), level.codes.first());
    };
    expectLevel(stores);
    browser->cmdNext_Click();
    expectLevel(groups);
    browser->selectRow(1);
    browser->cmdNext_Click();
    expectLevel(subgroups);
    browser->cmdNext_Click();
    expectLevel(goods);
    EXPECT_GT(browser->MSH->columnWidth(2), browser->MSH->fontMetrics().horizontalAdvance(QStringLiteral("0105012007")));
    // Up and down once more: the second listing of the goods must match the first, with nothing
    // added to it or left from the level between.
    browser->cmdPer_Click();
    expectLevel(subgroups);
    browser->cmdNext_Click();
    expectLevel(goods);
    browser->cmdPer_Click();
    browser->cmdPer_Click();
    EXPECT_EQ(browser->code(browser->currentRow()), QStringLiteral("0105"));
    // The step back left 0105 current, as the line above confirms, while expectLevel wants the
    // first row.
    browser->selectRow(0);
    expectLevel(groups);
    // No row is chosen before the next check, because the walk went through store 01, which is the
    // first row anyway.
    browser->cmdPer_Click();
    expectLevel(stores);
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
    // The cases build on each other and must keep their order. A 5 finds 0105, the first code
    // ending in 5, and a 1 after the timer finds 0101. The next 5 comes without the timer, so 15
    // is sought and 0115 found. The last 5 starts afresh and returns to 0105, although the current
    // row 0115 also ends in 5: the search begins at the top.
    for (const Case& c : {Case{"5", true, "0105"}, Case{"1", true, "0101"}, Case{"5", false, "0115"}, Case{"5", true, "0105"}}) {
        // Calling the timer's handler directly empties the typed characters at once, with no
        // waiting in the test.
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
    // The note line names goods 0105001, which is what makes their deletion impossible further
    // down.
    saveNote({{"0105001", "1", 100}});
    // Group 0299 in store 02 has neither children nor goods, so it is the free group that may go.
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
    // Row 1 is 0105002, which the note does not name, so this deletion goes through and leaves
    // 0105001 alone in the list.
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
    // The log holds the keys of the two rows that went, goods 2 and group 9. The three refused
    // deletions leave no entry.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_SU FROM User_Opr WHERE Noe_SU = 3 ORDER BY Code_SU"), Con),
              (QStringList{"2", "9"}));

    // The value has to be in place while the browser opens. It is put back straight afterwards,
    // and the Delete button stays hidden all the same.
    g_Dore = 94;
    browser = open<frm_A_SelKala>();
    g_Dore = 0;
    EXPECT_TRUE(browser->cmdDelete->isHidden());
    pressHotkey(browser.get(), Qt::Key_D);
    EXPECT_EQ(browser->rowCount(), 2);
}

// A TEST_P body runs only for the parameters its own suite is instantiated with, so the derived
// fixture further down needs a line like this too.
VELMARIS_ON_EVERY_ENGINE(GoodsCatalogue);

}

namespace {

// Adds nothing to the fixture but a suite name of its own, which lets the editor tests be
// instantiated and selected apart from the browser tests.
class GoodsCatalogueEditors : public GoodsCatalogue {};

// Proposals keep the code's width and stop at its largest number.
TEST(GoodsCatalogueCodes, NextOwnCodeKeepsTheWidth)
{
    // Width includes the leading zeros: 007 becomes 008, and 09 carries over to 10. After 99 the
    // next number would need a third digit, so the proposal is empty. An empty largest code gives
    // an empty proposal as well.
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
    // The largest child of 0105 is 012, so 013 is proposed, without the parent's digits that stand
    // in the box beside it.
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("013"));
    const QString tooShort = QStringLiteral("تعداد حروف كمتر از حد مجاز است");
    // The name is left empty too, yet just one message comes, about the length. The save stops at
    // its first refusal.
    for (const char* typed : {"", "07"}) {
        prompter.messages.clear();
        editor->TxT[0]->setText(QLatin1String(typed));
        editor->TxT[1]->setText(QString());
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{tooShort}) << typed;
    }
    // A group may be numbered 000, while the goods editor turns the same digits down. The new row
    // sorts ahead of 0105012.
    editor->TxT[0]->setText(QStringLiteral("000"));
    editor->TxT[1]->setText(QStringLiteral("برنج خارجي"));
    editor->CmdSave_Click();
    EXPECT_EQ(codes(*browser), (QStringList{"0105000", "0105012"}));
    // The proposal follows the largest code and not the last one saved: after 000 it is still 013,
    // because 012 remains the largest.
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("013"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_GG, ID_SG, ID_AN, Code_AN FROM A_Groh WHERE Code_G = '0105000'")),
              QStringList{QStringLiteral("0105|2|-|-")});
    editor->close();

    // Group 0105012 has moved to row 1, since 0105000 now stands before it.
    browser->selectRow(1);
    browser->cmdEdit_Click();
    editor = findChild<frm_A_TGroh>(*browser);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("012"));
    editor->TxT[0]->setText(QStringLiteral("014"));
    prompter.messages.clear();
    editor->CmdSave_Click();  // it holds goods 0105012007
    EXPECT_EQ(prompter.texts().size(), 1);
    // With the old code back in the box only the name differs, and the same editor accepts the
    // save after its refusal. The row keeps key 20.
    editor->TxT[0]->setText(QStringLiteral("012"));
    editor->TxT[1]->setText(QStringLiteral("برنج محلي"));
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_G, Name_G FROM A_Groh WHERE Code_G = '0105012'")),
              QStringList{QStringLiteral("20|برنج محلي")});
    // A new row is logged as kind 4 with key 0, a change as kind 5 with the key of the row. The
    // refused saves in between add nothing.
    EXPECT_EQ(loggedSaves(), (QStringList{"4|0", "5|20"}));
    editor->close();

    // Without the add right the editor still opens and can be filled in; the refusal comes at
    // Save, with one message and no row written.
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

// The store window from the browser, driven by its keys: the length check before the value
// check, a new store that also writes the default level, Cancel showing the first store again,
// a store that groups name neither deleted nor given another code, and the add right.
TEST_P(GoodsCatalogueEditors, StoreEditorFromTheBrowser)
{
    // The level table starts empty, so the single row counted after the first save must have been
    // written by that save.
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_SathGroh")));
    continueKeys("A_TAnbar", "ID_AN");
    auto browser = open<frm_A_SelKala>();
    browser->cmdNew_Click();
    auto* editor = findChild<frm_A_TAnbar>(*browser);
    ASSERT_NE(editor, nullptr);
    // Qt gives keyboard focus to the active window, and the hotkeys and Enter moves below depend
    // on it.
    showActive(editor);
    EXPECT_EQ(editor->storeCount(), 2);
    EXPECT_EQ(editor->MSH->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("نام انبار"));
    EXPECT_EQ(editor->currentKey(), 1);
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("01"));
    // The boxes are locked while stores are only being looked at. New unlocks them and disables
    // the grid, so the row cannot change under an entry in progress.
    EXPECT_FALSE(editor->TxT[0]->isEnabled());
    editor->selectRow(1);
    EXPECT_EQ(editor->TxT[1]->text(), QStringLiteral("انبار مركزي دوم"));

    pressHotkey(editor, Qt::Key_N);
    ASSERT_TRUE(editor->TxT[0]->isEnabled());
    EXPECT_FALSE(editor->MSH->isEnabled());
    const QString tooShort = QStringLiteral("تعداد حروف كمتر از حد مجاز است");
    const QString belowLimit = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
    const QString incomplete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
    struct Case {
        const char* code;
        QString name;
        QString message;
    };
    // The first case also lacks a name, yet the length message wins. The second has both digits
    // and a name, so only the value zero is at fault. The third has a good code and fails for the
    // name alone.
    for (const Case& c : {Case{"1", QString(), tooShort}, Case{"00", QStringLiteral("انبار"), belowLimit},
                          Case{"03", QString(), incomplete}}) {
        editor->TxT[0]->setText(QLatin1String(c.code));
        editor->TxT[1]->setText(c.name);
        prompter.messages.clear();
        pressHotkey(editor, Qt::Key_S);
        EXPECT_EQ(prompter.texts(), QStringList{c.message}) << c.code;
    }
    editor->TxT[0]->clear();
    editor->TxT[0]->setFocus();
    // The letter is dropped as it is typed, leaving 03, the code that is stored below.
    QTest::keyClicks(editor->TxT[0], QStringLiteral("0a3"));
    expectEnterMoves({{"code to name", editor->TxT[0], editor->TxT[1]}});
    editor->TxT[1]->setFocus();
    typeText(QStringLiteral("انبار سوم"));
    expectEnterMoves({{"name to Save", editor->TxT[1], editor->cmdSave}});
    pressHotkey(editor, Qt::Key_S);
    // The test does not fix the new key, only that it lies above the two stores it began with.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_AN, Name_AN, BGN FROM A_TAnbar WHERE ID_AN > 2")),
              QStringList{QStringLiteral("03|انبار سوم|0")});
    EXPECT_EQ(editor->storeCount(), 3);
    // After a save the window shows the first store again, not the one just added, and Save is
    // disabled until the next New or Edit.
    EXPECT_EQ(editor->currentKey(), 1);
    EXPECT_FALSE(editor->cmdSave->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_SathGroh")).toInt(), 1);

    pressHotkey(editor, Qt::Key_N);
    editor->TxT[0]->setText(QStringLiteral("04"));
    editor->cmdCancel_Click();
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("01"));
    // Still three stores: the cancelled 04 was never written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_TAnbar")).toInt(), 3);

    pressHotkey(editor, Qt::Key_E);
    editor->TxT[0]->setText(QStringLiteral("09"));
    prompter.messages.clear();
    editor->CmdSave_Click();  // its groups' codes begin with 01
    EXPECT_EQ(prompter.texts().size(), 1);
    // The refusal leaves the entry open, so the code can be put right and saved without pressing
    // Edit again.
    editor->TxT[0]->setText(QStringLiteral("01"));
    editor->TxT[1]->setText(QStringLiteral("انبار اصلي"));
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_AN, Name_AN FROM A_TAnbar WHERE ID_AN = 1")),
              QStringList{QStringLiteral("01|انبار اصلي")});

    prompter.messages.clear();
    pressHotkey(editor, Qt::Key_D);  // store 01 has groups
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد")});
    // Row 2 is store 03, added above and named by no group, so it can go. The window then returns
    // to the store with key 1.
    editor->selectRow(2);
    pressHotkey(editor, Qt::Key_D);
    EXPECT_EQ(editor->storeCount(), 2);
    EXPECT_EQ(editor->currentKey(), 1);
    EXPECT_EQ(loggedSaves(), (QStringList{"4|0", "5|1"}));
    // Delete was pressed twice, but the refused attempt on store 01 is not logged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 3"), {}, Con).toInt(), 1);

    g_EN_Add = false;
    editor->cmdNew_Click();
    editor->TxT[0]->setText(QStringLiteral("05"));
    editor->TxT[1]->setText(QStringLiteral("بي اجازه"));
    prompter.messages.clear();
    editor->CmdSave_Click();
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_TAnbar WHERE Code_AN = '05'")).toInt(), 0);
}

// The goods editor from the browser, driven by its keys: the proposal after the group's largest
// code, the refusals in their order, Enter along every box, a save that stays open for the next
// goods item; then from the finder on a stored goods item, whose save puts BGN back to 0.
TEST_P(GoodsCatalogueEditors, GoodsEditorFromTheBrowserAndTheFinder)
{
    // A second unit of measure, so that the pack's unit can differ from the goods' own and a
    // mix-up of the two fields would show in the stored row.
    insert("A_T_Vahed", {{"ID_VH", 2}, {"Name_VH", QStringLiteral("كارتن")}});
    continueKeys("A_Kala", "ID_K");
    auto browser = open<frm_A_SelKala>();
    browser->cmdNext_Click();
    browser->cmdNext_Click();  // the goods of 0105
    ASSERT_EQ(codes(*browser), (QStringList{"0105001", "0105002"}));
    browser->cmdNew_Click();
    auto* editor = findChild<frm_A_Tkala>(*browser);
    ASSERT_NE(editor, nullptr);
    showActive(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("برنج"));
    EXPECT_EQ(editor->TxTHM->text(), QStringLiteral("0105"));
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("003"));

    const QString belowLimit = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
    const QString incomplete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
    struct Case {
        const char* code;
        QString name;
        const char* perPack;
        qint32 unit;
        qint32 packUnit;
        QString message;
    };
    const QString name = QStringLiteral("برنج كامفيروز");
    // Each case has one fault and is otherwise complete, so the message can be tied to it: a short
    // code, a zero code, no name, nothing per pack, no unit, no pack unit. Key 0 in a selector
    // counts as nothing chosen.
    for (const Case& c : {Case{"12", name, "1", 1, 1, QStringLiteral("تعداد حروف كمتر از حد مجاز است")},
                          Case{"000", name, "1", 1, 1, belowLimit}, Case{"012", QString(), "1", 1, 1, incomplete},
                          Case{"012", name, "0", 1, 1, belowLimit}, Case{"012", name, "1", 0, 1, incomplete},
                          Case{"012", name, "1", 1, 0, incomplete}}) {
        editor->TxT[0]->setText(QLatin1String(c.code));
        editor->TxT[2]->setText(c.name);
        editor->TxT[3]->setText(QLatin1String(c.perPack));
        editor->Z_Select[0]->setZ_ID(c.unit);
        editor->Z_Select[1]->setZ_ID(c.packUnit);
        prompter.messages.clear();
        pressHotkey(editor, Qt::Key_S);
        EXPECT_EQ(prompter.texts(), QStringList{c.message}) << c.code << " " << c.perPack;
    }
    // The same three goods as before: none of the six refused saves wrote a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_Kala")).toInt(), 3);

    MDL_Form_Clear(editor);
    editor->TxT[0]->setText(QStringLiteral("012"));
    editor->TxT[2]->setText(name);
    editor->TxT[3]->setText(QStringLiteral("2.5"));
    editor->Z_Select[0]->setZ_ID(1);
    editor->Z_Select[1]->setZ_ID(2);
    editor->Z_Price[0]->setPrice(1500);
    // The reorder level has not been filled in, and Enter does not leave it while it is empty. The
    // chain therefore starts again at the first price instead of running on from that box.
    expectEnterMoves({
        {"code to serial", editor->TxT[0], editor->TxT[1]},
        {"serial to name", editor->TxT[1], editor->TxT[2]},
        {"name to unit", editor->TxT[2], editor->Z_Select[0]},
        {"unit to units per pack", editor->Z_Select[0], editor->TxT[3]},
        {"units per pack to the pack's unit", editor->TxT[3], editor->Z_Select[1]},
        {"the pack's unit to reorder level", editor->Z_Select[1], editor->TxT[4]},
        {"empty reorder level stays", editor->TxT[4], editor->TxT[4]},
        {"price 1 to price 2", editor->Z_Price[0]->TxT, editor->Z_Price[1]->TxT},
        {"price 3 to description", editor->Z_Price[2]->TxT, editor->TxT[5]},
        {"description to Save", editor->TxT[5], editor->cmdSave},
    });
    pressHotkey(editor, Qt::Key_S);
    // The stored code is the group's 0105 followed by the typed 012. The empty reorder level does
    // not hold up the save and is stored as 0, like the second price.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, Code_KT, Code_G, ID_G, BGN, SN, Num_J, ID_VH, ID_VH_J, Had, Vazn, Price_1, Price_2 "
                                  "FROM A_Kala WHERE Code_K = '0105012'")),
              QStringList{QStringLiteral("0105012|012|0105|1|0||2.5|1|2|0|0|1500|0")});
    EXPECT_EQ(codes(*browser), (QStringList{"0105001", "0105002", "0105012"}));
    // The proposal has moved from 003 to 013, as it continues from the largest code, 012, and
    // leaves the gap after 0105002 unfilled. The name is emptied for the next item.
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("013"));
    EXPECT_EQ(editor->TxT[2]->text(), QString());
    editor->close();

    // From the finder, on goods 0105002.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE A_Kala SET Had = 40 WHERE ID_K = 2")));
    // Comes before the finder is opened, whose Edit button the test then requires to be showing.
    // The reset further down undoes it.
    MDL_Install_Warehouse();
    auto finder = open<frm_A_Find_Kala>();
    ASSERT_FALSE(finder->cmdEdit->isHidden());
    finder->MSH->setFocus();
    QTest::keyClicks(finder->MSH, QStringLiteral("0105002"));
    finder->cmdEdit_Click();
    // The editor now belongs to the finder, so it is looked up there and not under the browser.
    editor = findChild<frm_A_Tkala>(*finder);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("برنج"));
    EXPECT_EQ(editor->TxTHM->text(), QStringLiteral("0105"));
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("002"));
    EXPECT_EQ(editor->TxT[4]->text(), QStringLiteral("40"));
    EXPECT_EQ(editor->Z_Select[0]->z_ID(), 1);
    editor->TxT[2]->setText(QStringLiteral("برنج طارم محلي"));
    editor->CmdSave_Click();
    // Only the name was changed. The reorder level of 40 must come through the save untouched,
    // which shows that the editor loaded it and wrote it back.
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_K, BGN, Had FROM A_Kala WHERE ID_K = 2")),
              QStringList{QStringLiteral("برنج طارم محلي|0|40")});
    EXPECT_EQ(loggedSaves(), (QStringList{"4|0", "5|2"}));
    MDL_Reset_Warehouse_State();

    // Goods set aside by hand (BGN 1) are active again once saved.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE A_Kala SET BGN = 1 WHERE ID_K = 3")));
    // Built directly from the hand-over for key 3, with no browser or finder as its parent.
    // Nothing is edited before the save, so the change of BGN from 1 to 0 is the work of the save
    // alone.
    frm_A_Tkala oil(MDL_Goods_Hand_Over(3), nullptr);
    EXPECT_EQ(oil.windowTitle(), QStringLiteral("روغن"));
    oil.CmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM A_Kala WHERE ID_K = 3")).toInt(), 0);
}

VELMARIS_ON_EVERY_ENGINE(GoodsCatalogueEditors);

}
