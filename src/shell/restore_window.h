// frmRestore: restores g_Restore_DB from g_Restore_File once the user presses its restore
// button: the safety backup, the restore timed by the stopwatch, the outcome in its log. Closing
// it opens the common database again and runs the start-up anew on the restored data.
#pragma once

#include "core/hi_timer.h"
#include "forms_common/form.h"

#include <memory>

class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
struct BackupProgress;

class frmRestore : public Form {
    Q_OBJECT
public:
    explicit frmRestore(QWidget* parent = nullptr);
    ~frmRestore() override;

    QListWidget* List1 = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* cmdRestore = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer* Timer1 = nullptr;

    // Where the last restore put its safety backup; empty when it took none.
    const QString& safetyFile() const { return m_safetyFile; }

public Q_SLOTS:
    void cmdRestore_Click();
    void cmdExit_Click();
    void Timer1_Timer();

protected:
    void done(int result) override;

private:
    void createControls();
    void layOut();
    void log(const QString& line);
    void showProgress(const BackupProgress& progress);

    std::unique_ptr<HiTimer> m_timer;
    QString m_safetyFile;
    bool m_unloaded = false;
};

// What closing frmRestore runs: the common database opened again (the program ends when it
// cannot be), any main window of before the restore gone, then the start-up anew.
void MDL_Restart_After_Restore();
