// The group tree and its dialog: what the tree shows and leaves out, picking, and the three menu
// entries with their paths, caps, logs and refusals.
#include "control_database.h"

#include "controls/group_tree.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Runs the group tree and its new and rename dialog over rows of G_Groh, then compares the tree's
// nodes, the stored rows, the log and the messages shown. A test opens the tree, with a preset
// left in the static G_Code_G, selects a node and calls a menu entry, which acts on that node. The
// entry's dialog and questions are answered from the prompter, so scripts and answers have to be
// in place before the call. G_Code_G is also where a pick comes back, and each open sets it again.
const QString Company = QStringLiteral("موسسه خيريه نمونه");

class GroupTreeDialog : public ControlDatabase {
protected:
    void SetUp() override
    {
        ControlDatabase::SetUp();
        g_Name_Company = Company;
        // 3 lies under 9, a higher number, so neither it nor 11 below it is shown.
        addGroup(5, 1, "بازار", "1-5");
        addGroup(7, 5, "طلا فروشان", "1-5-7");
        addGroup(9, 1, "اداري", "1-9");
        addGroup(3, 9, "پنهان", "1-9-3");
        // Not shown, yet 11 is still the highest number in the table, which is why a new group is
        // offered 12.
        addGroup(11, 3, "زير پنهان", "1-9-3-11");
    }

    void TearDown() override
    {
        tree.reset();
        ControlDatabase::TearDown();
    }

    // path is stored as given and not worked out from parent, so a new fixture row needs the full
    // chain written by hand, as 1-5-7 for 7 under 5.
    static void addGroup(int id, int parent, const char* name, const char* path)
    {
        insert("G_Groh",
               {{"ID_G_Groh", id}, {"Code_GB", parent}, {"Name_G", QString::fromUtf8(name)}, {"Code_GC", path}});
    }

    void open(qint32 preset = 0)
    {
        frm_G_Tree::G_Code_G = preset;
        // On a second open in one test the new tree is built before the assignment destroys the
        // old one. A failed ASSERT leaves only open, not the calling test.
        tree = std::make_unique<frm_G_Tree>();
        ASSERT_TRUE(showActive(tree.get()));
    }

    // The tree from the root down: "group text" with two blanks per level.
    QStringList shown() const
    {
        QStringList lines;
        // A lambda can't name itself, so the recursion goes through a std::function captured by
        // reference. Group 7, two levels below the root, comes out with four blanks before it.
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + QString::number(frm_G_Tree::groupOf(item))
                         + QLatin1Char(' ') + item->text(0);
            // Reading the tree also checks that every node with children is open.
            EXPECT_TRUE(item->isExpanded() || item->childCount() == 0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree->TrV->topLevelItemCount(); ++i)
            walk(tree->TrV->topLevelItem(i), 0);
        return lines;
    }

    void select(qint32 group) { tree->TrV->setCurrentItem(tree->node(group)); }

    // The dialog as the menu opens it, driven by `drive`.
    void scriptDialog(std::function<void(frm_G_New*)> drive)
    {
        // drive is copied into the handler because it runs later, when the menu entry opens the
        // window. The result is Accepted whether or not the save went through.
        prompter.windows[QStringLiteral("frm_G_New")] = [drive](QDialog* dialog) {
            drive(static_cast<frm_G_New*>(dialog));
            return int(QDialog::Accepted);
        };
    }

    // Gives the columns joined by a bar, as 7|5|name|1-5-7, and an empty string when the row is
    // gone, which the delete tests rely on.
    static QString groupRow(int id)
    {
        return rows(QStringLiteral("SELECT ID_G_Groh, Code_GB, Name_G, Code_GC FROM G_Groh WHERE ID_G_Groh = ")
                        + QString::number(id),
                    Con_H)
            .value(0);
    }

    std::unique_ptr<frm_G_Tree> tree;
};

