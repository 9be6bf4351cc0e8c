/*
 * Checks how a failure is turned into an error kind and number and what the handler then does with
 * it. A failed statement goes through MDL_Classify_Error to MDL_Error_Handler, whose effects are
 * collected from three sides: ScriptedPrompter records message boxes and windows, logLines reads
 * the log files back and SentStatus catches the status datagrams. One group of tests provokes real
 * driver errors on an engine, one feeds hand-made driver codes to the classifier and one runs the
 * handler without a database. They share program globals such as g_Today and g_Path_Error, which
 * are set before the handler is called because its records and paths depend on them.
 */
#include "core/engine_open.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/logs.h"
#include "support/engine_fixture.h"
#include "support/file_mode.h"
#include "support/right_to_left.h"
#include "support/scripted_prompter.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The expected texts are compared letter by letter and are spelled with the Arabic forms of yeh
// and kaf. An editor or tool that turns these into the Persian forms would make the tests fail
// although the words look alike.
const QString Duplicate = QStringLiteral("اين كد تكراري است");
const QString InUse = QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد");
const QString MissingReference = QStringLiteral("كد ورودي شما در بانك اطلاعاتي موجود نمي باشد");
const QString DatabaseNotFound = QStringLiteral("بانك اطلاعاتي پيدا نشد، لطفا بانك اطلاعاتي را چك نمائيد");
const QString NotInstalled = QStringLiteral("نصب برنامه كامل انجام نشده است لطفا برنامه را مجدد نصب نمائيد");
const QString FormCaption = QStringLiteral("خيرين عمومي");

// A log that does not exist gives an empty list, so a count of 0 also covers a file that was not
// written. Skipping empty parts drops the piece after the final line feed; a carriage return would
// stay in the last field and show up there.
QStringList logLines(const QString& fileName)
{
    QFile file(QDir(MDL_Log_Folder()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Records the status datagrams the handler sends while it lives.
struct SentStatus {
    QList<std::pair<qint32, QString>> sent;
    SentStatus()
    {
        // The lambda holds the address of this object, so the destructor must put an empty sender
        // in its place before the list goes away. Otherwise a later error would append to a dead
        // object.
        MDL_Set_Status_Sender([this](qint32 kind, const QString& text) { sent.append({kind, text}); });
    }
    ~SentStatus() { MDL_Set_Status_Sender({}); }
};

}

// ---- Real driver errors on both engines ------------------------------------------------------

class ErrorHandlerOnEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so its outcome has to be
        // asked for here before the connections are used.
        if (HasFatalFailure())
            return;
        openCommonAndProgram();
        // A fixed date and program title make the log fields and the box titles predictable.
        g_Today = QStringLiteral("1394/06/01");
        g_Title_Pr = QStringLiteral("Velmaris");
        // The rows are chosen for the failures below: parent 1 is referenced by child 1, parent 2
        // can be renamed to the taken name 'a', and parent 99 does not exist. SQLite enforces
        // REFERENCES only while foreign keys are switched on for the connection, so the T_Child
        // cases depend on that as well.
        for (const char* sql : {
                 "CREATE TABLE T_Parent (Code INTEGER PRIMARY KEY, Name VARCHAR(20) NOT NULL UNIQUE)",
                 "CREATE TABLE T_Child (Code INTEGER PRIMARY KEY, Code_P INTEGER REFERENCES T_Parent (Code))",
                 "INSERT INTO T_Parent (Code, Name) VALUES (1, 'a')",
                 "INSERT INTO T_Parent (Code, Name) VALUES (2, 'b')",
                 "INSERT INTO T_Child (Code, Code_P) VALUES (1, 1)",
             }) {
            QSqlQuery query(Con_H.database());
            ASSERT_TRUE(query.exec(QString::fromUtf8(sql))) << sql << query.lastError().text().toStdString();
        }
    }

    // Runs a statement that must fail, with its values bound, and classifies its error.
    AppError failing(const QString& sql, const QVariantList& values)
    {
        QSqlQuery query(Con_H.database());
        // The result of prepare is not checked, because a server may already refuse the statement
        // here, for instance over a missing table. The exec below then fails too, and that is the
        // failure the test asks for.
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        EXPECT_FALSE(query.exec()) << sql.toStdString();
        // The query is handed over whole because the error code alone is not enough: the same
        // broken rule gets a different kind for an INSERT than for an UPDATE.
        return MDL_Classify_Error(query);
    }
};

