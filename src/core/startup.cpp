#include "core/startup.h"

#include "core/engine_open.h"

#include "core/command_line.h"
#include "core/connections.h"
#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/login_data.h"
#include "core/settings_file.h"
#include "core/workstation.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QSqlDatabase>
#include <future>
#include <optional>

namespace {

// Written into Setting.ServerName of a new organisation row.
const QString ServerNamePlaceholder = QStringLiteral("Velmaris");

// A step whose routine has said all there is to say; false ends the program.
bool run(const std::function<bool()>& step)
{
    return !step || step();
}

void call(const std::function<void()>& step)
{
    if (step)
        step();
}

QWidget* plainMainWindow()
{
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(g_Title_Pr);
    window->resize(1024, 700);
    window->show();
    return window;
}

// Loads PostgreSQL's Qt driver, and with it the client library, on a thread of its own while the
// connection window is drawn: the client library brings its SSL, Kerberos and LDAP libraries, tens
// of milliseconds of loading before the first connection could begin. Not before the login window
// is painted: the loading holds the loader's lock and a processor the window's plugins want.
// SQLite is part of the program.
void preloadEngineDriver()
{
    static std::optional<std::future<void>> loading;
    if (loading || MDL_Current_Engine() != Engine::PostgreSQL)
        return;
    loading = std::async(std::launch::async, [] {
        const QString name = QStringLiteral("Velmaris_Driver_Preload");
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        QSqlDatabase::removeDatabase(name);
    });
    // The thread may not outlive Qt's SQL registry.
    qAddPostRoutine([] { loading->wait(); });
}

void setDefaults()
{
    g_ID_U = 0;
    MDL_Program_Kind();
    MDL_Server_Defaults();
    g_DBName = QStringLiteral("E_Sorvane");
    g_ID_SH = 100;
    g_Path_Error = MDL_Program_Folder() + QStringLiteral("/Error/");
    g_Code_U = 100;
    g_Name_U = QStringLiteral("مدير");
}

// What the login reads: the common database and its tables, and the workstation claim begun.
enum class LoginDataStep { None, Pending, Running, Done, Failed };
LoginDataStep loginDataStep = LoginDataStep::None;

bool openForLogin(StartupHooks& hooks)
{
    // The workstation number is held in the database's own server, so it is claimed once the
    // common database is there. Nothing before the login needs it: on PostgreSQL its session is
    // opened while the login window is up, and the outcome is told after the login.
    preloadEngineDriver();
    return MDL_Show_DataOpen() && MDL_Start_Workstation_Claim() && run(hooks.createUserOpr);
}

// Steps 1 to 10: done once per process.
bool firstRun(StartupHooks& hooks)
{
    setDefaults();
    call(hooks.prepareLogin);
    MDL_Set_Start_Sec();
    if (!Mdl_Server_Setting())
        return false;
    g_Is_Server = MDL_Server_Host();
    // The login window needs no database until a login is tried: it is opened once the window
    // is on the screen (MDL_Login_Data_Ready). A command line may need it at once.
    loginDataStep = LoginDataStep::Pending;
    if (!MDL_Command_Line_Text().isEmpty() && MDL_Login_Data_Ready() != LoginData::Ready)
        return false;
    return run(hooks.commandLine) && !g_End_Requested;
}

// The login, and what it needed opened. Nothing stays pending after it: a login window closed
// before it was painted leaves nothing to open.
bool logIn(StartupHooks& hooks)
{
    const bool loggedIn = g_ID_U != 0 || run(hooks.login);
    const bool ready = loggedIn && MDL_Login_Data_Ready() == LoginData::Ready;
    loginDataStep = LoginDataStep::None;
    return ready;
}

}

LoginData MDL_Login_Data_Ready()
{
    if (loginDataStep == LoginDataStep::Pending) {
        loginDataStep = LoginDataStep::Running;
        loginDataStep = openForLogin(startupHooks()) ? LoginDataStep::Done : LoginDataStep::Failed;
    }
    switch (loginDataStep) {
    case LoginDataStep::Running:
        return LoginData::Waiting;
    case LoginDataStep::Failed:
        return LoginData::Failed;
    default:
        return LoginData::Ready;
    }
}

StartupHooks& startupHooks()
{
    static StartupHooks hooks;
    return hooks;
}

void MDL_Program_Kind()
{
    g_DBName_H = QStringLiteral("E_Velmaris");
    g_Noe_Pr = 3;
    g_Title_Pr = QStringLiteral("Velmaris");
    g_URL_Pr = QStringLiteral("velmaris.local");
}

