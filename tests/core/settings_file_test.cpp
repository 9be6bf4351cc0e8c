/*
 * Exercises how the server settings file is read into the g_ globals, completed in a dialog, and
 * written back with a sealed password, and how the per-user settings file keeps its permissions.
 * Most tests put lines into the file, call Mdl_Server_Setting and then check the globals, the last
 * error text and the file itself. A scripted prompter plays the user, so dialogs and message boxes
 * are answered from handlers and answers queued before the call. The password line opens only with
 * the key file it was sealed with, so key and settings have to be prepared together. The globals
 * outlive a single test, which is why state is reset before each reading that is checked.
 */
#include "core/globals.h"
#include "core/secret_box.h"
#include "core/server_dialog.h"
#include "core/settings_file.h"
#include "core/user_settings.h"
#include "support/engine_fixture.h"
#include "support/file_mode.h"
#include "support/mutated_inputs.h"
#include "support/scripted_prompter.h"

#include <QComboBox>
#include <functional>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives each test its own program folder and prompter. The settings file and its key both lie
// directly in that folder, so no test sees the files of another.
class SettingsFile : public ::testing::Test {
protected:
    // Runs after the members are built, so the program folder already exists when the defaults are
    // set. The server name is cleared as well because the failure tests take an empty name as
    // proof that nothing was accepted from the file.
    void SetUp() override
    {
        MDL_Server_Defaults();
        g_ServerName.clear();
    }

    QString settingsPath() const { return MDL_Setting_File_Path(); }

    // Seals with the key that belongs to the settings file, so the result can be opened again by
    // the code under test. Passing true yields a key even where no key file exists yet; without a
    // key the result is a null string, which reads as an empty password line.
    QString sealed(const QString& password) const
    {
        const auto key = MDL_Secret_Key(MDL_Setting_Key_Path(), true, nullptr);
        return key ? MDL_Secret_Seal(password, *key) : QString();
    }