TEST_P(ErrorHandlerOnEngine, DriverErrorsGetTheirMessagesLogsAndWindows)
{
    // ProgramTitle stands for g_Title_Pr and Caption for the title of the form that was passed in.
    enum Title { None, ProgramTitle, Caption };
    struct Case {
        const char* what;
        const char* sql;
        QVariantList values;
        ErrorKind kind;
        qint32 number;
        QString message;  // empty: no message box
        Title title;
        bool window;      // error window shown and Error.log written
    };
    // One violated rule splits by statement. A repeated unique value is DuplicateKey on INSERT,
    // but DuplicateChange with the number ChangesRejected on UPDATE. A broken reference is InUse
    // on DELETE, MissingReference on INSERT and UpdateConflict on UPDATE, and the last shows
    // neither box nor window. Since each statement fails, the rows from SetUp stay unchanged and
    // the cases can share them.
    const Case cases[] = {
        {"duplicate key on insert", "INSERT INTO T_Parent (Code, Name) VALUES (?, ?)", {1, "x"},
         ErrorKind::DuplicateKey, ErrorNumber::StatementFailed, Duplicate, ProgramTitle, false},
        {"duplicate unique value on insert", "INSERT INTO T_Parent (Code, Name) VALUES (?, ?)", {3, "a"},
         ErrorKind::DuplicateKey, ErrorNumber::StatementFailed, Duplicate, ProgramTitle, false},
        {"duplicate on a changed row", "UPDATE T_Parent SET Name = ? WHERE Code = ?", {"a", 2},
         ErrorKind::DuplicateChange, ErrorNumber::ChangesRejected, Duplicate, ProgramTitle, false},
        {"delete of a referenced row", "DELETE FROM T_Parent WHERE Code = ?", {1},
         ErrorKind::InUse, ErrorNumber::StatementFailed, InUse, Caption, false},
        {"insert of a missing reference", "INSERT INTO T_Child (Code, Code_P) VALUES (?, ?)", {2, 99},
         ErrorKind::MissingReference, ErrorNumber::StatementFailed, MissingReference, Caption, false},
        {"update conflict", "UPDATE T_Child SET Code_P = ? WHERE Code = ?", {99, 1},
         ErrorKind::UpdateConflict, ErrorNumber::StatementFailed, QString(), None, false},
        {"other rule of the schema", "UPDATE T_Parent SET Name = NULL WHERE Code = ?", {2},
         ErrorKind::Other, ErrorNumber::StatementFailed, QString(), None, true},
        {"anything else", "SELECT Code FROM T_Missing WHERE Code = ?", {1},
         ErrorKind::Other, ErrorNumber::Fail, QString(), None, true},
    };
    QWidget form;
    form.setWindowTitle(FormCaption);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The logs of the previous case are removed so that the line counts below belong to this
        // case alone. The prompter and the status recorder are new on each round for the same
        // reason.
        QDir(MDL_Log_Folder()).removeRecursively();
        ScriptedPrompter script;
        // Message boxes are answered with Yes and the error window is rejected, so nothing waits
        // for a user.
        script.everyAnswer = MsgAnswer::Yes;
        script.reject({"frmError"});
        SentStatus status;

        const AppError error = failing(QString::fromUtf8(c.sql), c.values);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.number, c.number);
        EXPECT_FALSE(error.description.isEmpty());

        MDL_Error_Handler(&form, error, QStringLiteral("Test_Save"));
        // The last error is kept in the globals for the silent kinds too, not just for those that
        // show something.
        EXPECT_EQ(g_Last_Err_Number, c.number);
        EXPECT_EQ(g_Last_Err_Text, error.description);

        if (c.message.isEmpty()) {
            EXPECT_TRUE(script.messages.empty());
        } else {
            // ASSERT rather than EXPECT, because shown(0) needs an entry to exist.
            ASSERT_EQ(script.messages.size(), 1u);
            EXPECT_EQ(script.shown(0).text, c.message);
            EXPECT_EQ(script.shown(0).kind, MsgKind::Notice);
            EXPECT_EQ(script.shown(0).title, std::optional<QString>(c.title == Caption ? FormCaption : g_Title_Pr));
        }
        EXPECT_EQ(script.windowsShown, c.window ? QStringList{QStringLiteral("frmError")} : QStringList{});

        // Log.log gets one line whatever the kind, even for the update conflict that shows
        // nothing, while Error.log and the status datagram go together with the error window.
        const QStringList activity = logLines(QStringLiteral("Log.log"));
        ASSERT_EQ(activity.size(), 1);
        const QStringList fields = activity[0].split(QLatin1Char('\t'));
        // A record has six fields separated by tabs: the number comes first, the date second and
        // the sender fifth. The sixth is empty in Log.log although the form has a caption; in
        // Error.log the same place carries that caption.
        ASSERT_EQ(fields.size(), 6);
        EXPECT_EQ(fields[0], QString::number(c.number));
        EXPECT_EQ(fields[1], g_Today);
        EXPECT_EQ(fields[4], QStringLiteral("Test_Save"));
        EXPECT_EQ(fields[5], QString());

        const QStringList shown = logLines(QStringLiteral("Error.log"));
        EXPECT_EQ(shown.size(), c.window ? 1 : 0);
        EXPECT_EQ(status.sent.size(), c.window ? 1 : 0);
        // EXPECT does not stop the test, so the sizes are asked again before the entries are
        // indexed.
        if (c.window && shown.size() == 1 && status.sent.size() == 1) {
            EXPECT_EQ(shown[0].split(QLatin1Char('\t')).value(5), FormCaption);
            EXPECT_EQ(status.sent[0].first, 2);
            // The datagram text starts with the number, then the sender in braces and a colon,
            // then the description.
            EXPECT_TRUE(status.sent[0].second.startsWith(QString::number(c.number) + QStringLiteral(" {Test_Save}: ")));
        }
    }
}