TEST_P(GroupTreeDialog, ShowsEveryGroupReachedFromTheRootInNumberOrder)
{
    open();
    EXPECT_EQ(tree->windowTitle(), QStringLiteral("گروهبندي"));
    EXPECT_EQ(shown(), (QStringList{"1 " + Company, "  5 بازار", "    7 طلا فروشان", "  9 اداري"}));
    EXPECT_EQ(tree->selectedNode(), nullptr);
}

TEST_P(GroupTreeDialog, PresetSelectsOnlyAShownGroupOtherThanTheRoot)
{
    // -4 and 42 name no group, 3 is stored but not shown, and 1 is the root: all leave nothing
    // selected, and groupOf gives 0 for the null node.
    for (const auto& [preset, selected] : {std::pair{0, 0}, {-4, 0}, {1, 0}, {3, 0}, {42, 0}, {7, 7}, {9, 9}}) {
        open(preset);
        EXPECT_EQ(frm_G_Tree::groupOf(tree->selectedNode()), selected) << preset;
    }
}

TEST_P(GroupTreeDialog, EnterAndDoubleClickPickExitKeepsThePreset)
{
    open(7);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(frm_G_Tree::G_Code_G, 7);
    EXPECT_FALSE(tree->isVisible());

    open(7);
    select(1);
    emit tree->TrV->itemDoubleClicked(tree->node(1), 0);
    EXPECT_EQ(frm_G_Tree::G_Code_G, 1);

    open(9);
    // The selection is moved off the preset, so the 9 read back shows that Escape did not take 5.
    select(5);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(frm_G_Tree::G_Code_G, 9);
    EXPECT_FALSE(tree->isVisible());
    open(9);
    tree->cmdExit_Click();
    EXPECT_EQ(frm_G_Tree::G_Code_G, 9);
}

TEST_P(GroupTreeDialog, NewGroupTakesThePathUnderItsParentAndReloadsTheTree)
{
    open();
    select(5);
    scriptDialog([](frm_G_New* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("گروه جديد"));
        EXPECT_EQ(dialog->TxT_0->text(), QStringLiteral("12"));  // past the highest number, 11
        EXPECT_TRUE(dialog->TxT_1->text().isEmpty());
        dialog->TxT_1->setText(QStringLiteral("  ورزشي "));
        dialog->CmdSave_Click();
    });
    tree->Mnu_right_Tree_Click(frm_G_Tree::NewGroup);
    // The title is stored without the blanks typed around it, and the path is the parent's 1-5
    // with -12 added.
    EXPECT_EQ(groupRow(12), QStringLiteral("12|5|ورزشي|1-5-12"));
    EXPECT_EQ(shown(), (QStringList{"1 " + Company, "  5 بازار", "    7 طلا فروشان", "    12 ورزشي", "  9 اداري"}));
    EXPECT_EQ(frm_G_New::Code_G, 0);
    EXPECT_EQ(loggedOperations(), QStringList{"4|0"});

    // A number above 32000 is saved as 32000.
    select(1);
    scriptDialog([](frm_G_New* dialog) {
        dialog->TxT_0->setText(QStringLiteral("40000"));
        dialog->TxT_1->setText(QStringLiteral("ديگر"));
        dialog->CmdSave_Click();
    });
    tree->Mnu_right_Tree_Click(frm_G_Tree::NewGroup);
    // The cap applies before the path is built, which therefore ends in 32000 and not in 40000.
    EXPECT_EQ(groupRow(32000), QStringLiteral("32000|1|ديگر|1-32000"));
}