bool MDL_Load_Setting()
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con, QStringLiteral("Select * from Setting"), RecordsetMode::Update))
        return false;
    if (rs.eof()) {
        rs.addNew();
        rs.setValue(QStringLiteral("Name_Company"), QString());
        rs.setValue(QStringLiteral("Matn"), QStringLiteral("0"));
        rs.setValue(QStringLiteral("Code_Company"), 0);
        rs.setValue(QStringLiteral("Company_Add"), QString());
        rs.setValue(QStringLiteral("ServerName"), ServerNamePlaceholder);
        if (!MDL_Update_Recordset(rs, SaveRows::Current))
            return false;
        rs.close();
        g_Code_Company = 0;
    } else {
        rs.close();
        QVariant name;
        const QVariant code = MDL_Find_DualData(Con, QStringLiteral("Select Code_Company, Name_Company From Setting"),
                                                {}, &name);
        g_Code_Company = code.toInt();
        g_Name_Company = name.toString();
    }
    if (g_Code_Company == 0)
        run(startupHooks().organisationDialog);
    return g_Code_Company != 0;
}

void MDL_Load_K_Setting()
{
    // Read without reporting: a database created in this run gets its tables from the schema
    // upgrade later in the start-up, and a missing row leaves the settings at their defaults.
    Recordset rs;
    AppError ignored;
    if (!rs.open(Con_H, QStringLiteral("Select * From K_Setting Where ID_SH = ?"), {g_ID_SH}, false, &ignored)
        || rs.eof())
        return;
    // A NULL reads as empty text or 0 (a schema step adds KNX1 without a value, which must not
    // cost the accounting database's name); a value that cannot be read as a number stops the
    // loading there, and what was read before stays.
    const auto text = [&rs](const char* column, QString& target) {
        target = rs.value(QLatin1String(column)).toString();
        return true;
    };
    const auto number = [&rs](const char* column, auto& target) {
        const QVariant value = rs.value(QLatin1String(column));
        bool ok = value.isNull();
        const qint64 v = ok ? 0 : value.toLongLong(&ok);
        if (ok)
            target = static_cast<std::remove_reference_t<decltype(target)>>(v);
        return ok;
    };
    if (!text("BackDir", g_BackDir) || !number("TOP_Select", g_TOP_Select) || !number("Dore", g_Dore))
        return;
    if (!text("SX1", g_SX1) || !text("SXM1", g_SXM1) || !text("KMX1", g_KMX1) || !text("KMXM1", g_KMXM1)
        || !text("KNX1", g_KNX1))
        return;
    g_DBName_Hesab = MDL_Accounting_Database(g_Dore);
}

StartupResult Main()
{
    StartupHooks& hooks = startupHooks();
    g_End_Requested = false;
    if (!g_Is_Restarted && !firstRun(hooks)) {
        loginDataStep = LoginDataStep::None;
        return StartupResult::Ended;
    }

    if (!logIn(hooks))
        return StartupResult::Ended;
    if (g_End_Requested || !MDL_Finish_Workstation_Claim())
        return StartupResult::Ended;

    // A restore that does not start (refused, declined) leaves the program with no window.
    if (g_Restore_Pending) {
        const bool started = run(hooks.restore);
        g_Restore_Pending = false;
        return started ? StartupResult::RestoreStarted : StartupResult::Ended;
    }

    // Today's date stays empty until the login is done: the login window tells a first showing
    // from a later one by it. What is logged before it is dated by the clock (MDL_Log_Date).
    call(hooks.today);
    if (!MDL_Open_Database(Con_H, g_DBName_H, true))
        return StartupResult::Ended;
    if (!MDL_Load_Setting())
        return StartupResult::Ended;
    MDL_Load_K_Setting();
    if (g_DBName_Hesab.isEmpty())
        g_DBName_Hesab = g_DBName_H;
    // A missing accounting database is reported by the opener; start-up goes on without it.
    MDL_Open_Database(ConH, g_DBName_Hesab, false);
    // A server changed while these opened claims the number again there.
    if (!MDL_Finish_Workstation_Claim())
        return StartupResult::Ended;
    // The program's connection posts into the accounting database in one unit of work.
    MDL_Attach_Accounting();
    call(hooks.initSmsSocket);
    // An empty answer to the gateway's name ends the program here.
    if (g_End_Requested)
        return StartupResult::Ended;
    MDL_Register_DSN();
    g_Restore_Pending = false;
    call(hooks.readLook);
    if (!run(hooks.upgradeSchema) || g_End_Requested)
        return StartupResult::Ended;

    if (hooks.showMainWindow)
        hooks.showMainWindow();
    else
        plainMainWindow();
    return StartupResult::MainWindowShown;
}
