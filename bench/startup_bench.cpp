// The start-up as a user waits for it, on the offscreen platform: from the start to the login
// window on the screen, and from pressing the login button to the main window on the screen,
// on a database that a full start has already made and upgraded (not timed). Each figure is also
// given as a ratio to showing an empty QMainWindow, measured in the same run, so that figures
// from different machines can be compared. PostgreSQL runs when VELMARIS_TEST_PG is set.
#include "../tests/support/program_run.h"
#include "../tests/support/scripted_prompter.h"
#include "bench_support.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/workstation.h"
#include "modules.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/master_login.h"
#include "shell/organisation_dialog.h"
#include "shell/passwords.h"
#include "shell/users.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

const QString MasterPassword = QStringLiteral("MK/PUB");  // the master login's built-in password
const QString UserCode = QStringLiteral("12");
const QString UserPassword = QStringLiteral("secret");

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Showing an empty main window: the unit the start-up's figures are given in.
void showEmptyWindow()
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmaris"));
    window.resize(1024, 700);
    window.show();
    QCoreApplication::processEvents();
}

double& emptyWindowSeconds()
{
    static double median = 0;
    return median;
}

void measureEmptyWindow()
{
    std::vector<double> runs;
    for (int i = 0; i < 31; ++i) {
        const auto begin = Clock::now();
        showEmptyWindow();
        runs.push_back(seconds(Clock::now() - begin));
    }
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    emptyWindowSeconds() = runs[runs.size() / 2];
}

// A program folder with its settings file, databases brought to the last step by a full start,
// and a user to log in as.
class Site {
public:
    explicit Site(Engine engine)
    {
        if (engine == Engine::PostgreSQL) {
            m_pgDatabase = bench::newDatabaseName(QStringLiteral("velmaris_bench_"));
            if (!bench::createDatabase(m_pgDatabase))
                return;
        }
        enter();
        m_ready = writeSettings(engine) && firstStart();
    }
    ~Site()
    {
        if (!m_pgDatabase.isEmpty())
            bench::dropDatabase(m_pgDatabase);
    }

    bool ready() const { return m_ready; }

    // Points the program folder, the per-user settings and the questions at this site.
    void enter()
    {
        setPrompter(&prompter);
        qputenv("VELMARIS_HOME", m_home.path().toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
    }

    ScriptedPrompter prompter;

private:
    bool writeSettings(Engine engine) const
    {
        ServerSettings values{MDL_Server_Default(ServerDefault::Server), MDL_Server_Default(ServerDefault::Login),
                              MDL_Server_Default(ServerDefault::Password), MDL_Default_Data_Folder(),
                              MDL_Server_Default(ServerDefault::Engine)};
        if (engine == Engine::PostgreSQL) {
            values.server = QStringLiteral("%1:%2\\%3")
                                .arg(bench::conninfoValue(QStringLiteral("host"), QStringLiteral("localhost")),
                                     bench::conninfoValue(QStringLiteral("port"), QStringLiteral("5432")), m_pgDatabase);
            values.login = bench::conninfoValue(QStringLiteral("user"));
            values.password = bench::conninfoValue(QStringLiteral("password"));
            values.engine = QStringLiteral("PostgreSQL");
        }
        AppError error;
        return MDL_Write_Setting_File(MDL_Setting_File_Path(), values, &error);
    }

    bool firstStart()
    {
        freshProcess();
        prompter.windows[QStringLiteral("frmSplash")] = [](QDialog* dialog) {
            return typeIntoLogin(dialog, MDL_Master_Code(), MasterPassword);
        };
        prompter.windows[QStringLiteral("frmTSetting")] = [](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("TxT_5"))->setText(QStringLiteral("خيريه"));
            static_cast<frmTSetting*>(dialog)->CmdSave_Click();
            return dialog->result();
        };
        const bool started = Main() == StartupResult::MainWindowShown && addUser();
        closeRun();
        return started;
    }