TEST_P(GroupTreeDialog, RenameKeepsParentAndPathAndShowsTheTitleAsTyped)
{
    open();
    select(7);
    scriptDialog([](frm_G_New* dialog) {
        EXPECT_EQ(dialog->TxT_0->text(), QStringLiteral("7"));
        EXPECT_EQ(dialog->TxT_1->text(), QStringLiteral("طلا فروشان"));
        dialog->TxT_1->setText(QStringLiteral(" زرگران "));
        dialog->CmdSave_Click();
    });
    tree->Mnu_right_Tree_Click(frm_G_Tree::RenameGroup);
    EXPECT_EQ(groupRow(7), QStringLiteral("7|5|زرگران|1-5-7"));
    // The node keeps the blanks as typed while the row above has them trimmed, so node and row
    // differ after a rename.
    EXPECT_EQ(tree->node(7)->text(0), QStringLiteral(" زرگران "));
    EXPECT_EQ(loggedOperations(), QStringList{"5|7"});

    // A cancelled rename leaves nothing behind for the next new group.
    prompter.windows[QStringLiteral("frm_G_New")] = ScriptedPrompter::rejected;
    tree->Mnu_right_Tree_Click(frm_G_Tree::RenameGroup);
    EXPECT_EQ(tree->node(7)->text(0), QStringLiteral(" زرگران "));
    select(9);
    scriptDialog([](frm_G_New* dialog) {
        EXPECT_EQ(dialog->TxT_0->text(), QStringLiteral("12"));
        EXPECT_TRUE(dialog->TxT_1->text().isEmpty());
        dialog->TxT_1->setText(QStringLiteral("كارمندان"));
        dialog->CmdSave_Click();
    });
    tree->Mnu_right_Tree_Click(frm_G_Tree::NewGroup);
    EXPECT_EQ(groupRow(12), QStringLiteral("12|9|كارمندان|1-9-12"));
}

TEST_P(GroupTreeDialog, DeleteAsksByNameAndTheDatabaseRefusesAGroupInUse)
{
    open();
    select(9);
    prompter.answers = {MsgAnswer::No};
    tree->Mnu_right_Tree_Click(frm_G_Tree::DeleteGroup);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.texts().value(0).contains(QStringLiteral("اداري")));
    EXPECT_FALSE(groupRow(9).isEmpty());

    // 9 still holds 3; 7 holds nothing.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    // The first Yes answers the question, the second closes the refusal.
    tree->Mnu_right_Tree_Click(frm_G_Tree::DeleteGroup);
    // The messages were not cleared: 0 is the question answered No, 1 the second question, 2 the
    // refusal.
    EXPECT_EQ(prompter.texts().value(2), QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد"));
    EXPECT_FALSE(groupRow(9).isEmpty());
    EXPECT_NE(tree->node(9), nullptr);

    select(7);
    prompter.answers = {MsgAnswer::Yes};
    tree->Mnu_right_Tree_Click(frm_G_Tree::DeleteGroup);
    EXPECT_TRUE(groupRow(7).isEmpty());
    EXPECT_EQ(tree->node(7), nullptr);
    EXPECT_EQ(shown().size(), 3);
}