TEST_P(ErrorHandlerOnEngine, AFormWithoutCaptionGivesEmptyTitlesAndCaptionField)
{
    // Three errors cover the two ways to have no caption: no form at all, and a form without a
    // title. The first two end in message boxes, the third in the error window and Error.log.
    ScriptedPrompter script;
    script.everyAnswer = MsgAnswer::Yes;
    script.reject({"frmError"});
    MDL_Error_Handler(nullptr, failing(QStringLiteral("DELETE FROM T_Parent WHERE Code = ?"), {1}),
                      QStringLiteral("MDL_Delete_Recordset"));
    QWidget untitled;
    MDL_Error_Handler(&untitled, failing(QStringLiteral("INSERT INTO T_Child (Code, Code_P) VALUES (?, ?)"), {2, 99}),
                      QStringLiteral("MDL_Update_Recordset"));
    MDL_Error_Handler(&untitled, failing(QStringLiteral("SELECT * FROM T_Missing"), {}),
                      QStringLiteral("MDL_Open_Recordset"));

    ASSERT_EQ(script.messages.size(), 2u);
    for (const auto& shown : script.messages)
        EXPECT_EQ(shown.title, std::optional<QString>(QString()));
    const QStringList errors = logLines(QStringLiteral("Error.log"));
    ASSERT_EQ(errors.size(), 1);
    // The default "missing" tells an empty sixth field from a record that has too few fields.
    EXPECT_EQ(errors[0].split(QLatin1Char('\t')).value(5, QStringLiteral("missing")), QString());
}

