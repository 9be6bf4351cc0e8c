// The upgrade driver: a new database, the stored date and version, steps that fail half-way.
#include "schema_fixture.h"

#include "core/version.h"
#include "db/dialect.h"
#include "db/table_def.h"
#include "sql/base_tables.h"
#include "support/scripted_prompter.h"

#include <QSqlQuery>
#include <limits>

namespace {


// The question's exact wording and title; changing either in the program fails
// ProgramVersionAgainstTheStoredOne.
const QString kOlderProgram = QStringLiteral("نسخه نرم افزار شما قديمي تر از بانك اطلاعاتي شماست آيا ادامه مي دهيد؟");
const QString kOlderProgramTitle = QStringLiteral("اخطار نسخه نرم افزار");

// Takes the last entry for the newest, so it relies on schemaSteps() being in date order and not
// empty.
QString lastStepDate()
{
    return QString::fromLatin1(schemaSteps().back().date);
}

// SetUp opens the two databases but makes no base tables: each test lays down just the tables its
// case needs, then runs either the whole driver (MdlUpdate_UpgradeDatabase) or the step runner
// alone (MDL_Upgrade_Schema_Steps).
class SchemaUpgradeTest : public SchemaTest {
protected:
    // An empty text means that the database holds no object of that name. Each call takes a new
    // context, so an earlier failure has no bearing on the answer.
    static QString kindOf(const char* name, SchemaDatabase database = SchemaDatabase::Program)
    {
        SchemaContext context(Con_H, Con_H, Con);
        return context.objectKind(QLatin1String(name), database);
    }

    // A version row of its own, with no tables around it: only the version logic runs.
    void stampOnly(const QString& date, const QString& version)
    {
        // The type of DT_UP differs between engines, so the dialect writes it. The INSERT below
        // names no columns and depends on the order given here.
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Version (Date_Up VARCHAR(10) NOT NULL, DT_UP %1 NOT NULL, "
                                        "Version VARCHAR(10) NOT NULL)")
                             .arg(Con_H.dialect().typeName({.name = "DT_UP", .type = ColType::DateTime}))));
        // The current time is an SQL expression and has to be part of the statement; as a bound
        // value it would be stored as text.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Version VALUES (?, %1, ?)").arg(Con_H.dialect().nowExpression()),
                         {date, version}));
    }

    ScriptedPrompter prompter;
};

// A step that makes a table of its own and counts its runs.
SchemaStep countingStep(const char* date, const char* table, int* runs)
{
    // The closure copies the two pointers, not what they point to: the counter and the table's
    // name must outlive the step. The count goes up before the table is made, so a run that fails
    // is counted as well.
    return {date, [=](StepContext& c) {
                ++*runs;
                return c.createTable(TableShape::makeTable(table, SchemaDatabase::Program,
                                                           {TableShape::notNull("ID", ColType::Int)}, {"ID"}));
            }};
}

