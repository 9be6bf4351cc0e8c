/*
 * Builds the main window and ties it to the rest of the program. The constructor places two
 * shortcut bars around the picture area, fills the status bar, loads shortcuts, look and
 * background, adds the menus and finally publishes the window through theMainWindow and the hooks.
 * Shortcut clicks arrive as a button index and the exit menu's entries as a number for
 * MNU_Exit_Click. Changes to a skin or the picture are saved and applied in the same step. Closing
 * runs through closeEvent, which an ordinary user can still stop and which otherwise ends the
 * program.
 */
#include "shell/main_window.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/msgbox.h"
#include "core/named_controls.h"
#include "core/prompter.h"
#include "core/startup.h"
#include "core/status_socket.h"
#include "core/version.h"
#include "forms_common/form_look.h"
#include "forms_common/form_show.h"
#include "report_engine/report_launch.h"
#include "shell/k_c_setting_window.h"
#include "shell/k_setting_window.h"
#include "shell/look_settings.h"
#include "shell/menu_commands.h"
#include "shell/organisation_dialog.h"
#include "shell/shortcut_bar.h"
#include "shell/user_editor.h"
#include "shell/usage_log.h"
#include "shell/user_activity_report.h"
#include "shell/user_sc_window.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace MainWindowTexts {
const QString User = QStringLiteral(" كاربر: ");
const QString ChooseSkin = QStringLiteral("انتخاب پوسته");
const QString Version = QStringLiteral("نسخه نرم افزار ");
const QString LeaveQuestion = QStringLiteral("آيا مايل به خروج از برنامه هستيد؟");
const QString SkinPrompt = QStringLiteral("شماره پوسته را بين 1 و 12 انتخاب نمائيد");
const QString BackgroundTitle = QStringLiteral("تصوير زمينه");
const QString PictureFilter = QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif);;All files (*)");
}

namespace {

// A QPointer becomes null when the window is destroyed, so code that reads it later finds nullptr
// and not a dangling address.
QPointer<MDIMainForm> theMainWindow;
const QString AlertKey = QStringLiteral("frm_KM_Alert");
const QString MainRestoreKey = QStringLiteral("MD_Restore_Data");

}  // namespace

// The hooks are built on the first call, so they are ready even for a caller that runs during
// static initialisation.
MainWindowHooks& mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

MDIMainForm::MDIMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIMainForm"));
    setAcceptDrops(true);
    MDL_Keyboard_Layout(1);
    // This has to come before Load_SC, which fills the buttons of the bars, and before
    // readBackground, which puts the picture into Image1.
    createClientArea();
    createStatusBar();
    setWindowTitle(g_Title_Pr + QStringLiteral(" - ") + g_Name_Company);
    Load_SC();
    MDL_Window_Table();
    MDL_Form_Look(this, g_Skin_Form);
    readBackground();
    createMenus();
    registerWithServices();
}

MDIMainForm::~MDIMainForm()
{
    // The owner is cleared only while it is still this window, so another window that has taken
    // over the role keeps it.
    if (MDL_Window_Owner() == this)
        MDL_Set_Window_Owner(nullptr);
}

void MDIMainForm::createClientArea()
{
    auto* client = MDL_New_Control<QWidget>(this, "frmBack");
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int bar = 0; bar < 2; ++bar) {
        m_bars[bar] = new ShortcutBar(bar, client);
        // Clicks and digit keys end in the same slot. The index goes to Cmd_SC unchanged, so it
        // has to count over both bars and not within one.
        connect(m_bars[bar], &ShortcutBar::buttonClicked, this, &MDIMainForm::Cmd_SC_Click);
        connect(m_bars[bar], &ShortcutBar::digitPressed, this, &MDIMainForm::Cmd_SC_Click);
        connect(m_bars[bar], &ShortcutBar::menuRequested, this, [this](int index, const QPoint& at) {
            // Asked at each request, so a change in the answer takes effect without rebuilding the
            // bars.
            if (MDL_Shortcuts_Editable())
                MDL_Shortcut_Menu(index, Cmd_SC(index), at);
        });
    }
    auto* area = MDL_New_Control<QWidget>(client, "ClientArea");
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    // The frame only shows the picture: clicks go to the window beneath, as on a disabled box.
    Picture1 = MDL_New_Control<QWidget>(area, "Picture1");
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
    areaLayout->addWidget(Picture1);
    auto* frame = new QVBoxLayout(Picture1);
    frame->setContentsMargins(0, 0, 0, 0);
    Image1 = MDL_New_Control<QLabel>(Picture1, "Image1");
    Image1->setScaledContents(true);
    // A label's size hint follows its picture. Ignoring it keeps a large picture from forcing a
    // minimum size on the window.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    frame->addWidget(Image1);

    column->addWidget(m_bars[0]);
    // Only the middle area has a stretch, so extra height goes to the picture and the bars stay at
    // the edges.
    column->addWidget(area, 1);
    column->addWidget(m_bars[1]);
    setCentralWidget(client);
}

