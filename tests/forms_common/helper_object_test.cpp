/*
 * Tests the hidden helper window returned by frmLoad(): its icon, its timers, its gateway socket
 * and the two shortcut menu items. The window is one object shared by the whole run, so what a
 * test sets on it or in helperObjectHooks() is still there for the next. The menu and socket tests
 * drive it as the program would, by triggering actions and sending datagrams, and look at the
 * hooks, globals and table rows that change.
 */
#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

TEST(HelperObject, IsOneHiddenWindowForTheRun)
{
    EXPECT_EQ(frmLoad(), frmLoad());
    EXPECT_FALSE(frmLoad()->isVisible());
    EXPECT_EQ(MDL_Hidden_Form(), frmLoad());
    EXPECT_EQ(frmLoad()->timHotkey->interval(), 1);
    EXPECT_EQ(frmLoad()->timUnload->interval(), 5);
    EXPECT_FALSE(frmLoad()->timHotkey->isActive());
    EXPECT_EQ(frmLoad()->MNU_CMD_Edit->text(), QStringLiteral("اصلاح ميانبر"));
    EXPECT_EQ(frmLoad()->MNU_CMD_Delte->text(), QStringLiteral("حذف ميانبر"));
    EXPECT_FALSE(frmLoad()->windowIcon().isNull());
}

TEST(HelperObject, TheIconIsDrawnAtTheSizeAskedFor)
{
    const QColor ground(0x1F, 0x7A, 0x78);
    // pixmap() may return less than the size asked for, so an icon holding one small picture would
    // fail the size check at 64.
    for (int size : {16, 20, 32, 64}) {
        const QImage icon = frmLoad()->windowIcon().pixmap(size, size).toImage();
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        // The point just under the middle of the top edge, (8, 1) at size 16, must show the plain
        // ground colour.
        EXPECT_EQ(icon.pixelColor(size / 2, 1).rgb(), ground.rgb()) << size;
        EXPECT_LT(icon.pixelColor(0, 0).alpha(), 255) << size;  // the rounded corner
    }
}

TEST(HelperObject, TheUnloadTimerClosesARefusedFormAfterItsLoad)
{
    QDialog refused;
    refused.show();
    // The form has to be set before the timer starts, because the timer closes whatever this
    // pointer names.
    frmLoad()->FrmUnload = &refused;
    frmLoad()->timUnload->start();
    // Still visible, since the timer can fire only once the event loop runs in the wait below.
    EXPECT_TRUE(refused.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&refused] { return !refused.isVisible(); }, 5000));
    EXPECT_FALSE(refused.isVisible());
    EXPECT_FALSE(frmLoad()->timUnload->isActive());
    // The pointer is cleared after the close, so the shared window keeps no reference to a dialog
    // that is about to leave scope.
    EXPECT_EQ(frmLoad()->FrmUnload, nullptr);
}

TEST(HelperObject, OnlyRepliesForThisWorkstationAreShown)
{
    // A reply must have exactly 19 characters, and its first three are read as the workstation
    // number: "007" gives 7, "008" gives 8, and "7ab" still gives 7.
    const struct {
        QString reply;
        bool own;
    } cases[] = {
        {QStringLiteral("0071000000000012345"), true},
        {QStringLiteral("0082000000000012345"), false},   // another workstation
        {QStringLiteral("007100000000001234"), false},    // 18 characters
        {QStringLiteral("00710000000000123456"), false},  // 20 characters
        {QStringLiteral("abc1000000000012345"), false},
        {QStringLiteral("7ab1000000000012345"), true},    // only the leading number counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelperObject::isOwnSmsReply(c.reply, 7), c.own) << c.reply.toStdString();
}

TEST(HelperObject, GatewayRepliesReachTheSmsHook)
{
    g_ID_Sys = 7;
    QStringList shown;
    helperObjectHooks().MdlSMS_ShowSendResult = [&shown](const QString& reply) { shown << reply; };
    DatagramSocket* wns = frmLoad()->WNS;
    // Port 0 takes any free port; the gateway then sends to whatever localPort() reports.
    ASSERT_TRUE(wns->bindLocal(0));
    wns->setRemote(QStringLiteral("127.0.0.1"), 1003);
    QUdpSocket gateway;
    // Another workstation's reply and a cut one come between two of ours, which arrive in order.
    for (const char* reply : {"0071000000000012345", "0081000000000012345", "00710000000000123", "0079999999999999999"})
        gateway.writeDatagram(QByteArray(reply), QHostAddress::LocalHost, wns->localPort());
    // The last of the four datagrams is one of ours, so by the time two replies are shown the two
    // to be ignored have been received as well.
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown.size() >= 2; }, 5000));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0071000000000012345"), QStringLiteral("0079999999999999999")}));
}

