#include "forms_common/edit_keys.h"
#include "shell/passwords.h"
#include "shell/shell_database.h"
#include "shell/user_editor.h"
#include "shell/window_table.h"

#include "core/helper_object.h"
#include "support/changed_meanwhile.h"
#include "support/keyboard.h"
#include "support/other_workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class UserEditor : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        if (HasFatalFailure())
            return;
        logInAsMaster();
    }

    static QCheckBox* windowBox(frmTUser& editor, int number)
    {
        for (QCheckBox* box : editor.CheBox.elements()) {
            if (box->property("tag").toInt() == number)
                return box;
        }
        return nullptr;
    }

    static void fill(frmTUser& editor, const QString& code, const QString& name, const QString& password,
                     const QString& repeat)
    {
        editor.TxT[0]->setText(code);
        editor.TxT[1]->setText(name);
        editor.TxT[2]->setText(password);
        editor.TxT[3]->setText(repeat);
    }

    static QString userRow(const QString& columns, qint32 code)
    {
        return rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM PUser WHERE Code_U = ")
                        + QString::number(code),
                    Con)
            .value(0);
    }
};
VELMARIS_ON_EVERY_ENGINE(UserEditor);

}

// The stored forms of the window list and the rights: three digits per ticked window in window
// order, padded to 250; six flags padded to 10.
TEST_P(UserEditor, RightsStrings)
{
    frmTUser editor;
    EXPECT_EQ(editor.Save_S_BIN(), QString(250, QLatin1Char(' ')));
    for (const int number : {103, 1, 40})
        windowBox(editor, number)->setChecked(true);
    EXPECT_EQ(editor.Save_S_BIN(), QStringLiteral("001040103").leftJustified(250, QLatin1Char(' ')));
    EXPECT_EQ(editor.Save_S_Od(), QStringLiteral("000000    "));
    for (QCheckBox* box : editor.ChBox.elements())
        box->setChecked(true);
    EXPECT_EQ(editor.Save_S_Od(), QStringLiteral("111111    "));

    frmTUser loaded;
    loaded.Load_S_BIN(QStringLiteral("040103") + QString(10, QLatin1Char(' ')) + QStringLiteral("xx"));
    QStringList ticked;
    for (QCheckBox* box : loaded.CheBox.elements()) {
        if (box->isChecked())
            ticked << box->property("tag").toString();
    }
    EXPECT_EQ(ticked, (QStringList{"40", "103"}));
}

// The editor as a clerk drives it: Enter goes on from a box only once it holds something, from
// the repeated password to the first window box, through the windows to the rights and from the
// last right to Save; a key typed in the level box goes to the name; Ctrl+S saves and Esc cancels.
TEST_P(UserEditor, KeysAsAClerkPressesThem)
{
    frmTUser editor;
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto enter = [&] { QTest::keyClick(focused(), Qt::Key_Return); };

    editor.TxT[0]->clear();
    editor.TxT[0]->setFocus();
    enter();
    EXPECT_EQ(focused(), editor.TxT[0]);
    typeText(QStringLiteral("140"));
    enter();
    EXPECT_EQ(focused(), editor.TxT[1]);
    enter();
    EXPECT_EQ(focused(), editor.TxT[1]);
    typeText(QStringLiteral("مينا"));
    enter();
    EXPECT_EQ(focused(), editor.TxT[2]);
    typeText(QStringLiteral("pw"));
    enter();
    EXPECT_EQ(focused(), editor.TxT[3]);
    enter();
    EXPECT_EQ(focused(), editor.TxT[3]);
    typeText(QStringLiteral("pw"));
    enter();
    const QList<QCheckBox*> windows = editor.CheBox.elements();
    ASSERT_GT(windows.size(), 1);
    for (QCheckBox* box : windows) {
        EXPECT_EQ(focused(), box);
        enter();
        EXPECT_FALSE(box->isChecked());
    }
    for (QCheckBox* box : editor.ChBox.elements()) {
        EXPECT_EQ(focused(), box);
        QTest::keyClick(box, Qt::Key_Space);
        enter();
    }
    EXPECT_EQ(focused(), editor.cmdSave);

    editor.Combox[0]->setFocus();
    typeText(QStringLiteral("2"));
    EXPECT_EQ(focused(), editor.TxT[1]);
    EXPECT_EQ(editor.Combox[0]->currentIndex(), 0);

    QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmLoad()->timHotkey->isActive(); }, 5000));
    EXPECT_EQ(userRow(QStringLiteral("Name_U, KLW"), 140), QStringLiteral("مينا|111111"));
    EXPECT_FALSE(editor.cmdSave->isEnabled());

    // Esc in the view state leaves the window; in the edit state it cancels.
    QTest::keyClick(editor.cmdNew, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmLoad()->timHotkey->isActive(); }, 5000));
    ASSERT_TRUE(editor.cmdSave->isEnabled());
    QTest::keyClick(editor.TxT[1], Qt::Key_Escape);
    EXPECT_FALSE(editor.cmdSave->isEnabled());
    EXPECT_TRUE(editor.isVisible());
    QTest::keyClick(editor.cmdNew, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
}