// Runs the real steps from nothing, checks what they leave in each database, then starts twice
// more to show that a finished database is left as it is.
TEST_P(SchemaUpgradeTest, NewDatabaseRunsEveryStepAndStampsTheProgramVersion)
{
    ASSERT_TRUE(MdlUpdate_CreateUserOpr());
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase()) << g_Last_Err_Text.toStdString();

    EXPECT_EQ(storedDate(), lastStepDate());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Version FROM Version")).toString(), MDL_Program_Version_Text());
    // The version row is updated in place; a stamp that added rows would leave more than one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt(), 1);

    // Asks for the kind and not only for the name, so a view standing where a table belongs fails
    // too.
    for (const char* table : {"K_Mantaghe", "K_X1", "KM_X1", "SMS_Noe", "SMS_Send", "K_C_Setting", "tmp_K_Cart", "KN_X1",
                              "K_NG", "K_D_Ghabz", "K_Ghabz", "G_Groh", "KT_Noe", "KT_Taj", "KT_Marasem", "KT_Pardakht",
                              "KT_Marhom", "K_NBedehi", "K_Bedehi", "K_Check", "KH_Khadamat", "KH_Khadamat_Dtl", "KH_Sharh"})
        EXPECT_EQ(kindOf(table), QLatin1String("table")) << table;
    for (const char* view : {"V_K_Cart_Fard", "V_K_Cart_Zoj", "V_A_Faktor", "V_H_Checks", "V_H_Khadamat"})
        EXPECT_EQ(kindOf(view), QLatin1String("view")) << view;
    for (const char* table : {"SMS_Template", "Chart", "User_Opr", "PUser"}) {
        EXPECT_EQ(kindOf(table, SchemaDatabase::Common), QLatin1String("table")) << table;
        EXPECT_TRUE(kindOf(table).isEmpty()) << table << " belongs to the common database only";
    }
    for (const auto& [table, column] : std::vector<std::pair<const char*, const char*>>{
             {"K_Velmar_M", "ID_K_M"}, {"K_Velmar_M", "Radif"}, {"K_Velmar", "ID_G_Groh"}, {"B_Naghd", "Horof"},
             {"B_Naghd", "Code_KM"}, {"A_Faktor", "Dore"}, {"K_Setting", "Sharh_KH"}, {"K_Setting", "SMS_KA"},
             {"G_Groh", "Code_GC"}, {"K_KM_Ghabz", "ID_K_SetN"}, {"tmp_K_Cart", "xZoj"}, {"KT_Marasem", "ID_KT_Marhom"}})
        EXPECT_TRUE(hasColumnIn(table, column)) << table << "." << column;
    EXPECT_TRUE(hasColumnIn("Chart", "CJame", SchemaDatabase::Common));
    EXPECT_TRUE(hasColumnIn("Chart", "CDate", SchemaDatabase::Common));
    EXPECT_TRUE(prompter.messages.empty());

    // A second start runs nothing: the steps' tables exist, so any step that ran would fail.
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase()) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(storedDate(), lastStepDate());
    int runs = 0;
    // Dated exactly as the stored date: a step counts as done when its date equals the stored one,
    // so only later dates run.
    const std::vector<SchemaStep> steps{countingStep(schemaSteps().back().date, "Never_Made", &runs)};
    // Puts this list in place of the real steps. It is handed over by address, and the vector
    // stays in scope through the upgrade call.
    MDL_Use_Schema_Steps(&steps);
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(storedDate(), lastStepDate());
}

TEST_P(SchemaUpgradeTest, OnlyStepsAfterTheStoredDateRun)
{
    // The stored version is the program's own, so the version check has nothing to ask and only
    // the dates decide.
    stampOnly(QStringLiteral("1390/03/01"), MDL_Program_Version_Text());
    int early = 0, same = 0, later = 0, last = 0;
    // One step before the stored date 1390/03/01, one on it and two after it. Only 1390/03/07 and
    // 1390/06/26 run, and the last of them becomes the stored date.
    const std::vector<SchemaStep> steps{countingStep("1389/12/01", "T_Early", &early),
                                        countingStep("1390/03/01", "T_Same", &same),
                                        countingStep("1390/03/07", "T_Later", &later),
                                        countingStep("1390/06/26", "T_Last", &last)};
    MDL_Use_Schema_Steps(&steps);
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase());
    EXPECT_EQ(early, 0);
    EXPECT_EQ(same, 0);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(storedDate(), QLatin1String("1390/06/26"));
    EXPECT_EQ(kindOf("T_Later"), QLatin1String("table"));
    EXPECT_TRUE(kindOf("T_Same").isEmpty());
}

