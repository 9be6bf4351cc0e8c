// The shortcut bars: buttons loaded per user and program kind, the digit keys, the shortcut menu
// by right, and the editor and the delete entry writing User_SC with bound values.
#include "shell_database.h"

#include "core/helper_object.h"
#include "shell/main_window.h"
#include "shell/shortcut_bar.h"
#include "shell/user_sc_window.h"
#include "shell/window_table.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

QString caption(const QAbstractButton* button)
{
    return button->text();
}

// Calls the fill function directly on loose buttons, without a database or a main window. The walk
// takes rows in the order given: for {2, 2, 5} button 2 is filled, the second 2 ends the walk, and
// button 5 stays empty although it has a row.
TEST(ShortcutWalk, RowsFillTheButtonsOfTheirIndexes)
{
    const struct {
        const char* name;
        std::vector<int> indexes;      // rows in Index_Sc order
        std::vector<int> filled;       // buttons that got a row
    } cases[] = {
        {"none", {}, {}},
        {"gaps", {0, 4, 12}, {0, 4, 12}},
        {"a repeated index stops the walk", {2, 2, 5}, {2}},
        {"an index above 17 is ignored", {1, 20}, {1}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    };
    for (const auto& c : cases) {
        // `owned` keeps the buttons alive, since `buttons` holds plain pointers. Both are new in
        // each round, so no caption carries over from the case before.
        std::vector<std::unique_ptr<QPushButton>> owned;
        QList<QAbstractButton*> buttons;
        for (int i = 0; i < ShortcutButtons; ++i) {
            owned.push_back(std::make_unique<QPushButton>());
            buttons << owned.back().get();
        }
        QList<ShortcutRow> rows;
        for (int index : c.indexes)
            rows.append({index, QStringLiteral("ك%1").arg(index), QStringLiteral("t"), QStringLiteral("zn_K_Velmar")});
        MDL_Fill_Shortcut_Buttons(rows, buttons);
        std::vector<int> filled;
        for (int i = 0; i < ShortcutButtons; ++i) {
            // A button without text counts as not filled; this works because each row above has a
            // caption.
            if (buttons[i]->text().isEmpty())
                continue;
            filled.push_back(i);
            // A filled button shows its caption, a hyphen and its index. `arg` replaces both `%1`,
            // so index 4 is expected as "ك4-4".
            EXPECT_EQ(caption(buttons[i]), QStringLiteral("ك%1-%1").arg(i)) << c.name;
        }
        EXPECT_EQ(filled, c.filled) << c.name;
    }
}

// A main window over the shell's databases, built by `open()` when a test has its user and rows
// ready, since the bars show the rows stored for that user.
class ShortcutBars : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        g_Today = QStringLiteral("1394/06/01");
    }
    void TearDown() override
    {
        // The window goes before the base class takes its part down. Left to the member's
        // destructor, it would outlive that teardown.
        window.reset();
        ShellDatabase::TearDown();
    }

    // Writes the row straight to User_SC, past the editor. The tooltip is the caption with a word
    // added, and `kind` defaults to 3, the kind the editor saves under in these tests; another
    // kind makes a row the bars must leave out.
    static void addButton(qint32 user, int index, const QString& text, const QString& key, qint32 kind = 3)
    {
        insert(Con, "User_SC",
               {{"ID_U", user}, {"Index_Sc", index}, {"Caption", text}, {"ToolTip", text + QStringLiteral(" راهنما")},
                {"Name_Form", key}, {"Noe_Pr", kind}});
    }

    // Reads the table without a filter, so a row wrongly written for another user or program kind
    // shows up in the comparison. The fixed order keeps the expected lists stable.
    static QStringList buttonRows()
    {
        return rows(QStringLiteral("SELECT ID_U, Index_Sc, Caption, ToolTip, Name_Form, Noe_Pr FROM User_SC "
                                   "ORDER BY ID_U, Noe_Pr, Index_Sc"),
                    Con);
    }

    // The fixture keeps ownership; the returned pointer is valid until the next `open()` or the
    // teardown.
    MDIMainForm* open()
    {
        window = std::make_unique<MDIMainForm>();
        window->show();
        return window.get();
    }

    std::unique_ptr<MDIMainForm> window;
};

