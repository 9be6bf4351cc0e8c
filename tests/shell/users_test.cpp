/*
 * Checks how stored flag strings and window lists turn into a user's rights, and how those rights
 * then open or refuse windows, lists, actions and records. The parsing and password tests call
 * plain functions, the Rights tests set the login globals by hand, and the UserLoad tests fill the
 * same globals from a PUser row on each database engine. A window check turns a key into a number
 * and looks it up in g_EN_List, so a test must set that list, by hand or by MDL_User_Load, before
 * it asks. Refusals are seen through a scripted prompter, which records every message it answers.
 */
#include "shell_database.h"

#include "core/helper_object.h"
#include "core/status_socket.h"
#include "forms_common/form_show.h"
#include "forms_common/persian_date.h"
#include "shell/window_table.h"
#include "sql/schema_upgrade.h"

#include <QDate>
#include <QDialog>
#include <QNetworkDatagram>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// Windows, lists and guarded dialogs are all refused with this one text. It is compared exactly,
// so it must keep the Arabic yeh (ي) that the program's own message uses.
const QString Refused = QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد");
const QString AccessCut = QStringLiteral("دسترسي شما قطع شده است -با مدير سيستم تماس بگيريد");

// Pads a window list to a stored width: nine characters of entries plus 241 blanks make 250, plus
// 141 make 150.
QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// --- Parsing -------------------------------------------------------------------------------