void MDIMainForm::createStatusBar()
{
    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Relative widths: the user name (panel 3) and the long date (panel 4) weigh three times as
    // much as the short date in panel 1.
    const int stretches[6] = {1, 1, 3, 3, 1, 2};
    for (int i = 0; i < 6; ++i) {
        m_panels[i] = MDL_New_Control<QLabel>(bar, MDL_Control_Name("StatusBar1_Panel", i + 1));
        m_panels[i]->setAlignment(Qt::AlignCenter);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(m_panels[i], stretches[i]);
    }
    Panel(1)->setText(g_Today);
    Panel(3)->setText(MainWindowTexts::User + g_Name_U);
    Panel(4)->setText(g_Today_Long);
    Panel(5)->setText(MainWindowTexts::ChooseSkin);
    Panel(5)->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so a click on the skin panel is caught in eventFilter.
    Panel(5)->installEventFilter(this);
    Panel(6)->setText(MainWindowTexts::Version + MDL_Program_Version_Numbers());

    auto* clock = new QTimer(this);
    const auto tick = [this] { Panel(2)->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); };
    connect(clock, &QTimer::timeout, this, tick);
    // Run once by hand, since the timer's first timeout comes a second later and panel 2 would be
    // blank until then.
    tick();
    clock->start(1000);
}

void MDIMainForm::createMenus()
{
    menuBar()->setObjectName(QStringLiteral("MenuBar"));
    // Skins colour every menu entry alike; an entry whose window is not there yet must look it.
    menuBar()->setStyleSheet(QStringLiteral("QMenu::item:disabled { color: #8A8FA3; }"));
    MDL_Build_Menus(menuBar(), this);
    // Must follow the build: it looks the finished menus up by object name and hides those that
    // belong to other program kinds.
    MDL_Show_Kind_Menus(menuBar(), g_Noe_Pr);
}

void MDIMainForm::registerWithServices()
{
    theMainWindow = this;
    MDL_Set_Window_Owner(this);
    // The callbacks set here capture nothing and read theMainWindow when they are called, so they
    // can outlive the window without holding a stale pointer.
    dataHelperForms().mainForm = [] { return static_cast<QWidget*>(theMainWindow.data()); };
    formShowHooks().focusShortcutBar = [] {
        if (theMainWindow)
            theMainWindow->MDI_SCT(0)->setFocus(Qt::OtherFocusReason);
    };
    helperObjectHooks().showUserShortcuts = [] {
        auto* editor = new frmUserSC(theMainWindow);
        // The editor is deleted when it closes, so nothing here keeps or frees the pointer.
        editor->setAttribute(Qt::WA_DeleteOnClose);
        MDL_Show_Child(editor);
    };
}

void MDIMainForm::Start_Run()
{
    // An empty std::function throws when called, hence the test; without the hook this step is
    // skipped.
    if (mainWindowHooks().birthdaySms)
        mainWindowHooks().birthdaySms(this);
    // The right is asked for first, so the alert is not opened for a user who lacks it.
    if (MDL_Form_Allowed(AlertKey, false))
        MDL_Open_Form(AlertKey, false);
}

