/*
 * Gives each test a fresh start through a listener: OnTestStart makes a temporary program folder,
 * resets the program's state and puts a prompter in place, and OnTestEnd takes them away again. An
 * event filter on the application watches meanwhile for windows that run a real modal loop.
 * install() wires these up once, and the listener, the filter's allowed names and the public
 * functions meet in the one RunnerState behind state().
 */
#include "support/test_runner.h"

#include "core/globals.h"
#include "forms_common/form.h"
#include "modules.h"

#include "support/scripted_prompter.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sees every window shown modally; once the event loop runs, a window still showing inside a
// nested loop is a real modal loop.
class ModalLoopWatch final : public QObject {
public:
    QSet<QString> allowed;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->testAttribute(Qt::WA_ShowModal) || allowed.contains(window->objectName())
            || window->property(ScriptedPrompter::RealModalLoop).toBool())
            return false;
        QPointer<QWidget> guarded(window);
        // The Show event arrives before exec() enters its loop, so the check is put off until
        // events run. Loop level 0 then means that events are merely being processed, not that a
        // nested loop holds the test; the guarded pointer covers a window deleted in between.
        QTimer::singleShot(0, this, [guarded] {
            if (!guarded || !guarded->isVisible() || QThread::currentThread()->loopLevel() == 0)
                return;
            ADD_FAILURE() << "a real modal loop for window " << guarded->objectName().toStdString()
                          << " (script it through the prompter, or allow it by name)";
            // Ends the nested loop, so that the test goes on to its end with the failure instead
            // of hanging.
            if (auto* dialog = qobject_cast<QDialog*>(guarded.data()))
                dialog->reject();
            else
                guarded->close();
        });
        return false;
    }
};

class EndOfRun final : public ::testing::Environment {
public:
    std::vector<std::function<void()>> cleanups;
    void TearDown() override
    {
        for (const auto& cleanup : cleanups)
            cleanup();
        // Keeps a cleanup from running twice should the environment be torn down again, as in a
        // repeated run.
        cleanups.clear();
    }
};

struct RunnerState {
    // In place whenever a test has not installed its own: nothing is scripted.
    std::unique_ptr<ScriptedPrompter> prompter;
    ModalLoopWatch* watch = nullptr;
    EndOfRun* end = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
};

RunnerState& state()
{
    static RunnerState instance;
    return instance;
}

void useProgramFolder(const QString& path)
{
    // Affects only QSettings objects made from now on; one that already exists keeps its old path.
    qputenv("VELMARIS_HOME", path.toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
}

void hideLeftWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->hide();
    }
    // No event loop runs between tests, so objects given to deleteLater() would otherwise outlive
    // their test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class StateListener final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        RunnerState& runner = state();
        runner.folder = std::make_unique<QTemporaryDir>();
        useProgramFolder(runner.folder->path());
        runner.watch->allowed.clear();
        MDL_Reset_Program_State();
        // Set after the reset, so that these paths stand whatever the reset does to the globals.
        g_Path_Data = runner.folder->filePath(QStringLiteral("Data/"));
        g_Path_Error = runner.folder->filePath(QStringLiteral("Error/"));
        runner.prompter = std::make_unique<ScriptedPrompter>();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        RunnerState& runner = state();
        runner.prompter.reset();
        MDL_Reset_Program_State();
        hideLeftWindows();
        // Goes last, as this deletes the directory: the reset and the hiding of windows above
        // still have it.
        runner.folder.reset();
    }
};

}

namespace TestRunner {

void install()
{
    ScriptedPrompter::reportUnscripted = [](const QString& what) {
        ADD_FAILURE() << "unscripted " << what.toStdString();
    };
    // The windows of the lower layers are served by the form services, as in the program.
    MDL_Install_Form_Services();
    RunnerState& runner = state();
    runner.watch = new ModalLoopWatch;
    runner.watch->setParent(qApp);
    qApp->installEventFilter(runner.watch);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateListener);
    runner.end = new EndOfRun;
    ::testing::AddGlobalTestEnvironment(runner.end);
}

void atEnd(std::function<void()> cleanup)
{
    state().end->cleanups.push_back(std::move(cleanup));
}

void allowModalLoop(const QString& objectName)
{
    // The names are cleared at each test's start, so a call from SetUpTestSuite() is lost for the
    // first test.
    state().watch->allowed.insert(objectName);
}

QString programFolder()
{
    // Empty outside a test, SetUpTestSuite() included: the folder lives from OnTestStart to
    // OnTestEnd.
    return state().folder ? state().folder->path() : QString();
}

}
