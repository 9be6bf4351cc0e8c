// The command line: splitting, judging the whole line before acting, and acting on it.
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/log_records.h"
#include "support/scripted_prompter.h"

#include "core/command_line.h"
#include "core/engine_open.h"
#include "core/globals.h"


namespace {

// Runs of separators and a trailing one make no empty arguments: "/U,,5\t\tpw," gives "/U", "5"
// and "pw". Blanks are left on the arguments here, " 5" included; trimming comes later, in
// MDL_Read_Command_Line. At most ten arguments are returned.
TEST(CommandLineParse, SplitsAtTabsAndCommasKeepingBlanks)
{
    const struct {
        const char* line;
        QStringList arguments;
        // True only when a non-empty eleventh argument was dropped: ten arguments followed by ",,"
        // leave it false.
        bool more;
    } cases[] = {
        {"", {}, false},
        {"/H", {"/H"}, false},
        {"/U, 5, pw", {"/U", " 5", " pw"}, false},
        {"/U,,5\t\tpw,", {"/U", "5", "pw"}, false},
        {" x.bak ", {" x.bak "}, false},
        {"1,2,3,4,5,6,7,8,9,10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, false},
        {"1,2,3,4,5,6,7,8,9,10,11", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, true},
        {"1,2,3,4,5,6,7,8,9,10,,", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, false},
    };
    for (const auto& c : cases) {
        // Starts filled, so a parse that added to the list instead of replacing it would fail, the
        // empty line included.
        QStringList arguments{"left over"};
        bool more = false;
        EXPECT_EQ(MDL_Parse_List(QString::fromUtf8(c.line), arguments, &more), c.arguments.size()) << c.line;
        EXPECT_EQ(arguments, c.arguments) << c.line;
        EXPECT_EQ(more, c.more) << c.line;
    }
}

// Joining with a blank turns "/U,", "5,", "pw" into "/U, 5, pw", so the commas the user typed
// still separate the arguments and the added blanks are trimmed when the line is read.
TEST(CommandLineParse, ProgramArgumentsAreJoinedByBlanks)
{
    MDL_Set_Command_Line({"/U,", "5,", "pw"});
    EXPECT_EQ(MDL_Command_Line_Text(), QStringLiteral("/U, 5, pw"));
    // The text is kept between calls, so an empty list has to clear what the call before it set.
    MDL_Set_Command_Line({});
    EXPECT_TRUE(MDL_Command_Line_Text().isEmpty());
}

// Splits and judges a line without acting on it. `more` has to be handed on, as it is the only
// sign that arguments beyond the tenth were dropped.
CommandLineRequest read(const char* line)
{
    QStringList arguments;
    bool more = false;
    MDL_Parse_List(QString::fromUtf8(line), arguments, &more);
    return MDL_Read_Command_Line(arguments, more);
}

TEST(CommandLineRead, SwitchesTakeTheirTrimmedArguments)
{
    // A lower-case switch is accepted and the blanks around each argument go, while the one inside
    // "pass word" stays.
    CommandLineRequest request = read(" /u , 100 , pass word ");
    ASSERT_TRUE(request.refusal.isEmpty()) << request.refusal.toStdString();
    // Stops the test before the login is dereferenced below, as the request holds one only when
    // the line asked for it.
    ASSERT_TRUE(request.login);
    EXPECT_EQ(request.login->code, "100");
    EXPECT_EQ(request.login->password, "pass word");

    request = read("-R, e_velmaris , /backups/x.bak");
    ASSERT_TRUE(request.restore);
    // The name is matched without regard to case and comes back in the program's own spelling.
    EXPECT_EQ(request.restore->database, "E_Velmaris");
    EXPECT_EQ(request.restore->file, "/backups/x.bak");

    // The file of "/R" is not taken as a bare backup file of the program database.
    request = read("/R, E_Sorvane, \"/backups/common.BAK\"");
    ASSERT_TRUE(request.restore);
    EXPECT_EQ(request.restore->database, "E_Sorvane");
    EXPECT_EQ(request.restore->file, "/backups/common.BAK");

    request = read("/R, E_RQ_094, y.BAK");
    // The number in the name is normalised: "094" becomes "94".
    EXPECT_EQ(request.restore->database, "E_RQ_94");

    EXPECT_TRUE(read("/?").help);
    EXPECT_TRUE(read("-h").help);
    EXPECT_EQ(read("/S, SELECT 1 ").statements, QStringList{"SELECT 1"});
}

// A path without a switch counts as a restore when it ends in ".bak" in any case; quotes are
// removed and the spelling of the path is kept. It may also follow the arguments of another
// switch, as after "/U, 5, pw". The accepted paths here all have a folder; the bare name "a.bak"
// is refused in the next test.
TEST(CommandLineRead, BareBackupFileRestoresTheProgramDatabase)
{
    const struct {
        const char* line;
        const char* file;
    } cases[] = {
        {"\"/data/Day 1.bak\"", "/data/Day 1.bak"},
        {"/data/x.BaK", "/data/x.BaK"},
        {"/U, 5, pw, /b/y.bak", "/b/y.bak"},
    };
    for (const auto& c : cases) {
        const CommandLineRequest request = read(c.line);
        ASSERT_TRUE(request.refusal.isEmpty()) << c.line << ": " << request.refusal.toStdString();
        ASSERT_TRUE(request.restore) << c.line;
        EXPECT_EQ(request.restore->database, g_DBName_H);
        EXPECT_EQ(request.restore->file, QString::fromUtf8(c.file));
    }
}

// An argument that is blank once trimmed, or an empty pair of quotes, counts as missing. In the
// last case "/H" and ten numbers make eleven arguments, so `more` is set and the line is refused
// for its length although it begins with a valid switch.
TEST(CommandLineRead, MistakesRefuseTheWholeLine)
{
    const struct {
        const char* line;
        // A fragment the refusal must contain, not the whole message.
        const char* says;
    } cases[] = {
        {"/X", "آرگومان ناشناخته در خط فرمان: /X"},
        {"a.bak", "آرگومان ناشناخته در خط فرمان: a.bak"},
        {"hello", "آرگومان ناشناخته"},
        {"/U, 5", "آرگومانهاي لازم را ندارد: /U"},
        {"/U, , pw", "آرگومانهاي لازم را ندارد: /U"},
        {"/S", "آرگومانهاي لازم را ندارد: /S"},
        {"/R, E_Velmaris", "آرگومانهاي لازم را ندارد: /R"},
        {"/R,E_Velmaris,\"\"", "آرگومانهاي لازم را ندارد: /R"},
        {"/U, five, pw", "كد كاربر در خط فرمان عدد نيست: five"},
        {"/R, master, x.bak", "بانك اطلاعاتي خط فرمان در اين برنامه نيست: master"},
        // A statement with a comma would run cut short: the rest is an unknown argument.
        {"/S, INSERT INTO T VALUES (1, 2)", "آرگومان ناشناخته در خط فرمان: 2)"},
        {"/H,1,2,3,4,5,6,7,8,9,10", "بيش از ده آرگومان"},
    };
    for (const auto& c : cases) {
        const CommandLineRequest request = read(c.line);
        EXPECT_TRUE(request.refusal.contains(QString::fromUtf8(c.says)))
            << c.line << " gave: " << request.refusal.toStdString();
    }
}

TEST(CommandLineRead, HelpTextAsPrinted)
{
    // Compared exactly, line ends and column blanks included, so a change to the help text has to
    // be made here as well.
    EXPECT_EQ(MDL_Command_Line_Help(),
              QStringLiteral("Velmaris\r\n\r\nCommand Line Arguments Help:\r\n"
                             "   /H                                                         (Help Command)\r\n"
                             "   /U, Username, Pasword                       (Fast User Mode)\r\n"
                             "   /R, Database Name, BackUp File Dir    (Restore Databae From Back Up File)\r\n"));
}

// Acting on a line, with the login and the right scripted.
class CommandLineAct : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up and the opening of the databases come first, because the table is
        // created through `Con`.
        EngineTest::SetUp();
        openCommonAndProgram();
        exec(QStringLiteral("CREATE TABLE Cmd_Test (ID INTEGER)"), {}, Con);
        CommandLineHooks& hooks = commandLineHooks();
        // Each attempt is noted before it is judged, so refused logins appear in `logins` too. The
        // hooks read the fixture's members when called, so a test can change `loggedIn` or
        // `allowed` between two lines.
        hooks.fastLogin = [this](const QString& code, const QString& password) {
            logins << code + QLatin1Char('/') + password;
            return password == QLatin1String("right");
        };
        hooks.ensureLogin = [this] {
            ++loginWindows;
            return loggedIn;
        };
        hooks.sqlWindowAllowed = [this] { return allowed; };
    }