TEST_P(ErrorHandlerOnEngine, LostServerConnectionIsClassifiedAsLost)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "an embedded database has no server to lose";
    // Both ways a helper may meet it: a plain statement gets the server's farewell code; a
    // prepared one loses the farewell to the prepare and fails without any code.
    for (const bool prepared : {false, true}) {
        // The program's connection is opened afresh on each round, because the previous round
        // ended its session on the server.
        ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok);
        QSqlQuery pid(Con_H.database());
        // The process number has to be asked for on Con_H itself, since it names the session that
        // runs the query. The order to end it goes through Con, whose own session survives and can
        // report success.
        ASSERT_TRUE(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
        QSqlQuery terminate(Con.database());
        terminate.prepare(QStringLiteral("SELECT pg_terminate_backend(?)"));
        terminate.addBindValue(pid.value(0));
        ASSERT_TRUE(terminate.exec());

        QSqlQuery query(Con_H.database());
        const QString sql = QStringLiteral("SELECT Code FROM T_Parent WHERE Code = 1");
        // The statement is valid and its table exists, so it can fail here just because the
        // session is gone. Both branches must lead to the same kind, with or without a code from
        // the server.
        ASSERT_FALSE(prepared ? query.prepare(sql) && query.exec() : query.exec(sql));
        const AppError error = MDL_Classify_Error(query);
        EXPECT_EQ(error.kind, ErrorKind::ConnectionLost) << "prepared " << prepared;
        EXPECT_EQ(error.number, ErrorNumber::Fail) << "prepared " << prepared;
    }
}

VELMARIS_ON_EVERY_ENGINE(ErrorHandlerOnEngine);

// ---- Classification of codes the tests cannot easily provoke ---------------------------------

TEST(ErrorClassification, DriverCodesAndStatements)
{
    struct Case {
        const char* code;
        QSqlError::ErrorType type;
        const char* statement;
        ErrorKind kind;
        qint32 number;
    };
    // Numeric codes are in SQLite's form, five-character ones in PostgreSQL's. The statement's
    // first word decides where the code leaves a choice: 787 with "Delete From X" is InUse, with
    // "SELECT 1" it is Other. Leading blanks, a line feed, an opening bracket and the letter case
    // must not hide that word, and 23505 without a statement counts as DuplicateKey. With an empty
    // code the error type decides: ConnectionError gives ServerUnreachable, StatementError gives
    // Other.
    const Case cases[] = {
        {"1555", QSqlError::StatementError, "  insert into X values (1)", ErrorKind::DuplicateKey, ErrorNumber::StatementFailed},
        {"2579", QSqlError::StatementError, "REPLACE INTO X VALUES (1)", ErrorKind::DuplicateKey, ErrorNumber::StatementFailed},
        {"2067", QSqlError::StatementError, "\nupdate X set A = 1", ErrorKind::DuplicateChange, ErrorNumber::ChangesRejected},
        {"23505", QSqlError::StatementError, "", ErrorKind::DuplicateKey, ErrorNumber::StatementFailed},
        {"787", QSqlError::StatementError, "Delete From X", ErrorKind::InUse, ErrorNumber::StatementFailed},
        {"23503", QSqlError::StatementError, "(DELETE FROM X)", ErrorKind::InUse, ErrorNumber::StatementFailed},
        {"787", QSqlError::StatementError, "SELECT 1", ErrorKind::Other, ErrorNumber::StatementFailed},
        {"1299", QSqlError::StatementError, "INSERT INTO X VALUES (NULL)", ErrorKind::Other, ErrorNumber::StatementFailed},
        {"23502", QSqlError::StatementError, "INSERT INTO X VALUES (NULL)", ErrorKind::Other, ErrorNumber::StatementFailed},
        {"26", QSqlError::StatementError, "SELECT 1", ErrorKind::DatabaseDamaged, ErrorNumber::Fail},
        {"11", QSqlError::StatementError, "SELECT 1", ErrorKind::DatabaseDamaged, ErrorNumber::Fail},
        {"14", QSqlError::ConnectionError, "", ErrorKind::DatabaseNotFound, ErrorNumber::StatementFailed},
        {"270", QSqlError::ConnectionError, "", ErrorKind::DatabaseNotFound, ErrorNumber::StatementFailed},
        {"3D000", QSqlError::ConnectionError, "", ErrorKind::DatabaseNotFound, ErrorNumber::StatementFailed},
        {"08006", QSqlError::StatementError, "SELECT 1", ErrorKind::ConnectionLost, ErrorNumber::Fail},
        {"57P01", QSqlError::StatementError, "SELECT 1", ErrorKind::ConnectionLost, ErrorNumber::Fail},
        {"08001", QSqlError::ConnectionError, "", ErrorKind::ServerUnreachable, ErrorNumber::Fail},
        {"", QSqlError::ConnectionError, "", ErrorKind::ServerUnreachable, ErrorNumber::Fail},
        {"", QSqlError::StatementError, "SELECT 1", ErrorKind::Other, ErrorNumber::Fail},
        {"1", QSqlError::StatementError, "SELECT 1", ErrorKind::Other, ErrorNumber::Fail},
        {"42P01", QSqlError::StatementError, "SELECT 1", ErrorKind::Other, ErrorNumber::Fail},
    };
    for (const Case& c : cases) {
        // The two texts are the same for all rows, so the result can depend just on the type, the
        // code and the statement.
        const QSqlError error(QStringLiteral("driver"), QStringLiteral("database"), c.type, QString::fromLatin1(c.code));
        const AppError classified = MDL_Classify_Error(error, QString::fromLatin1(c.statement));
        EXPECT_EQ(classified.kind, c.kind) << c.code << " " << c.statement;
        EXPECT_EQ(classified.number, c.number) << c.code << " " << c.statement;
    }
}

