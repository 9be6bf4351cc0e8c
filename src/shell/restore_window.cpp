/*
 * Runs a database restore from a small window that logs each step and shows its progress. The
 * button only logs the start and sets off a one-shot timer; the timer's handler does the restore,
 * which calls back into showProgress while it works. Both buttons are disabled meanwhile, and a
 * failure enables them again for another try. Closing the window goes through done, which takes
 * the program through its start-up again before the window itself goes.
 */
#include "shell/restore_window.h"

#include "core/backup_restore.h"
#include "core/connections.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/named_controls.h"
#include "core/startup.h"
#include "forms_common/form_show.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
namespace RestoreWindowTexts {
const QString Caption = QStringLiteral("بازيابي اطلاعات");
const QString Restore = QStringLiteral("بازيابي");
const QString Exit = QStringLiteral("خروج");
const QString ServerName = QStringLiteral("Server Name = ");
const QString DatabaseName = QStringLiteral("DateBase Name = ");
const QString BackupFile = QStringLiteral("Backup File = ");
const QString Restoring = QStringLiteral("...در حال بازيابي اطلاعات");
const QString Failed = QStringLiteral("!متاسفانه بازيابي اطلاعات ممكن نيست");
const QString Succeeded = QStringLiteral("بازيابي با موفقيت انجام شد");
const QString Time = QStringLiteral("زمان بازيابي ### ثانيه");
const QString WithoutSafety = QStringLiteral(
    "نسخه پشتيبان ايمني از اطلاعات فعلي ساخته نشد. آيا بازيابي بدون نسخه پشتيبان ايمني انجام شود؟ "
    "(اطلاعات فعلي بدون نسخه پشتيبان جايگزين مي شود)");
const QString NoSafety = QStringLiteral("بازيابي بدون نسخه پشتيبان ايمني");
}

constexpr int TimeDecimals = 7;
}

frmRestore::frmRestore(QWidget* parent)
    : Form(parent, QStringLiteral("frmRestore"), RestoreWindowTexts::Caption)
{
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    layOut();
    Form_Load();
    log(RestoreWindowTexts::ServerName + g_ServerName);
    log(RestoreWindowTexts::DatabaseName + g_Restore_DB);
    log(RestoreWindowTexts::BackupFile + g_Restore_File);
}

frmRestore::~frmRestore() = default;

void frmRestore::createControls()
{
    List1 = MDL_New_Control<QListWidget>(this, "List1");
    List1->setLayoutDirection(Qt::LeftToRight);
    Progress = MDL_New_Control<QProgressBar>(this, "Progress");
    Progress->setRange(0, 100);
    Progress->setValue(0);
    cmdRestore = MDL_New_Control<QPushButton>(this, "cmdRestore", RestoreWindowTexts::Restore);
    cmdExit = MDL_New_Control<QPushButton>(this, "cmdExit", RestoreWindowTexts::Exit);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One millisecond, once: enough for the click handler to return to the event loop before the
    // long restore begins.
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmRestore::Timer1_Timer);
}

void frmRestore::layOut()
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRestore);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(List1);
    page->addWidget(Progress);
    page->addLayout(buttons);
    setFixedSize(440, 230);
    // Enter restores (the button the window gives the focus first); Esc leaves.
    cmdRestore->setFocus(Qt::OtherFocusReason);
}

void frmRestore::log(const QString& line)
{
    List1->addItem(line);
    List1->scrollToBottom();
}