// A new user: the proposed code, the row with a hash of the password (never the password), this
// kind's list and flags, the other kinds empty, the log row of a new save.
TEST_P(UserEditor, NewUser)
{
    addUser({.code = 9});
    frmTUser editor;
    EXPECT_TRUE(editor.cmdSave->isEnabled());
    EXPECT_EQ(editor.TxT[0]->text(), QStringLiteral("10"));
    fill(editor, QStringLiteral("15"), QStringLiteral("مينا"), QStringLiteral("pass word"), QStringLiteral("pass word"));
    windowBox(editor, 1)->setChecked(true);
    editor.ChBox[0]->setChecked(true);
    editor.ChBox[5]->setChecked(true);
    editor.Combox[0]->setCurrentIndex(2);
    editor.CmdSave_Click();
    EXPECT_TRUE(g_Is_Save);
    EXPECT_FALSE(editor.cmdSave->isEnabled());
    EXPECT_EQ(userRow(QStringLiteral("Name_U, EN_K, KLW, EN_M, MLW, EN_S, SLW, EN_R, RLW, User_Noe_BG, BGN"), 15),
              QStringLiteral("مينا|001|100001||00000||00000||00000|2|1"));
    const QString hash = userRow(QStringLiteral("ID_S"), 15);
    EXPECT_NE(hash, QStringLiteral("pass word"));
    EXPECT_TRUE(MDL_Password_Verify(QStringLiteral("pass word"), hash));

    editor.cmdNew_Click();
    EXPECT_EQ(editor.TxT[0]->text(), QStringLiteral("16"));
}