// ---- The handler without a database -----------------------------------------------------------

class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date reappears in the text of the error window, which one of the tests compares.
        g_Today = QStringLiteral("1394/06/01");
        // The handler's notices and its window are what these tests are about.
        script.everyAnswer = MsgAnswer::Yes;
        script.reject({"frmError"});
    }
    // Members are built from top to bottom and destroyed in reverse, so home is there before the
    // prompter and the status recorder and outlives both.
    ProgramHome home;
    ScriptedPrompter script;
    SentStatus status;
};

TEST_F(ErrorHandlerTest, MissingComponentWarnsShowsTheWindowAndClosesTheForm)
{
    QDialog form;
    form.setWindowTitle(FormCaption);
    // The form is shown first, since otherwise its being invisible at the end would not prove that
    // the handler closed it.
    form.show();
    // This form of the handler takes a bare number and text, without a classified error, so the
    // number alone selects the treatment.
    MDL_Error_Handler(&form, ErrorNumber::MissingComponent, QStringLiteral("Can't create object"),
                      QStringLiteral("Form_Load"));

    // Here a box and the error window both appear, unlike the classified database errors above,
    // which give one or the other or neither. The box is a Stop with a fixed title and does not
    // use the form's caption.
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.shown(0).text, NotInstalled);
    EXPECT_EQ(script.shown(0).kind, MsgKind::Stop);
    EXPECT_EQ(script.shown(0).title, std::optional<QString>(QStringLiteral("خطا")));
    EXPECT_EQ(script.windowsShown, QStringList{QStringLiteral("frmError")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(logLines(QStringLiteral("Log.log")).size(), 1);
    EXPECT_EQ(logLines(QStringLiteral("Error.log")).size(), 1);
    ASSERT_EQ(status.sent.size(), 1);
    EXPECT_EQ(status.sent[0], std::make_pair(qint32(2), QStringLiteral("429 {Form_Load}: Can't create object")));
}

TEST_F(ErrorHandlerTest, DatabaseNotFoundIsAMessageTitledWithTheForm)
{
    QWidget form;
    form.setWindowTitle(FormCaption);
    // The error is put together by hand, so no database is needed. The kind selects the box: the
    // same number StatementFailed with the kind Other leads to the error window instead.
    MDL_Error_Handler(&form, AppError{ErrorNumber::StatementFailed, QStringLiteral("file is not a database"),
                                      ErrorKind::DatabaseNotFound},
                      QStringLiteral("MDL_Open_Recordset"));
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.shown(0).text, DatabaseNotFound);
    EXPECT_EQ(script.shown(0).title, std::optional<QString>(FormCaption));
    EXPECT_TRUE(script.windowsShown.isEmpty());
}