    // Hands the line over as one program argument and returns whether the start goes on; false
    // means the program ends.
    static bool act(const char* line)
    {
        MDL_Set_Command_Line({QString::fromUtf8(line)});
        return MDL_Command_Line();
    }

    static int count() { return scalar(QStringLiteral("SELECT count(*) FROM Cmd_Test"), {}, Con).toInt(); }

    ScriptedPrompter prompter;
    QStringList logins;
    int loginWindows = 0;
    bool loggedIn = true;
    bool allowed = true;
};

// Both outcomes are silent: the right password lets the start go on, the wrong one ends it, and
// neither shows a message.
TEST_P(CommandLineAct, FastLoginGoesOnOrEndsWithoutAWord)
{
    EXPECT_TRUE(act("/U, 100 , right"));
    EXPECT_FALSE(act("/U,100,wrong"));
    EXPECT_EQ(logins, (QStringList{"100/right", "100/wrong"}));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_P(CommandLineAct, StatementRunsOnlyForAUserWithTheSqlWindowsRight)
{
    EXPECT_TRUE(act("/S, INSERT INTO Cmd_Test (ID) VALUES (1)"));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(loginWindows, 1);

    // Without the right the statement is skipped, yet the start still goes on, unlike the failed
    // login below.
    allowed = false;
    EXPECT_TRUE(act("/S, INSERT INTO Cmd_Test (ID) VALUES (2)"));
    EXPECT_EQ(count(), 1);

    // Nobody logged in: the program ends and nothing runs.
    allowed = true;
    loggedIn = false;
    EXPECT_FALSE(act("/S, INSERT INTO Cmd_Test (ID) VALUES (3)"));
    EXPECT_EQ(count(), 1);
}

TEST_P(CommandLineAct, FailingStatementIsReportedAndTheStartGoesOn)
{
    prompter.reject({"frmError"});
    EXPECT_TRUE(act("/S, INSERT INTO No_Such_Table (ID) VALUES (1)"));
    EXPECT_TRUE(loggedSenders().contains(QStringLiteral("MDL_Command_Recordset")));
}

// The INSERT is valid by itself, but "/Z" after it refuses the line. The count of 0 shows that
// judging is finished before the first action.
TEST_P(CommandLineAct, RefusedLineIsReportedAndChangesNothing)
{
    prompter.reject({"frmError"});
    EXPECT_FALSE(act("/S, INSERT INTO Cmd_Test (ID) VALUES (1), /Z"));
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(logins.isEmpty());
    EXPECT_TRUE(g_Last_Err_Text.contains(QStringLiteral("/Z")));
    EXPECT_TRUE(g_Last_Err_Text.contains(QStringLiteral("/H")));
    EXPECT_TRUE(loggedSenders().contains(QStringLiteral("Main")));
}

TEST_P(CommandLineAct, HelpIsShownAndEndsTheProgram)
{
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(act("/H"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, MDL_Command_Line_Help());
    EXPECT_EQ(prompter.shown(0).title, MDL_Publisher_Name());
}

// Acting on a restore only records the database and file in globals and lets the start go on; the
// restore itself is not done here.
TEST_P(CommandLineAct, RestoreIsLeftForTheStartUp)
{
    EXPECT_TRUE(act("\"/backups/x.BAK\""));
    EXPECT_TRUE(g_Restore_Pending);
    EXPECT_EQ(g_Restore_DB, g_DBName_H);
    EXPECT_EQ(g_Restore_File, "/backups/x.BAK");
}

VELMARIS_ON_EVERY_ENGINE(CommandLineAct);

}