// Buttons are numbered through both bars: the quotient picks the bar and the remainder the place
// in it. If a bar held 10 buttons, index 13 would be place 3 of bar 1. An index out of range gives
// nullptr.
QPushButton* MDIMainForm::Cmd_SC(int index) const
{
    if (index < 0 || index >= ShortcutButtons)
        return nullptr;
    return m_bars[index / ShortcutsPerBar]->buttons().at(index % ShortcutsPerBar);
}

QLabel* MDIMainForm::Panel(int number) const
{
    return number >= 1 && number <= 6 ? m_panels[number - 1] : nullptr;
}

bool MDIMainForm::hasBackgroundPicture() const
{
    return !Image1->pixmap().isNull();
}

void MDIMainForm::Load_SC()
{
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < ShortcutButtons; ++i) {
        // Each button is cleared before the rows are read, so a deleted shortcut leaves nothing
        // behind and a failed read leaves the bars blank.
        MDL_Clear_Shortcut_Button(Cmd_SC(i));
        buttons.append(Cmd_SC(i));
    }
    QList<ShortcutRow> rows;
    if (MDL_Read_Shortcuts(g_ID_U, g_Noe_Pr, rows))
        MDL_Fill_Shortcut_Buttons(rows, buttons);
}

void MDIMainForm::Cmd_SC_Click(int Index)
{
    MDL_Shortcut_Click(Cmd_SC(Index));
}

void MDIMainForm::readBackground()
{
    loadBackground(MDL_Look_Value(MDL_PicBack_Key()));
}

// An empty or unreadable path leaves no picture, and then no frame.
void MDIMainForm::loadBackground(const QString& path)
{
    QPixmap picture;
    if (!path.isEmpty())
        picture.load(path);
    Image1->setPixmap(picture);
    // A new picture causes no resize event of its own, so the frame's visibility is updated by a
    // direct call.
    Form_Resize();
}

void MDIMainForm::Form_Resize()
{
    // A minimised window keeps the frame as it was.
    if (isMinimized())
        return;
    Picture1->setVisible(hasBackgroundPicture());
}

void MDIMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void MDIMainForm::Changh_Skin()
{
    // The prompt counts from 1 and the store from 0: a stored 10 is offered as 11, and answering
    // 11 gives 10 again.
    const auto answer = prompter().inputText(windowTitle(), MainWindowTexts::SkinPrompt, QString::number(g_Skin_MDI + 1));
    // A cancelled prompt is passed on as empty text, which leaves g_Skin_MDI alone; the lines
    // below then save and apply the old number once more.
    MDL_Skin_From_Answer(answer.value_or(QString()), g_Skin_MDI);
    MDL_Save_Look_Value(QLatin1String(LookKeySkinMdi), g_Skin_MDI);
    MDL_Form_Look(this, g_Skin_MDI);
}

// The menu entries call this slot by its name through the meta-object system, so the name and the
// single int parameter must match the call in addEntries. Index is the entry's index in the
// command table.
void MDIMainForm::MNU_Exit_Click(int Index)
{
    switch (Index) {
    case 1:
        MDL_Form_Close(this);
        break;
    case 3: {
        // The same exchange as in Changh_Skin, but for g_Skin_Form, which is saved under a key of
        // its own.
        const auto answer = prompter().inputText(windowTitle(), MainWindowTexts::SkinPrompt, QString::number(g_Skin_Form + 1));
        MDL_Skin_From_Answer(answer.value_or(QString()), g_Skin_Form);
        MDL_Save_Look_Value(QLatin1String(LookKeySkinForm), g_Skin_Form);
        MDL_Form_Look(this, g_Skin_Form);
        break;
    }
    case 4: {
        const QString current = MDL_Look_Value(MDL_PicBack_Key());
        const QString chosen = prompter().openFileName(this, MainWindowTexts::BackgroundTitle, current, MainWindowTexts::PictureFilter);
        // A cancelled file dialog keeps both the stored path and the picture on the screen.
        if (chosen.isEmpty())
            break;
        MDL_Save_Look_Value(MDL_PicBack_Key(), chosen);
        loadBackground(chosen);
        break;
    }
    case 5:
        MDL_Save_Look_Value(MDL_PicBack_Key(), QString());
        loadBackground(QString());
        break;
    default:
        break;
    }
}

