#include "shell_database.h"

#include "core/data_helpers.h"
#include "core/startup.h"
#include "shell/k_setting_window.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class KSettingWindow : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        // Each test makes the office's row it needs; a new database has one with the defaults.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_Setting")));
        g_Code_U = 12;
    }

    static QStringList settingRows()
    {
        return rows(QStringLiteral("SELECT ID_SH, TOP_Select, BackDir, SXM1, SX1, KMXM1, KMX1, KNX1, ID_U FROM K_Setting"));
    }

    static void type(Frm_K_Setting& window, const QStringList& texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            window.TxT[i]->setText(texts[i]);
    }
};

}

// A database without the office's row: the window opens empty; Save adds the row once, with the
// count as a plain number, the folder without its blanks and the captions with the letters the
// data keeps, sets the program-wide copies, logs the save and closes the window.
TEST_P(KSettingWindow, SavingAddsTheMissingRowOnceAndRefreshesTheCopies)
{
    const qint32 user = addUser({.code = 12});
    logIn(user);
    g_TOP_Select = 200;
    Frm_K_Setting window;
    window.show();
    for (QLineEdit* box : window.TxT.elements())
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();

    type(window, {QStringLiteral("0050"), QStringLiteral("  /srv/پشتيبان  "), QStringLiteral("توضیح"),
                  QStringLiteral("رشته"), QStringLiteral("كد"), QStringLiteral("گروه"), QStringLiteral("صندوق")});
    window.CmdSave_Click();
    EXPECT_FALSE(window.isVisible());
    const QStringList saved{QStringLiteral("100|50|/srv/پشتيبان|توضيح|رشته|كد|گروه|صندوق|12")};
    EXPECT_EQ(settingRows(), saved);
    EXPECT_EQ(g_TOP_Select, 50);
    EXPECT_EQ(g_BackDir, QStringLiteral("/srv/پشتيبان"));
    EXPECT_EQ((QStringList{g_SXM1, g_SX1, g_KMXM1, g_KMX1, g_KNX1}),
              (QStringList{QStringLiteral("توضيح"), QStringLiteral("رشته"), QStringLiteral("كد"), QStringLiteral("گروه"),
                           QStringLiteral("صندوق")}));
    // The office's number is a positive code, so the save is logged as a change (kind 5).
    EXPECT_EQ(operationRows(), QStringList{QString::number(user) + QStringLiteral("||WS-1|100|تنظيمات ولمارين|5")});

    Frm_K_Setting again;
    EXPECT_EQ(again.TxT[0]->text(), QStringLiteral("50"));
    again.TxT[0]->clear();
    again.CmdSave_Click();
    EXPECT_EQ(settingRows(), QStringList{QStringLiteral("100|0|/srv/پشتيبان|توضيح|رشته|كد|گروه|صندوق|12")});
}

// An upgraded row holds NULL in the cash donations' caption and values other windows own: every
// box is filled but that one, and a save writes '' into it and leaves the other columns alone.
TEST_P(KSettingWindow, ANullColumnShowsEmptyAndOtherColumnsAreKept)
{
    logInAsMaster();
    insert("K_Setting", {{"ID_SH", 100}, {"TOP_Select", 300}, {"BackDir", QStringLiteral("/b")}, {"Dore", 94},
                         {"SXM1", QStringLiteral("a")}, {"SX1", QStringLiteral("b")}, {"KMXM1", QStringLiteral("c")},
                         {"KMX1", QStringLiteral("d")}, {"KNX1", QVariant()}, {"SMS_Matn_K", QStringLiteral("سلام")},
                         {"Sharh_KT", QStringLiteral("سفارش تاج گل ")}, {"ID_U", 3}});
    Frm_K_Setting window;
    QStringList shown;
    for (QLineEdit* box : window.TxT.elements())
        shown << box->text();
    EXPECT_EQ(shown, (QStringList{"300", "/b", "a", "b", "c", "d", ""}));

    window.CmdSave_Click();
    EXPECT_EQ(settingRows(), QStringList{QStringLiteral("100|300|/b|a|b|c|d||12")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Dore, SMS_Matn_K, Sharh_KT FROM K_Setting")),
              QStringList{QStringLiteral("94|سلام|سفارش تاج گل ")});
    // The master login writes no log row.
    EXPECT_EQ(operationRows(), QStringList());
}

// The start-up reads the same row: a NULL caption reads as empty and the settings after it, and
// the accounting database's name, are still read.
TEST_P(KSettingWindow, TheStartUpReadsANullColumnAsEmpty)
{
    insert("K_Setting", {{"ID_SH", 100}, {"TOP_Select", 300}, {"BackDir", QVariant()}, {"Dore", 94},
                         {"SXM1", QStringLiteral("a")}, {"SX1", QVariant()}, {"KMXM1", QStringLiteral("c")},
                         {"KMX1", QStringLiteral("d")}, {"KNX1", QVariant()}});
    g_SX1 = QStringLiteral("old");
    MDL_Load_K_Setting();
    EXPECT_EQ(g_TOP_Select, 300);
    EXPECT_EQ(g_BackDir, QString());
    EXPECT_EQ((QStringList{g_SXM1, g_SX1, g_KMXM1, g_KMX1, g_KNX1}), (QStringList{"a", "", "c", "d", ""}));
    EXPECT_EQ(g_DBName_Hesab, QStringLiteral("E_RQ_94"));
}

// Letters typed into the count are dropped, Enter walks the boxes to Save, and Esc closes the
// window without saving.
TEST_P(KSettingWindow, KeysOfTheWindow)
{
    Frm_K_Setting window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.TxT[0]->setFocus();
    typeText(QStringLiteral("1a2b۳"));
    EXPECT_EQ(window.TxT[0]->text(), QStringLiteral("123"));
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(QApplication::focusWidget(), window.TxT[i]) << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), window.cmdSave);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(settingRows(), QStringList());
}

// A save the database refuses is reported; the window stays open with its input, nothing is
// logged and the program-wide copies keep their values.
TEST_P(KSettingWindow, ARefusedSaveChangesNothing)
{
    prompter.reject({"frmError"});
    logIn(addUser({.code = 12}));
    ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE K_Setting DROP COLUMN KNX1")));
    g_SX1 = QStringLiteral("قبلي");
    Frm_K_Setting window;
    window.show();
    window.TxT[3]->setText(QStringLiteral("جديد"));
    window.CmdSave_Click();
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmError")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.TxT[3]->text(), QStringLiteral("جديد"));
    EXPECT_EQ(g_SX1, QStringLiteral("قبلي"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Setting")).toInt(), 0);
    EXPECT_EQ(operationRows(), QStringList());
}

VELMARIS_ON_EVERY_ENGINE(KSettingWindow);