// A step that fails half-way leaves nothing of itself, and no later step runs.
TEST_P(SchemaUpgradeTest, FailingStepIsRolledBackAndTheDateStaysAtTheLastCompletedStep)
{
    // Two runs fail below, the step runner's and then the driver's, and each shows one message;
    // there is an answer ready for each.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    stampOnly(QStringLiteral("1387/01/01"), MDL_Program_Version_Text());
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Kept (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(20))")));
    // The NULL is what the failing step overwrites, so finding it again afterwards proves that the
    // rows were rolled back and not only the tables.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kept (ID, Name) VALUES (1, NULL)")));
    int first = 0, after = 0;
    const std::vector<SchemaStep> steps{
        countingStep("1387/05/29", "T_First", &first),
        {"1387/06/30",
         [](StepContext& c) {
             // Does one change of each kind before it fails: a new table, a new column, changed
             // rows and a changed column. The UPDATE has to come before alterColumn, as the NULL
             // in Name would not fit a NOT NULL column. && ends the step at the first call that
             // fails, here the INSERT into a missing table.
             return c.createTable(TableShape::makeTable("T_Half", SchemaDatabase::Program,
                                                        {TableShape::notNull("ID", ColType::Int)}))
                 && c.addColumn("Kept", TableShape::nullable("Added", ColType::Int))
                 && c.exec(QStringLiteral("UPDATE Kept SET Name = 'x'"))
                 && c.alterColumn("Kept", TableShape::notNull("Name", ColType::VarChar, 20))
                 && c.exec(QStringLiteral("INSERT INTO No_Such_Table VALUES (1)"));
         }},
        countingStep("1387/12/03", "T_After", &after)};

    // Starts as true, so the false expected below must have been set by the call.
    bool ok = true;
    // Returns the last date completed, not the date of the step that failed.
    EXPECT_EQ(MDL_Upgrade_Schema_Steps(steps, QStringLiteral("1387/01/01"), &ok), QLatin1String("1387/05/29"));
    EXPECT_FALSE(ok);
    ASSERT_EQ(prompter.texts(), QStringList{stepFailedText(QStringLiteral("1387/06/30"),
                                                           QStringLiteral("نوشتن در جدول No_Such_Table"),
                                                           QStringLiteral("1387/05/29"))});
    EXPECT_TRUE(errorFile().contains(QLatin1String("No_Such_Table"))) << errorFile().toStdString();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(after, 0);
    // The date is kept step by step: T_First's date survives the failure of the step after it.
    EXPECT_EQ(storedDate(), QLatin1String("1387/05/29"));
    EXPECT_EQ(kindOf("T_First"), QLatin1String("table"));
    EXPECT_TRUE(kindOf("T_Half").isEmpty());
    EXPECT_FALSE(hasColumnIn("Kept", "Added"));
    // A NULL is shown as "-", so the 'x' written by the step is gone.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Name FROM Kept")), QStringList{QStringLiteral("1|-")});
    // Name is still nullable: the rebuilt table went with the rollback.
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO Kept (ID, Name) VALUES (2, NULL)")));

    // The driver stops start-up and leaves the version text alone.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE Version SET Version = '3.00.000'")));
    // The driver now starts from the stored 1387/05/29. The first step is past and does not run
    // again, and the step of 1387/06/30 fails a second time with the same message.
    MDL_Use_Schema_Steps(&steps);
    // Leaves only the driver's own message to compare.
    prompter.messages.clear();
    EXPECT_FALSE(MdlUpdate_UpgradeDatabase());
    EXPECT_EQ(prompter.texts(), QStringList{stepFailedText(QStringLiteral("1387/06/30"),
                                                           QStringLiteral("نوشتن در جدول No_Such_Table"),
                                                           QStringLiteral("1387/05/29"))});
    // 3.00.000 is older than the program and would be raised by a start that succeeds; it stays
    // because the steps did not finish.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Version FROM Version")).toString(), QLatin1String("3.00.000"));
}

