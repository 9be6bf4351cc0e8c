// The names backup and restore propose and take, and how the PostgreSQL programs are given the
// password.
#include "support/engine_fixture.h"
#include "support/right_to_left.h"

#include "core/backup_restore.h"
#include "core/globals.h"
#include "core/pg_tools.h"
#include "core/text_direction.h"
#include "core/user_settings.h"

#include <QDir>
#include <QFile>

namespace {

// All three spellings of the folder must give one path, so closing separators are dropped before a
// single one is put in. The date loses its outer spaces and its slashes become underscores, since
// a slash would split the name into folders.
TEST(BackupNames, ProposedNameIsTheFolderTheDatabaseAndTheDate)
{
    // The folder as the settings window stores it: with or without its closing separator.
    for (const char* folder : {"/backups/", "/backups", "/backups//"}) {
        g_BackDir = QLatin1String(folder);
        EXPECT_EQ(MDL_Backup_Proposed_Name(QStringLiteral("E_Velmaris"), QStringLiteral(" 1394/06/01 ")),
                  QStringLiteral("/backups/E_Velmaris(1394_06_01)"))
            << folder;
    }
    // With no folder set the name stands alone, without a leading separator that would point at
    // the root.
    g_BackDir.clear();
    EXPECT_EQ(MDL_Backup_Proposed_Name(QStringLiteral("E_Sorvane"), QStringLiteral("1395/12/30")),
              QStringLiteral("E_Sorvane(1395_12_30)"));
}

// A path in a right-to-left message, as the box shows it, keeps its order: the leading separator
// stays on the left (it would move to the end, "tmp/x/"), the file name on the right; a doubled
// separator goes.
TEST(BackupNames, PathsAreShownLeftToRight)
{
    const QString line = MDL_Isolate_Left_To_Right(QStringLiteral("پشتيبانگيري با موفقيت به اتمام رسيد: ")
                                                   + MDL_Shown_Path(QStringLiteral("/tmp/x//E.BAK")));
    // The Persian text before the path has no slash and no Latin letter, so each search by
    // character lands inside the path.
    const int leading = int(line.indexOf(QLatin1Char('/')));
    EXPECT_LT(leftEdgeOf(line, leading), leftEdgeOf(line, leading + 1));
    EXPECT_LT(leftEdgeOf(line, leading + 1), leftEdgeOf(line, int(line.indexOf(QLatin1Char('E')))));
    // Index 0 is the first letter of the sentence, which right-to-left reading puts to the right
    // of the whole path.
    EXPECT_GT(leftEdgeOf(line, 0), leftEdgeOf(line, int(line.indexOf(QLatin1Char('K')))));
    EXPECT_FALSE(line.contains(QStringLiteral("//")));
    EXPECT_EQ(MDL_Shown_Path(QStringLiteral("/tmp/x/")), QStringLiteral("/tmp/x"));
}

// Only the end of the file name counts, in either letter case, and the user's own spelling is
// kept. A folder called a.bak does not pass for the extension, nor does .back.
TEST(BackupNames, BakIsAddedUnlessThere)
{
    const struct {
        const char* chosen;
        const char* file;
    } cases[] = {
        {"x", "x.BAK"}, {"x.bak", "x.bak"}, {"x.Bak", "x.Bak"}, {"x.BAK", "x.BAK"}, {"x.back", "x.back.BAK"},
        {"/a.bak/y", "/a.bak/y.BAK"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Backup_File_Name(QLatin1String(c.chosen)), QLatin1String(c.file));
}

// A name that is taken comes back in the program's own spelling: spaces trimmed, case corrected,
// the number without its leading zero (e_rq_05 gives E_RQ_5). An empty result means refusal, as
// for a missing number, five digits or trailing SQL.
TEST(BackupNames, OnlyTheProgramsDatabasesAreTaken)
{
    const struct {
        const char* name;
        const char* known;
    } cases[] = {
        {"E_Velmaris", "E_Velmaris"}, {" e_sorvane ", "E_Sorvane"}, {"E_RQ_94", "E_RQ_94"}, {"e_rq_05", "E_RQ_5"},
        {"master", ""},              {"E_RQ_", ""},             {"E_RQ_12345", ""},     {"E_Velmaris; DROP", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Restorable_Database(QLatin1String(c.name)), QLatin1String(c.known)) << c.name;
}

// The name carries only day, hour and minute (23~09~05), so two restores within a minute, or in
// different months, can ask for the same one. The second then gets _2.
TEST(BackupNames, SafetyBackupsNeverReplaceEachOther)
{
    ProgramHome home;
    const QDateTime at(QDate(2015, 8, 23), QTime(9, 5));
    const QString folder = home.file(QStringLiteral("Safety"));
    const QString first = MDL_Safety_Backup_Path(folder, QStringLiteral("E_Velmaris"), at);
    EXPECT_EQ(first, folder + QStringLiteral("/E_Velmaris/E_Velmaris_23~09~05_Restor_Back.Back"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/E_Velmaris")));
    // An empty file is enough to make the name taken; the temporary QFile closes it at the end of
    // the statement.
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = MDL_Safety_Backup_Path(folder, QStringLiteral("E_Velmaris"), at);
    EXPECT_EQ(second, folder + QStringLiteral("/E_Velmaris/E_Velmaris_23~09~05_Restor_Back_2.Back"));
}

TEST(BackupNames, SafetyFolderIsASetting)
{
    ProgramHome home;
    EXPECT_EQ(MDL_Safety_Folder(), home.path() + QStringLiteral("/Back_Before_Restore"));
    MDL_User_Settings()->setValue(QStringLiteral("Restore/SafetyFolder"), QStringLiteral("/srv/safety"));
    EXPECT_EQ(MDL_Safety_Folder(), QStringLiteral("/srv/safety"));
}

// Colons separate the fields of a PostgreSQL password file, so a colon or backslash in the
// password gets a backslash before it. The four stars match any host, port, database and user.
TEST(PgToolsPassword, TravelsInAPrivateFileNeverOnTheCommandLine)
{
    EXPECT_EQ(MDL_Pg_Password_Line(QStringLiteral("a:b\\c")), QStringLiteral("*:*:*:*:a\\:b\\\\c"));

    // One setting holds host, port and database, as host:port\database; the checks below expect it
    // split into three variables.
    g_ServerName = QStringLiteral("db.example:6543\\charity");
    g_Server_UID = QStringLiteral("clerk");
    g_Server_PWD = QStringLiteral("s3cret;rm -rf");
    {
        PgTools tools;
        ASSERT_TRUE(tools.problem().isEmpty()) << tools.problem().toStdString();
        QProcess process;
        // If prepare returns false the argument checks are skipped, but those on the environment
        // and the file still run.
        if (tools.prepare(process, QStringLiteral("pg_dump"), {QStringLiteral("--schema=\"e_velmaris\"")})) {
            // Joining with spaces also finds a password that was split at its space into two
            // arguments.
            EXPECT_FALSE(process.arguments().join(QLatin1Char(' ')).contains(g_Server_PWD));
            EXPECT_TRUE(process.arguments().contains(QStringLiteral("--no-password")));
        }
        const QProcessEnvironment env = tools.environment();
        EXPECT_EQ(env.value(QStringLiteral("PGHOST")), QStringLiteral("db.example"));
        EXPECT_EQ(env.value(QStringLiteral("PGPORT")), QStringLiteral("6543"));
        EXPECT_EQ(env.value(QStringLiteral("PGDATABASE")), QStringLiteral("charity"));
        EXPECT_EQ(env.value(QStringLiteral("PGUSER")), QStringLiteral("clerk"));
        EXPECT_FALSE(env.contains(QStringLiteral("PGPASSWORD")));
        for (const QString& variable : env.toStringList())
            EXPECT_FALSE(variable.contains(g_Server_PWD)) << variable.toStdString();
        QFile passwordFile(env.value(QStringLiteral("PGPASSFILE")));
        // On Unix, libpq ignores a password file that group or others can access.
        EXPECT_EQ(passwordFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        ASSERT_TRUE(passwordFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(passwordFile.readAll(), QByteArray("*:*:*:*:s3cret;rm -rf\n"));
        passwordFile.close();
        // The file has to outlast the closing of its handle, because the client program opens it
        // by path later.
        EXPECT_TRUE(passwordFile.exists());
    }
}

}