// Four rows, two of which belong on the bars. Index 5 is the same user's under kind 1 and index 6
// is user 8's under kind 3, so a load that ignores either column fills a button the loop expects
// empty.
TEST_P(ShortcutBars, ButtonsOfTheUserAndProgramKind)
{
    addButton(7, 4, QStringLiteral("نقدي"), QStringLiteral("frm_B_Naghd"));
    addButton(7, 12, QStringLiteral("O'Brien"), QStringLiteral("zn_K_Velmar"));
    addButton(7, 5, QStringLiteral("ديگر برنامه"), QStringLiteral("zn_K_Velmar"), 1);
    addButton(8, 6, QStringLiteral("ديگر كاربر"), QStringLiteral("zn_K_Velmar"));
    logIn(7);
    open();
    for (int i = 0; i < ShortcutButtons; ++i) {
        const QAbstractButton* button = window->Cmd_SC(i);
        if (i == 4) {
            EXPECT_EQ(button->text(), QStringLiteral("نقدي-4"));
            EXPECT_EQ(button->toolTip(), QStringLiteral("نقدي راهنما"));
            EXPECT_EQ(MDL_Shortcut_Key(button), QStringLiteral("frm_B_Naghd"));
            EXPECT_EQ(button->parentWidget(), window->MDI_SCT(0));
        } else if (i == 12) {
            EXPECT_EQ(button->text(), QStringLiteral("O'Brien-12"));
            EXPECT_EQ(button->parentWidget(), window->MDI_SCT(1));  // the fourth of the lower bar
        } else {
            EXPECT_TRUE(button->text().isEmpty()) << i;
            EXPECT_TRUE(button->toolTip().isEmpty()) << i;
        }
    }
}

// A digit names the button's index across both bars, not its place on the bar that has the key. On
// the lower bar '1' therefore means empty button 1 and opens nothing; counted from that bar's
// start it would reach button 10 and open list 40.
TEST_P(ShortcutBars, DigitKeysPressTheButtonsOfTheirIndexes)
{
    logIn(7);
    QList<int> opened;
    // Each list gets an opener that only records its number, so the test sees which list a button
    // led to without building list windows.
    for (const int list : {40, 42, 43})
        MDL_Register_List(list, [&opened, list] { opened << list; });
    addButton(7, 0, QStringLiteral("الف"), QStringLiteral("zn_K_Velmar"));      // list 40
    addButton(7, 8, QStringLiteral("ب"), QStringLiteral("zn_KM_Velmar"));       // list 42
    addButton(7, 9, QStringLiteral("ج"), QStringLiteral("zn_B_KNaghd"));        // list 43
    // Index 10 has no single digit of its own, so this button is reached by the mouse at the end.
    // It shares its key with button 0 and opens the same list.
    addButton(7, 10, QStringLiteral("د"), QStringLiteral("zn_K_Velmar"));
    open();
    const struct {
        QWidget* bar;
        char key;
        QList<int> opens;
    } cases[] = {
        {window->MDI_SCT(0), '0', {40}}, {window->MDI_SCT(0), '8', {42}}, {window->MDI_SCT(1), '9', {43}},
        {window->MDI_SCT(0), '9', {43}}, {window->MDI_SCT(1), '1', {}},  // button 1 is empty
        {window->MDI_SCT(0), 'a', {}},
    };
    for (const auto& c : cases) {
        opened.clear();
        QTest::keyClick(c.bar, c.key);
        EXPECT_EQ(opened, c.opens) << c.key;
    }
    opened.clear();
    // The event carries the Persian digit in its text only, with an unknown key code, so a handler
    // that looks at the key code alone would miss it.
    QKeyEvent persianEight(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("۸"));
    QApplication::sendEvent(window->MDI_SCT(0), &persianEight);
    EXPECT_EQ(opened, QList<int>{42});
    opened.clear();
    QTest::mouseClick(window->Cmd_SC(10), Qt::LeftButton);
    EXPECT_EQ(opened, QList<int>{40});
}

// No row is stored, so button 3 is empty. The login's list of allowed windows does not open the
// report; being the master does.
TEST_P(ShortcutBars, EmptyButtonOpensTheReceiptReportForTheMasterOnly)
{
    prompter.reject({"frm_K_G_Ghabz"});
    int built = 0;
    // Replaces the real form with a bare dialog and counts how often it is built. The object name
    // is the same one the prompter is told to reject.
    MDL_Register_Form(QStringLiteral("frm_K_G_Ghabz"), [&](QWidget*) {
        ++built;
        auto* dialog = new QDialog;
        dialog->setObjectName(QStringLiteral("frm_K_G_Ghabz"));
        return dialog;
    });
    logIn(7, {QStringLiteral("039")});
    open();
    window->Cmd_SC_Click(3);
    EXPECT_EQ(built, 0);
    // The main window is not opened again, so the right has to be looked up at the click and not
    // remembered from when the bars were loaded.
    logInAsMaster();
    window->Cmd_SC_Click(3);
    EXPECT_EQ(built, 1);
}

