// frmSQL: what runs without a question and what only after one, the grid and the list, loading a
// file, its own connection and its right.
#include "shell_database.h"
#include "support/enter_keys.h"
#include "support/keyboard.h"
#include "support/open_windows.h"

#include "core/globals.h"
#include "forms_common/form_show.h"
#include "forms_common/grid_export.h"
#include "shell/sql_window.h"
#include "shell/window_table.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The window's question, compared whole with the message shown, so a change of its wording has to
// be made here too.
const QString Warning = QStringLiteral("اين فرمان اجرايي است و ممكن است اطلاعات شما را حذف و يا تغيير دهد آيا "
                                       "مطمئن به ادامه هستيد؟");
const QString Done = QStringLiteral("فرمان با موفقيت اجرا شد");

// Gives a test a table of two rows, ids 1 and 2, and an open window. The expected counts below
// start from those two rows.
class SqlWindow : public ShellDatabase {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp ends that function alone, so the failure is looked
        // for here before the database is used.
        ShellDatabase::SetUp();
        if (HasFatalFailure())
            return;
        logInAsMaster();
        // The printing test turns this on around its preview and puts it off again.
        MDL_Set_Modal_Showing(false);
        exec(QStringLiteral("CREATE TABLE Sql_Test (ID INTEGER, Name VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO Sql_Test (ID, Name) VALUES (1, 'يك')"));
        exec(QStringLiteral("INSERT INTO Sql_Test (ID, Name) VALUES (2, 'دو')"));
        // Made last, since the window opens a connection of its own and the table should be there
        // by then.
        window = std::make_unique<frmSQL>();
        window->show();
    }

    void TearDown() override
    {
        // The window goes before the base class takes its part down, because its own connection
        // may still be open.
        window.reset();
        ShellDatabase::TearDown();
    }

    // Types the statement and presses the run button, answering a question with `answer`.
    void run(const QString& sql, MsgAnswer answer = MsgAnswer::Yes)
    {
        // Emptied so that asked() speaks of this run alone. The answers are replaced too, so one
        // left unused by a SELECT does not reach the next run.
        prompter.messages.clear();
        prompter.answers = {answer};
        window->txtSQL->setPlainText(sql);
        window->CmdSave_Click();
    }

    // Reads without the window, whose connection is a separate one. A change the window made but
    // did not commit would therefore not be counted.
    static int count() { return rows(QStringLiteral("SELECT count(*) FROM Sql_Test")).value(0).toInt(); }
    QStringList listLines() const
    {
        QStringList lines;
        for (int i = 0; i < window->ListError->count(); ++i)
            lines << window->ListError->item(i)->text();
        return lines;
    }
    // A message of whatever kind counts. The frmError window does not: a refused SELECT opens it
    // and this stays false.
    bool asked() const { return !prompter.messages.empty(); }
    // Gives 0 both for a grid without a model and for a model without columns, so a test for an
    // emptied grid holds whichever way the window empties it.
    int gridColumns() const { return window->MSH->model() ? window->MSH->model()->columnCount() : 0; }

    std::unique_ptr<frmSQL> window;
};

TEST_P(SqlWindow, SelectRunsWithoutAQuestionAndShowsItsRows)
{
    // Small letters and outer spaces must not turn a SELECT into something that asks.
    for (const char* sql : {"select ID, Name from Sql_Test order by ID", "   SELECT ID, Name FROM Sql_Test  "}) {
        run(QString::fromUtf8(sql));
        EXPECT_FALSE(asked()) << sql;
        EXPECT_TRUE(window->MSH->isVisibleTo(window.get()));
        EXPECT_FALSE(window->ListError->isVisibleTo(window.get()));
        // The list is hidden behind the grid here, yet it still gets its line of success.
        EXPECT_EQ(listLines(), QStringList{Done});
        // Stops the test here, as the next line goes through the pointer.
        ASSERT_NE(window->MSH->model(), nullptr);
        EXPECT_EQ(window->MSH->model()->rowCount(), 2);
        EXPECT_TRUE(window->cmdExport->isEnabled());
    }
    // No rows: the headings still show the grid.
    run(QStringLiteral("SELECT ID FROM Sql_Test WHERE ID > 5"));
    EXPECT_TRUE(window->MSH->isVisibleTo(window.get()));
    EXPECT_EQ(window->MSH->model()->rowCount(), 0);
}

