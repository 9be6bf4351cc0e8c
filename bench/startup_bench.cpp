// The start-up as a user waits for it, on the offscreen platform, on a database that a full start
// has already made and upgraded (not timed): the whole program from its process start to the
// login window painted, against a bare Qt program's whole start to the same first paint (the same
// window's picture and texts in the same fonts, checked pixel for pixel); and,
// inside one process, from pressing the login button to the main window on the screen, against
// the password check it contains. The references are measured in the same run, so that ratios
// from different machines can be compared. PostgreSQL runs when VELMARIS_TEST_PG is set.
// With VELMARIS_STARTUP_SITES set to a folder, the sites are made under it and kept (their
// PostgreSQL database too), for timing the program's start by hand.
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
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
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

// The first window of a process pays for fonts and the platform; the login runs do not.
void showEmptyWindow()
{
    QMainWindow window;
    window.resize(1024, 700);
    window.show();
    QCoreApplication::processEvents();
}

// A program folder with its settings file, databases brought to the last step by a full start,
// and a user to log in as.
class Site {
public:
    explicit Site(Engine engine)
    {
        const QString kept = qEnvironmentVariable("VELMARIS_STARTUP_SITES");
        if (!kept.isEmpty()) {
            m_keptHome = QDir(kept).absoluteFilePath(engine == Engine::PostgreSQL ? QStringLiteral("postgresql")
                                                                                  : QStringLiteral("sqlite"));
            if (!QDir().mkpath(m_keptHome))
                return;
        }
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
        if (!m_pgDatabase.isEmpty() && m_keptHome.isEmpty())
            bench::dropDatabase(m_pgDatabase);
    }

    bool ready() const { return m_ready; }
    QString home() const { return m_keptHome.isEmpty() ? m_home.path() : m_keptHome; }

    // Points the program folder, the per-user settings and the questions at this site.
    void enter()
    {
        setPrompter(&prompter);
        qputenv("VELMARIS_HOME", home().toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home());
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
        // The text message gateway's machine is asked once, at the first start.
        prompter.inputs = {QStringLiteral("localhost")};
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
    QString m_keptHome;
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

// Starts a whole program (ended by its window probe once `window` is painted) and returns the
// seconds from the process start to the painted window; -1 when the window never came. With
// `shot`, the painted window is saved there as a picture.
double processStart(const QString& program, const QString& window, const QString& home = QString(),
                    const QString& shot = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VELMARIS_PROBE_WINDOW"), window);
    if (!home.isEmpty()) {
        environment.insert(QStringLiteral("VELMARIS_HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    }
    if (!shot.isEmpty())
        environment.insert(QStringLiteral("VELMARIS_PROBE_SHOT"), shot);
    process.setProcessEnvironment(environment);
    const Clock::time_point begin = Clock::now();
    process.start(program, {});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    bool stamped = false;
    const qint64 painted = process.readAllStandardOutput().trimmed().toLongLong(&stamped);
    if (!stamped)
        return -1;
    return double(painted - std::chrono::duration_cast<std::chrono::nanoseconds>(begin.time_since_epoch()).count()) / 1e9;
}

double startProgram(const Site& site, const QString& shot = QString())
{
    return processStart(QStringLiteral(VELMARIS_START_PROBE), QStringLiteral("frmSplash"), site.home(), shot);
}

double startReference(const QString& shot = QString())
{
    return processStart(QStringLiteral(VELMARIS_LOGIN_REFERENCE_PROBE), QStringLiteral("*"), QString(), shot);
}

// The reference must put on the screen what the program's login window does at its first paint:
// the same size and the same pixels. Empty when they are; otherwise what differs, with the two
// pictures kept in the temporary folder for a look.
QString firstPaintDifference(const Site& site)
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("program.png"));
    const QString reference = folder.filePath(QStringLiteral("reference.png"));
    if (startProgram(site, program) < 0 || startReference(reference) < 0)
        return QStringLiteral("a first paint was not saved");
    const QImage programShot = QImage(program).convertToFormat(QImage::Format_RGB32);
    const QImage referenceShot = QImage(reference).convertToFormat(QImage::Format_RGB32);
    if (programShot.isNull() || programShot == referenceShot)
        return programShot.isNull() ? QStringLiteral("the login window's first paint is not readable") : QString();
    folder.setAutoRemove(false);
    if (programShot.size() != referenceShot.size())
        return QStringLiteral("the sizes differ (%1x%2 against %3x%4); both in %5")
            .arg(programShot.width())
            .arg(programShot.height())
            .arg(referenceShot.width())
            .arg(referenceShot.height())
            .arg(folder.path());
    int differing = 0;
    for (int y = 0; y < programShot.height(); ++y)
        for (int x = 0; x < programShot.width(); ++x)
            differing += programShot.pixel(x, y) != referenceShot.pixel(x, y);
    return QStringLiteral("%1 pixels differ; both in %2").arg(differing).arg(folder.path());
}

// The program from its process start to the login window painted, in turns with the reference's
// start to the same first paint: which of them starts first alternates, so that both see the same
// load of the machine.
void BM_StartToLogin(benchmark::State& state, Engine engine)
{
    Site* site = siteFor(state, engine);
    if (!site)
        return;
    if (const QString difference = firstPaintDifference(*site); !difference.isEmpty()) {
        const std::string why = ("the reference does not paint what the login window does: " + difference).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    bench::Comparison comparison(state, "start to the login window (whole process; reference: a bare window painting the same)");
    bool referenceFirst = false;
    for (auto _ : state) {
        const double referenceBefore = referenceFirst ? startReference() : 0;
        const double took = startProgram(*site);
        const double reference = referenceFirst ? referenceBefore : startReference();
        referenceFirst = !referenceFirst;
        if (took < 0 || reference < 0) {
            state.SkipWithError("the program did not reach the login window");
            return;
        }
        comparison.recordPair(took, reference);
    }
    comparison.finishPaired();
}
BENCHMARK_CAPTURE(BM_StartToLogin, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_StartToLogin, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

double median(std::vector<double> runs)
{
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

// From pressing the login button (a user with a PUser row) to the main window shown, with no
// schema step left to run, against the deliberately slow password hash check that is part of it.
void BM_LoginToMainWindow(benchmark::State& state, Engine engine)
{
    Site* site = siteFor(state, engine);
    if (!site)
        return;
    bench::Comparison comparison(state, "login to the main window (in one process; reference: the password check alone)");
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
        comparison.record(took);
    }
    // The hash is slow on purpose and varies with the machine's load: the median of a few.
    const QString hash = MDL_Password_Hash(UserPassword);
    std::vector<double> checks;
    for (int i = 0; i < 5; ++i) {
        const auto begin = Clock::now();
        MDL_Password_Verify(UserPassword, hash);
        checks.push_back(seconds(Clock::now() - begin));
    }
    comparison.finish(median(checks));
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
    // A question the start asks that the site did not script is why a start fails: say which.
    ScriptedPrompter::reportUnscripted = [](const QString& what) { std::fprintf(stderr, "unscripted: %s\n", qPrintable(what)); };
    showEmptyWindow();
    bench::runBenchmarks(argc, argv);
    sites().clear();
    return 0;
}
