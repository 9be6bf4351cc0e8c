// The ready-made descriptions of the accounting database: listed, added, changed, deleted with
// their rights and logged, and chosen into the description box that asked.
#include "accounting_fixture.h"
#include "support/changed_meanwhile.h"
#include "support/keyboard.h"

#include "accounting/frmh_tshath.h"
#include "documents/choose_sharh.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class ReadyDescriptions : public AccountingDatabase {
protected:
    void SetUp() override
    {
        AccountingDatabase::SetUp();
        prompter.everyAnswer = MsgAnswer::Yes;
    }

    static void addText(const QString& text)
    {
        exec(QStringLiteral("INSERT INTO %1 (SHarh) VALUES (?)").arg(standin("H_TSHarh")), {text});
    }

    static QStringList stored()
    {
        return rows(QStringLiteral("SELECT SHarh FROM %1").arg(standin("H_TSHarh")));
    }
};

// New, Save, Edit, Delete and choose, by their keys: after a save the first text shows again; a
// deletion asks with the text, and is logged as one.
TEST_P(ReadyDescriptions, MaintainedAndChosenByKeys)
{
    addText(QStringLiteral("وصول ماهانه"));
    frmH_TShath window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.textCount(), 1);
    EXPECT_FALSE(window.TxT[0]->isEnabled());

    pressHotkey(&window, Qt::Key_N);
    ASSERT_TRUE(window.TxT[0]->isEnabled());
    window.TxT[0]->setText(QStringLiteral("كمك نقدي"));
    QTest::keyClick(window.TxT[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.cmdSave);
    pressHotkey(&window, Qt::Key_S);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("كمك نقدي"), QStringLiteral("وصول ماهانه")}));
    EXPECT_EQ(window.textCount(), 2);
    EXPECT_EQ(window.TxT[0]->text(), QStringLiteral("وصول ماهانه"));

    window.cmdDelete_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به حذف وصول ماهانه هستيد؟"));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("كمك نقدي")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Noe_SU FROM User_Opr WHERE Noe_SU IN (3, 4, 5)"), Con),
              (QStringList{QStringLiteral("3"), QStringLiteral("4")}));

    window.MSH->setFocus();
    QTest::keyClick(window.MSH, Qt::Key_Return);
    EXPECT_EQ(window.chosen(), QStringLiteral("كمك نقدي"));
}

// Without the right to add, change or delete, the user is told so and nothing changes.
TEST_P(ReadyDescriptions, RightsAreChecked)
{
    addText(QStringLiteral("وصول ماهانه"));
    g_EN_Add = g_EN_Edit = g_EN_Delete = false;
    frmH_TShath window;
    window.show();
    window.cmdNew_Click();
    window.cmdEdit_Click();
    window.cmdDelete_Click();
    EXPECT_EQ(prompter.texts().size(), 3);
    EXPECT_FALSE(window.TxT[0]->isEnabled());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("وصول ماهانه")});
}

// An empty list: Enter in the grid goes to New; Cancel after New shows the first text again.
TEST_P(ReadyDescriptions, EmptyListAndCancel)
{
    {
        frmH_TShath window;
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(window.textCount(), 0);
        window.MSH->setFocus();
        QTest::keyClick(window.MSH, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), window.cmdNew);
    }
    addText(QStringLiteral("اول"));
    addText(QStringLiteral("دوم"));
    frmH_TShath window;
    window.show();
    window.cmdNew_Click();
    window.cmdCancel_Click();
    EXPECT_EQ(window.TxT[0]->text(), QStringLiteral("اول"));
    EXPECT_FALSE(window.cmdSave->isEnabled());
}

VELMARIS_ON_EVERY_ENGINE(ReadyDescriptions);

}

namespace {

// A text another workstation (a connection of its own) changed or removed after the window read
// it: Save writes nothing, logs nothing, says so once and shows what is stored.
TEST_P(ReadyDescriptions, SaveOverATextChangedMeanwhileWritesNothing)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        addText(QStringLiteral("وصول ماهانه"));
        frmH_TShath window;
        window.show();
        window.cmdEdit_Click();
        ASSERT_TRUE(window.TxT[0]->isEnabled());
        exec(removed ? QStringLiteral("DELETE FROM %1").arg(standin("H_TSHarh"))
                     : QStringLiteral("UPDATE %1 SET SHarh = 'x'").arg(standin("H_TSHarh")));
        const QStringList logged = rows(QStringLiteral("SELECT Noe_SU, Code_SU FROM User_Opr"), Con);
        window.TxT[0]->setText(QStringLiteral("متن تازه"));
        prompter.messages.clear();
        window.CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(stored(), removed ? QStringList{} : QStringList{QStringLiteral("x")});
        EXPECT_EQ(rows(QStringLiteral("SELECT Noe_SU, Code_SU FROM User_Opr"), Con), logged);
        EXPECT_NE(window.TxT[0]->text(), QStringLiteral("متن تازه"));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("H_TSHarh")));
    }
}

}