TEST(HelperObject, TheEditItemOpensTheShortcutEditor)
{
    int opened = 0;
    helperObjectHooks().showUserShortcuts = [&opened] { ++opened; };
    frmLoad()->MNU_CMD_Edit->trigger();
    EXPECT_EQ(opened, 1);
    // The lambda refers to a local of this test, so it must not stay in the shared hooks.
    helperObjectHooks().showUserShortcuts = nullptr;
}

// Sets up two shortcuts, 1 and 2, for user 12 and makes number 2 the chosen one. The delete item
// takes no arguments: it works from the globals g_ID_U, g_SC_Index and g_SC_Button, so they have
// to be set before it is triggered.
class ShortcutDelete : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MDL_Command_Recordset(
            Con, QStringLiteral("CREATE TABLE User_SC (ID_U INTEGER, Noe_Pr INTEGER, Index_Sc INTEGER, Name_Form VARCHAR(50))"),
            true));
        for (int index : {1, 2})
            ASSERT_TRUE(MDL_Command_Recordset(
                Con, QStringLiteral("INSERT INTO User_SC (ID_U, Noe_Pr, Index_Sc, Name_Form) VALUES (?, ?, ?, ?)"), true,
                {12, g_Noe_Pr, index, QStringLiteral("frm_K_Velmar")}));
        g_ID_U = 12;
        g_SC_Index = 2;
        button.setText(QStringLiteral("نيكوكاران"));
        button.setToolTip(QStringLiteral("نيكوكاران عمومي"));
        g_SC_Button = &button;
    }
    qint64 rows() { return MDL_Find_Data(Con, QStringLiteral("SELECT COUNT(*) FROM User_SC")).toLongLong(); }

    ScriptedPrompter prompter;
    QPushButton button;
};

TEST_P(ShortcutDelete, YesDeletesTheRowAndEmptiesTheButton)
{
    // Queued beforehand, because trigger() runs the whole question and delete before it returns.
    prompter.answers = {MsgAnswer::Yes};
    frmLoad()->MNU_CMD_Delte->trigger();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("آيا مايل به حذف ميانبر هستيد؟"));
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::WarningQuestion);
    EXPECT_EQ(prompter.shown(0).title, std::optional<QString>(QStringLiteral("ميانبر")));
    EXPECT_EQ(button.text(), QString());
    EXPECT_EQ(button.toolTip(), QString());
    EXPECT_EQ(rows(), 1);
    // Shortcut 1 is the row left, so the delete was limited to the chosen index and did not take
    // all of the user's rows.
    EXPECT_EQ(MDL_Find_Data(Con, QStringLiteral("SELECT Index_Sc FROM User_SC")).toInt(), 1);
}

TEST_P(ShortcutDelete, NoLeavesButtonAndRow)
{
    prompter.answers = {MsgAnswer::No};
    frmLoad()->MNU_CMD_Delte->trigger();
    EXPECT_EQ(button.text(), QStringLiteral("نيكوكاران"));
    EXPECT_EQ(rows(), 2);
}

TEST_P(ShortcutDelete, AnEmptyButtonAsksNothing)
{
    // An empty text marks a button without a shortcut. The row for index 2 still exists here, so
    // its survival shows that the button's text alone stops the delete.
    button.setText(QString());
    frmLoad()->MNU_CMD_Delte->trigger();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(rows(), 2);
}

VELMARIS_ON_EVERY_ENGINE(ShortcutDelete);