TEST(UserRightsText, EachCharacterGivesItsRightWhenItsValueIsNotZero)
{
    struct Case {
        const char* flags;
        UserRights rights;
    };
    // The position decides the right: remove, archive, edit, add, shortcut, report. In "20 0 5"
    // the first character is 2 and the sixth is 5, so remove and report are given; the zeros and
    // blanks between them give nothing.
    const Case cases[] = {
        {"110000", {.remove = true, .archive = true}},
        {"1 1", {.remove = true, .edit = true}},
        {"", {}},
        {"111111    ", {true, true, true, true, true, true}},
        {"000001", {.report = true}},
        {"0000010000", {.report = true}},
        {"x1?1-9", {.archive = true, .add = true, .report = true}},  // not a digit reads as 0
        {"۱۰۱", {.remove = true, .edit = true}},                      // Persian digits are digits
        {"1111119", {true, true, true, true, true, true}},           // the seventh is not read
        {"20 0 5", {.remove = true, .report = true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MDL_Parse_Rights(QString::fromUtf8(c.flags)), c.rights) << c.flags;
}

TEST(UserWindowList, IsCutIntoWholeThreeCharacterEntries)
{
    // An empty entries list means that the cut itself is not compared for that case, only which
    // numbers are found in it.
    struct Case {
        QString list;
        QStringList entries;
        QList<qint32> allowed;
        QList<qint32> refused;
    };
    // Characters left over after the last whole entry are dropped: "0050401" gives 005 and 040 and
    // loses the 1. A text shorter than three characters still gives one entry, an empty one.
    // Entries are compared as numbers, and what is not a number reads as 0, so "12" holds window 0
    // but not 12, and "  5" holds window 5.
    const Case cases[] = {
        {QStringLiteral("005040103") + blanks(241), {}, {5, 40, 103}, {4, 50, 104}},
        {QStringLiteral("103"), {QStringLiteral("103")}, {103}, {1, 3, 10}},
        {QStringLiteral("12"), {QString()}, {0}, {12, 1}},
        {QString(), {QString()}, {0}, {1}},
        {QStringLiteral("0050401"), {QStringLiteral("005"), QStringLiteral("040")}, {5, 40}, {1}},
        {QStringLiteral("0a1zz003"), {QStringLiteral("0a1"), QStringLiteral("zz0")}, {0}, {1, 3}},
        {QStringLiteral("  5 10"), {QStringLiteral("  5"), QStringLiteral(" 10")}, {5, 10}, {0}},
    };
    for (const Case& c : cases) {
        const QStringList entries = MDL_Parse_Window_List(c.list);
        if (!c.entries.isEmpty())
            EXPECT_EQ(entries, c.entries) << c.list.toStdString();
        for (qint32 number : c.allowed)
            EXPECT_TRUE(MDL_List_Has_Window(entries, number)) << c.list.toStdString() << " / " << number;
        for (qint32 number : c.refused)
            EXPECT_FALSE(MDL_List_Has_Window(entries, number)) << c.list.toStdString() << " / " << number;
    }
    // 250 characters hold 83 whole entries (249 characters), and the last blank is dropped. Blank
    // entries are kept, so the size follows the stored width and not the number of windows ticked.
    EXPECT_EQ(MDL_Parse_Window_List(QStringLiteral("005040103") + blanks(241)).size(), 83);
}

// --- Checks on the loaded rights -------------------------------------------------------------

class Rights : public ::testing::Test {
protected:
    // The refusals these tests are about are notices.
    void SetUp() override { prompter.everyAnswer = MsgAnswer::Yes; }

    // A user whose list holds windows 1 (zn_K_Velmar), 40 (zn_KT_Taj) and 103 (frmTUser).
    static void loggedInUser(const QString& list = QStringLiteral("001040103") + blanks(141))
    {
        // Any key but 0 will do here, since 0 is the key the master login leaves in g_ID_U. The
        // action rights are not set, so a test that depends on them must set them itself.
        g_ID_U = 7;
        g_Is_Login = true;
        g_EN_List = MDL_Parse_Window_List(list);
    }

    // Messages pile up over the cases of a loop, so the loops clear them first; shown(0) is then
    // the message of the current case.
    ScriptedPrompter prompter;
};

TEST_F(Rights, AWindowKeyIsAllowedWhenItsNumberIsInTheUsersList)
{
    struct Case {
        const char* key;
        bool show;
        bool allowed;
    };
    // The list holds 1, 40 and 103. The second column only decides whether a refusal is announced:
    // frm_B_Naghd is refused with it true or false, but the user is told only when it is true. A
    // key that is unknown or empty is refused like a window missing from the list.
    const Case cases[] = {
        {"zn_K_Velmar", true, true},
        {"zn_KT_Taj", true, true},
        {"ZN_KT_TAJ", true, false},  // keys compare exactly: a key in other capitals is no window
        {"frmTUser", false, true},
        {"frm_B_Naghd", true, false},  // window 10
        {"frm_B_Naghd", false, false},
        {"frm_No_Such_Window", true, false},  // no row in the window table
        {"frm_No_Such_Window", false, false},
        {"", true, false},
    };
    loggedInUser();
    for (const Case& c : cases) {
        prompter.messages.clear();
        EXPECT_EQ(MDL_Form_Allowed(QLatin1String(c.key), c.show), c.allowed) << c.key;
        const bool told = !c.allowed && c.show;
        // An assertion and not an expectation, because shown(0) below needs a message to be there.
        ASSERT_EQ(prompter.messages.size(), told ? 1u : 0u) << c.key;
        if (told) {
            EXPECT_EQ(prompter.shown(0).text, Refused);
            EXPECT_EQ(prompter.shown(0).kind, MsgKind::Stop);
            EXPECT_FALSE(prompter.shown(0).title.has_value());  // the program's title
        }
    }
}

TEST_F(Rights, TheMasterOpensEveryWindowAndListAndHasEveryRightButLevelZero)
{
    MDL_Master_Login_Apply();
    EXPECT_EQ(g_ID_U, 0);
    EXPECT_TRUE(g_Is_Master && g_Is_Login);
    // The master passes before any lookup matters: even a key with no row in the window table, and
    // an empty one, are allowed.
    for (const char* key : {"frm_B_Naghd", "frmTUser", "frm_No_Such_Window", ""})
        EXPECT_TRUE(MDL_Form_Allowed(QLatin1String(key), true)) << key;
    for (qint32 list : {1, 11, 40, 43, 98, 999})
        EXPECT_TRUE(MDL_Window_Allowed(list)) << list;
    EXPECT_TRUE(MDL_Can_Delete() && MDL_Can_Archive() && MDL_Can_Edit() && MDL_Can_Add() && MDL_Can_Report());
    EXPECT_TRUE(g_EN_Shortcut);
    // Checked before the level tests, so that the single message counted further down can only
    // come from MDL_Check_Level(1).
    EXPECT_TRUE(prompter.messages.empty());

    // Being master does not lift the level check. His level is 0, so a record of level 0 opens and
    // one of level 1 is refused, with a title of its own where the window refusal has none.
    EXPECT_EQ(MDL_Access_Level(), 0);
    EXPECT_TRUE(MDL_Check_Level(0));
    EXPECT_FALSE(MDL_Check_Level(1));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("اين فرم توسط مديريت بسته شده است"));
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::Stop);
    EXPECT_EQ(prompter.shown(0).title, QStringLiteral("سطح دسترسي"));
}