// Changes SQLite cannot make in place: the rows, the column order, the keys, the indexes, the
// views over the table and the keys of other tables pointing at it all survive.
TEST_P(SchemaUpgradeTest, ColumnChangesKeepRowsKeysIndexesAndViews)
{
    stampOnly(QStringLiteral("1387/01/01"), MDL_Program_Version_Text());
    using namespace TableShape;
    SchemaContext setup(Con_H, Con_H, Con);
    // P carries one of each thing a change could lose: a primary key, a unique key, and an index
    // on Extra, the very column the step drops.
    ASSERT_TRUE(setup.createTable(makeTable("P", SchemaDatabase::Program,
                                            {notNull("ID", ColType::Int), notNull("Name", ColType::VarChar, 20),
                                             nullable("Note", ColType::VarChar, 10), nullable("Extra", ColType::Int)},
                                            {"ID"}, {UniqueDef{"IX_P", {"Name"}}}, {}, {IndexDef{"IX_P_Extra", {"Extra"}}})));
    // C points at P, so P cannot simply be dropped and made again without regard to the key that
    // refers to it.
    ASSERT_TRUE(setup.createTable(makeTable("C", SchemaDatabase::Program, {notNull("ID", ColType::Int), nullable("P_ID", ColType::Int)},
                                            {"ID"}, {}, {reference("FK_C_P", "P_ID", "P", "ID", false)})));
    // The view reads Name, whose type the step changes. PostgreSQL refuses to change the type of a
    // column while a view uses it.
    ASSERT_TRUE(setup.createView("V_P", QStringLiteral("SELECT ID, Name FROM P")));
    // Q numbers its own rows, and one row is stored before the change so that the numbering has a
    // value to go on from.
    ASSERT_TRUE(setup.createTable(makeTable("Q", SchemaDatabase::Program, {identity("ID"), nullable("Name", ColType::VarChar, 10)}, {"ID"})));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Q (Name) VALUES ('q')")));
    // The first argument is the connection the context works on: CT is made through the common
    // database's connection, not the program's.
    SchemaContext onCommon(Con, Con_H, Con);
    ASSERT_TRUE(onCommon.createTable(makeTable("CT", SchemaDatabase::Common, {notNull("ID", ColType::Int), nullable("Name", ColType::VarChar, 10)},
                                               {"ID"}, {}, {}, {IndexDef{"IX_CT", {"Name"}}})));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO CT (ID, Name) VALUES (1, 'c')"), {}, Con));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO P (ID, Name, Note, Extra) VALUES (1, 'a', 'n', 5), (2, 'b', NULL, 6)")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO C (ID, P_ID) VALUES (1, 1)")));

    // P is changed several times in one step, so each change has to start from the result of the
    // one before it. The value 1 in C.P_ID and the name in CT are already there, which lets both
    // columns become NOT NULL without being filled first.
    const std::vector<SchemaStep> steps{{"1387/05/29", [](StepContext& c) {
        return c.alterColumn("P", nullable("Name", ColType::VarChar, 40)) && c.dropColumn("P", "Extra")
            && c.addColumn("P", nullable("Later", ColType::Int)) && c.addUnique("P", UniqueDef{"IX_P_Note", {"Note"}})
            && c.alterColumn("C", notNull("P_ID", ColType::Int)) && c.addIndex("C", IndexDef{"IX_C", {"P_ID"}})
            && c.alterColumn("Q", nullable("Name", ColType::VarChar, 20)) && c.alterColumn("Q", identity("ID"))
            && c.alterColumn("CT", notNull("Name", ColType::VarChar, 30), SchemaDatabase::Common);
    }}};
    bool ok = false;
    EXPECT_EQ(MDL_Upgrade_Schema_Steps(steps, QStringLiteral("1387/01/01"), &ok), QLatin1String("1387/05/29"));
    ASSERT_TRUE(ok) << g_Last_Err_Text.toStdString();

    // SELECT * shows the order of the columns as well: ID, Name and Note keep their places, Extra
    // is gone and Later comes last, empty in the old rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM P")), (QStringList{QStringLiteral("1|a|n|-"), QStringLiteral("2|b|-|-")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM V_P")), (QStringList{QStringLiteral("1|a"), QStringLiteral("2|b")}));
    EXPECT_FALSE(hasColumnIn("P", "Extra"));
    // Name was NOT NULL before the step, so this row is accepted only after the change.
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO P (ID, Name) VALUES (3, NULL)")));
    // The text has 25 characters: PostgreSQL would refuse it at the old length of 20 and takes it
    // at 40. SQLite does not enforce the length.
    EXPECT_TRUE(exec(QStringLiteral("UPDATE P SET Name = 'a name longer than twenty' WHERE ID = 3")));
    // A plain query, so that the refusals expected below are not reported as errors. Each
    // statement breaks one rule: the name 'a' and the note 'n' are in row 1 already, 99 is no row
    // of P, and row 1 of C still holds on to row 1 of P.
    QSqlQuery refused(Con_H.database());
    EXPECT_FALSE(refused.exec(QStringLiteral("INSERT INTO P (ID, Name) VALUES (4, 'a')"))) << "IX_P holds";
    EXPECT_FALSE(refused.exec(QStringLiteral("UPDATE P SET Note = 'n' WHERE ID = 2"))) << "IX_P_Note holds";
    EXPECT_FALSE(refused.exec(QStringLiteral("INSERT INTO P (ID, Name) VALUES (1, 'z')"))) << "PK_P holds";
    EXPECT_FALSE(refused.exec(QStringLiteral("INSERT INTO C (ID, P_ID) VALUES (2, 99)"))) << "FK_C_P holds";
    EXPECT_FALSE(refused.exec(QStringLiteral("DELETE FROM P WHERE ID = 1"))) << "C still points at P";
    EXPECT_FALSE(refused.exec(QStringLiteral("INSERT INTO C (ID, P_ID) VALUES (3, NULL)"))) << "C.P_ID is NOT NULL";
    // A table of the common database is changed in its own database, index and all.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Name FROM CT"), Con), QStringList{QStringLiteral("1|c")});
    // Reached from the program's connection by its qualified name, and refused because Name is now
    // NOT NULL.
    EXPECT_FALSE(refused.exec(QStringLiteral("INSERT INTO E_Sorvane.CT (ID, Name) VALUES (2, NULL)")));
    EXPECT_TRUE(kindOf("CT").isEmpty());
    // Each engine is asked through its own catalogue. On PostgreSQL the primary key has an index
    // too, which the 'ix%' filter leaves out. An index that was lost, doubled or renamed by the
    // change would alter the joined text.
    EXPECT_EQ(rows(engine() == Engine::SQLite
                       ? QStringLiteral("SELECT name FROM E_Sorvane.sqlite_master WHERE type = 'index' AND tbl_name = 'CT'")
                       : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = 'e_sorvane' AND tablename = 'ct' "
                                        "AND indexname LIKE 'ix%'")).join(QLatin1Char(',')).toLower(),
              QLatin1String("ix_ct"));
    // The self-numbering key goes on numbering.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Q (Name) VALUES ('r')")));
    // The next number is 2: the change neither lost the count nor began again at 1, which would
    // clash with the stored row.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Name FROM Q")), (QStringList{QStringLiteral("1|q"), QStringLiteral("2|r")}));
}

