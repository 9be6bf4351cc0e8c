/*
 * Runs backup and restore of a database for the window keys, the menu, the main window's hook and
 * the command line. A backup asks for a file and is written under a progress bar. Each way to a
 * restore ends in one function, which checks the file, asks the user, and only then records
 * database and file in globals, closes the connections and opens the restore window. The window
 * keys work on g_DBName, the menu and the hook on g_DBName_H.
 */
#include "shell/backup_commands.h"

#include "core/backup_restore.h"
#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "core/startup.h"
#include "forms_common/form_show.h"
#include "shell/main_window.h"
#include "shell/restore_window.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
namespace BackupCommandsTexts {
const QString BackupTitle = QStringLiteral("پشتيبانگيري از اطلاعات");
const QString RestoreTitle = QStringLiteral("بازيابي اطلاعات");
const QString BackupDone = QStringLiteral("پشتيبانگيري با موفقيت به اتمام رسيد");
const QString BackupEnd = QStringLiteral("پايان پشتيبانگيري");
const QString RestoreQuestion = QStringLiteral("با اين عمل اطلاعات جديد شما پاك خواهد شد آيا مايل به ادامه هستيد؟");
const QString Filter = QStringLiteral("BackUp File (*.BAK)");
}

const QString BackupKey = QStringLiteral("MD_Back_Data");
const QString RestoreKey = QStringLiteral("MD_Restore_Data");

// A bar that follows the backup while it is written; the window stays drawn meanwhile.
class BackupProgressWindow {
public:
    explicit BackupProgressWindow(QWidget* owner)
        : m_dialog(BackupCommandsTexts::BackupTitle, QString(), 0, 100, owner)
    {
        m_dialog.setObjectName(QStringLiteral("frmBackupProgress"));
        m_dialog.setWindowTitle(BackupCommandsTexts::BackupTitle);
        m_dialog.setCancelButton(nullptr);
        m_dialog.setWindowModality(Qt::WindowModal);
        // Without this Qt would hold the bar back for some seconds, and a short backup would show
        // none.
        m_dialog.setMinimumDuration(0);
        m_dialog.setValue(0);
    }

    void show(const BackupProgress& progress)
    {
        // A negative percent means the progress is not known: the range 0 to 0 turns the bar into
        // Qt's busy indicator. The next known percent brings back 0 to 100.
        if (progress.percent < 0) {
            m_dialog.setRange(0, 0);
        } else {
            m_dialog.setRange(0, 100);
            m_dialog.setValue(progress.percent);
        }
        // Lets the windows repaint between two reports. User input is left out of this call, so
        // that a click or key waiting in the queue does not start another command in the middle of
        // the backup.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressDialog m_dialog;
};

// The file chosen for `database` in the dialog of the window key `key`; empty when the user may
// not use it (told so) or cancelled.
QString chooseFile(const QString& key, const QString& database)
{
    // The right is asked before the dialog, so a user without it does not choose a file in vain.
    if (!MDL_Form_Allowed(key, true))
        return {};
    const bool save = key == BackupKey;
    const QString proposed = MDL_Backup_Proposed_Name(database, g_Today);
    // Layout 2 holds only while the file dialog is open; a return between the two calls would
    // leave it switched.
    MDL_Keyboard_Layout(2);
    const QString chosen = save ? prompter().saveFileName(MDL_Main_Form(), BackupCommandsTexts::BackupTitle, proposed, BackupCommandsTexts::Filter)
                                : prompter().openFileName(MDL_Main_Form(), BackupCommandsTexts::RestoreTitle, proposed, BackupCommandsTexts::Filter);
    MDL_Keyboard_Layout(1);
    return chosen;
}

// Called only after the file has passed its check and the user has agreed, so a restore given up
// earlier leaves the three connections open.
void leaveConnections()
{
    for (Connection* connection : {&Con_H, &ConH, &Con})
        connection->close();
}

}

// True tells that a file was chosen, not that the backup succeeded; false means no file.
bool MD_Back_Data(const QString& database)
{
    const QString chosen = chooseFile(BackupKey, database);
    if (chosen.isEmpty())
        return false;
    const QString file = MDL_Backup_File_Name(chosen);
    // The inner block destroys the progress window before the closing message appears.
    bool done = false;
    {
        BackupProgressWindow progress(MDL_Main_Form());
        done = MDL_Backup_To(database, file, [&progress](const BackupProgress& p) { progress.show(p); });
    }
    if (done)
        MDL_Msgbox(BackupCommandsTexts::BackupDone + QLatin1Char('\n') + MDL_Shown_Path(file), MsgKind::Notice, BackupCommandsTexts::BackupEnd);
    return true;
}

// As with the backup, true means a file was chosen, even if the restore was then refused or
// declined.
bool MD_Restore_Data(const QString& database)
{
    const QString file = chooseFile(RestoreKey, database);
    if (file.isEmpty())
        return false;
    MDL_Restore_From(database, file);
    return true;
}

// True means the restore window was opened; it is modeless, so the restore itself need not be over
// when this returns.
bool MDL_Restore_From(const QString& database, const QString& file)
{
    // A file that cannot be restored is said at once, before anything is closed or hidden.
    const BackupOutcome checked = MDL_Check_Backup(database, file);
    if (!checked.ok) {
        MDL_Report_Backup_Failure(MDL_Main_Form(), checked, QStringLiteral("MDL_Restore_From"));
        return false;
    }
    if (MDL_Msgbox(BackupCommandsTexts::RestoreQuestion, MsgKind::StopQuestion, BackupCommandsTexts::RestoreTitle) != MsgAnswer::Yes)
        return false;
    WaitCursor wait;
    if (!g_Restore_Pending) {
        if (QWidget* main = MDL_Main_Form())
            main->hide();
    }
    // frmRestore is built without arguments, so both globals are set before it is made. From the
    // command line `file` is g_Restore_File itself, and the assignment leaves it as it was.
    g_Restore_DB = database;
    g_Restore_File = file;
    leaveConnections();
    g_Is_Restarted = true;
    MDL_Show_Child(new frmRestore, Showing::Modeless);
    return true;
}

void MDL_Register_Backup_Commands()
{
    MDL_Register_Window(BackupKey, [] { MD_Back_Data(g_DBName); });
    MDL_Register_Window(RestoreKey, [] { MD_Restore_Data(g_DBName); });
    MDL_Register_Menu_Window(BackupKey, [] { MD_Back_Data(g_DBName_H); });
    MDL_Register_Menu_Window(RestoreKey, [] { MD_Restore_Data(g_DBName_H); });
    mainWindowHooks().restoreFrom = [](const QString& file) { MDL_Restore_From(g_DBName_H, file); };
    // A restore asked on the command line needs the restore right like the menu's.
    startupHooks().restore = [] {
        // The right comes first: without it the file is not even checked and no question is asked.
        return MDL_Form_Allowed(RestoreKey, true) && MDL_Restore_From(g_Restore_DB.trimmed(), g_Restore_File);
    };
}