// What the editor refuses: nothing is written and the window stays in its edit state.
TEST_P(UserEditor, RefusedEntries)
{
    addUser({.code = 12});
    struct Case {
        const char* code;
        const char* password;
        const char* repeat;
        QString message;
    };
    const std::vector<Case> cases = {
        {"", "a", "a", QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است")},
        {"0", "a", "a", QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است")},
        {"40", "", "", QStringLiteral("لطفاً اطلاعات را كامل كنيد")},
        {"40", "a", "b", QStringLiteral("تكرار كلمه عبور با كلمه عبور يكسان نيست، دوباره سعي كنيد")},
        {"90", "a", "a", QStringLiteral("كد كاربري شما قابل پذيرش نمي باشد")},
        {"12", "a", "a", QStringLiteral("اين كد كاربري به كاربر ديگري داده شده است")},
    };
    frmTUser editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fill(editor, QString::fromUtf8(c.code), QStringLiteral("نام"), QString::fromUtf8(c.password),
             QString::fromUtf8(c.repeat));
        prompter.answers = {MsgAnswer::Yes};
        editor.CmdSave_Click();
        EXPECT_EQ(prompter.lastText(), c.message);
        EXPECT_TRUE(editor.cmdSave->isEnabled());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PUser"), {}, Con).toInt(), 1);
    EXPECT_TRUE(operationRows().isEmpty());
}

// Editing a user: the boxes never show his password; empty boxes keep the stored hash; a saved
// archived user is active again; the log row is an edit of his key.
TEST_P(UserEditor, EditKeepsThePassword)
{
    const qint32 id = addUser({.code = 12, .password = QStringLiteral("old"), .flags = QStringLiteral("1010"),
                               .windows = QStringLiteral("001"), .status = 2});
    const qint32 editor_id = addUser({.code = 13});
    logIn(editor_id);
    g_EN_Add = g_EN_Edit = true;
    g_Edit_TUser = id;
    frmTUser editor;
    EXPECT_EQ(g_Edit_TUser, 0);
    EXPECT_EQ(editor.currentUser(), id);
    EXPECT_TRUE(editor.TxT[2]->text().isEmpty());
    EXPECT_TRUE(windowBox(editor, 1)->isChecked());
    EXPECT_EQ(editor.Save_S_Od().left(6), QStringLiteral("101000"));
    editor.TxT[1]->setText(QStringLiteral("سارا جان"));
    editor.CmdSave_Click();
    EXPECT_EQ(userRow(QStringLiteral("Name_U, BGN"), 12), QStringLiteral("سارا جان|1"));
    EXPECT_TRUE(MDL_Password_Verify(QStringLiteral("old"), userRow(QStringLiteral("ID_S"), 12)));
    const QStringList log = operationRows();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.at(0).endsWith(QStringLiteral("|") + QString::number(id) + QStringLiteral("|تعريف كاربران|5")))
        << log.at(0).toStdString();
}

// Esc after changing the boxes and ticks shows the stored user again, or the empty form for a new
// one: nothing on screen that the database does not hold.
TEST_P(UserEditor, EscShowsTheStoredUserAgain)
{
    const qint32 id = addUser({.code = 12, .name = QStringLiteral("سارا"), .flags = QStringLiteral("1010"),
                               .windows = QStringLiteral("001")});
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "new");
        g_Edit_TUser = stored ? id : 0;
        frmTUser editor;
        editor.show();
        QApplication::setActiveWindow(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        ASSERT_TRUE(editor.cmdSave->isEnabled());
        editor.TxT[1]->setFocus();
        editor.TxT[1]->selectAll();
        typeText(QStringLiteral("مينا"));
        editor.ChBox[1]->setChecked(true);
        windowBox(editor, 1)->setChecked(!stored);
        QTest::keyClick(editor.TxT[1], Qt::Key_Escape);
        EXPECT_EQ(editor.TxT[0]->text(), stored ? QStringLiteral("12") : QString());
        EXPECT_EQ(editor.TxT[1]->text(), stored ? QStringLiteral("سارا") : QString());
        EXPECT_FALSE(editor.ChBox[1]->isChecked());
        EXPECT_EQ(windowBox(editor, 1)->isChecked(), stored);
        EXPECT_FALSE(editor.cmdSave->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), editor.cmdNew);
    }
    EXPECT_EQ(userRow(QStringLiteral("Name_U"), 12), QStringLiteral("سارا"));
}