TEST(SchemaVersionText, IsNormalisedAndComparedByNumber)
{
    // Missing parts count as zero, so "3.2" becomes 3.02.000 and "4" becomes 4.00.000; a bare "3"
    // is the exception and becomes 3.00.001. Blanks around the text are dropped. A fourth part, an
    // empty part, a sign or a letter makes the whole text invalid, and no part of it is used.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"3", "3.00.001"},   {"3.2.5", "3.02.005"}, {"3.02.230", "3.02.230"}, {"3.2", "3.02.000"},
        {"4", "4.00.000"},   {" 3.10.0 ", "3.10.000"}, {"", ""},            {"3.x", ""},
        {"3..5", ""},        {"3.2.5.1", ""},       {"-3", ""},             {"3.02.230a", ""}};
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(MDL_Normalize_Version(QLatin1String(stored)), QLatin1String(expected)) << stored;

    // Fixes the program's version in both of its forms. A new version changes these lines and the
    // cases of ProgramVersionAgainstTheStoredOne.
    EXPECT_EQ(MDL_Program_Version_Text(), QLatin1String("3.02.230"));
    EXPECT_EQ(MDL_Program_Version_Numbers(), QLatin1String("3.2.230"));
    EXPECT_EQ(MDL_Compare_Versions(QStringLiteral("3.02.230"), QStringLiteral("3.00.001")), 1);
    EXPECT_EQ(MDL_Compare_Versions(QStringLiteral("3.02.230"), QStringLiteral("3.10.000")), -1);
    EXPECT_EQ(MDL_Compare_Versions(QStringLiteral("3.02.230"), QStringLiteral("3.02.230")), 0);
    // Compared as text, "10" would come before "9"; the parts are compared as numbers.
    EXPECT_EQ(MDL_Compare_Versions(QStringLiteral("10.00.000"), QStringLiteral("9.99.999")), 1);

    for (const char* date : {"1390/06/26", "1387/01/01"})
        EXPECT_TRUE(MDL_Is_Schema_Date(QLatin1String(date))) << date;
    // Only ten characters with slashes and two-digit months and days will do: "1390/6/26" is too
    // short, a blank at the end makes eleven, and "13900626xx" has the length but no slashes.
    for (const char* date : {"", "1390-06-26", "1390/6/26", "1390/06/26 ", "13900626xx"})
        EXPECT_FALSE(MDL_Is_Schema_Date(QLatin1String(date))) << date;
}