    static bool addUser()
    {
        QSqlQuery query(Con.database());
        query.prepare(QStringLiteral("INSERT INTO PUser (Code_U, Name_U, ID_S, KLW, EN_K, BGN, User_Noe_BG) "
                                     "VALUES (?, ?, ?, ?, ?, 1, 0)"));
        query.addBindValue(UserCode.toInt());
        query.addBindValue(QStringLiteral("سارا"));
        query.addBindValue(MDL_Password_Hash(UserPassword));
        query.addBindValue(QStringLiteral("111111    "));
        query.addBindValue(QStringLiteral("001"));
        return query.exec();
    }

    QTemporaryDir m_home;
    QString m_pgDatabase;
    bool m_ready = false;
};

std::map<Engine, std::unique_ptr<Site>>& sites()
{
    static std::map<Engine, std::unique_ptr<Site>> all;
    return all;
}

Site* siteFor(benchmark::State& state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !bench::postgresAvailable(state))
        return nullptr;
    auto& site = sites()[engine];
    if (!site)
        site = std::make_unique<Site>(engine);
    if (!site->ready()) {
        state.SkipWithError("the first start did not reach the main window");
        return nullptr;
    }
    site->enter();
    return site.get();
}

void reportRatio(benchmark::State& state, double totalSeconds)
{
    if (state.iterations() == 0 || emptyWindowSeconds() <= 0)
        return;
    state.counters["ratio_to_empty_window"] = totalSeconds / double(state.iterations()) / emptyWindowSeconds();
}

void BM_EmptyWindow(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        showEmptyWindow();
        const double took = seconds(Clock::now() - begin);
        state.SetIterationTime(took);
        total += took;
    }
    reportRatio(state, total);
}
BENCHMARK(BM_EmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// From Main to the login window shown; the login is then left, which ends the run.
void BM_StartToLogin(benchmark::State& state, Engine engine)
{
    Site* site = siteFor(state, engine);
    if (!site)
        return;
    double total = 0;
    for (auto _ : state) {
        freshProcess();
        Clock::time_point shown;
        site->prompter.windows[QStringLiteral("frmSplash")] = [&shown](QDialog* dialog) {
            dialog->show();
            QCoreApplication::processEvents();
            shown = Clock::now();
            dialog->reject();
            return dialog->result();
        };
        const auto begin = Clock::now();
        const StartupResult result = Main();
        const double took = seconds(shown - begin);
        closeRun();
        if (result != StartupResult::Ended || shown < begin) {
            state.SkipWithError("the start did not reach the login window");
            return;
        }
        state.SetIterationTime(took);
        total += took;
    }
    reportRatio(state, total);
}
BENCHMARK_CAPTURE(BM_StartToLogin, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_StartToLogin, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From pressing the login button (a user with a PUser row) to the main window shown, with no
// schema step left to run. The password check is a deliberately slow hash; it is given apart.
void BM_LoginToMainWindow(benchmark::State& state, Engine engine)
{
    Site* site = siteFor(state, engine);
    if (!site)
        return;
    double total = 0;
    for (auto _ : state) {
        freshProcess();
        Clock::time_point pressed;
        site->prompter.windows[QStringLiteral("frmSplash")] = [&pressed](QDialog* dialog) {
            pressed = Clock::now();
            return typeIntoLogin(dialog, UserCode, UserPassword);
        };
        const StartupResult result = Main();
        QCoreApplication::processEvents();
        const double took = seconds(Clock::now() - pressed);
        const bool shown = MDL_Main_Window() && MDL_Main_Window()->isVisible();
        closeRun();
        if (result != StartupResult::MainWindowShown || !shown) {
            state.SkipWithError("the login did not reach the main window");
            return;
        }
        state.SetIterationTime(took);
        total += took;
    }
    reportRatio(state, total);
    const QString hash = MDL_Password_Hash(UserPassword);
    const auto begin = Clock::now();
    MDL_Password_Verify(UserPassword, hash);
    state.counters["password_check_ms"] = seconds(Clock::now() - begin) * 1000.0;
}
BENCHMARK_CAPTURE(BM_LoginToMainWindow, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_LoginToMainWindow, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    MDL_Install_Modules();
    // The first window of a process pays for fonts and the platform; neither start pays it again.
    showEmptyWindow();
    measureEmptyWindow();
    bench::runBenchmarks(argc, argv);
    sites().clear();
    return 0;
}
