// MDIMainForm: the main window. It stays open for the whole run, carries the menus, the two
// shortcut bars, the status bar and the background picture, and every other window opens
// modally over it. Closing it ends the program, after the exit question and the exit logs.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class ShortcutBar;

// What later subsystems plug in; each may stay empty.
struct MainWindowHooks {
    std::function<void(QWidget* main)> birthdaySms;       // MDL_Birthday_SMS
    std::function<void(const QString& file)> restoreFrom;  // MDL_Restore_From for the program database
};
MainWindowHooks& mainWindowHooks();

class MDIMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMainForm(QWidget* parent = nullptr);
    ~MDIMainForm() override;

    // The load's last steps, once the window is on the screen: the birthday greetings and the
    // overdue-receipt alert.
    void Start_Run();

    QPushButton* Cmd_SC(int index) const;
    ShortcutBar* MDI_SCT(int index) const { return m_bars[index]; }
    QLabel* Panel(int number) const;  // status bar panels 1 to 6
    bool hasBackgroundPicture() const;

    QWidget* Picture1 = nullptr;  // frame of the background picture
    QLabel* Image1 = nullptr;     // the picture, stretched over the frame

public Q_SLOTS:
    void Load_SC();
    void Changh_Skin();
    void MNU_Exit_Click(int Index);
    void Cmd_SC_Click(int Index);
    void Form_Resize();
    // A file dropped on the window; true when it was taken as a backup to restore.
    bool Drop_File(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createClientArea();
    void createStatusBar();
    void createMenus();
    void registerWithServices();
    void readBackground();
    void loadBackground(const QString& path);
    bool askToLeave();
    void leave();

    ShortcutBar* m_bars[2] = {nullptr, nullptr};
    QLabel* m_panels[6] = {};
};

// The one main window of the run, or nullptr before it exists.
MDIMainForm* MDL_Main_Window();

// For the start-up: creates the main window and shows it maximised, not modally, then runs its
// start-of-run steps. Returns the window.
QWidget* MDL_Show_Main_Window();

// Makes the start-up read the look settings (MDL_Read_Look_Settings) and show this main window,
// and registers the shell's own windows that the menus open (MDL_Register_Shell_Windows).
void MDL_Register_Main_Window();
void MDL_Register_Shell_Windows();