void frmRestore::cmdRestore_Click()
{
    // Ignores a second request while a restore is waiting on the timer or already running, since
    // the button is disabled for the length of the run.
    if (!cmdRestore->isEnabled() || Timer1->isActive())
        return;
    log(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    log(RestoreWindowTexts::Restoring);
    Timer1->start();
}

// Called from inside the restore. It relies on m_timer, which Timer1_Timer creates before the
// restore starts. The running check lets the first of the two stages start the stopwatch and keeps
// the next from starting it over.
void frmRestore::showProgress(const BackupProgress& progress)
{
    // The stopwatch times the restore itself, not the checks and the safety backup before it.
    if ((progress.stage == BackupStage::Removing || progress.stage == BackupStage::Loading) && !m_timer->isRunning())
        m_timer->StartTimer(false);
    // A negative percentage means the amount is unknown; a range of 0 to 0 makes the bar show a
    // busy indicator instead of a value.
    if (progress.percent < 0) {
        Progress->setRange(0, 0);
    } else {
        Progress->setRange(0, 100);
        Progress->setValue(progress.percent);
    }
    // The restore holds the event loop, so the window is repainted from here. User input is left
    // out, so that no click or key is handled in the middle of a restore.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmRestore::Timer1_Timer()
{
    Timer1->stop();
    if (!m_timer)
        m_timer = std::make_unique<HiTimer>();
    // Leaves the stopwatch at rest, so that a new try after a failure is timed from its own first
    // restore stage.
    m_timer->StopTimer();
    cmdRestore->setEnabled(false);
    cmdExit->setEnabled(false);
    const auto shown = [this](const BackupProgress& p) { showProgress(p); };
    BackupOutcome outcome = MDL_Restore_Database(g_Restore_DB, g_Restore_File, MDL_Safety_Folder(), shown);
    // A full or unwritable safety folder need not make every restore impossible: the user, told
    // why, may restore without the safety backup (the question's default is No).
    bool reported = false;
    // Only a failed safety backup leads to the question; other failures go straight to the report
    // below. Answering No leaves reported true, so the same failure is not told twice. Answering
    // Yes clears it, because the second run may fail for a reason of its own.
    if (!outcome.ok && outcome.safetyFailed) {
        MDL_Report_Backup_Failure(this, outcome, QStringLiteral("frmRestore"));
        reported = true;
        if (MDL_Msgbox(RestoreWindowTexts::WithoutSafety, MsgKind::WarningQuestion, windowTitle()) == MsgAnswer::Yes) {
            log(RestoreWindowTexts::NoSafety);
            outcome = MDL_Restore_Database(g_Restore_DB, g_Restore_File, QString(), shown);
            reported = false;
        }
    }
    const double seconds = m_timer->StopTimer();
    m_safetyFile = outcome.safetyFile;
    cmdExit->setEnabled(true);
    // The last progress call may have left the bar in its busy state, where a value would not
    // show.
    Progress->setRange(0, 100);
    if (!outcome.ok) {
        Progress->setValue(0);
        // Enabled again only after a failure; after a success the button stays disabled and the
        // window can only be left.
        cmdRestore->setEnabled(true);
        if (!reported)
            MDL_Report_Backup_Failure(this, outcome, QStringLiteral("frmRestore"));
        log(RestoreWindowTexts::Failed);
        log(QStringLiteral("Error ") + QString::number(g_Last_Err_Number) + QStringLiteral(" : ") + g_Last_Err_Text);
        log(QString());
        return;
    }
    Progress->setValue(100);
    log(RestoreWindowTexts::Succeeded);
    log(m_timer->FormatTime(RestoreWindowTexts::Time, seconds, TimeDecimals));
}

void frmRestore::cmdExit_Click()
{
    MDL_Form_Close(this);
}

void frmRestore::done(int result)
{
    // The start-up runs before the window goes, so the program always has a window on screen.
    if (!m_unloaded) {
        // Set before the restart, so a second call of done arriving while the start-up runs only
        // closes the window. The restart happens on the first close whether or not a restore was
        // made.
        m_unloaded = true;
        MDL_Restart_After_Restore();
    }
    Form::done(result);
}

// Opens the data again, puts the old main window out of the way and runs the start-up. The program
// ends if the data is not opened or the start-up does not bring up a main window.
void MDL_Restart_After_Restore()
{
    if (!MDL_Show_DataOpen()) {
        MDL_End_Program();
        return;
    }
    // The main window of before the restore was hidden, not closed: it would ask the user
    // whether to leave the program.
    if (MDIMainForm* old = MDL_Main_Window()) {
        old->hide();
        // Deferred rather than immediate deletion, so the old window is not destroyed under calls
        // of its own that may still be in progress.
        old->deleteLater();
    }
    if (Main() != StartupResult::MainWindowShown)
        MDL_End_Program();
}