// Another workstation renames or moves a group after the tree was read, before Delete or while its
// question is open: the question names the group as its node shows it, nothing is deleted, and the
// tree is read again as the other workstation left it.
TEST_P(GroupTreeDialog, DeleteLeavesAGroupChangedMeanwhile)
{
    struct Case {
        const char* what;
        QString meanwhile;
        QString left;
    };
    // The move changes only Code_GB, so the path stays 1-5-7 even with parent 1.
    const std::vector<Case> cases = {
        {"renamed", QStringLiteral("UPDATE G_Groh SET Name_G = 'زرگران' WHERE ID_G_Groh = 7"), QStringLiteral("7|5|زرگران|1-5-7")},
        {"moved", QStringLiteral("UPDATE G_Groh SET Code_GB = 1 WHERE ID_G_Groh = 7"), QStringLiteral("7|1|طلا فروشان|1-5-7")},
    };
    OtherWorkstation other;
    for (const bool whileAsked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (whileAsked ? " while asked" : ""));
            open();
            select(7);
            prompter.messages.clear();
            prompter.everyAnswer = MsgAnswer::Yes;
            // With the hook the change lands while the question is up, without it before Delete is
            // called.
            if (whileAsked)
                prompter.whileAsked = [&](const QString&) { other.exec(c.meanwhile); };
            else
                other.exec(c.meanwhile);
            tree->Mnu_right_Tree_Click(frm_G_Tree::DeleteGroup);
            prompter.whileAsked = nullptr;  // not left for a later question when none came
            ASSERT_EQ(prompter.texts().size(), 2);
            // The old title, even when the row was renamed first, because the node was read before
            // the change.
            EXPECT_TRUE(prompter.texts().value(0).contains(QStringLiteral("طلا فروشان")));
            EXPECT_EQ(prompter.texts().value(1), ChangedMeanwhileText);
            EXPECT_EQ(groupRow(7), c.left);
            ASSERT_NE(tree->node(7), nullptr);
            // Fields 2 and 1 of left are title and parent: after the move the node must hang under
            // 1, after the rename still under 5.
            EXPECT_EQ(tree->node(7)->text(0), c.left.section(QLatin1Char('|'), 2, 2));
            EXPECT_EQ(frm_G_Tree::groupOf(tree->node(7)->parent()), c.left.section(QLatin1Char('|'), 1, 1).toInt());
            // Puts title and parent back so the next case starts from the seeded row; the path was
            // never touched.
            other.exec(QStringLiteral("UPDATE G_Groh SET Name_G = 'طلا فروشان', Code_GB = 5 WHERE ID_G_Groh = 7"));
        }
    }
}

// A group renamed in this tree shows its title as typed; it is still the group Delete removes.
TEST_P(GroupTreeDialog, AGroupRenamedHereIsDeletedAsRenamed)
{
    open();
    select(7);
    scriptDialog([](frm_G_New* dialog) {
        dialog->TxT_1->setText(QStringLiteral(" زرگران "));
        dialog->CmdSave_Click();
    });
    tree->Mnu_right_Tree_Click(frm_G_Tree::RenameGroup);
    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};
    tree->Mnu_right_Tree_Click(frm_G_Tree::DeleteGroup);
    // One message only: the blanks that set the node's title apart from the stored one don't count
    // as a change by another workstation.
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts().value(0).contains(QStringLiteral(" زرگران ")));
    EXPECT_TRUE(groupRow(7).isEmpty());
    EXPECT_EQ(tree->node(7), nullptr);
}

TEST_P(GroupTreeDialog, TheRootIsNeitherRenamedNorDeleted)
{
    open();
    select(1);
    tree->Mnu_right_Tree_Click(frm_G_Tree::RenameGroup);
    tree->Mnu_right_Tree_Click(frm_G_Tree::DeleteGroup);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
    // The root and the five seeded groups.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM G_Groh"), Con_H), QStringList{"6"});
}

TEST_P(GroupTreeDialog, ASaveTheDatabaseRefusesKeepsTheDialogOpenAndLogsNothing)
{
    open();
    select(1);
    // Starts as true so that the false checked below can only come from S_Data having run and
    // failed.
    bool saved = true;
    // This answer closes the message about the duplicate number 5.
    prompter.answers = {MsgAnswer::Yes};
    scriptDialog([&saved](frm_G_New* dialog) {
        dialog->TxT_0->setText(QStringLiteral("5"));
        dialog->TxT_1->setText(QStringLiteral("تكراري"));
        saved = dialog->S_Data(0);
        EXPECT_EQ(dialog->TxT_0->text(), QStringLiteral("5"));
    });
    tree->Mnu_right_Tree_Click(frm_G_Tree::NewGroup);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(g_Is_Save);
    EXPECT_EQ(groupRow(5), QStringLiteral("5|1|بازار|1-5"));
    EXPECT_TRUE(loggedOperations().isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{"اين كد تكراري است"});
}

}

VELMARIS_ON_EVERY_ENGINE(GroupTreeDialog);
