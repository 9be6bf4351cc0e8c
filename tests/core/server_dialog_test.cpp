/*
 * Drives the server settings window through its named controls and click methods, then checks the
 * dialog result, the globals and the settings file. Values pass from the globals into the boxes
 * when a window is constructed, and from the boxes into the file on saving; the caller is then
 * expected to read the file again. A test that needs other starting values therefore sets the
 * globals first and builds a second window. Some tests also cover the look, focus and placement
 * shared with the message and error windows.
 */
#include "core/error_window.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/msgbox.h"
#include "core/server_dialog.h"
#include "core/settings_file.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class ServerDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive a test, so they are reset before the window is built from them; done
        // afterwards, the boxes would still show what an earlier test left.
        MDL_Server_Defaults();
        g_ServerName.clear();
        dialog = std::make_unique<frmZ_Server>();
    }

    template <typename T>
    T* control(const char* name)
    {
        // Controls are found by object name and type together, so a renamed control or one of
        // another class gives nullptr. The expectation reports its name but does not stop the
        // test, and callers use the pointer directly.
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QStringList items(const char* combo)
    {
        QStringList list;
        auto* box = control<QComboBox>(combo);
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    // Created with the fixture, before SetUp builds the window. Members are destroyed in reverse
    // order, so the window goes first and the home last.
    std::unique_ptr<ProgramHome> home = std::make_unique<ProgramHome>();
    ScriptedPrompter prompts;
    std::unique_ptr<frmZ_Server> dialog;  // built on the defaults of a first start
};

TEST_F(ServerDialog, CaptionAndControlsAreThoseOfTheWindow)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("frmZ_Server"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("اتصال به سرور  بانك اطلاعاتي"));
    EXPECT_EQ(dialog->layoutDirection(), Qt::RightToLeft);
    const struct {
        const char* name;
        const char* text;
    } labels[] = {
        {"SkinLabel1_0", "SQL Servers:"},
        {"SkinLabel1_1", "User Name:"},
        {"SkinLabel1_2", "Password:"},
        {"SkinLabel1_3", "Data Patch:"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(control<QLabel>(l.name)->text(), QString::fromUtf8(l.text));
    EXPECT_EQ(control<QPushButton>("cmdSave")->text(), QStringLiteral("ذخيره"));
    // The default button is the one Enter presses in a dialog.
    EXPECT_TRUE(control<QPushButton>("cmdSave")->isDefault());
    EXPECT_EQ(control<QPushButton>("cmdExit")->text(), QStringLiteral("خروج"));
    EXPECT_EQ(items("Combox_1"), (QStringList{QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")}));
    EXPECT_TRUE(control<QComboBox>("Combox_0")->isEditable());
    EXPECT_EQ(control<QLineEdit>("TxT_1")->echoMode(), QLineEdit::Password);
}

TEST_F(ServerDialog, LoadsTheSettingsReadBefore)
{
    g_ServerName = QStringLiteral("db.example:5433\\charity");
    g_Server_UID = QStringLiteral("clerk");
    g_Server_PWD = QStringLiteral("pw");
    g_Path_Data = QStringLiteral("/srv/data/");
    g_Server_Engine = QStringLiteral("PostgreSQL");
    // Built only now, since the fixture's own window was filled before these globals were set.
    frmZ_Server loaded;
    const auto box = [&](const char* name) { return loaded.findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };
    auto* server = loaded.findChild<QComboBox*>(QStringLiteral("Combox_0"));
    // The name read before comes first and is selected, with "(Local)" offered after it.
    ASSERT_EQ(server->count(), 2);
    EXPECT_EQ(server->itemText(0), g_ServerName);
    EXPECT_EQ(server->itemText(1), QStringLiteral("(Local)"));
    EXPECT_EQ(server->currentIndex(), 0);
    EXPECT_EQ(loaded.findChild<QComboBox*>(QStringLiteral("Combox_1"))->currentText(), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(box("TxT_0"), QStringLiteral("clerk"));
    EXPECT_EQ(box("TxT_1"), QStringLiteral("pw"));
    EXPECT_EQ(box("TxT_2"), QStringLiteral("/srv/data/"));
}

TEST_F(ServerDialog, SavingWithoutServerDoesNothing)
{
    // A server name of blanks counts as none, just like an empty one.
    for (const char* server : {"", "   "}) {
        control<QComboBox>("Combox_0")->setEditText(QString::fromUtf8(server));
        dialog->CmdSave_Click();
        EXPECT_FALSE(QFile::exists(MDL_Setting_File_Path())) << '"' << server << '"';
        // A QDialog's result is Rejected from the start, so this shows that the save did not
        // accept the window, not that it closed it.
        EXPECT_NE(dialog->result(), QDialog::Accepted);
    }
    // The refusal is silent: no message is shown for a missing server.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ServerDialog, SaveWritesTheFileForTheNextReading)
{
    control<QComboBox>("Combox_0")->setEditText(QStringLiteral("SRV9\\INST"));
    // Index 1 is PostgreSQL; index 0 is SQLite.
    control<QComboBox>("Combox_1")->setCurrentIndex(1);
    control<QLineEdit>("TxT_0")->setText(QStringLiteral("clerk"));
    control<QLineEdit>("TxT_1")->setText(QStringLiteral("pw,with comma"));
    control<QLineEdit>("TxT_2")->setText(QStringLiteral("/srv/data/"));
    dialog->CmdSave_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The machine is the part before the backslash: "SRV9\INST" gives SRV9.
    EXPECT_EQ(g_Server_Machine, QStringLiteral("SRV9"));
    EXPECT_TRUE(g_ServerName.isEmpty()) << "the caller reads the file again";

    // Reading back with the program's own reader checks writer and reader together, including the
    // comma in the password, which must survive whole.
    const SettingReadResult read = MDL_Read_Setting_File(MDL_Setting_File_Path());
    ASSERT_EQ(read.status, SettingRead::Ok) << read.error.description.toStdString();
    EXPECT_EQ(read.values.server, QStringLiteral("SRV9\\INST"));
    EXPECT_EQ(read.values.login, QStringLiteral("clerk"));
    EXPECT_EQ(read.values.password, QStringLiteral("pw,with comma"));
    EXPECT_EQ(read.values.dataFolder, QStringLiteral("/srv/data/"));
    EXPECT_EQ(read.values.engine, QStringLiteral("PostgreSQL"));
}

TEST_F(ServerDialog, ValueThatWouldBeCutAtACommaIsRefused)
{
    // The answer is queued before the click, because the message is answered while CmdSave_Click
    // is still running.
    prompts.answers = {MsgAnswer::Yes};
    control<QLineEdit>("TxT_2")->setText(QStringLiteral("/srv/a,b/"));
    dialog->CmdSave_Click();
    EXPECT_FALSE(QFile::exists(MDL_Setting_File_Path()));
    // The server box keeps its starting text. A missing server would be refused without a message,
    // so the one message here is about the comma in the data folder.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(ServerDialog, ExitButtonAndEscapeEndTheProgram)
{
    dialog->cmdExit_Click();
    EXPECT_TRUE(g_End_Requested);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // The first half has set this global; it must be cleared for the Escape key to prove anything.
    g_End_Requested = false;
    frmZ_Server another;
    another.show();
    QTest::keyClick(&another, Qt::Key_Escape);
    EXPECT_TRUE(g_End_Requested);
    EXPECT_FALSE(another.isVisible());
    EXPECT_FALSE(QFile::exists(MDL_Setting_File_Path()));
}

// A form key clicks its button from the hotkey timer, run here at once.
void pressFormKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key press only starts the timer, and the click follows when the timer fires. Running the
    // handler here spares the test an event loop; without it the checks after the key would come
    // before the click. A key that starts no timer is left alone.
    QTest::keyClick(target, key, modifiers);
    if (frmLoad()->timHotkey->isActive())
        frmLoad()->timHotkey_Timer();
}

TEST_F(ServerDialog, CtrlSSavesAndF12ClosesFromAnyBox)
{
    dialog->show();
    control<QComboBox>("Combox_0")->setEditText(QStringLiteral("SRV9"));
    auto* login = control<QLineEdit>("TxT_0");
    // The key goes to a text box rather than to the window, to show that the shortcut works
    // wherever the focus is.
    login->setFocus();
    pressFormKey(login, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(MDL_Setting_File_Path()));

    frmZ_Server another;
    another.show();
    auto* folder = another.findChild<QLineEdit*>(QStringLiteral("TxT_2"));
    folder->setFocus();
    // The Ctrl+S save above wrote this file; left in place, it would make the last check fail.
    QFile::remove(MDL_Setting_File_Path());
    pressFormKey(folder, Qt::Key_F12);
    // F12 closes the window without its exit button: nothing saved, the caller's reading fails.
    EXPECT_FALSE(another.isVisible());
    EXPECT_EQ(another.result(), QDialog::Rejected);
    // This is what sets F12 apart from the exit button and Escape, which both request the end of
    // the program.
    EXPECT_FALSE(g_End_Requested);
    EXPECT_FALSE(QFile::exists(MDL_Setting_File_Path()));
}

TEST_F(ServerDialog, BoxesTakeTheBoldFocusLookAndThePasswordShowsStars)
{
    dialog->show();
    // Qt gives keyboard focus only within the active window, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(dialog.get());
    auto* login = control<QLineEdit>("TxT_0");
    auto* password = control<QLineEdit>("TxT_1");
    login->setFocus();
    // Focus may arrive through the event loop, hence the wait of up to a second instead of an
    // immediate check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return login->hasFocus(); }, 1000));
    EXPECT_TRUE(login->styleSheet().contains(QLatin1String("bold"))) << login->styleSheet().toStdString();
    password->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return password->hasFocus(); }, 1000));
    EXPECT_FALSE(login->styleSheet().contains(QLatin1String("bold")));
    password->setText(QStringLiteral("abc"));
    // displayText is what the box paints; text() would still give "abc".
    EXPECT_EQ(password->displayText(), QStringLiteral("***"));
}

TEST_F(ServerDialog, WindowsOfThisLayerOpenInTheMiddleOfTheScreen)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    frmMsgBox box(QStringLiteral("متن"), MsgKind::Notice, QStringLiteral("عنوان"));
    frmError error;
    // The casts give the list one element type, since the three windows are of different classes.
    for (QWidget* window : {static_cast<QWidget*>(dialog.get()), static_cast<QWidget*>(&box),
                            static_cast<QWidget*>(&error)}) {
        window->show();
        const QRect frame = window->geometry();
        // Two pixels of tolerance absorb the rounding of centres when a width is even or odd.
        EXPECT_NEAR(frame.center().x(), screen.center().x(), 2) << window->objectName().toStdString();
        // Vertically only a range is required: the top edge lies below the screen's top and above
        // its middle.
        EXPECT_GT(frame.top(), screen.top()) << window->objectName().toStdString();
        EXPECT_LT(frame.top(), screen.center().y()) << window->objectName().toStdString();
    }
}

TEST_F(ServerDialog, ABoxOverThisWindowKeepsItsOwnLook)
{
    // A style sheet passes down to child widgets, so a box that was a real child would turn red
    // with huge text.
    dialog->setStyleSheet(QStringLiteral("QWidget { background: rgb(200, 10, 10); font-size: 30pt; }"));
    dialog->show();
    frmMsgBox box(QStringLiteral("متن"), MsgKind::Notice, QStringLiteral("عنوان"), dialog.get());
    box.show();
    // The owner is passed to the constructor yet does not become the parent widget; the link is
    // made between the native windows instead, which keeps the styles apart.
    EXPECT_EQ(box.parentWidget(), nullptr);
    EXPECT_NE(box.palette().color(QPalette::Window), QColor(200, 10, 10));
    // A native window handle exists only once the widget has been shown, so both windows are shown
    // before their handles are compared.
    ASSERT_NE(box.windowHandle(), nullptr);
    EXPECT_EQ(box.windowHandle()->transientParent(), dialog->windowHandle()) << "it stays above its owner";
}

TEST_F(ServerDialog, PlusAsFirstCharacterOfTheLoginIsDropped)
{
    auto* login = control<QLineEdit>("TxT_0");
    login->clear();
    // Typed as key presses, because the rule concerns typing: a plus in the empty box is
    // swallowed, while the one in "a+b" stays.
    QTest::keyClicks(login, QStringLiteral("+"));
    EXPECT_EQ(login->text(), QString());
    QTest::keyClicks(login, QStringLiteral("a+b"));
    EXPECT_EQ(login->text(), QStringLiteral("a+b"));
}

}