TEST_F(ErrorHandlerTest, MissingLogFolderIsCreatedWhereverItIsAndItsLogsAreOwnerOnly)
{
    const mode_t savedMask = ::umask(022);
    // The first folder lacks its parents as well, so the whole path has to be made. The second is
    // an empty setting, for which the folder Error under the program's home is expected.
    for (const QString& folder : {home.path() + QStringLiteral("/deep/er/Error/"), QString()}) {
        g_Path_Error = folder;
        const QString expected = folder.isEmpty() ? home.path() + QStringLiteral("/Error/") : folder;
        QDir(expected).removeRecursively();
        // The description holds a line break and a tab, the two characters that would break a
        // record into more lines or fields.
        MDL_Error_Handler(nullptr, 9, QStringLiteral("Subscript out of range\r\nsecond\tline"), QStringLiteral("Main"));
        // Both paths are cleaned first, so a trailing slash on one side makes no difference.
        EXPECT_EQ(QDir::cleanPath(MDL_Log_Folder()), QDir::cleanPath(expected));
        const QStringList activity = logLines(QStringLiteral("Log.log"));
        ASSERT_EQ(activity.size(), 1) << folder.toStdString();
        // The carriage return and line feed together become one space and the tab another, so the
        // record stays on one line and its fields keep their places.
        EXPECT_EQ(activity[0].split(QLatin1Char('\t')).value(3), QStringLiteral("Subscript out of range second line"));
        EXPECT_EQ(logLines(QStringLiteral("Error.log")).size(), 1);
        // Records name users, databases and statements: readable by their owner only.
        for (const QString& log : {QStringLiteral("Log.log"), QStringLiteral("Error.log")})
            EXPECT_EQ(fileMode(expected + log), 0600) << log.toStdString();
    }
    ::umask(savedMask);
    // The datagram carries the description unchanged, line break and tab included; just the log
    // record is flattened.
    EXPECT_EQ(status.sent.back().second, QStringLiteral("9 {Main}: Subscript out of range\r\nsecond\tline"));
}

TEST_F(ErrorHandlerTest, ErrorWindowCarriesTheLastErrorAndTogglesItsDetails)
{
    // The flags start with the opposite of what is expected, and the heights start equal, so the
    // checks below fail if the window script never runs.
    struct Seen {
        QString caption, heading, details, moreBefore, moreAfter, moreAgain;
        int heightBefore = 0, heightAfter = 0, heightAgain = 0;
        bool detailsBefore = true, detailsAfter = false;
        bool okIsDefault = false;
    } seen;
    script.windows[QStringLiteral("frmError")] = [&seen](QDialog* window) {
        // Child widgets count as visible only while their window is shown, so this must come
        // before any isVisible call.
        window->show();
        auto* more = window->findChild<QPushButton*>(QStringLiteral("cmdMore"));
        auto* details = window->findChild<QPlainTextEdit*>(QStringLiteral("txtMore"));
        seen.caption = window->windowTitle();
        seen.heading = window->findChild<QLabel*>(QStringLiteral("lblCap"))->text();
        seen.details = details->toPlainText();
        seen.okIsDefault = window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault();
        seen.moreBefore = more->text();
        seen.heightBefore = window->height();
        seen.detailsBefore = details->isVisible();
        // A click runs its slots at once, so the button's text, the height and the visibility can
        // be read straight after it. The second click has to bring back the first state.
        more->click();
        seen.moreAfter = more->text();
        seen.heightAfter = window->height();
        seen.detailsAfter = details->isVisible();
        more->click();
        seen.moreAgain = more->text();
        seen.heightAgain = window->height();
        // Pressing OK ends the dialog, and its result is then returned to the caller that asked
        // for the window.
        window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return window->result();
    };
    MDL_Error_Handler(nullptr, 5, QStringLiteral("Invalid procedure call"), QStringLiteral("MDL_Grid_Fill"));

    // The global title holds the plain number. The window's heading adds invisible direction marks
    // around it, so the two are compared with different strings.
    EXPECT_EQ(g_Error_Title, QStringLiteral("خطاي شماره 5"));
    // Just the start and the end of the text are compared. The lines between them are left open,
    // so they may vary with the machine.
    EXPECT_TRUE(g_Error_Text.startsWith(QStringLiteral("Date : (1394/06/01)")));
    EXPECT_TRUE(g_Error_Text.endsWith(QStringLiteral("\r\nErrorNumber : 5\r\nDescription : Invalid procedure call"
                                                     "\r\nErrSender : MDL_Grid_Fill")));
    EXPECT_EQ(seen.caption, g_Title_Pr);
    // The number keeps its sign before its digits in the right-to-left heading.
    EXPECT_EQ(seen.heading, QStringLiteral("خطاي شماره \u20665\u2069"));
    EXPECT_TRUE(seen.details.contains(QStringLiteral("Description : Invalid procedure call")));
    EXPECT_TRUE(seen.okIsDefault);
    EXPECT_EQ(seen.moreBefore, QStringLiteral(">>"));
    EXPECT_FALSE(seen.detailsBefore);
    EXPECT_EQ(seen.moreAfter, QStringLiteral("<<"));
    EXPECT_TRUE(seen.detailsAfter);
    EXPECT_GT(seen.heightAfter, seen.heightBefore);
    EXPECT_EQ(seen.moreAgain, QStringLiteral(">>"));
    // Exact equality: closing the details must undo the growth completely, or the window would get
    // larger with each pair of clicks.
    EXPECT_EQ(seen.heightAgain, seen.heightBefore);
}