// Text that is not exactly one SELECT is held back by the question, and No and Cancel both mean
// that nothing is run.
TEST_P(SqlWindow, AnythingButOneSelectAsksAndNoRunsNothing)
{
    // Fills the grid and the list and turns the export button on, so that the empty grid and list
    // found below are the work of the refused run and not just how the window opened.
    run(QStringLiteral("SELECT ID FROM Sql_Test"));
    // The second text begins with SELECT but carries a DELETE behind the semicolon, so its first
    // word must not decide. A blank text asks as well.
    for (const char* sql : {"UPDATE Sql_Test SET Name = 'x'", "SELECT 1; DELETE FROM Sql_Test", "   ",
                            "delete from Sql_Test"}) {
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel}) {
            run(QString::fromUtf8(sql), answer);
            ASSERT_EQ(prompter.messages.size(), 1u) << sql;
            EXPECT_EQ(prompter.shown(0).text, Warning);
            EXPECT_EQ(prompter.shown(0).kind, MsgKind::StopQuestion);
            EXPECT_EQ(prompter.shown(0).title, window->windowTitle());
            EXPECT_EQ(count(), 2) << sql;
            // A refusal empties the grid and the list but leaves the button as the SELECT before
            // it had set it.
            EXPECT_TRUE(window->cmdExport->isEnabled());
            EXPECT_EQ(gridColumns(), 0);
            EXPECT_TRUE(listLines().isEmpty());
        }
    }
}

// The opposite of a SELECT's outcome: a statement without rows brings the list forward, hides the
// grid and turns the export off.
TEST_P(SqlWindow, ConfirmedStatementRunsAndShowsTheList)
{
    run(QStringLiteral("UPDATE Sql_Test SET Name = 'سه' WHERE ID = 1"));
    EXPECT_TRUE(asked());
    EXPECT_EQ(rows(QStringLiteral("SELECT Name FROM Sql_Test WHERE ID = 1")).value(0), QStringLiteral("سه"));
    EXPECT_EQ(listLines(), QStringList{Done});
    EXPECT_TRUE(window->ListError->isVisibleTo(window.get()));
    EXPECT_FALSE(window->MSH->isVisibleTo(window.get()));
    EXPECT_FALSE(window->cmdExport->isEnabled());
}

// A confirmed list runs whole on both engines, or not at all.
TEST_P(SqlWindow, ConfirmedListRunsAllOrNothing)
{
    // For the two failing lists further down. The first list is expected to go through.
    prompter.reject({"frmError"});
    // The semicolon inside 'a;b' belongs to the value and must not split the statement. Two
    // inserts bring the 2 rows to 4, and the closing SELECT, run in the same list, already counts
    // them, so the grid shows 4.
    run(QStringLiteral("INSERT INTO Sql_Test (ID, Name) VALUES (3, 'a;b'); INSERT INTO Sql_Test (ID) VALUES (4);\n"
                       "SELECT count(*) AS N FROM Sql_Test"));
    EXPECT_TRUE(asked());
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(window->MSH->isVisibleTo(window.get()));
    EXPECT_EQ(window->MSH->model()->data(window->MSH->model()->index(0, 0)).toInt(), 4);

    // A statement that fails, and a check that fails only when the list commits.
    exec(QStringLiteral("CREATE TABLE Sql_Parent (ID INTEGER PRIMARY KEY)"));
    // The reference is checked at commit and not at the insert. In the second list below, P = 9
    // has no parent, yet the INSERT and the SELECT after it still succeed, and the failure comes
    // with the commit.
    exec(QStringLiteral("CREATE TABLE Sql_Child (P INTEGER REFERENCES Sql_Parent (ID) DEFERRABLE INITIALLY DEFERRED)"));
    // Both lists open with a DELETE that works by itself, so finding 4 rows afterwards shows that
    // it was rolled back.
    for (const char* sql : {"DELETE FROM Sql_Test; INSERT INTO No_Such_Table (ID) VALUES (1)",
                            "DELETE FROM Sql_Test; INSERT INTO Sql_Child (P) VALUES (9); SELECT P FROM Sql_Child"}) {
        run(QString::fromUtf8(sql));
        EXPECT_EQ(count(), 4) << sql;
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Sql_Child")).value(0), QStringLiteral("0"));
        ASSERT_EQ(listLines().size(), 1) << sql;
        EXPECT_TRUE(listLines()[0].startsWith(QStringLiteral("Error "))) << sql;
        // The second list had already read rows when its commit failed. They must not stay in the
        // grid, for they describe data that was undone.
        EXPECT_EQ(gridColumns(), 0) << sql;
    }
}