// The program (3.02.230) against the stored version, with the user's answer.
TEST_P(SchemaUpgradeTest, ProgramVersionAgainstTheStoredOne)
{
    // goesOn is the driver's result, and its opposite is expected in g_End_Requested. asked tells
    // whether the question is shown; answer matters only then.
    struct Case {
        const char* stored;
        bool master;
        MsgAnswer answer;
        bool goesOn;
        bool asked;
        const char* versionAfter;
    };
    // An older stored version is raised to 3.02.230 without a question. A newer one is asked
    // about, and both No and Cancel stop the start; Yes goes on but never lowers the stored
    // version. For a master the question is skipped, so the No prepared in the last case has no
    // effect.
    const std::vector<Case> cases{
        {"3", false, MsgAnswer::Yes, true, false, "3.02.230"},
        {"3.00.001", false, MsgAnswer::Yes, true, false, "3.02.230"},
        {"3.2.5", false, MsgAnswer::Yes, true, false, "3.02.230"},
        {"3.02.229", false, MsgAnswer::Yes, true, false, "3.02.230"},
        {"3.02.230", false, MsgAnswer::Yes, true, false, "3.02.230"},
        {"3.2.230", false, MsgAnswer::Yes, true, false, "3.2.230"},  // the same version, written short: left as it is
        {"3.02.231", false, MsgAnswer::No, false, true, "3.02.231"},
        {"3.10.000", false, MsgAnswer::No, false, true, "3.10.000"},
        {"3.10.000", false, MsgAnswer::Cancel, false, true, "3.10.000"},
        {"3.10.000", false, MsgAnswer::Yes, true, true, "3.10.000"},
        {"3.10.000", true, MsgAnswer::No, true, false, "3.10.000"},
    };
    // Stored at the last step's date, so no step runs and only the versions matter.
    stampOnly(lastStepDate(), QStringLiteral("3"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.master ? " master" : ""));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE Version SET Version = ?, DT_UP = %1").arg(Con_H.dialect().nowExpression()),
                         {QLatin1String(c.stored)}));
        prompter.messages.clear();
        // Replaced for every case: where nothing is asked the answer stays unused and would
        // otherwise be given to a later question.
        prompter.answers = {c.answer};
        g_Is_Master = c.master;
        // A global that a refused start leaves set, so it is cleared before every case.
        g_End_Requested = false;

        EXPECT_EQ(MdlUpdate_UpgradeDatabase(), c.goesOn);
        EXPECT_EQ(g_End_Requested, !c.goesOn);
        ASSERT_EQ(prompter.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompter.shown(0).text, kOlderProgram);
            EXPECT_EQ(prompter.shown(0).kind, MsgKind::WarningQuestion);
            EXPECT_EQ(prompter.shown(0).title.value_or(QString()), kOlderProgramTitle);
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT Version FROM Version")).toString(), QLatin1String(c.versionAfter));
        EXPECT_EQ(storedDate(), lastStepDate());
    }
}