// The error window's details read left to right, and a path in them reads in order from its root
// to its end whatever letters its folders' names use; a Persian description reads right to left,
// its words before the path to the path's right and those after it to its left.
TEST_F(ErrorHandlerTest, APathInTheDetailsReadsInOrder)
{
    const struct {
        const char* what;
        QString description;
        QString path;
        QString before;  // a word of the description just before the path
        QString after;   // and just after it
    } cases[] = {
        {"an export not written", QStringLiteral("فايل «/home/clerk/گزارش ها/1405/list.xlsx» نوشته نشد: Permission denied"),
         QStringLiteral("/home/clerk/گزارش ها/1405/list.xlsx"), QStringLiteral("فايل"), QStringLiteral("نوشته")},
        {"the driver's English with a Persian folder",
         QStringLiteral("Cannot open database \"E_Velmaris\": /home/clerk/داده/1405/E_Velmaris.db (Permission denied)"),
         QStringLiteral("/home/clerk/داده/1405/E_Velmaris.db"), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString details;
        // The entry is replaced on each round because the lambda refers to that round's own
        // details string. The window need not be shown, since its text is already filled in when
        // the script gets it.
        script.windows[QStringLiteral("frmError")] = [&details](QDialog* window) {
            details = window->findChild<QPlainTextEdit*>(QStringLiteral("txtMore"))->toPlainText();
            return int(QDialog::Accepted);
        };
        MDL_Error_Handler(nullptr, ErrorNumber::Fail, c.description, QStringLiteral("MDL_Excell_Fill_Data"));

        // The details are cut into lines so that the description can be laid out alone. If no line
        // carries the label, value(0) gives an empty string and the checks below fail.
        const QString line = details.split(QLatin1Char('\n')).filter(QStringLiteral("Description : ")).value(0);
        const auto layout = oneLine(line, Qt::LeftToRight);
        EXPECT_EQ(pathOutOfOrder(*layout, c.path), QString()) << line.toStdString();
        // The label is the 11 letters of "Description" at the start of the line.
        const DrawnSpan label = drawnSpan(*layout, 0, 11);
        // The path is located by its first slash and the last occurrence of its final character,
        // such as the x of list.xlsx, so marks inserted inside it do not upset the search. A new
        // case must therefore have no slash before the path and must not repeat that final
        // character after it.
        const int pathStart = int(line.indexOf(QLatin1Char('/')));
        const DrawnSpan path = drawnSpan(*layout, pathStart, int(line.lastIndexOf(c.path.back())) + 1 - pathStart);
        EXPECT_LT(label.right, path.left) << "«Description» first";
        // The second case is English around the path and names no neighbouring words, so the
        // label's place is all there is to compare.
        if (c.before.isEmpty())
            continue;
        // From left to right the expected order is the label, the words after the path, the path,
        // the words before it: the description runs right to left inside a line that runs left to
        // right.
        const DrawnSpan before = drawnSpan(*layout, int(line.indexOf(c.before)), int(c.before.size()));
        const DrawnSpan after = drawnSpan(*layout, int(line.indexOf(c.after)), int(c.after.size()));
        EXPECT_GT(before.left, path.right) << "the words before the path stand right of it";
        EXPECT_LT(after.right, path.left) << "the words after the path stand left of it";
        EXPECT_LT(label.right, after.left) << "«Description» first";
    }
}