TEST_P(ShortcutBars, MenuOnlyForTheShortcutRight)
{
    logIn(7);
    open();
    QPushButton* button = window->Cmd_SC(5);
    // No button has index -1, so an unchanged value proves that the refused request did not touch
    // the selection. 0 would be a real button.
    g_SC_Index = -1;
    emit window->MDI_SCT(0)->menuRequested(5, QPoint(10, 10));
    EXPECT_FALSE(frmLoad()->CMD_SC_MNU->isVisible());
    EXPECT_EQ(g_SC_Index, -1);

    g_EN_Shortcut = true;
    // The signal is emitted directly, in place of a click on the bar. With the right, the request
    // also leaves the button and its index in the globals, where the editor and the delete entry
    // find what to work on.
    emit window->MDI_SCT(0)->menuRequested(5, QPoint(10, 10));
    EXPECT_TRUE(frmLoad()->CMD_SC_MNU->isVisible());
    EXPECT_EQ(g_SC_Index, 5);
    EXPECT_EQ(g_SC_Button.data(), button);
    // The menu belongs to the object `frmLoad()` returns and not to this test's window, so
    // dropping the window is not relied on to close it.
    frmLoad()->CMD_SC_MNU->hide();
}

TEST_P(ShortcutBars, EditorSavesOneRowPerButtonWithBoundValues)
{
    logIn(7);
    open();
    // Sets by hand what the shortcut menu sets on a request. Both globals must name the same
    // button before the editor is built, because it reads them to know which row it edits.
    g_SC_Button = window->Cmd_SC(2);
    g_SC_Index = 2;

    auto editor = std::make_unique<frmUserSC>(window.get());
    EXPECT_TRUE(editor->TxT[0]->text().isEmpty());
    const int title = editor->Combox[0]->findText(QStringLiteral("تنظيمات برنامه"));
    ASSERT_GE(title, 0);
    EXPECT_EQ(editor->Combox[0]->findText(QStringLiteral("مشخصات موسسه")), -1);  // beyond the shortcut slots
    editor->Combox[0]->setCurrentIndex(title);
    // The click handler is called explicitly; choosing a window puts its title into the tooltip
    // box, which the next check reads.
    editor->Combox_0_Click(title);
    EXPECT_EQ(editor->TxT[1]->text(), QStringLiteral("تنظيمات برنامه"));
    // The quote and the comment dashes would break or cut short a statement built by joining
    // strings. Bound, they are stored character for character.
    editor->TxT[0]->setText(QStringLiteral("it's ' OR 1=1 --"));
    ASSERT_TRUE(editor->S_Data());
    EXPECT_EQ(buttonRows(), QStringList{QStringLiteral("7|2|it's ' OR 1=1 --|تنظيمات برنامه|Frm_K_Setting|3")});
    // The three hyphens are the caption's own two and the one before the index: "--" followed by
    // "-2".
    EXPECT_EQ(window->Cmd_SC(2)->text(), QStringLiteral("it's ' OR 1=1 ---2"));
    EXPECT_EQ(MDL_Shortcut_Key(window->Cmd_SC(2)), QStringLiteral("Frm_K_Setting"));

    // Opened again, the editor shows the button; a second save changes the same row.
    editor = std::make_unique<frmUserSC>(window.get());
    // Only the form key is stored, not the title that was chosen. Two titles share Frm_K_Setting,
    // so the reopened editor shows the first of them, while the tooltip keeps the title saved
    // earlier.
    EXPECT_EQ(editor->Combox[0]->currentText(), QStringLiteral("تنظيمات ولمارين"));  // the first row of the key
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("it's ' OR 1=1 --"));
    EXPECT_EQ(editor->TxT[1]->text(), QStringLiteral("تنظيمات برنامه"));
    editor->TxT[1]->setText(QStringLiteral("راهنما"));
    ASSERT_TRUE(editor->S_Data());
    // Still a single row, now with the new tooltip: the second save must not add another row for
    // the same user, index and kind.
    EXPECT_EQ(buttonRows(), QStringList{QStringLiteral("7|2|it's ' OR 1=1 --|راهنما|Frm_K_Setting|3")});
}

// The caption is filled and no window is chosen, so the lack of a window alone stops the save. One
// notice is shown and no row is written.
TEST_P(ShortcutBars, EditorRequiresAWindowAndACaption)
{
    prompter.everyAnswer = MsgAnswer::Yes;  // the required-field notices
    logIn(7);
    open();
    g_SC_Button = window->Cmd_SC(1);
    g_SC_Index = 1;
    frmUserSC editor(window.get());
    editor.TxT[0]->setText(QStringLiteral("بدون فرم"));
    editor.CmdSave_Click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("لطفاً اطلاعات را كامل كنيد"));
    EXPECT_TRUE(buttonRows().isEmpty());
}