// The drop passes through the same right as the restore menu before anything is offered.
bool MDIMainForm::Drop_File(const QString& path)
{
    const QString file = path.trimmed();
    // The comparison is made in upper case, so "data.bak" and "DATA.BAK" both pass, while
    // "data.bak.zip" does not.
    if (!file.toUpper().endsWith(QLatin1String(".BAK")))
        return false;
    if (!MDL_Form_Allowed(MainRestoreKey, true))
        return false;
    // The result reports that the name and the right were accepted. It depends neither on the hook
    // being set nor on how the restore ends.
    if (mainWindowHooks().restoreFrom)
        mainWindowHooks().restoreFrom(file);
    return true;
}

// Qt delivers a drop only after the drag was accepted here. Any URL passes at this stage; the file
// itself is judged at the drop.
void MDIMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MDIMainForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first of several dropped files counts. If it is not a local file, the drop stays
    // unaccepted.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    Drop_File(urls.first().toLocalFile());
}

bool MDIMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the handling of this release, so the label does not receive it; other
    // events go on to the base class.
    if (watched == Panel(5) && event->type() == QEvent::MouseButtonRelease) {
        Changh_Skin();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MDIMainForm::askToLeave()
{
    return MDL_Msgbox(MainWindowTexts::LeaveQuestion, MsgKind::WarningQuestion, windowTitle()) == MsgAnswer::Yes;
}

void MDIMainForm::leave()
{
    MDL_Keyboard_Layout(2);
    MDL_Socket_Send(4, g_Name_U);
    MDL_Log_Use(2);
    MDL_Log_Operation(OperationKind::Exit, QVariant(), QString());
}

void MDIMainForm::closeEvent(QCloseEvent* event)
{
    // The master leaves without the question, the socket message or the log entries; the keyboard
    // layout is set on both ways out.
    if (g_Is_Master) {
        MDL_Keyboard_Layout(2);
    } else {
        if (!askToLeave()) {
            // Ignoring the event keeps the window open. leave() has not run yet, so an exit that
            // was called off sends and logs nothing.
            event->ignore();
            return;
        }
        leave();
    }
    event->accept();
    // Comes last because it ends the program; by now the question is answered and the exit has
    // been logged.
    MDL_End_Program();
}

MDIMainForm* MDL_Main_Window()
{
    return theMainWindow;
}

QWidget* MDL_Show_Main_Window()
{
    auto* window = new MDIMainForm;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Without a window manager "maximised" means nothing; the screen's size is the same wish.
    if (const QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    // A zero timer waits for the event loop, so the window is shown before the start-of-run steps
    // begin. With the window as receiver, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, &MDIMainForm::Start_Run);
    return window;
}

// The keys are the ones the menu table names. A key spelled differently here would leave its menu
// entry disabled, since MDL_Menu_Available looks it up by that text.
void MDL_Register_Shell_Windows()
{
    MDL_Register_Form(QStringLiteral("frmTSetting"), [](QWidget* owner) { return new frmTSetting(owner); });
    MDL_Register_User_Editor();
    MDL_Register_Form(QStringLiteral("Frm_K_Setting"), [](QWidget* owner) { return new Frm_K_Setting(owner); });
    MDL_Register_Form(QStringLiteral("frm_K_C_Setting"), [](QWidget* owner) { return new frm_K_C_Setting(owner); });
    MDL_Register_Form(QStringLiteral("frm_Z_GUsers"), [](QWidget* owner) { return new frm_Z_GUsers(owner); });
    MDL_Register_Layouts(QStringLiteral("frm_Z_GUsers"), {frm_Z_GUsers::layoutName()});
}

void MDL_Register_Main_Window()
{
    MDL_Register_Shell_Windows();
    // Only function pointers are stored here; nothing is read or shown yet. The look must be read
    // before the window is created, because the constructor already uses g_Skin_Form.
    startupHooks().readLook = MDL_Read_Look_Settings;
    startupHooks().showMainWindow = MDL_Show_Main_Window;
}