// A SELECT that fails asks nothing, but it ends with the list in front, since that is where the
// error can be read.
TEST_P(SqlWindow, RefusedStatementShowsTheErrorLine)
{
    prompter.reject({"frmError"});
    run(QStringLiteral("SELECT * FROM No_Such_Table"));
    EXPECT_FALSE(asked());
    ASSERT_EQ(listLines().size(), 1);
    // The line is built from the globals that hold the last error, so they must be read before
    // another database call can change them.
    EXPECT_EQ(listLines()[0], QStringLiteral("Error ") + QString::number(g_Last_Err_Number) + QStringLiteral(" : ")
                                  + g_Last_Err_Text);
    EXPECT_FALSE(window->MSH->isVisibleTo(window.get()));
    EXPECT_TRUE(window->ListError->isVisibleTo(window.get()));
}

// Whatever the reading of the text missed, a SELECT run without the question changes nothing.
TEST_P(SqlWindow, SelectThatWouldWriteIsRefusedOnPostgreSQL)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite runs only the first statement of a text, and its SELECT cannot write";
    prompter.reject({"frmError"});
    // nextval moves the sequence on, so this is a write in the shape of a single SELECT. Reading
    // the text lets it through without a question, and PostgreSQL itself refuses it because the
    // transaction is read-only.
    exec(QStringLiteral("CREATE SEQUENCE Sql_Seq"));
    run(QStringLiteral("SELECT nextval('sql_seq')"));
    EXPECT_FALSE(asked());
    ASSERT_EQ(listLines().size(), 1);
    EXPECT_TRUE(listLines()[0].contains(QStringLiteral("read-only"))) << listLines()[0].toStdString();
    // After an error PostgreSQL turns down further commands until the transaction is ended. A
    // SELECT that works now shows that the refused run did not leave its transaction open.
    run(QStringLiteral("SELECT ID FROM Sql_Test"));
    EXPECT_EQ(listLines(), QStringList{Done});
}