TEST_F(Rights, AListIsAllowedByTheWindowThatGovernsIt)
{
    struct Case {
        QString userList;
        qint32 list;
        bool allowed;
    };
    // A list number is first mapped to the window that governs it, and that window is looked up in
    // the user's list: 43 leads to window 11, which "001" lacks, so it is refused. Lists without a
    // governing window, and list 11, open whatever the user holds. "1" is too short for an entry
    // and reads as window 0, so list 40, which needs window 1, stays closed.
    const Case cases[] = {
        {QStringLiteral("001"), 40, true},   // zn_K_Velmar: window 1
        {QStringLiteral("001"), 43, false},  // zn_B_KNaghd: window 11
        {QStringLiteral("001"), 11, true},   // always open
        {QStringLiteral("1"), 11, true},
        {QStringLiteral("103"), 98, true},   // users: frmTUser, window 103
        {QStringLiteral("001") + blanks(147), 1, true},  // no window governs list 1
        {QStringLiteral("001"), 1, true},    // whatever the padding of the user's list
        {QStringLiteral("1"), 40, false},    // a list shorter than one entry
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        loggedInUser(c.userList);
        EXPECT_EQ(MDL_Window_Allowed(c.list), c.allowed) << c.userList.toStdString() << " / " << c.list;
        EXPECT_EQ(prompter.texts(), c.allowed ? QStringList{} : QStringList{Refused}) << c.list;
    }
}

TEST_F(Rights, AMissingActionRightIsAnnouncedAndRefused)
{
    // Pairs each global flag with the function that reads it, so that a check wired to the wrong
    // flag fails in its own row.
    struct Case {
        bool* right;
        bool (*check)();
        const char* message;
    };
    const Case cases[] = {
        {&g_EN_Delete, MDL_Can_Delete, "شما اجازه حذف اطلاعات را نداريد"},
        {&g_EN_Archive, MDL_Can_Archive, "شما اجازه بايگاني اطلاعات را نداريد"},
        {&g_EN_Edit, MDL_Can_Edit, "شما اجازه اصلاح اطلاعات را نداريد"},
        {&g_EN_Add, MDL_Can_Add, "شما اجازه اضافه كردن اطلاعات را نداريد"},
        {&g_EN_Report, MDL_Can_Report, "شما اجازه گزارشگيري از اطلاعات را نداريد"},
    };
    loggedInUser();
    // Each flag is tried both on and off, so the outcome does not depend on what an earlier test
    // left in it.
    for (const Case& c : cases) {
        prompter.messages.clear();
        *c.right = true;
        EXPECT_TRUE(c.check()) << c.message;
        EXPECT_TRUE(prompter.messages.empty()) << c.message;
        *c.right = false;
        EXPECT_FALSE(c.check()) << c.message;
        ASSERT_EQ(prompter.messages.size(), 1u) << c.message;
        EXPECT_EQ(prompter.shown(0).text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompter.shown(0).kind, MsgKind::Stop);
    }
}

TEST_F(Rights, ARecordSavedAtAHigherLevelIsClosedToTheUser)
{
    // A record opens when its level is not above the user's: user 1 opens levels 0 and 1 but not
    // 2. Equal levels are open, which the 0/0, 1/1 and 2/2 rows hold in place.
    const struct {
        qint32 user;
        qint32 record;
        bool open;
    } cases[] = {{0, 0, true}, {1, 0, true}, {1, 1, true}, {1, 2, false}, {0, 1, false}, {2, 2, true}};
    for (const auto& c : cases) {
        prompter.messages.clear();
        g_User_Noe_BG = c.user;
        EXPECT_EQ(MDL_Access_Level(), c.user);
        EXPECT_EQ(MDL_Check_Level(c.record), c.open) << c.user << " / " << c.record;
        EXPECT_EQ(prompter.messages.size(), c.open ? 0u : 1u);
    }
}

