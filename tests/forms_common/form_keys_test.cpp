/*
 * Drives the forms' keyboard handling with simulated keys and reads the outcome from the calls
 * each test form records and from where the focus stands. A Ctrl shortcut in an ordinary window
 * moves the focus to its button and leaves the click to the hotkey timer, so these tests call
 * settle() before they look at the calls. Esc, F12 and Ctrl+Backspace act inside the key event and
 * are checked straight away. Which button a key reaches depends on whether the form is browsing or
 * in entry, so many tests first put it into entry through New.
 */
#include "form_fixture.h"

#include "core/helper_object.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_keys.h"
#include "forms_common/standard_controls.h"

#include <QTimer>

namespace {

// Puts the form into its entry state through its New button.
void enterNewRecord(TestForm& form)
{
    form.cmdNew_Click();
    // Drops the "new" just recorded, so that a test sees only the calls its own keys cause.
    form.calls.clear();
}

}

TEST_F(ShownForm, ShortcutsPressTheirButtonsAfterTheKeyEventHasReturned)
{
    // One shortcut: the state it needs, the object name of the button it must focus, and the
    // single call its click must record.
    struct Case {
        Qt::Key key;
        bool entryState;
        const char* focusedButton;
        QString call;
    };
    const Case cases[] = {
        {Qt::Key_S, true, "cmdSave", QStringLiteral("save 1394/06/01")},
        {Qt::Key_N, false, "cmdNew", QStringLiteral("new")},
        {Qt::Key_E, false, "cmdEdit", QStringLiteral("edit")},
        {Qt::Key_D, false, "cmdDelete", QStringLiteral("delete")},
        {Qt::Key_P, false, "cmdPrint", QStringLiteral("print")},
        {Qt::Key_F, false, "cmdFind", QStringLiteral("find")},
    };
    for (const Case& c : cases) {
        // A fresh form for each key, since the click before may have changed the state or closed
        // the window.
        form = std::make_unique<TestForm>();
        show(form.get());
        if (c.entryState)
            enterNewRecord(*form);
        press(focused(), c.key);
        // The click must still be pending here, while the focus has already moved to the button.
        EXPECT_TRUE(form->calls.isEmpty()) << c.focusedButton << ": clicked inside the key event";
        EXPECT_EQ(focused(), FormControls(form.get()).single(QLatin1String(c.focusedButton))) << c.focusedButton;
        settle();
        EXPECT_EQ(form->calls, QStringList{c.call}) << c.focusedButton;
        EXPECT_FALSE(frmLoad()->timHotkey->isActive());
        // The pending key is cleared once its click has run, so nothing is left to be pressed
        // again.
        EXPECT_EQ(g_Key_Code, 0);
    }
}

// Save is refused while browsing: the focus stays on New and no click is left to the timer.
TEST_F(ShownForm, SaveInTheBrowseStateDoesNothing)
{
    form->cmdNew->setFocus();
    press(form->cmdNew, Qt::Key_S);
    EXPECT_EQ(focused(), form->cmdNew);
    settle();
    EXPECT_TRUE(form->calls.isEmpty());
    EXPECT_FALSE(frmLoad()->timHotkey->isActive());
}

TEST_F(ShownForm, SaveFromADateBoxSeesTheCompletedDate)
{
    enterNewRecord(*form);
    form->Z_Date[1]->setFocus();
    // Typed without leading zeros; by the time the save runs, the date must read 1394/06/05.
    form->Z_Date[1]->setText(QStringLiteral("1394/6/5"));
    press(form->Z_Date[1], Qt::Key_S);
    settle();
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("save 1394/06/05")});
}

TEST_F(ShownForm, KeysThatAreNotTheFormsDoNothing)
{
    enterNewRecord(*form);
    form->TxT[1]->setFocus();
    // Ctrl+Shift+S is not Ctrl+S: a further modifier makes it another key. The next line sends the
    // Ctrl key on its own, as happens at the start of every shortcut.
    press(form->TxT[1], Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    press(form->TxT[1], Qt::Key_Control, Qt::ControlModifier);
    press(form->TxT[1], Qt::Key_Backspace);  // a grid but no previous-level button
    settle();
    EXPECT_TRUE(form->calls.isEmpty());
    EXPECT_EQ(focused(), form->TxT[1]);
}

TEST_F(ShownForm, F12ClosesOnlyWhenExitIsEnabled)
{
    enterNewRecord(*form);
    press(focused(), Qt::Key_F12, Qt::NoModifier);
    EXPECT_TRUE(form->isVisible());

    // Cancel brings the form back to browsing, where Exit is enabled and the same key closes it.
    form->cmdCancel_Click();
    press(focused(), Qt::Key_F12, Qt::NoModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ShownForm, EscPressesCancelInEntryAndExitInBrowse)
{
    enterNewRecord(*form);
    press(focused(), Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("cancel")});
    EXPECT_TRUE(form->isVisible());

    // The first Esc ended the entry, so the second finds the form browsing and reaches Exit
    // instead of Cancel.
    press(focused(), Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(form->calls, (QStringList{QStringLiteral("cancel"), QStringLiteral("exit")}));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ShownForm, EscInAGridCellEditorStaysWithTheGrid)
{
    auto* cell = new QTableWidgetItem(QStringLiteral("101"));
    form->MSH->setItem(0, 0, cell);
    form->MSH->editItem(cell);
    QWidget* editor = focused();
    // Makes sure a cell editor really has the focus; otherwise Esc would go to the grid itself and
    // the test would prove nothing.
    ASSERT_NE(editor, form->MSH);
    press(editor, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(form->calls.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ShownForm, EscInAnInputControlPrefersExitThenCancel)
{
    MDL_Input_Escape(form->TxT[0]);
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("exit")});
    // Exit has closed the form, so it is shown again before the entry state is tried.
    show(form.get());
    form->calls.clear();
    enterNewRecord(*form);
    MDL_Input_Escape(form->Z_Date[1]);
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("cancel")});
}