// A user another workstation deleted, before the editor opened on him or while it was open: the
// save updates no row, says the user no longer exists, claims nothing saved, logs nothing and
// does not make him anew.
TEST_P(UserEditor, SaveOfADeletedUserIsRefused)
{
    const qint32 editor_id = addUser({.code = 13});
    for (const bool deletedFirst : {true, false}) {
        SCOPED_TRACE(deletedFirst);
        const qint32 id = addUser({.code = 12, .password = QStringLiteral("old")});
        logIn(editor_id);
        g_EN_Add = g_EN_Edit = true;
        g_Is_Save = false;
        g_Edit_TUser = id;
        const auto deleteUser = [id] { ASSERT_TRUE(exec(QStringLiteral("DELETE FROM PUser WHERE ID_U = ?"), {id}, Con)); };
        if (deletedFirst)
            deleteUser();
        frmTUser editor;
        if (!deletedFirst)
            deleteUser();
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        fill(editor, QStringLiteral("12"), QStringLiteral("سارا"), QString(), QString());
        editor.CmdSave_Click();
        EXPECT_EQ(told.texts(),
                  QStringList{QStringLiteral("اين كاربر در ايستگاه كاري ديگري حذف شده است و ديگر وجود ندارد؛ اطلاعات ذخيره نشد")});
        EXPECT_FALSE(g_Is_Save);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PUser WHERE Code_U = 12"), {}, Con).toInt(), 0);
        EXPECT_TRUE(operationRows().isEmpty());
    }
}

// Saving one's own row loads one's rights again at once.
TEST_P(UserEditor, OwnRowReloadsTheRights)
{
    const qint32 id = addUser({.code = 12, .flags = QStringLiteral("000100")});
    logIn(id);
    g_EN_Add = g_EN_Edit = true;
    g_EN_Delete = true;
    g_Edit_TUser = id;
    frmTUser editor;
    editor.CmdSave_Click();
    EXPECT_FALSE(g_EN_Delete);
    EXPECT_TRUE(g_EN_Add);
}

// A user another workstation ChangedMeanwhileText after the editor read him: the save writes nothing, logs
// nothing, says so once and shows him as stored; a save from there, and the next one after it,
// go through.
TEST_P(UserEditor, SaveOverAUserChangedMeanwhileWritesNothing)
{
    const qint32 editor_id = addUser({.code = 13});
    const qint32 id = addUser({.code = 12, .name = QStringLiteral("سارا"), .password = QStringLiteral("old")});
    const struct {
        const char* what;
        QString meanwhile;
    } cases[] = {
        {"renamed", QStringLiteral("UPDATE PUser SET Name_U = 'مينا' WHERE ID_U = ?")},
        {"password ChangedMeanwhileText", QStringLiteral("UPDATE PUser SET ID_S = 'x' WHERE ID_U = ?")},
        {"archived", QStringLiteral("UPDATE PUser SET BGN = 2 WHERE ID_U = ?")},
    };
    const QString row = QStringLiteral("SELECT Code_U, Name_U, ID_S, BGN, Pass FROM PUser WHERE ID_U = ")
                        + QString::number(id);
    OtherWorkstation other(g_DBName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logIn(editor_id);
        g_EN_Add = g_EN_Edit = true;
        g_Edit_TUser = id;
        frmTUser editor;
        other.exec(c.meanwhile, {id});
        const QStringList left = rows(row, Con);
        const QStringList logged = operationRows();
        ScriptedPrompter told;
        told.everyAnswer = MsgAnswer::Yes;
        editor.TxT[1]->setText(QStringLiteral("نام تازه"));
        editor.CmdSave_Click();
        EXPECT_EQ(told.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(rows(row, Con), left);
        EXPECT_EQ(operationRows(), logged);
        EXPECT_EQ(editor.TxT[1]->text(), scalar(QStringLiteral("SELECT Name_U FROM PUser WHERE ID_U = ?"), {id}, Con).toString());

        for (const char* name : {"نام تازه", "نام ديگر"}) {
            told.messages.clear();
            editor.TxT[1]->setText(QString::fromUtf8(name));
            editor.CmdSave_Click();
            EXPECT_TRUE(told.messages.empty());
            EXPECT_EQ(userRow(QStringLiteral("Name_U"), 12), QString::fromUtf8(name));
        }
    }
}
