// The group box: the title and path of the number typed, Enter, the tree as its finder, the
// number set from code, clearing and disabling with the form, and a caption that leaves no room.
#include "control_database.h"

#include "controls/group_tree.h"
#include "controls/z_groh.h"
#include "forms_common/standard_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class GroupBox : public ControlDatabase {
protected:
    void SetUp() override
    {
        ControlDatabase::SetUp();
        insert("G_Groh",
               {{"ID_G_Groh", 5}, {"Code_GB", 1}, {"Name_G", QStringLiteral("بازار")}, {"Code_GC", "1-5"}});
        insert("G_Groh",
               {{"ID_G_Groh", 12}, {"Code_GB", 5}, {"Name_G", QStringLiteral("ورزشي")}, {"Code_GC", "1-5-12"}});
        buildHost();
    }

    Z_Groh* box() const { return form->Z_Groh1; }

    void typeAndLeave(const QString& typed)
    {
        focus(box()->TxT);
        box()->TxT->clear();
        typeText(typed);
        focus(form->TxT_0);
    }

    QString state() const { return box()->TxT->text() + QLatin1Char('|') + box()->Text() + QLatin1Char('|') + box()->z_Code_GC(); }
};

TEST_P(GroupBox, LeavingTheNumberShowsTheGroupAndKeepsItsPath)
{
    const QString rootTitle = rows(QStringLiteral("SELECT Name_G FROM G_Groh WHERE ID_G_Groh = 1"), Con_H).value(0);
    const struct {
        QString typed;
        QString state;
    } cases[] = {
        {"12", "12|ورزشي|1-5-12"}, {"۵", "5|بازار|1-5"}, {"1", "1|" + rootTitle + "|1"},
        {"99", "99||"},            {"0", "||"},           {"", "||"},
    };
    for (const auto& c : cases) {
        typeAndLeave(c.typed);
        EXPECT_EQ(state(), c.state) << c.typed.toStdString();
    }
    EXPECT_EQ(box()->z_Caption(), QStringLiteral(":كد گروه"));
    EXPECT_TRUE(form->events.isEmpty());

    // Set from code, without the focus.
    box()->setZ_ID(5);
    EXPECT_EQ(state(), QStringLiteral("5|بازار|1-5"));
    box()->Clear();
    EXPECT_EQ(state(), QStringLiteral("||"));
    EXPECT_EQ(box()->z_ID(), 0);
}

TEST_P(GroupBox, EnterSelectsANumberAndOpensTheTreeOnNone)
{
    focus(box()->TxT);
    typeText(QStringLiteral("12"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(form->events, QStringList{"Z_Groh1 Selected"});

    // On an empty box the tree opens with nothing preset; a pick fills all three at once.
    box()->Clear();
    focus(box()->TxT);
    prompter.windows[QStringLiteral("frm_G_Tree")] = [](QDialog* dialog) {
        auto* tree = static_cast<frm_G_Tree*>(dialog);
        EXPECT_EQ(tree->selectedNode(), nullptr);
        tree->TrV->setCurrentItem(tree->node(12));
        tree->pick();
        return int(QDialog::Accepted);
    };
    pressKey(Qt::Key_Return);
    EXPECT_EQ(state(), QStringLiteral("12|ورزشي|1-5-12"));
    EXPECT_EQ(form->events, QStringList{"Z_Groh1 Selected"});

    // The finder presets the number; leaving the tree keeps the box as it was.
    prompter.windows[QStringLiteral("frm_G_Tree")] = [](QDialog* dialog) {
        auto* tree = static_cast<frm_G_Tree*>(dialog);
        EXPECT_EQ(frm_G_Tree::groupOf(tree->selectedNode()), 12);
        tree->TrV->setCurrentItem(tree->node(5));
        tree->cmdExit_Click();
        return int(QDialog::Rejected);
    };
    box()->CmdFindB->click();
    EXPECT_EQ(state(), QStringLiteral("12|ورزشي|1-5-12"));
}

TEST_P(GroupBox, TheFormClearsAndDisablesIt)
{
    box()->setZ_ID(12);
    MDL_Form_Clear(form.get());
    EXPECT_EQ(state(), QStringLiteral("||"));
    box()->setEnabled(false);
    EXPECT_FALSE(box()->TxT->isEnabled());
    EXPECT_FALSE(box()->CmdFindB->isEnabled());
}

TEST_P(GroupBox, ACaptionThatLeavesNoRoomHidesTheTitle)
{
    box()->resize(320, box()->height());
    EXPECT_TRUE(box()->TxTHesab->isVisible());
    box()->setZ_Caption(QString(60, QChar(u'گ')));
    EXPECT_FALSE(box()->TxTHesab->isVisible());
    box()->setZ_Caption(QStringLiteral(":گروه"));
    EXPECT_TRUE(box()->TxTHesab->isVisible());
}

}

VELMARIS_ON_EVERY_ENGINE(GroupBox);