TEST_F(Rights, AGuardedWindowThatIsRefusedClosesAfterItsLoad)
{
    loggedInUser();
    QDialog refused;
    // The guard is given no key, only the dialog, and goes by its object name; frm_B_Naghd is
    // window 10, which the user's list lacks.
    refused.setObjectName(QStringLiteral("frm_B_Naghd"));
    refused.show();
    EXPECT_FALSE(MDL_Form_Guard(&refused));
    EXPECT_EQ(prompter.texts(), QStringList{Refused});
    EXPECT_TRUE(refused.isVisible());  // the load finishes first
    // The refused dialog is only noted here and closed later by a timer of frmLoad, so the
    // caller's load code can still use it after the guard has returned false.
    EXPECT_EQ(frmLoad()->FrmUnload, &refused);
    // The wait runs the event loop, without which the timer would not fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !refused.isVisible(); }, 1000));
    // The pointer has to be cleared after the close, since the dialog lives on this test's stack
    // and a later tick must not reach it.
    EXPECT_EQ(frmLoad()->FrmUnload, nullptr);

    QDialog allowed;
    allowed.setObjectName(QStringLiteral("frmTUser"));
    allowed.show();
    EXPECT_TRUE(MDL_Form_Guard(&allowed));
    EXPECT_FALSE(frmLoad()->timUnload->isActive());
    frmLoad()->timUnload_Timer();  // had it been asked to, it would close the window now
    EXPECT_TRUE(allowed.isVisible());
}

TEST_F(Rights, ShowChildAsksTheRegisteredCheck)
{
    // The hooks are shared by the whole process, so a copy is kept and put back at the end;
    // otherwise later tests would run with the rights check registered here.
    const FormShowHooks saved = formShowHooks();
    MDL_Register_Rights_Check();
    // With this off, a dialog shown as modal does not hold the call until it is closed, so the
    // test can go on and find it visible.
    MDL_Set_Modal_Showing(false);
    loggedInUser();
    QDialog refused;
    refused.setObjectName(QStringLiteral("frm_B_Naghd"));
    EXPECT_FALSE(MDL_Show_Child(&refused, Showing::Modal, RightsCheck::Check));
    EXPECT_FALSE(refused.isVisible());
    EXPECT_EQ(prompter.texts(), QStringList{Refused});
    QDialog allowed;
    allowed.setObjectName(QStringLiteral("frmTUser"));
    EXPECT_TRUE(MDL_Show_Child(&allowed, Showing::Modal, RightsCheck::Check));
    EXPECT_TRUE(allowed.isVisible());
    MDL_Set_Modal_Showing(true);
    formShowHooks() = saved;
}

// --- Passwords -----------------------------------------------------------------------------

TEST(Passwords, AreStoredAsSaltedHashesThatOnlyTheirPasswordVerifies)
{
    // Takes in non-Latin text, quotes and the empty password, which must hash and verify like the
    // others.
    for (const QString& password : {QStringLiteral("secret"), QStringLiteral("MK/PUB"), QStringLiteral("گذرواژه ۱۲۳"),
                                    QStringLiteral("it's ' OR 1=1 --"), QString()}) {
        const QString hash = MDL_Password_Hash(password);
        ASSERT_FALSE(hash.isEmpty());
        EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$"))) << hash.toStdString();
        EXPECT_LE(hash.size(), PasswordHashMaxLength);
        // Every string contains the empty one, so the empty password is left out of this check.
        EXPECT_FALSE(hash.contains(password) && !password.isEmpty());
        // Two hashes of one password differ, so a password can be checked only through
        // MDL_Password_Verify, never by comparing or looking up hashes.
        EXPECT_NE(hash, MDL_Password_Hash(password));  // salted
        EXPECT_TRUE(MDL_Password_Verify(password, hash));
        EXPECT_FALSE(MDL_Password_Verify(password + QLatin1Char('x'), hash));
        // A hash that lost even its last character no longer verifies, so a column too narrow for
        // it would lock the user out.
        EXPECT_FALSE(MDL_Password_Verify(password, hash.left(hash.size() - 1)));
    }
    // A stored value that is not a hash never matches, not even the same text.
    for (const QString& stored : {QString(), QStringLiteral("secret"), QStringLiteral("$argon2id$"), QString(300, QLatin1Char('a'))})
        EXPECT_FALSE(MDL_Password_Verify(stored, stored)) << stored.toStdString();
}