TEST_P(SqlWindow, LoadingAFileDoesNotRunIt)
{
    // Written by the Persian edition of Windows: "-- حذف" in Windows-1256.
    const QByteArray windows1256 = QByteArray("-- \xcd\xd0\xdd\r\nDELETE FROM Sql_Test");
    const QString path = home->file(QStringLiteral("old.SQL"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(windows1256);
    // Closed before the window reads it, so that the bytes are in the file and not in a buffer.
    file.close();

    // Taken in order by the two presses of the open button below.
    prompter.files = {path, QString()};
    window->cmdOpen_Click();
    // The bytes are not valid UTF-8, so the Persian word comes out right only if the file is read
    // in its own encoding. The CR LF arrives as one newline.
    EXPECT_EQ(window->txtSQL->toPlainText(), QStringLiteral("-- حذف\nDELETE FROM Sql_Test"));
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(asked());

    window->cmdOpen_Click();  // cancelled
    EXPECT_EQ(window->txtSQL->toPlainText(), QStringLiteral("-- حذف\nDELETE FROM Sql_Test"));
}

TEST_P(SqlWindow, HasItsOwnConnectionForItsLifetime)
{
    // Kept as a copy, because it is needed after the window has given its connection up.
    const QString name = window->connection().qtName();
    EXPECT_NE(name, Con_H.qtName());
    EXPECT_TRUE(window->connection().isOpen());
    EXPECT_EQ(window->connection().databaseName(), g_DBName_H);
    window->cmdExit_Click();
    // The connection is gone once the exit button has done its work, although the window object
    // itself lives on until TearDown.
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

TEST_P(SqlWindow, RowsArePrintedAndExportedAsTheGridShowsThem)
{
    run(QStringLiteral("SELECT ID, Name FROM Sql_Test ORDER BY ID"));
    QStringList opened;
    // The opener takes the place of starting a program and notes the path. It holds a reference to
    // the local list, so it has to be taken out again before the test ends.
    MDL_Set_Export_Opener([&](const QString& path) { opened << path; });
    const QString workbook = home->file(QStringLiteral("Export.xlsx"));
    prompter.files = {workbook};
    window->cmdExport_Click();
    MDL_Set_Export_Opener({});
    EXPECT_EQ(opened, QStringList{workbook});
    EXPECT_TRUE(QFile::exists(workbook));

    QString previewTitle;
    // Stands in for the user at the preview: it keeps the title while the dialog exists, then
    // closes it as rejected.
    prompter.windows.insert(QStringLiteral("P_frm_MSH"), [&](QDialog* dialog) {
        previewTitle = dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    MDL_Set_Modal_Showing(true);
    window->cmd_MSHPrint_Click();
    MDL_Set_Modal_Showing(false);
    // Only the end is compared, so the preview may put words of its own before the window's title.
    EXPECT_TRUE(previewTitle.endsWith(window->windowTitle())) << previewTitle.toStdString();
}

// The window by its keys: Enter is a new line of the statement; Ctrl+S runs it (a SELECT at once,
// anything else after the question); a Ctrl key the window has no button for leaves the text as
// it is; F12 closes.
TEST_P(SqlWindow, KeysOfTheWindow)
{
    showActive(window.get());
    const auto typeStatement = [&](const QString& first, const QString& second) {
        window->txtSQL->clear();
        window->txtSQL->setFocus();
        typeText(first);
        QTest::keyClick(window->txtSQL, Qt::Key_Return);
        typeText(second);
    };
    // Sends the key to whatever has the focus, so the caller sees to the focus first.
    const auto pressCtrl = [&](Qt::Key key) {
        pressHotkey(QApplication::focusWidget(), key);
    };
    typeStatement(QStringLiteral("SELECT ID, Name"), QStringLiteral("FROM Sql_Test"));
    EXPECT_EQ(QApplication::focusWidget(), window->txtSQL);
    EXPECT_EQ(window->txtSQL->toPlainText(), QStringLiteral("SELECT ID, Name\nFROM Sql_Test"));
    pressCtrl(Qt::Key_S);
    // Nothing was run before in this test, so two rows can only come from this Ctrl+S.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->MSH->model() && window->MSH->model()->rowCount() == 2; }, 5000));
    EXPECT_FALSE(asked());

    typeStatement(QStringLiteral("DELETE"), QStringLiteral("FROM Sql_Test"));
    // Set by hand, as the keys go round run(). The messages need no clearing, since the SELECT has
    // just been shown to leave none.
    prompter.answers = {MsgAnswer::No};
    window->txtSQL->setFocus();
    pressCtrl(Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked(); }, 5000));
    EXPECT_EQ(prompter.texts(), QStringList{Warning});
    EXPECT_EQ(count(), 2);

    for (const Qt::Key key : {Qt::Key_N, Qt::Key_D}) {
        window->txtSQL->setFocus();
        pressCtrl(key);
        EXPECT_EQ(window->txtSQL->toPlainText(), QStringLiteral("DELETE\nFROM Sql_Test"));
        EXPECT_TRUE(window->isVisible());
    }
    // Still the one question of the DELETE: neither Ctrl+N nor Ctrl+D asked or ran anything.
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(count(), 2);

    pressIn(window->txtSQL, Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
}

TEST_P(SqlWindow, OpensOnlyWithItsRight)
{
    // Removed first, so that visibleWindow can find only a window that MDL_Open_Form has opened.
    window.reset();
    MDL_Register_Sql_Window();
    // Ends the master login of SetUp, so that the rights given below decide.
    MDL_Reset_User();
    prompter.answers = {MsgAnswer::Yes};
    // Right 001 alone is turned away with the notice. The second user, with 102, gets the window.
    logIn(addUser({.code = 40}), {QStringLiteral("001")});
    EXPECT_FALSE(MDL_Open_Form(QStringLiteral("frmSQL")));
    EXPECT_EQ(visibleWindow<frmSQL>(), nullptr);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد")});

    logIn(addUser({.code = 41}), {QStringLiteral("102")});
    EXPECT_TRUE(MDL_Open_Form(QStringLiteral("frmSQL")));
    frmSQL* opened = visibleWindow<frmSQL>();
    ASSERT_NE(opened, nullptr);
    opened->close();
    // A deletion posted by close() waits for an event loop, and none is running here, so it is
    // carried out now, before the database is taken down.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

VELMARIS_ON_EVERY_ENGINE(SqlWindow);

}