    // Writes the bytes as given, without newline translation. The file closes when the helper
    // returns, so the content is on disk before the reader runs. A failed assertion here leaves
    // only this helper, not the calling test.
    void writeRaw(const QByteArray& bytes) const
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Ends the last line with CRLF too, so a trailing empty string still counts as a line of its
    // own. An empty list gives a file that holds a single CRLF, not a file of zero bytes.
    void writeLines(const QStringList& lines) const
    {
        writeRaw((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    // Splitting after the closing CRLF leaves one empty item, which is dropped: "a\r\nb\r\n"
    // splits into three items and returns two. Only one is removed, so a last line that is really
    // empty is kept. A file that cannot be opened gives an empty list.
    QStringList fileLines() const
    {
        QFile file(settingsPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Looks for a part of the last error text. That text stays from one call to the next, so loops
    // that expect the same message again clear it before the call.
    bool reported(const char* text) const { return g_Last_Err_Text.contains(QString::fromUtf8(text)); }

    // Declared before the prompter and therefore destroyed after it, so the folder is still there
    // while the prompter is taken down.
    std::unique_ptr<ProgramHome> home = std::make_unique<ProgramHome>();
    ScriptedPrompter prompts;
};

// The file name is appended without a separator, so g_Path_Error has to bring its own. A missing
// log gives an empty text, and the checks on its content then fail normally.
QString activityLog()
{
    QFile file(g_Path_Error + QStringLiteral("Log.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(SettingField, EndsAtCommaAndDropsLeadingBlanksAndQuotes)
{
    const struct {
        const char* line;
        const char* field;
    } cases[] = {
        {"SRV1\\TOVASK", "SRV1\\TOVASK"},
        {"   SA", "SA"},
        {"\"D:\\Data\\\"", "D:\\Data\\"},
        {"  \"with blank\"", "with blank"},
        {"SRV1,ignored,too", "SRV1"},
        {"trailing  ", "trailing  "},
        {"", ""},
        {",", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Setting_Field(QString::fromUtf8(c.line)), QString::fromUtf8(c.field)) << c.line;
}

TEST_F(SettingsFile, FourLinesAreReadIntoTheGlobals)
{
    // The comma in the password would end a plain field, but here it is inside the sealed text, so
    // the whole password has to come back.
    writeLines({QStringLiteral("SRV1\\TOVASK"), QStringLiteral("SA"), sealed(QStringLiteral("p@ss,word")),
                QStringLiteral("D:\\Data\\")});
    // TOVASK is also the default instance, so a different value is set first; the check below then
    // passes only if the instance was taken from the server line.
    g_Server_Instance = QStringLiteral("OTHER");

    ASSERT_TRUE(Mdl_Server_Setting()) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(g_ServerName, QStringLiteral("SRV1\\TOVASK"));
    EXPECT_EQ(g_Server_Machine, QStringLiteral("SRV1"));
    EXPECT_EQ(g_Server_Instance, QStringLiteral("TOVASK"));
    EXPECT_EQ(g_Server_UID, QStringLiteral("SA"));
    EXPECT_EQ(g_Server_PWD, QStringLiteral("p@ss,word"));
    EXPECT_EQ(g_Path_Data, QStringLiteral("D:\\Data\\"));
    EXPECT_EQ(g_Server_Engine, QStringLiteral("SQLite"));
    EXPECT_EQ(g_Name_Com, QHostInfo::localHostName().toUpper());
    EXPECT_EQ(g_Last_Err_Number, 0);
}

TEST_F(SettingsFile, EmptyDataFolderMeansTheOneBesideTheProgram)
{
    // The fourth line is present but empty, so the file counts as complete and no dialog opens. A
    // file that lacks the line altogether goes to the dialog instead.
    writeLines({QStringLiteral("(Local)"), QStringLiteral("SA"), sealed(QStringLiteral("x")), QString()});
    // A leftover value shows that the folder is really set by the reading and not merely left
    // alone.
    g_Path_Data = QStringLiteral("/elsewhere/");
    ASSERT_TRUE(Mdl_Server_Setting());
    EXPECT_EQ(g_Path_Data, home->path() + QStringLiteral("/Data/"));
}

// The machine is the part before the first backslash, without a port after a colon; the instance
// is the second part, and a third is ignored. So db.example:5433\charity gives db.example and
// charity, while g_ServerName keeps the line whole.
TEST_F(SettingsFile, ServerLineSetsMachineAndInstance)
{
    const struct {
        const char* server;
        const char* machine;
        const char* instance;
    } cases[] = {
        {"SRV1\\TOVASK", "SRV1", "TOVASK"},
        {"SRV1", "SRV1", "TOVASK"},  // no "\": the instance stays as it was
        {"SRV2\\MIDDLE\\LAST", "SRV2", "MIDDLE"},
        {"db.example:5433\\charity", "db.example", "charity"},
    };
    for (const auto& c : cases) {
        // A line without a backslash leaves the instance untouched, so it is put back to the
        // default for each case; otherwise the result would depend on the case before.
        g_Server_Instance = MDL_Server_Default(ServerDefault::Instance);
        writeLines({QString::fromUtf8(c.server), QStringLiteral("SA"), sealed(QStringLiteral("x")),
                    QStringLiteral("/data/")});
        ASSERT_TRUE(Mdl_Server_Setting()) << c.server;
        EXPECT_EQ(g_ServerName, QString::fromUtf8(c.server));
        EXPECT_EQ(g_Server_Machine, QString::fromUtf8(c.machine)) << c.server;
        EXPECT_EQ(g_Server_Instance, QString::fromUtf8(c.instance)) << c.server;
    }
}

// A missing or empty fifth line means SQLite, which keeps files of four lines valid. The engine
// name is matched without regard to case, but the global receives the standard spelling.
TEST_F(SettingsFile, FifthLineChoosesTheEngine)
{
    const struct {
        const char* line;  // nullptr: a file of four lines
        const char* engine;
    } cases[] = {
        {nullptr, "SQLite"},
        {"", "SQLite"},
        {"SQLite", "SQLite"},
        {"PostgreSQL", "PostgreSQL"},
        {"postgresql", "PostgreSQL"},
    };
    for (const auto& c : cases) {
        QStringList lines{QStringLiteral("(Local)"), QStringLiteral("SA"), sealed(QStringLiteral("x")),
                          QStringLiteral("/data/")};
        if (c.line)
            lines << QString::fromUtf8(c.line);
        writeLines(lines);
        // A value that is no engine, so that a reading which forgets to set the default cannot
        // pass on the value of an earlier case.
        g_Server_Engine = QStringLiteral("unset");
        ASSERT_TRUE(Mdl_Server_Setting()) << (c.line ? c.line : "(four lines)");
        EXPECT_EQ(g_Server_Engine, QString::fromUtf8(c.engine));
    }
}

// The first line is valid, yet the server name must stay empty: the engine has to be checked
// before values from the file reach the globals, or a refused file would leave them half changed.
TEST_F(SettingsFile, UnknownEngineIsReportedAndChangesNothing)
{
    prompts.reject({"frmError"});
    writeLines({QStringLiteral("SRV1"), QStringLiteral("SA"), sealed(QStringLiteral("x")), QStringLiteral("/d/"),
                QStringLiteral("Oracle")});
    EXPECT_FALSE(Mdl_Server_Setting());
    EXPECT_TRUE(reported("نوع بانك اطلاعاتي"));
    EXPECT_TRUE(g_ServerName.isEmpty());
    EXPECT_EQ(g_Server_Engine, QStringLiteral("SQLite"));
}

// What the dialog showed, and what it saves after `fill` changed it.
struct DialogRun {
    QStringList shown;  // server, engine, login, password, data folder
    // Also the index a QComboBox reports when no item is selected.
    int engineIndex = -1;
};

// Registers the handler that runs when the server dialog is shown. It records the fields before
// calling fill, so run holds what the dialog offered and not what the script typed. The handler
// keeps a reference to run, which must therefore outlive the reading; fill is copied and may be
// null.
void scriptDialog(ScriptedPrompter& prompts, DialogRun& run, std::function<void(QDialog*)> fill)
{
    prompts.windows[QStringLiteral("frmZ_Server")] = [&run, fill](QDialog* dialog) {
        const auto box = [dialog](const char* name) { return dialog->findChild<QLineEdit*>(QLatin1String(name)); };
        auto* engine = dialog->findChild<QComboBox*>(QStringLiteral("Combox_1"));
        run.shown = {dialog->findChild<QComboBox*>(QStringLiteral("Combox_0"))->currentText(), engine->currentText(),
                     box("TxT_0")->text(), box("TxT_1")->text(), box("TxT_2")->text()};
        run.engineIndex = engine->currentIndex();
        if (fill)
            fill(dialog);
        // A button's click runs its connected slots before it returns, so the result already
        // reflects the save or exit that fill pressed.
        return dialog->result();
    };
}

// The engine is given by its position in the list; position 1 is PostgreSQL, as the callers'
// checks on the global show.
void chooseEngineAndSave(QDialog* dialog, int engine)
{
    dialog->findChild<QComboBox*>(QStringLiteral("Combox_1"))->setCurrentIndex(engine);
    dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
}

// A file of fewer than four lines does not say where the data is: the dialog shows what it holds,
// the user chooses the engine, and every line the file had is kept.
TEST_F(SettingsFile, IncompleteFileIsCompletedInTheDialogWithWhatItHolds)
{
    const QString data = home->path() + QStringLiteral("/Data/");
    const QString defaultPassword = MDL_Server_Default(ServerDefault::Password);
    const struct {
        QStringList lines;
        QStringList shown;  // server, engine, login, password, data folder
    } cases[] = {
        {{}, {QStringLiteral("(Local)"), QString(), QStringLiteral("SA"), defaultPassword, data}},
        {{QStringLiteral("db.example:5433\\charity")},
         {QStringLiteral("db.example:5433\\charity"), QString(), QStringLiteral("SA"), defaultPassword, data}},
        {{QStringLiteral("SRV1\\TOVASK"), QStringLiteral("someone"), sealed(QStringLiteral("theirs"))},
         {QStringLiteral("SRV1\\TOVASK"), QString(), QStringLiteral("someone"), QStringLiteral("theirs"), data}},
    };
    // With fewer than four lines, an empty server is replaced by "(Local)" in the dialog; in a
    // file of four lines the same empty server is an error.
    for (const auto& c : cases) {
        writeLines(c.lines);
        prompts.answers = {MsgAnswer::Yes};  // the engine must be chosen first
        DialogRun run;
        // The first save is pressed with no engine chosen and must be refused with a message while
        // the dialog stays open. The second, after the choice, goes through, which is why exactly
        // one message is expected.
        scriptDialog(prompts, run, [](QDialog* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
            chooseEngineAndSave(dialog, 1);
        });
        ASSERT_TRUE(Mdl_Server_Setting()) << c.lines.size() << " lines: " << g_Last_Err_Text.toStdString();
        EXPECT_EQ(run.shown, c.shown) << c.lines.size() << " lines";
        EXPECT_EQ(run.engineIndex, -1) << "the engine is not guessed";
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.shown(0).text, QStringLiteral("نوع بانك اطلاعاتي را انتخاب نمائيد"));
        EXPECT_EQ(g_ServerName, c.shown.at(0));
        EXPECT_EQ(g_Server_UID, c.shown.at(2));
        EXPECT_EQ(g_Server_PWD, c.shown.at(3));
        EXPECT_EQ(g_Server_Engine, QStringLiteral("PostgreSQL"));
        // The save adds what was missing, including the engine as fifth line, so even the file
        // that held one line now has five.
        EXPECT_EQ(fileLines().size(), 5);
        const QString log = activityLog();
        EXPECT_TRUE(log.contains(QStringLiteral("فايل تنظيمات سرور ناقص است"))) << c.lines.size() << " lines";
        EXPECT_TRUE(log.contains(QStringLiteral("فايل تنظيمات سرور بازنويسي شد"))) << c.lines.size() << " lines";
        // The prompter collects messages across cases, and each case expects exactly one, so the
        // record is emptied here.
        prompts.messages.clear();
        prompts.windowsShown.clear();
    }
}

TEST_F(SettingsFile, IncompleteFileLeftInTheDialogIsKeptAsItWas)
{
    const QStringList lines{QStringLiteral("db.example")};
    writeLines(lines);
    // Presses exit without saving. The reading then fails and asks for the program to end, and the
    // short file must remain as it was so that the user can complete it at the next start.
    prompts.windows[QStringLiteral("frmZ_Server")] = [](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        return dialog->result();
    };
    EXPECT_FALSE(Mdl_Server_Setting());
    EXPECT_TRUE(g_End_Requested);
    EXPECT_EQ(fileLines(), lines);
    EXPECT_TRUE(g_ServerName.isEmpty());
}

TEST_F(SettingsFile, EmptyServerIsReportedAsFailure)
{
    prompts.reject({"frmError"});
    // Both files have all four lines, so the dialog is not the answer here. The second name
    // consists of blanks only; leading blanks are dropped from a field, which leaves it just as
    // empty as the first.
    const QByteArray files[] = {
        QByteArray("\r\nSA\r\n") + sealed(QStringLiteral("x")).toLatin1() + "\r\n/data/\r\n",
        QByteArray("   \r\nSA\r\n") + sealed(QStringLiteral("x")).toLatin1() + "\r\n/data/\r\n",
    };
    for (const QByteArray& content : files) {
        writeRaw(content);
        g_Last_Err_Text.clear();
        EXPECT_FALSE(Mdl_Server_Setting());
        EXPECT_TRUE(reported("نام سرور در فايل تنظيمات سرور خالي است")) << g_Last_Err_Text.toStdString();
        EXPECT_TRUE(g_ServerName.isEmpty());
    }
}

// A password that cannot be opened here: the embedded engine needs none and starts; a server's
// password is asked for once, with the other values filled in, and a second failure is reported.
TEST_F(SettingsFile, UnreadablePasswordStopsOnlyAServer)
{
    QString foreignKeySealed;
    {
        // The folder and its key are deleted at the end of this block. Only the sealed text is
        // kept, which the key beside the settings file cannot open.
        QTemporaryDir other;
        const auto key = MDL_Secret_Key(other.filePath(QStringLiteral("k")), true, nullptr);
        ASSERT_TRUE(key.has_value());
        foreignKeySealed = MDL_Secret_Seal(QStringLiteral("x"), *key);
    }
    // Changes one character near the end: an A becomes B, and anything else becomes A, so the text
    // is sure to differ from the sealed one while its length stays the same.
    QString altered = sealed(QStringLiteral("x"));
    altered[altered.size() - 3] = altered.at(altered.size() - 3) == QLatin1Char('A') ? QLatin1Char('B')
                                                                                    : QLatin1Char('A');
    // Covers the ways a password line can fail: not decodable, too short, long enough but never
    // sealed, sealed with another key, altered after sealing, and empty.
    const QString lines3[] = {
        QStringLiteral("not base64 at all!"),
        QStringLiteral("AAAA"),  // too short to hold a nonce
        QString::fromLatin1(QByteArray(64, 'x').toBase64()),
        foreignKeySealed,
        altered,
        QString(),
    };
    // Each line is tried twice. With four lines the engine is SQLite and the reading succeeds in
    // spite of the password; with PostgreSQL as fifth line the same password stops it.
    for (const QString& line3 : lines3) {
        writeLines({QStringLiteral("SRV1"), QStringLiteral("SA"), line3, QStringLiteral("/d/")});
        g_ServerName.clear();
        EXPECT_TRUE(Mdl_Server_Setting()) << line3.toStdString();
        EXPECT_EQ(g_ServerName, QStringLiteral("SRV1"));
        EXPECT_EQ(g_Server_Engine, QStringLiteral("SQLite"));

        writeLines({QStringLiteral("SRV1"), QStringLiteral("SA"), line3, QStringLiteral("/d/"), QStringLiteral("PostgreSQL")});
        g_ServerName.clear();
        g_Last_Err_Text.clear();
        // The answer is for the message that asks for the password again. The dialog that follows
        // is dismissed, so the file is unchanged, the second reading fails in the same way and the
        // error is reported.
        prompts.answers = {MsgAnswer::Yes};
        prompts.reject({"frmZ_Server", "frmError"});
        EXPECT_FALSE(Mdl_Server_Setting()) << line3.toStdString();
        EXPECT_TRUE(reported("رمز عبور فايل تنظيمات سرور بازخواني نشد")) << line3.toStdString();
        EXPECT_TRUE(g_ServerName.isEmpty());
        prompts.messages.clear();
    }
}

// Settings moved to another workstation without their key file.
TEST_F(SettingsFile, ACopiedFileWithoutItsKey)
{
    const QStringList lines{QStringLiteral("db.example:5433\\charity"), QStringLiteral("clerk"),
                            sealed(QStringLiteral("x")), QStringLiteral("/srv/data/")};
    writeLines(lines);
    // The key can be removed only after the lines are built, because sealing the password needs it
    // and creates it if missing.
    ASSERT_TRUE(QFile::remove(MDL_Setting_Key_Path()));
    ASSERT_TRUE(Mdl_Server_Setting()) << "the embedded engine needs no password";
    EXPECT_EQ(g_ServerName, lines.at(0));
    EXPECT_EQ(g_Path_Data, QStringLiteral("/srv/data/"));
    EXPECT_TRUE(prompts.messages.empty());

    // The same lines with a server engine: now the password matters, and the dialog has to ask for
    // it.
    writeLines(lines + QStringList{QStringLiteral("PostgreSQL")});
    g_ServerName.clear();
    prompts.answers = {MsgAnswer::Yes};
    DialogRun run;
    scriptDialog(prompts, run, [](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("TxT_1"))->setText(QStringLiteral("typed once"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    });
    ASSERT_TRUE(Mdl_Server_Setting()) << g_Last_Err_Text.toStdString();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.shown(0).text, QStringLiteral("رمز عبور ذخيره شده در فايل تنظيمات سرور در اين ايستگاه كاري "
                                                       "خوانده نمي شود؛ لطفا رمز عبور را دوباره وارد نمائيد"));
    // The password box is empty because the old one could not be opened; the other values come
    // from the file, including the engine, so one save is enough.
    EXPECT_EQ(run.shown, (QStringList{lines.at(0), QStringLiteral("PostgreSQL"), QStringLiteral("clerk"), QString(),
                                      QStringLiteral("/srv/data/")}));
    EXPECT_EQ(g_Server_PWD, QStringLiteral("typed once"));
    EXPECT_EQ(g_Server_Engine, QStringLiteral("PostgreSQL"));
    // Saving the typed password needed a key, so a new key file now stands in place of the removed
    // one.
    EXPECT_TRUE(QFile::exists(MDL_Setting_Key_Path()));
}

// What the dialog saves reads back exactly as typed.
TEST_F(SettingsFile, ValuesReadBackAsTheyWereWritten)
{
    // The reader strips leading blanks and surrounding quotes, so these values survive only if the
    // writer guards them. For example, "quoted" must come back with its quotes, although a bare
    // field of that form would lose them.
    const QString values[] = {
        QStringLiteral("  two leading blanks"), QStringLiteral("\"quoted\""), QStringLiteral("ends with \""),
        QStringLiteral("\" starts"),           QStringLiteral("trailing  "), QStringLiteral("C:\\Data\\"),
        QStringLiteral("سرور\\نمونه"),        QString(),
    };
    for (const QString& value : values) {
        ASSERT_TRUE(MDL_Setting_Storable(value)) << value.toStdString();
        // The server gets "S" in the empty case, because a file with an empty server name is
        // refused on reading; the other fields may be empty.
        const ServerSettings written{value.isEmpty() ? QStringLiteral("S") : value, value, value, value,
                                     QStringLiteral("PostgreSQL")};
        AppError error;
        ASSERT_TRUE(MDL_Write_Setting_File(settingsPath(), written, &error)) << error.description.toStdString();
        const SettingReadResult read = MDL_Read_Setting_File(settingsPath());
        ASSERT_EQ(read.status, SettingRead::Ok) << value.toStdString();
        EXPECT_EQ(read.values.server, written.server) << value.toStdString();
        EXPECT_EQ(read.values.login, value) << value.toStdString();
        EXPECT_EQ(read.values.password, value) << value.toStdString();
        EXPECT_EQ(read.values.dataFolder, value) << value.toStdString();
    }
    // Values a line of the file cannot carry: a comma would end the field and a line break the
    // line. NUL and tab are refused as well, and so is a lone surrogate, which has no valid UTF-8
    // form.
    for (const QString& value : {QStringLiteral("a,b"), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                                 QStringLiteral("line\nbreak"), QStringLiteral("tab\there"), QString(QChar(0xD800))})
        EXPECT_FALSE(MDL_Setting_Storable(value)) << value.toStdString();
}

TEST_F(SettingsFile, GarbledOrUnreadableFileIsReported)
{
    prompts.reject({"frmError"});
    // The second line is not valid UTF-8, so the file is damaged even though it has the four lines
    // of a complete one.
    writeRaw(QByteArray("SRV1\r\n\xff\xfe\xfd\r\nx\r\ny\r\n"));
    EXPECT_FALSE(Mdl_Server_Setting());
    EXPECT_TRUE(reported("فايل تنظيمات سرور خراب است"));

    // This is one line of 71680 bytes. It has fewer than four lines, yet it must be reported as
    // damaged and not offered in the dialog for completion.
    writeRaw(QByteArray(70 * 1024, 'a'));
    EXPECT_FALSE(Mdl_Server_Setting());
    EXPECT_TRUE(reported("فايل تنظيمات سرور خراب است"));

    // The file has to go first, since a folder of the same name cannot be made while it exists.
    ASSERT_TRUE(QFile::remove(settingsPath()));
    ASSERT_TRUE(QDir().mkdir(settingsPath()));  // a name that cannot be read as a file, even by root
    g_Last_Err_Text.clear();
    EXPECT_FALSE(Mdl_Server_Setting());
    EXPECT_TRUE(reported("فايل تنظيمات سرور خوانده نشد"));
    EXPECT_TRUE(g_ServerName.isEmpty());
}

TEST_F(SettingsFile, WrittenOwnerOnlyWholeAndWithoutThePassword)
{
    ServerSettings values{QStringLiteral("(Local)"), QStringLiteral("SA"), QStringLiteral("Secret-9876"),
                          home->path() + QStringLiteral("/Data/"), QStringLiteral("SQLite")};
    AppError error;
    ASSERT_TRUE(MDL_Write_Setting_File(settingsPath(), values, &error)) << error.description.toStdString();
    // The third line holds the sealed password. It is kept to compare with the line from the
    // second save, which writes the same values over the existing file.
    const QString firstSeal = fileLines().value(2);
    ASSERT_TRUE(MDL_Write_Setting_File(settingsPath(), values, &error));

    EXPECT_EQ(fileMode(settingsPath()), 0600);
    EXPECT_EQ(fileMode(MDL_Setting_Key_Path()), 0600);
    // The key file holds exactly 32 bytes, the length the bent-file test below also uses for the
    // key it makes itself.
    EXPECT_EQ(QFileInfo(MDL_Setting_Key_Path()).size(), 32);
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("Secret-9876"));
    EXPECT_TRUE(content.endsWith("\r\n"));
    EXPECT_NE(fileLines().value(2), firstSeal) << "every seal takes a fresh nonce";
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    // Folders are left out of the list.
    EXPECT_EQ(QDir(home->path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Setting.Inf"), QStringLiteral("Setting.key")}))
        << "no temporary file is left behind";

    const SettingReadResult read = MDL_Read_Setting_File(settingsPath());
    ASSERT_EQ(read.status, SettingRead::Ok);
    EXPECT_EQ(read.values.password, QStringLiteral("Secret-9876"));
}

TEST_F(SettingsFile, WritingIntoAMissingFolderFailsCleanly)
{
    // The parent folder does not exist, and the writer must report that through the error instead
    // of creating it.
    const QString path = home->file(QStringLiteral("absent/Setting.Inf"));
    AppError error;
    ServerSettings values;
    values.server = QStringLiteral("S");
    EXPECT_FALSE(MDL_Write_Setting_File(path, values, &error));
    EXPECT_TRUE(error.description.contains(QStringLiteral("ذخيره نشد")));
    EXPECT_FALSE(QFile::exists(path));
}

// Unlike an incomplete file, a missing one is treated as a new local installation: the dialog
// already offers SQLite, so the script only types a password and saves.
TEST_F(SettingsFile, MissingFileAsksInTheDialogWithLocalDefaults)
{
    QStringList shown;
    prompts.windows[QStringLiteral("frmZ_Server")] = [&](QDialog* dialog) {
        auto* server = dialog->findChild<QComboBox*>(QStringLiteral("Combox_0"));
        auto* engine = dialog->findChild<QComboBox*>(QStringLiteral("Combox_1"));
        // The fields are appended, so a second showing of the dialog would make the list longer
        // and fail the comparison below.
        shown << server->currentText() << engine->currentText()
              << dialog->findChild<QLineEdit*>(QStringLiteral("TxT_0"))->text()
              << dialog->findChild<QLineEdit*>(QStringLiteral("TxT_2"))->text();
        dialog->findChild<QLineEdit*>(QStringLiteral("TxT_1"))->setText(QStringLiteral("chosen"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        return dialog->result();
    };

    ASSERT_TRUE(Mdl_Server_Setting()) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(prompts.windowsShown, QStringList{QStringLiteral("frmZ_Server")});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("(Local)"), QStringLiteral("SQLite"), QStringLiteral("SA"),
                                  home->path() + QStringLiteral("/Data/")}));
    EXPECT_EQ(g_ServerName, QStringLiteral("(Local)"));
    EXPECT_EQ(g_Server_PWD, QStringLiteral("chosen"));
    EXPECT_EQ(g_Server_Engine, QStringLiteral("SQLite"));
    EXPECT_EQ(g_Path_Data, home->path() + QStringLiteral("/Data/"));
    EXPECT_EQ(fileMode(settingsPath()), 0600);
}

// Leaving by the exit button is a decision of the user and sets no error. Closing the dialog
// otherwise leaves the program running without settings, so that case must be reported.
TEST_F(SettingsFile, MissingFileAndDialogLeft)
{
    // By its exit button: the program ends, nothing to report.
    prompts.windows[QStringLiteral("frmZ_Server")] = [](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        return dialog->result();
    };
    EXPECT_FALSE(Mdl_Server_Setting());
    EXPECT_TRUE(g_End_Requested);
    EXPECT_EQ(g_Last_Err_Number, 0);

    // Closed another way: the file is still missing on the second reading, which is reported.
    g_End_Requested = false;
    // Both windows are dismissed: the dialog without saving, then the error window that follows
    // because the file is still not there.
    prompts.reject({"frmError", "frmZ_Server"});
    EXPECT_FALSE(Mdl_Server_Setting());
    EXPECT_FALSE(g_End_Requested);
    EXPECT_TRUE(reported("فايل تنظيمات سرور پيدا نشد"));
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

// MDL_Server_Host takes its input from g_ServerName and answers whether that server is this
// computer. It also sets g_Server_Machine, where aliases such as "." or "(Local)" are replaced by
// the real host name.
TEST_F(SettingsFile, ServerHostRecognisesThisComputer)
{
    const QString own = QHostInfo::localHostName();
    QStringList local{QStringLiteral("(Local)"), QStringLiteral("(LOCAL)\\TOVASK"), QStringLiteral("(local)"),
                      QStringLiteral("."), QStringLiteral(".\\X"), QStringLiteral("127.0.0.1"),
                      QStringLiteral("localhost:5433\\db"), own.toUpper(), own.toLower() + QStringLiteral("\\X")};
    // Adds the addresses this computer has at the moment, so the list depends on the machine that
    // runs the test. Loopback is already covered above, and IPv6 addresses are left out: in a
    // server name a colon starts the port.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            local << address.toString();
    }
    for (const QString& server : local) {
        g_ServerName = server;
        EXPECT_TRUE(MDL_Server_Host()) << server.toStdString();
        EXPECT_EQ(g_Server_Machine.toUpper(), own.toUpper()) << server.toStdString();
        EXPECT_EQ(g_Name_Com, own);
    }

    // The numeric entry is from a range reserved for documentation, so no real interface should
    // carry it and it counts as remote.
    const struct {
        const char* server;
        const char* machine;
    } remote[] = {
        {"SRV1\\TOVASK", "SRV1"},
        {"SRV1", "SRV1"},
        {"db.example:5433\\charity", "db.example"},
        {"192.0.2.10", "192.0.2.10"},
    };
    for (const auto& c : remote) {
        g_ServerName = QString::fromUtf8(c.server);
        EXPECT_FALSE(MDL_Server_Host()) << c.server;
        EXPECT_EQ(g_Server_Machine, QString::fromUtf8(c.machine));
    }
}

}

// The user's settings file holds the master password's hash: it is made owner-only before
// anything is written, stays so through every save, and one left readable is tightened.
// Reading makes no file.
TEST(UserSettings, FileIsOwnerOnly)
{
    ProgramHome home;
    // Redirects user-scope INI files into the test's folder. QSettings applies this only to
    // objects created afterwards, so it must come before the first MDL_User_Settings call.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    // With this mask a newly created file would normally be readable by all (0666 less 022 is
    // 0644), so a mode of 0600 has to come from the code under test. The mask belongs to the whole
    // process and is put back at the end.
    const mode_t savedMask = ::umask(022);
    QString path = MDL_User_Settings()->fileName();
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        // The object lives only in this block, because QSettings may also write when it is
        // destroyed; the mode is checked after that last chance to change the file.
        const std::unique_ptr<QSettings> settings = MDL_User_Settings();
        settings->setValue(QStringLiteral("MasterLogin/PasswordHash"), QStringLiteral("hash"));
        EXPECT_TRUE(MDL_Save_User_Settings(*settings));
    }
    EXPECT_EQ(fileMode(path), 0600);
    // Widens the file to 0644. The next save must narrow it again and keep the hash stored before.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    {
        const std::unique_ptr<QSettings> settings = MDL_User_Settings();
        settings->setValue(QStringLiteral("100/sknForm"), 3);
        EXPECT_TRUE(MDL_Save_User_Settings(*settings));
        EXPECT_EQ(settings->value(QStringLiteral("MasterLogin/PasswordHash")).toString(), QStringLiteral("hash"));
    }
    EXPECT_EQ(fileMode(path), 0600);
    ::umask(savedMask);
}

// Ten thousand settings files bent from real ones (the key beside them is the one their passwords
// were sealed with): reading never takes a readable file for an unreadable one, says what is
// wrong with every file it refuses, never writes, and what reads as
// complete is written and read back to the same values.
TEST_F(SettingsFile, BentFilesReadSafelyAndWhatReadsWritesBackTheSame)
{
    // Supplies the bent inputs and a scratch folder; its trace is attached to failures so that a
    // run can be identified.
    MutatedInputs inputs("setting_file");
    SCOPED_TRACE(inputs.trace());
    const QString path = inputs.scratchFile(QStringLiteral("Setting.Inf"));
    // Returns false on a short write as well, so a reading is never judged on a file that was only
    // partly written. The file is closed before the reader opens it.
    const auto write = [](const QString& to, const QByteArray& bytes) {
        QFile file(to);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    // The reader looks for the key beside the settings file it is given, so this must be in place
    // before the first reading.
    ASSERT_TRUE(write(inputs.scratchFile(QStringLiteral("Setting.key")), QByteArray(32, 'k')));
    int complete = 0;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray bytes = inputs.next();
        ASSERT_TRUE(write(path, bytes));
        const SettingReadResult read = MDL_Read_Setting_File(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_EQ(file.readAll(), bytes) << "reading changed the file";
        // A garbled file is the user's to mend, told as such; only a file that cannot be read is
        // a fault of the system, and this one can.
        ASSERT_NE(read.error.number, 75) << bytes.toHex().toStdString();
        if (read.status != SettingRead::Ok)
            ASSERT_FALSE(read.error.description.isEmpty()) << bytes.toHex().toStdString();
        const ServerSettings& v = read.values;
        // Refused files end here, as do files whose values the writer would not accept: a value
        // can be readable and still not storable, and then there is nothing to write back.
        if (read.status != SettingRead::Ok
            || !(MDL_Setting_Storable(v.server) && MDL_Setting_Storable(v.login) && MDL_Setting_Storable(v.password)
                 && MDL_Setting_Storable(v.dataFolder) && MDL_Setting_Storable(v.engine)))
            continue;
        ++complete;
        AppError error;
        ASSERT_TRUE(MDL_Write_Setting_File(path, v, &error)) << error.description.toStdString();
        const SettingReadResult again = MDL_Read_Setting_File(path);
        ASSERT_EQ(again.status, SettingRead::Ok) << bytes.toHex().toStdString();
        const ServerSettings& w = again.values;
        // Compares values and not bytes, because different texts can mean the same: "   SA" and
        // "SA" both read as SA, and a missing engine line reads like one that names SQLite.
        ASSERT_EQ(QStringList({w.server, w.login, w.password, w.dataFolder, w.engine}),
                  QStringList({v.server, v.login, v.password, v.dataFolder, v.engine}))
            << bytes.toHex().toStdString();
    }
    // Without this check the write-back part could be skipped for all inputs and the test would
    // still pass.
    EXPECT_GT(complete, 0) << "no bent file read as complete: the seeds no longer match the format";
}