// --- Loading a user --------------------------------------------------------------------------

class UserLoad : public ShellDatabase {};

TEST_P(UserLoad, LoadsTheUsersNameLevelRightsAndWindowsAndLogsTheLogin)
{
    QUdpSocket receiver;
    // Port 0 lets the system pick a free port, which is then handed to the status sender, so
    // parallel runs do not collide.
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    MDL_Status_Destination(QStringLiteral("127.0.0.1"), receiver.localPort());

    const qint32 id = addUser({.windows = QStringLiteral("001040103") + blanks(141), .level = 2});
    // The key is put in g_ID_U before the load, as each of these tests does; MDL_User_Load also
    // takes it as an argument.
    g_ID_U = id;
    ASSERT_TRUE(MDL_User_Load(id));
    EXPECT_TRUE(g_Is_Login);
    EXPECT_FALSE(g_Is_Master);
    EXPECT_EQ(g_Name_U, QStringLiteral("سارا"));
    EXPECT_EQ(MDL_Access_Level(), 2);
    // The default flags of addUser start with 11, so delete and archive are given and the other
    // four are not.
    EXPECT_TRUE(g_EN_Delete && g_EN_Archive);
    EXPECT_FALSE(g_EN_Edit || g_EN_Add || g_EN_Shortcut || g_EN_Report);
    // 150 characters make 50 entries: three windows and 47 blank ones.
    EXPECT_EQ(g_EN_List.size(), 50);
    EXPECT_TRUE(MDL_Form_Allowed(QStringLiteral("frmTUser"), false));
    EXPECT_FALSE(MDL_Form_Allowed(QStringLiteral("frm_B_Naghd"), false));
    EXPECT_TRUE(prompter.messages.empty());

    // The start-up login has no date of today yet; the usage log dates its own row.
    const QString n = QString::number(id);
    // The second field is empty because resetRun clears g_Today, and the closing 0 is the kind
    // written for a login.
    EXPECT_EQ(operationRows(), QStringList{n + QStringLiteral("||WS-1|||0")});
    EXPECT_EQ(usageRows(), QStringList{n + QLatin1Char('|') + persianDate(QDate::currentDate()) + QStringLiteral("|WS-1|E_Velmaris|1")});

    // The datagram reaches the socket some time after the load returns, so it is waited for;
    // reading at once could find nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.hasPendingDatagrams(); }, 3000));
    EXPECT_EQ(QString::fromUtf8(receiver.receiveDatagram().data()),
              QStringLiteral("3(WS-1\\سارا) :  Date =  [سارا]"));
    MDL_Status_Destination(QString());
}

TEST_P(UserLoad, StoredFlagStringsAndListsAreReadForThisProgramKindOnly)
{
    struct Case {
        QVariant flags;
        QVariant windows;
        qint32 kind;
        UserRights rights;
        QStringList list;
    };
    // addUser fills KLW and EN_K, which are read for kind 3. The last row stores full rights and
    // window 103 but loads as kind 5, so it must end with no right and one empty entry. NULL
    // columns give the same result as empty text.
    const Case cases[] = {
        {QStringLiteral("1 1"), QStringLiteral("103"), 3, {.remove = true, .edit = true}, {QStringLiteral("103")}},
        {QStringLiteral("000011"), QStringLiteral("10"), 3, {.shortcut = true, .report = true}, {QString()}},
        {QVariant(), QVariant(), 3, {}, {QString()}},  // NULL columns
        {QStringLiteral("x1?1"), QStringLiteral("0a1zz"), 3, {.archive = true, .add = true}, {QStringLiteral("0a1")}},
        {QStringLiteral("111111"), QStringLiteral("103"), 5, {}, {QString()}},  // no columns for kind 5
    };
    for (const Case& c : cases) {
        g_Noe_Pr = c.kind;
        const qint32 id = addUser({.flags = c.flags, .windows = c.windows});
        g_ID_U = id;
        ASSERT_TRUE(MDL_User_Load(id));
        // Filled by position, so the globals must stand in the order of the UserRights members,
        // which is also the order of the characters in the flag string.
        const UserRights loaded{g_EN_Delete, g_EN_Archive, g_EN_Edit, g_EN_Add, g_EN_Shortcut, g_EN_Report};
        EXPECT_EQ(loaded, c.rights) << c.flags.toString().toStdString();
        EXPECT_EQ(g_EN_List, c.list) << c.windows.toString().toStdString();
        EXPECT_EQ(MDL_Form_Allowed(QStringLiteral("frmTUser"), false), c.list.contains(QStringLiteral("103")));
    }
}

