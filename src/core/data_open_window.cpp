/*
 * Opens a database connection from inside a small modal dialog, so the server's name is on screen
 * while the opening blocks. `run` hands the connection, database name and attach flag to the
 * dialog; its first showing starts a one-shot timer, whose handler does the opening, keeps the
 * result and closes the dialog. The opening makes one attempt, lets `recover` deal with the cause
 * of a failure, and makes at most one more.
 */
#include "core/data_open_window.h"

#include "core/connections.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/named_controls.h"
#include "core/prompter.h"
#include "core/window_services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

struct Texts {
    QString caption = QStringLiteral("در حال اتصال به سرور ...");
    QString servers = QStringLiteral("SQL Servers:");
    QString changeServer = QStringLiteral("اتصال به سرور قطع شده است، مايل به تغيير سرور هستيد؟");
};

const Texts& texts()
{
    static const Texts instance;
    return instance;
}

const QString DataOpenSender = QStringLiteral("MDL_Open_Connection");

OpenResult attempt(Connection& con, const QString& databaseName)
{
    // The hourglass ends with this scope, before `recover` puts a question to the user. The false
    // below means a missing database is not created here but comes back as an error, which
    // `recover` handles.
    WaitCursor wait;
    return MDL_Open_On_Engine(con, databaseName, false);
}

}

frm_ST_DataOpen::frm_ST_DataOpen(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_ST_DataOpen"));
    setWindowTitle(texts().caption);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    createControls();
    createTimer();
    MDL_Window_Services(this);
}

void frm_ST_DataOpen::createControls()
{
    auto* servers = MDL_New_Control<QLabel>(this, "Label1", texts().servers);
    lbl = MDL_New_Control<QLabel>(this, "lbl", g_ServerName);
    // A server line is Latin text ("(Local)", "db1:5432\\charity"): its brackets and separators
    // must not be mirrored by the right-to-left window.
    lbl->setLayoutDirection(Qt::LeftToRight);

    auto* line = new QHBoxLayout;
    line->addWidget(servers);
    line->addWidget(lbl);
    line->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->addLayout(line);
    setMinimumWidth(360);
}

void frm_ST_DataOpen::createTimer()
{
    Timer1 = MDL_New_Control<QTimer>(this, "Timer1");
    Timer1->setSingleShot(true);
    // The timeout is delivered by the event loop, so showEvent has returned before the blocking
    // work begins.
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &frm_ST_DataOpen::Timer1_Timer);
}

void frm_ST_DataOpen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    lbl->setText(g_ServerName);
    if (!m_ran)
        Timer1->start();
}

void frm_ST_DataOpen::Timer1_Timer()
{
    Timer1->stop();
    if (m_ran || !Con_)
        return;
    // Set before the opening, which can show message boxes: a timeout or a new showing during them
    // then starts no second opening.
    m_ran = true;
    m_result = Open_Connection(*Con_, HdbName, Is_Attach);
    done(m_result ? QDialog::Accepted : QDialog::Rejected);
}

bool frm_ST_DataOpen::run(Connection& con, const QString& databaseName, bool attach)
{
    frm_ST_DataOpen window(MDL_Hidden_Form());
    window.Con_ = &con;
    window.HdbName = databaseName;
    window.Is_Attach = attach;
    prompter().exec(&window);
    // Also covers a dialog closed before its timer fired: the opening still runs, so the result
    // returned comes from a real attempt.
    if (!window.hasRun())
        window.Timer1_Timer();
    return window.result();
}

bool frm_ST_DataOpen::Open_Connection(Connection& con, const QString& databaseName, bool attach)
{
    OpenResult opened = attempt(con, databaseName);
    if (opened.ok)
        return true;
    if (!recover(opened.error, databaseName, attach))
        return false;
    // Once only: a second failure is reported and never recovered again.
    opened = attempt(con, databaseName);
    if (opened.ok)
        return true;
    MDL_Error_Handler(MDL_Hidden_Form(), opened.error, DataOpenSender);
    return false;
}

// True when the settings or the database changed so that one more attempt may succeed. Every
// other failure is reported here.
bool frm_ST_DataOpen::recover(const AppError& error, const QString& databaseName, bool attach)
{
    // When the creation fails, control falls through to the last report, which tells the user the
    // original opening error.
    if (error.kind == ErrorKind::CannotOpenDatabase && attach && MDL_Atach_DataBase(databaseName, g_Path_Data))
        return true;
    if (error.kind == ErrorKind::ServerUnreachable) {
        MDL_Activity_Log(MDL_Hidden_Form(), error.number, error.description, DataOpenSender);
        // The server tried and why it could not be reached, under the question.
        const QString question =
            error.place.isEmpty() ? texts().changeServer : MDL_With_Place_And_Reason(texts().changeServer, error);
        // Declining ends the opening with no further message, since the question itself told of
        // the failure.
        if (MDL_Msgbox(question, MsgKind::StopQuestion) != MsgAnswer::Yes)
            return false;
        return MDL_Change_Server();
    }
    MDL_Error_Handler(MDL_Hidden_Form(), error, DataOpenSender);
    return false;
}