TEST_P(ShortcutBars, DeleteClearsTheButtonAndItsRowOnly)
{
    // Two rows for the same user and index that differ in kind. Only the first is on the bars, and
    // a delete by user and index alone would take both.
    addButton(7, 3, QStringLiteral("الف"), QStringLiteral("zn_K_Velmar"));
    addButton(7, 3, QStringLiteral("برنامه ديگر"), QStringLiteral("zn_K_Velmar"), 1);
    logIn(7);
    open();

    g_SC_Button = window->Cmd_SC(4);  // empty: nothing asked
    g_SC_Index = 4;
    frmLoad()->MNU_CMD_Delte_Click();
    EXPECT_TRUE(prompter.messages.empty());

    g_SC_Button = window->Cmd_SC(3);
    g_SC_Index = 3;
    // Answering No must leave the button as it was; the same entry is then called again and
    // answered Yes.
    prompter.answers = {MsgAnswer::No};
    frmLoad()->MNU_CMD_Delte_Click();
    EXPECT_EQ(window->Cmd_SC(3)->text(), QStringLiteral("الف-3"));
    prompter.answers = {MsgAnswer::Yes};
    frmLoad()->MNU_CMD_Delte_Click();
    EXPECT_TRUE(window->Cmd_SC(3)->text().isEmpty());
    // The row of kind 1 is what remains, which shows that the delete is limited to the running
    // program's kind.
    EXPECT_EQ(buttonRows(), QStringList{QStringLiteral("7|3|برنامه ديگر|برنامه ديگر راهنما|zn_K_Velmar|1")});
}

VELMARIS_ON_EVERY_ENGINE(ShortcutBars);

}  // namespace

// A button another workstation of the same user set, ChangedMeanwhileText or cleared after the editor read it:
// the save writes nothing, says so once and shows the button as stored; a save from there goes
// through.
TEST_P(ShortcutBars, EditorOverAButtonChangedMeanwhileWritesNothing)
{
    // Each change strikes user 7's button 2. `stored` decides what the editor reads first: a row
    // that is then altered or deleted, or an empty button that the other workstation fills.
    const struct {
        const char* what;
        bool stored;  // the button had a row when the editor read it
        QString meanwhile;
    } cases[] = {
        {"caption ChangedMeanwhileText", true, QStringLiteral("UPDATE User_SC SET Caption = 'x' WHERE ID_U = 7 AND Index_Sc = 2")},
        {"window ChangedMeanwhileText", true, QStringLiteral("UPDATE User_SC SET Name_Form = 'frm_B_Naghd' WHERE ID_U = 7 AND Index_Sc = 2")},
        {"cleared", true, QStringLiteral("DELETE FROM User_SC WHERE ID_U = 7 AND Index_Sc = 2")},
        {"set", false, QStringLiteral("INSERT INTO User_SC (ID_U, Index_Sc, Caption, ToolTip, Name_Form, Noe_Pr) "
                                      "VALUES (7, 2, 'x', 'y', 'zn_K_Velmar', 3)")},
    };
    logIn(7);
    open();
    g_SC_Button = window->Cmd_SC(2);
    g_SC_Index = 2;
    // User_SC is in the common database, the one the tests reach through `Con`, so the second
    // connection is opened on `g_DBName`.
    OtherWorkstation other(g_DBName);
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before ends with a successful save, whose row would otherwise still be there.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM User_SC"), {}, Con));
        if (c.stored)
            addButton(7, 2, QStringLiteral("الف"), QStringLiteral("zn_K_Velmar"));
        // The editor reads the button here, and the other workstation must write after that. The
        // other way round the editor would already know the change and have no reason to refuse.
        auto editor = std::make_unique<frmUserSC>(window.get());
        other.exec(c.meanwhile);
        // Taken after the other workstation's change, so the later comparison shows that its
        // values survived, not merely that the row count stayed the same.
        const QStringList left = buttonRows();
        const int title = editor->Combox[0]->findText(QStringLiteral("تنظيمات برنامه"));
        ASSERT_GE(title, 0);
        editor->Combox[0]->setCurrentIndex(title);
        editor->TxT[0]->setText(QStringLiteral("تازه"));
        prompter.messages.clear();
        EXPECT_FALSE(editor->S_Data());
        EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(buttonRows(), left);
        // The typed caption is gone because the editor has reloaded what is stored.
        EXPECT_NE(editor->TxT[0]->text(), QStringLiteral("تازه"));

        // The refused save has put the stored state back into the boxes, so window and caption are
        // entered again. This save starts from the reloaded state and goes through without a
        // message, also when the row had been deleted.
        editor->Combox[0]->setCurrentIndex(title);
        editor->TxT[0]->setText(QStringLiteral("تازه"));
        prompter.messages.clear();
        EXPECT_TRUE(editor->S_Data());
        EXPECT_TRUE(prompter.messages.empty());
        // The test types no tooltip, so the expected one is taken from the editor's own box.
        EXPECT_EQ(buttonRows(), QStringList{QStringLiteral("7|2|تازه|") + editor->TxT[1]->text()
                                            + QStringLiteral("|Frm_K_Setting|3")});
    }
}