// Input the driver cannot trust: reported, nothing changed, start-up stops.
TEST_P(SchemaUpgradeTest, BadStoredVersionRowChangesNothing)
{
    prompter.reject({"frmError"});
    struct Case {
        const char* date;
        const char* version;
        const char* reported;
    };
    // The first column is stored as the date, the second as the version, and the third is a text
    // the error has to contain. Here a bad date or a bad version is enough to stop the start,
    // whatever the other one holds.
    const std::vector<Case> cases{{"1390-06-26", "3.02.000", "1390-06-26"},
                                  {"1390/06/26", "3,2", "3,2"},
                                  {"", "3.02.000", "سال/ماه/روز"}};
    stampOnly(QStringLiteral("1387/01/01"), QStringLiteral("3.02.000"));
    int runs = 0;
    // Dated after the dates stored below, so it would run if the driver went on in spite of the
    // bad row.
    const std::vector<SchemaStep> steps{countingStep("1394/03/28", "Never_Made", &runs)};
    MDL_Use_Schema_Steps(&steps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        ASSERT_TRUE(exec(QStringLiteral("UPDATE Version SET Date_Up = ?, Version = ?"),
                         {QLatin1String(c.date), QLatin1String(c.version)}));
        // Cleared for each case, so that the text found below belongs to this start and not to the
        // one before.
        g_Last_Err_Text.clear();
        EXPECT_FALSE(MdlUpdate_UpgradeDatabase());
        EXPECT_TRUE(g_Last_Err_Text.contains(QString::fromUtf8(c.reported))) << g_Last_Err_Text.toStdString();
        EXPECT_EQ(runs, 0);
        // The bad values stay just as stored: the driver neither corrects them nor stamps over
        // them.
        EXPECT_EQ(rows(QStringLiteral("SELECT Date_Up, Version FROM Version")),
                  QStringList{QLatin1String(c.date) + QLatin1Char('|') + QLatin1String(c.version)});
    }

    // A Version table without its row is refused as well, and the driver does not put a row of its
    // own there.
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Version")));
    EXPECT_FALSE(MdlUpdate_UpgradeDatabase());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(rows(QStringLiteral("SELECT Date_Up FROM Version")).isEmpty());
}

// A statement that fails on a later row (SQLite finds it while stepping) is a failure reported
// through the handler, never the rows read before it as the whole answer.
TEST_P(SchemaUpgradeTest, ARowThatFailsFailsTheStatement)
{
    // The failed reads are reported in the window frmError, which the prompter rejects in the
    // user's place.
    prompter.reject({"frmError"});
    SchemaContext context(Con_H, Con_H, Con);
    ASSERT_TRUE(context.exec(QStringLiteral("CREATE TABLE Failing_Rows (V BIGINT NOT NULL)")));
    // The smallest 64-bit number has no positive counterpart, so abs() overflows on it in both
    // engines, while 1 and 2 before it work.
    ASSERT_TRUE(context.exec(QStringLiteral("INSERT INTO Failing_Rows VALUES (1), (2), (?)"),
                             {std::numeric_limits<qint64>::min()}));
    // Read in the order written, the failing value last: a sort would compute every value first.
    const QString sql = QStringLiteral("SELECT abs(V) FROM Failing_Rows");
    g_Last_Err_Text.clear();
    // No value at all, where a reader that ignored the late error would give 1 and 2.
    EXPECT_EQ(context.rows(sql), std::nullopt);
    EXPECT_TRUE(context.hasFailed());
    EXPECT_FALSE(g_Last_Err_Text.isEmpty());
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
    context.resetFailure();
    // The first row alone would give 1, but the statement as a whole fails, so value() has nothing
    // valid to return.
    EXPECT_FALSE(context.value(sql).isValid());
    EXPECT_TRUE(context.hasFailed());
    context.resetFailure();
    // Without abs() and without the failing row the same table reads normally, so the failures
    // above did not harm the context.
    EXPECT_EQ(context.rows(QStringLiteral("SELECT V FROM Failing_Rows WHERE V > 0 ORDER BY V")),
              (QList<QVariantList>{{1}, {2}}));
}