TEST_P(UserLoad, AUserWhoseStatusIsNotOneIsToldAndTheProgramEnds)
{
    prompter.everyAnswer = MsgAnswer::Yes;  // access cut
    // The row still carries the default flags 110000, so g_EN_Delete staying false below shows
    // that the status stops the load before any right is granted.
    const qint32 archived = addUser({.status = 2});
    g_ID_U = archived;
    EXPECT_FALSE(MDL_User_Load(archived));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, AccessCut);
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::Notice);
    // The end is only requested through a flag, so the call returns and the caller must act on the
    // false result.
    EXPECT_TRUE(g_End_Requested);
    EXPECT_FALSE(g_Is_Login);
    EXPECT_FALSE(g_EN_Delete);
    // A refused login leaves no trace in either log.
    EXPECT_TRUE(operationRows().isEmpty());
    EXPECT_TRUE(usageRows().isEmpty());
}

TEST_P(UserLoad, AnUnsetStatusLogsIn)
{
    // A NULL status counts as active; only a stored value other than 1 cuts the user off.
    const qint32 id = addUser({.code = 14, .status = QVariant()});
    g_ID_U = id;
    EXPECT_TRUE(MDL_User_Load(id));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(g_End_Requested);
}

TEST_P(UserLoad, AMissingRowLoadsNothingAndSaysNothing)
{
    // The database is new for this test and has no users, so this key matches no row. The load
    // then fails silently, unlike the archived user, who is told.
    g_ID_U = 4321;
    EXPECT_FALSE(MDL_User_Load(4321));
    EXPECT_FALSE(g_Is_Login);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(operationRows().isEmpty());
}

TEST_P(UserLoad, TheLevelColumnIsAddedWhereAnOlderSuiteLacksIt)
{
    SchemaContext common(Con, Con, Con);
    // Puts the table into the state of a database from before the level column existed.
    ASSERT_TRUE(common.dropColumn("PUser", "User_Noe_BG", SchemaDatabase::Common));
    const qint32 id = scalar(QStringLiteral("SELECT COALESCE(MAX(ID_U), 0) + 1 FROM PUser"), {}, Con).toInt();
    // Inserted by hand because addUser writes User_Noe_BG, which the table lacks at this point.
    insert(Con, "puser", {{"ID_U", id}, {"Code_U", 30}, {"Name_U", QStringLiteral("قديمي")}, {"KLW", QStringLiteral("1")}, {"BGN", 1}});
    // The start-up's schema work on the common database adds it, before anyone logs in.
    ASSERT_TRUE(MdlUpdate_CreateUserOpr());
    g_ID_U = id;
    ASSERT_TRUE(MDL_User_Load(g_ID_U));
    EXPECT_EQ(MDL_Access_Level(), 0);
    EXPECT_TRUE(hasColumn("puser", "User_Noe_BG", Con));
    // The added column must hold 0 in rows that were already there, not NULL, so old users start
    // at the lowest level.
    EXPECT_EQ(rows(QStringLiteral("SELECT User_Noe_BG FROM PUser"), Con), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_P(UserLoad, ReloadingTheSameUserLogsAnotherLoginDatedToday)
{
    const qint32 id = addUser({});
    g_ID_U = id;
    ASSERT_TRUE(MDL_User_Load(id));
    // Set between the two loads, so the first log row has no date and the second carries this one.
    g_Today = QStringLiteral("1405/09/22");
    ASSERT_TRUE(MDL_User_Load(id));
    const QString n = QString::number(id);
    // The later login is expected first: the rows are compared as text, where "1" comes before
    // "|".
    EXPECT_EQ(operationRows(), (QStringList{n + QStringLiteral("|1405/09/22|WS-1|||0"), n + QStringLiteral("||WS-1|||0")}));
    EXPECT_EQ(usageRows().size(), 2);
}

// A parameterized suite has no tests to run until it is instantiated; this makes the UserLoad
// tests run once for each engine.
VELMARIS_ON_EVERY_ENGINE(UserLoad);

}