TEST_F(ShownForm, EnterMovesToTheNextField)
{
    enterNewRecord(*form);
    form->TxT[0]->setFocus();
    press(form->TxT[0], Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(focused(), form->TxT[1]);
    EXPECT_TRUE(form->calls.isEmpty());
}

TEST_F(ShownForm, ClickingAButtonRunsItsHandler)
{
    form->cmdNew->click();
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("new")});
}

// Ctrl+S on a form whose save asks a question, then Ctrl+N in the question: No is pressed at
// once, the save goes on with that answer and is not started a second time.
TEST_F(ShownForm, AShortcutInsideAQuestionPressesItsButtonAtOnce)
{
    enterNewRecord(*form);
    int answer = 0;
    QStringList questionCalls;
    // Runs in the middle of the save, so the question opens while the click that the timer started
    // is still under way.
    form->beforeSave = [&] {
        QuestionForm question(form.get());
        prompter.windows.insert(question.objectName(), [&](QDialog* dialog) {
            press(dialog, Qt::Key_N);
            // Read directly after the key, with no wait for the timer: the answer is there only if
            // No was pressed inside the key event.
            return dialog->result();
        });
        answer = prompter.exec(&question);
        // Copied out because the question is destroyed when this function returns.
        questionCalls = question.calls;
    };
    press(focused(), Qt::Key_S);
    settle();
    // A second wait gives a save wrongly left to the timer the chance to run and show up in the
    // calls.
    settle();
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(questionCalls, QStringList{QStringLiteral("no")});
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("save 1394/06/01")});
    EXPECT_FALSE(frmLoad()->timHotkey->isActive());
}

// Ctrl+Enter falls back to OK where a window has no Select button. Shown as an ordinary window,
// the question gets its click through the timer, unlike the one asked during a save.
TEST_F(ShownForm, CtrlEnterWithoutSelectPressesOk)
{
    QuestionForm question;
    show(&question);
    press(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), question.cmdOK);
    settle();
    EXPECT_EQ(question.calls, QStringList{QStringLiteral("ok")});
}

TEST_F(ShownForm, CtrlNInAQuestionWithoutNewPressesNo)
{
    QuestionForm question;
    show(&question);
    press(focused(), Qt::Key_N);
    settle();
    EXPECT_EQ(question.calls, QStringList{QStringLiteral("no")});
}

// A form with two buttons named as an array, CmdFindB_0 and CmdFindB_1, that share one handler
// taking the index.
class FinderForm : public Form {
    Q_OBJECT
public:
    FinderForm()
    {
        for (int i = 0; i < 2; ++i) {
            auto* finder = new QPushButton(QStringLiteral("..."), this);
            finder->setObjectName(QStringLiteral("CmdFindB_%1").arg(i));
        }
        // Comes after the buttons are made and named, as the wiring goes by their names and can
        // only find those that exist.
        Form_Load();
    }
    QList<int> pressed;
public Q_SLOTS:
    void CmdFindB_Click(int Index) { pressed << Index; }
};

// Pressed in reverse order, so that the recorded 1, 0 can only come from the names and not from
// the order of the clicks.
TEST(FormWiring, ButtonArraysPassTheirIndexToOneHandler)
{
    FinderForm form;
    form.findChild<QPushButton*>(QStringLiteral("CmdFindB_1"))->click();
    form.findChild<QPushButton*>(QStringLiteral("CmdFindB_0"))->click();
    EXPECT_EQ(form.pressed, (QList<int>{1, 0}));
}

// The test form with the previous-level button added, which is what gives Ctrl+Backspace something
// to press.
class BackForm : public TestForm {
    Q_OBJECT
public:
    BackForm()
    {
        auto* back = new QPushButton(QStringLiteral("بازگشت"), this);
        back->setObjectName(QStringLiteral("cmdPer"));
    }
public Q_SLOTS:
    void cmdPer_Click() { calls << QStringLiteral("back"); }
};

TEST_F(ShownForm, CtrlBackspaceGoesBackALevelAndFocusesTheGrid)
{
    BackForm back;
    show(&back);
    back.cmdNew->setFocus();
    press(back.cmdNew, Qt::Key_Backspace);
    EXPECT_EQ(back.calls, QStringList{QStringLiteral("back")});
    EXPECT_EQ(focused(), back.MSH);
}

TEST_F(ShownForm, ActivationRecordsTheFormAndFocusesItsGrid)
{
    form->cmdNew->setFocus();
    // Showing the form may already have recorded it, so the pointer is cleared to prove that the
    // call below sets it.
    g_Active_Form = nullptr;
    MDL_Form_Activate(form.get());
    EXPECT_EQ(g_Active_Form, form.get());
    EXPECT_EQ(focused(), form->MSH);

    // With BottomRow at -1 the grid is passed over: activation leaves the focus where it was.
    form->MSH->setProperty("BottomRow", -1);
    form->cmdNew->setFocus();
    MDL_Form_Activate(form.get());
    EXPECT_EQ(focused(), form->cmdNew);

    // Destroying the recorded form must reset the global pointer, or later code would follow it to
    // a dead window.
    form.reset();
    EXPECT_EQ(g_Active_Form, nullptr);
}

#include "form_keys_test.moc"