TEST_P(SchemaUpgradeTest, TablesWithoutAVersionTableAreLeftAlone)
{
    prompter.reject({"frmError"});
    SchemaContext context(Con_H, Con_H, Con);
    // Takes the program's own definition of K_Velmar, so the database looks like a real one that
    // has lost its Version table.
    const auto benefactors = std::find_if(baseTables().begin(), baseTables().end(),
                                          [](const TableDef& t) { return qstrcmp(t.name, "K_Velmar") == 0; });
    ASSERT_NE(benefactors, baseTables().end());
    ASSERT_TRUE(context.createTable(*benefactors));
    EXPECT_FALSE(MdlUpdate_UpgradeDatabase());
    EXPECT_TRUE(g_Last_Err_Text.contains(QLatin1String("Version"))) << g_Last_Err_Text.toStdString();
    // The driver does not fill the gaps: it adds neither the Version table nor the other base
    // tables to a database whose date it cannot tell.
    EXPECT_TRUE(kindOf("Version").isEmpty());
    EXPECT_TRUE(kindOf("K_Velmar_M").isEmpty());
}

TEST_P(SchemaUpgradeTest, ChartGetsItsLateColumnsWhenMissing)
{
    SchemaContext common(Con, Con_H, Con);
    // A column of that name elsewhere in the common database does not stand for the chart's.
    ASSERT_TRUE(common.exec(QStringLiteral("CREATE TABLE Other_Rows (CJame INT, CDate VARCHAR(10))")));
    // The chart without CJame and CDate, with one row in it to show that the columns are added to
    // the table as it stands.
    ASSERT_TRUE(common.exec(QStringLiteral("CREATE TABLE Chart (Jame BIGINT NOT NULL, Onvan VARCHAR(50) NOT NULL, "
                                           "Vahed VARCHAR(50) NOT NULL, ID_Sys SMALLINT NOT NULL)")));
    ASSERT_TRUE(common.exec(QStringLiteral("INSERT INTO Chart VALUES (5, 'a', 'b', 1)")));
    // Stored at the last step's date, so the columns cannot come from a dated step: the driver
    // checks the chart at each start.
    stampOnly(lastStepDate(), MDL_Program_Version_Text());
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase());
    EXPECT_TRUE(hasColumnIn("Chart", "CJame", SchemaDatabase::Common));
    EXPECT_TRUE(hasColumnIn("Chart", "CDate", SchemaDatabase::Common));
    EXPECT_EQ(rows(QStringLiteral("SELECT Jame, Onvan, CJame, CDate FROM Chart"), Con), QStringList{QStringLiteral("5|a|-|-")});
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase());  // present: nothing to add
}

TEST_P(SchemaUpgradeTest, OperationLogIsMadeOnceWithItsKeyAndDefault)
{
    ASSERT_TRUE(MdlUpdate_CreateUserOpr());
    // The second call finds the table there and must succeed without making it again.
    ASSERT_TRUE(MdlUpdate_CreateUserOpr());
    SchemaContext common(Con, Con_H, Con);
    EXPECT_TRUE(common.tableExists("User_Opr", SchemaDatabase::Common));
    // User 7 has to exist first, as the log's ID_U is checked against PUser.
    insert(Con, "PUser", {{"ID_U", 7}});
    QSqlQuery query(Con.database());
    // ID_SU and Time_SU are left out: the key numbers itself, from 1 as checked below, and the
    // time has to come from the column's default.
    ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO User_Opr (ID_U, DTF, Name_Com, Noe_SU, Code_SU, Matn_SU) "
                                          "VALUES (7, '1394/06/01', 'PC', 1, '12', 'x')")))
        << query.lastError().text().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_SU, ID_U, Time_SU IS NOT NULL FROM User_Opr"), Con).size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_SU FROM User_Opr"), {}, Con).toInt(), 1);
    // The user must exist.
    EXPECT_FALSE(query.exec(QStringLiteral("INSERT INTO User_Opr (ID_U, DTF, Name_Com, Noe_SU, Code_SU, Matn_SU) "
                                           "VALUES (99, '1394/06/01', 'PC', 1, '12', 'x')")));
}

VELMARIS_ON_EVERY_ENGINE(SchemaUpgradeTest);

}
