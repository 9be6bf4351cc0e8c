/*
 * Drives the splash window that is also the login form, first through its fade and then through
 * real keystrokes. The fade checks stop the window's timer right after showing it and call the
 * tick handler by hand, so a step happens only when asked for. The login checks build on
 * ShellDatabase, add two users, open a splash and end its fade at once; they then judge an attempt
 * by the dialog's result, the g_ globals, the recorded prompts and the two log tables. Since the
 * window reads those globals, they have to be set before it is constructed.
 */
#include "shell_database.h"

#include "core/startup.h"
#include "forms_common/form_show.h"
#include "shell/login_window.h"
#include "shell/master_login.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// This pair opens the program as long as the settings name no other;
// TheMasterLoginIsChangedInTheSettings replaces it there.
const QString MasterCode = QStringLiteral("313");
const QString MasterPassword = QStringLiteral("MK/PUB");

// A desktop that cannot make windows translucent.
class OpaqueSplash : public frmSplash {
protected:
    // Failing at whatever level is asked for puts the splash on its short fade: a step of 25 fills
    // the bar in 4 ticks.
    bool makeTranslucent(quint8) override { return false; }
};

// Ticks until the login frame shows; the number of the tick that showed it.
int ticksUntilFrame(frmSplash& splash)
{
    splash.show();
    // With the timer stopped, the calls below are the only ticks, and no timeout from the event
    // loop can spoil the count.
    splash.Timer1->stop();
    // The bound is four times the longest fade expected here, 50 ticks, so a fade that never ends
    // fails instead of hanging. 0 can stand for that because the count starts at 1.
    for (int tick = 1; tick <= 200; ++tick) {
        splash.Timer1_Timer();
        if (splash.Frame1->isVisible())
            return tick;
    }
    return 0;
}

// Keeps no state and needs no database, so these tests use TEST_F and are not repeated for each
// engine as those of LoginWindow are.
class SplashFade : public ::testing::Test {};

TEST_F(SplashFade, TheStartUpLoginShowsItsFrameAtTheFiftiethTick)
{
    frmSplash splash;
    splash.show();
    splash.Timer1->stop();
    // A step of 2 on a bar that ends at 100 gives the 50 ticks.
    EXPECT_EQ(splash.fadeStep(), 2);
    EXPECT_FALSE(splash.Frame1->isVisible());
    EXPECT_FALSE(splash.Frame1->isEnabled());
    EXPECT_TRUE(splash.ProgressBar1->isVisible());
    for (int tick = 1; tick <= 49; ++tick) {
        splash.Timer1_Timer();
        ASSERT_EQ(splash.ProgressBar1->value(), 2 * tick);
        // Opacity rises by 5 of 255 levels a tick: tick 10 gives 50 / 255, about 0.196. The
        // tolerance is about half a level (1 / 255 is 0.0039), enough for rounding to a whole
        // level but not for a missed step.
        ASSERT_NEAR(splash.windowOpacity(), 5.0 * tick / 255.0, 0.002) << tick;
        ASSERT_FALSE(splash.Frame1->isVisible()) << tick;
    }
    // By the same sum the fiftieth tick would reach only 250 / 255, about 0.98. The last tick
    // therefore has to set full opacity outright, or the window would stay slightly see-through.
    splash.Timer1_Timer();
    EXPECT_TRUE(splash.Frame1->isVisible());
    EXPECT_TRUE(splash.Frame1->isEnabled());
    EXPECT_EQ(splash.ProgressBar1->value(), 100);
    EXPECT_DOUBLE_EQ(splash.windowOpacity(), 1.0);
    EXPECT_FALSE(splash.Timer1->isActive());
}

// The frame is left out of the page's layout while hidden: showing it must move nothing else.
TEST_F(SplashFade, TheFrameAppearsWithoutMovingThePage)
{
    frmSplash splash;
    splash.show();
    splash.Timer1->stop();
    // Layouts are settled by posted events; read before these have run, the positions could be
    // provisional and the comparison below would mean nothing.
    QApplication::processEvents();
    const QList<QWidget*> page{splash.lblTitle, splash.lblCompany, splash.lblVersion, splash.Label3,
                               splash.ProgressBar1};
    QList<QRect> before;
    for (QWidget* part : page)
        before.append(part->geometry());
    splash.finishFade();
    QApplication::processEvents();
    ASSERT_TRUE(splash.Frame1->isVisible());
    for (qsizetype index = 0; index < page.size(); ++index)
        EXPECT_EQ(page[index]->geometry(), before[index]) << page[index]->objectName().toStdString();
    const QRect frame = splash.Frame1->geometry();
    // QRect::bottom is top + height - 1, so both gaps come out one too large and still compare
    // fairly. Touching widgets give 1, an overlap gives 0 or less.
    const int above = frame.top() - splash.lblCompany->geometry().bottom();
    const int below = splash.Label3->geometry().top() - frame.bottom();
    EXPECT_GT(above, 0);
    // Two pixels are allowed because an odd remainder can't be split evenly.
    EXPECT_NEAR(above, below, 2) << "the frame stands in the middle of the page";
    // The frame's place in its parent is compared with the middle of Image1's own rectangle, which
    // holds only while that parent starts at Image1's left edge.
    EXPECT_EQ(frame.center().x(), splash.Image1->rect().center().x());
}

TEST_F(SplashFade, StepsDependOnTheRunAndOnTheDesktop)
{
    {
        frmSplash first;
        EXPECT_EQ(ticksUntilFrame(first), 50);
    }
    {
        OpaqueSplash opaque;
        EXPECT_EQ(ticksUntilFrame(opaque), 4);
        EXPECT_EQ(opaque.fadeStep(), 25);
        EXPECT_FALSE(opaque.isTranslucent());
        EXPECT_DOUBLE_EQ(opaque.windowOpacity(), 1.0);
    }
    // A filled date is what makes this a later splash: 10 ticks and no progress bar. It has to
    // follow the first block, which expects the 50 ticks of the start-up.
    g_Today = QStringLiteral("1394/06/01");
    frmSplash later;
    EXPECT_EQ(ticksUntilFrame(later), 10);
    EXPECT_FALSE(later.ProgressBar1->isVisible());
}

TEST_F(SplashFade, ShowsTheProductTheOrganisationAndTheVersion)
{
    // The labels are compared without showing the window, so the constructor must fill them, and
    // the name has to be in place before it runs.
    g_Name_Company = QStringLiteral("موسسه خيريه");
    frmSplash splash;
    EXPECT_EQ(splash.lblTitle->text(), g_Title_Pr);
    EXPECT_EQ(splash.lblCompany->text(), g_Name_Company);
    EXPECT_EQ(splash.Label3->text(), g_URL_Pr);
    // Only the start is compared, so a new minor version does not break this.
    EXPECT_TRUE(splash.lblVersion->text().startsWith(QLatin1String("Version 3.")));
    // The longest code typed in FailedAttemptsLeaveTheWindowOpenSilently has 11 digits, so this
    // limit does not cut it.
    EXPECT_EQ(splash.TxT[0]->maxLength(), 15);
    EXPECT_EQ(splash.TxT[1]->echoMode(), QLineEdit::Password);
    g_Name_Company.clear();
    frmSplash noOrganisation;  // no organisation row yet: nothing to show, nothing fails
    EXPECT_TRUE(noOrganisation.lblCompany->text().isEmpty());
}

// Every font loaded before the window is painted delays it: the boxes, hidden until the fade ends,
// lay nothing out again before then, and an empty company name is laid out in one family only.
// What the user sees stays: the boxes' font once shown, and the empty name's line height.
TEST_F(SplashFade, FontsAreLoadedOnlyWhenSeenAndLookTheSame)
{
    // The font is taken by value: sizing the copy leaves the listed font untouched for the family
    // comparison at the end.
    const auto pixels = [](QFont font, int size) {
        font.setPixelSize(size);
        return font;
    };
    QFont listed;
    listed.setFamilies({QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")});

    g_Name_Company.clear();
    frmSplash splash;
    // Taken before the window is shown, so a font applied to the boxes by showing it would make
    // the strings differ.
    const QString madeWith = splash.TxT[0]->font().toString();
    splash.show();
    splash.Timer1->stop();
    QApplication::processEvents();
    for (QLineEdit* box : splash.TxT.elements())
        EXPECT_EQ(box->font().toString(), madeWith) << box->objectName().toStdString();
    EXPECT_EQ(splash.lblCompany->font().families().size(), 1);
    EXPECT_EQ(splash.lblCompany->font().pixelSize(), 18);
    // Both fonts are measured at 18 pixels, so only the choice of families could change the
    // spacing, and with it the height of the empty label.
    EXPECT_EQ(QFontMetrics(splash.lblCompany->font()).lineSpacing(), QFontMetrics(pixels(listed, 18)).lineSpacing());

    splash.finishFade();
    QApplication::processEvents();
    for (QLineEdit* box : splash.TxT.elements()) {
        EXPECT_EQ(box->font().families(), QStringList{QStringLiteral("Noto Sans")});
        EXPECT_EQ(box->font().pixelSize(), 15);
    }

    // Needs a new splash with the name set first; this time the label must carry both families,
    // since there is text to draw.
    g_Name_Company = QStringLiteral("موسسه خيريه");
    frmSplash named;
    named.show();
    named.Timer1->stop();
    QApplication::processEvents();
    EXPECT_EQ(named.lblCompany->font().families(), listed.families());
    EXPECT_EQ(named.lblCompany->font().pixelSize(), 18);
    g_Name_Company.clear();
}

// The start draws the picture on a thread of its own before the window is made; the window shows
// the same picture it would have drawn itself, and draws it again when none was prepared.
TEST_F(SplashFade, APictureDrawnAheadIsTheOneTheWindowDraws)
{
    const auto picture = [] {
        frmSplash splash;
        // QImage compares format as well as pixels, so both sides are brought to one format, in
        // which the alpha byte plays no part.
        return splash.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Must come before the hook is run, as this is the picture the window makes unaided and the
    // yardstick for the other two.
    const QImage drawn = picture();
    MDL_Register_Login();  // another test may have reset the start's hooks
    ASSERT_TRUE(startupHooks().prepareLogin);
    startupHooks().prepareLogin();
    const QImage prepared = picture();
    EXPECT_EQ(prepared.size(), QSize(640, 400));
    EXPECT_TRUE(prepared == drawn);
    // One preparation, then a second window: it must look the same whether it reuses the prepared
    // picture or draws its own.
    EXPECT_TRUE(picture() == drawn);
}

// --- Logging in ----------------------------------------------------------------------------

class LoginWindow : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        // A failed ASSERT in the base leaves only the base's function, so without this check the
        // users would be added to a set-up that is not complete.
        if (HasFatalFailure())
            return;
        // The defaults of addUser give the user with code 12 whom most logins here use.
        sara = addUser({});
        blocked = addUser({.code = 20, .name = QStringLiteral("بايگاني"), .password = QStringLiteral("pw"), .status = 2});
        openSplash();
    }

    // Replaces any splash already held. The window must be active before keys are sent, because
    // QApplication::focusWidget is null while no window is; ending the fade then enables the
    // frame, so that its boxes can take the focus.
    void openSplash()
    {
        splash = std::make_unique<frmSplash>();
        splash->show();
        QApplication::setActiveWindow(splash.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(splash.get()));
        splash->finishFade();
    }

    // Types into the box that has the focus and presses Enter, as the user does.
    static void typeAndEnter(const QString& text)
    {
        // Looked up once, so the text and its Enter reach the same box. Following the focus
        // instead of naming a box also checks that the previous Enter moved it on.
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Makes one whole attempt. Both boxes are emptied first, because a failed attempt may leave
    // text there and keyClicks adds to it.
    void login(const QString& code, const QString& password)
    {
        splash->TxT[0]->setFocus();
        splash->TxT[0]->clear();
        splash->TxT[1]->clear();
        typeAndEnter(code);
        typeAndEnter(password);
        // When the two Enters did not lead to the button, nothing is pressed and the caller sees a
        // login that was never submitted.
        if (QApplication::focusWidget() == splash->cmdSelect)
            QTest::keyClick(splash->cmdSelect, Qt::Key_Return);
    }

    // QDialog::Rejected is 0, the same as the result of a dialog still waiting; only visibility
    // tells the two apart.
    bool stillOpen() const { return splash->isVisible() && splash->result() == 0; }

    // Reads the file as raw text to see what is really on disk. A file that can't be opened gives
    // an empty string, which would satisfy a check that something is absent, so callers also
    // expect something present.
    QString settingsText() const
    {
        QFile file(home->path() + QStringLiteral("/Velmaris/Velmaris.ini"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    qint32 sara = 0;
    qint32 blocked = 0;
    std::unique_ptr<frmSplash> splash;
};

TEST_P(LoginWindow, CodePasswordAndEnterLogTheUserIn)
{
    EXPECT_EQ(QApplication::focusWidget(), splash->TxT[0]);
    typeAndEnter(QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), splash->TxT[1]);
    typeAndEnter(QStringLiteral("secret"));
    EXPECT_EQ(QApplication::focusWidget(), splash->cmdSelect);
    QTest::keyClick(splash->cmdSelect, Qt::Key_Return);

    EXPECT_EQ(splash->result(), QDialog::Accepted);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(g_ID_U, sara);
    EXPECT_EQ(g_Code_U, 12);
    EXPECT_EQ(g_Code_U_Text, QStringLiteral("12"));
    EXPECT_EQ(g_Name_U, QStringLiteral("سارا"));
    // These are the default user's rights. Editing is withheld, so a login that granted everything
    // would fail here.
    EXPECT_TRUE(g_Is_Login && g_EN_Delete && g_EN_Archive && !g_EN_Edit);
    EXPECT_FALSE(g_Is_Master);
    EXPECT_FALSE(g_End_Requested);
    EXPECT_EQ(operationRows().size(), 1);
    EXPECT_EQ(usageRows().size(), 1);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_P(LoginWindow, FailedAttemptsLeaveTheWindowOpenSilently)
{
    struct Case {
        const char* code;
        const char* password;
        qint32 codeAfter;  // g_Code_U
    };
    // The code 12.5 is stored as 13, rounded up. It comes with user 12's own password, so a lookup
    // that cut it to 12 would let the user in.
    const Case cases[] = {
        {"77", "secret", 77},             // no such user
        {"12", "Secret", 12},             // wrong password
        {"12", "secret ", 12},
        {"12.5", "secret", 13},           // no whole code selects nobody
        {"313", "secret", 313},           // the master code with another password
        {"99999999999", "secret", 313},   // beyond a code's range: refused, the code kept
        {"abc", "secret", 0},
    };
    // The order counts, as all cases share one window and one g_Code_U: the code too large for 32
    // bits expects 313, which the case before it left behind.
    for (const Case& c : cases) {
        login(QLatin1String(c.code), QLatin1String(c.password));
        EXPECT_TRUE(stillOpen()) << c.code;
        EXPECT_EQ(g_ID_U, 0) << c.code;
        EXPECT_FALSE(g_Is_Login) << c.code;
        EXPECT_EQ(g_Code_U, c.codeAfter) << c.code;
        EXPECT_EQ(g_Code_U_Text, QLatin1String(c.code));
        EXPECT_EQ(QApplication::focusWidget(), splash->TxT[0]) << c.code;
    }
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(operationRows().isEmpty());
    EXPECT_TRUE(usageRows().isEmpty());
    EXPECT_FALSE(g_End_Requested);
}

TEST_P(LoginWindow, AnEmptyBoxMakesNothingHappen)
{
    for (const auto& [code, password] : {std::pair{"", "secret"}, std::pair{"12", ""}, std::pair{"", ""}}) {
        splash->TxT[0]->setText(QLatin1String(code));
        splash->TxT[1]->setText(QLatin1String(password));
        // A failed attempt also overwrites this text, so finding the marker afterwards proves that
        // the click gave up before reading the code.
        g_Code_U_Text = QStringLiteral("untouched");
        // Chooses the first empty box: the code box for an empty code, the password box when only
        // the password is missing.
        splash->TxT[splash->TxT[0]->text().isEmpty() ? 0 : 1]->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter in an empty box stays
        // Called directly, because Enter in an empty box never brings the focus to the button.
        splash->cmdSelect_Click();
        EXPECT_TRUE(stillOpen());
        EXPECT_EQ(g_Code_U_Text, QStringLiteral("untouched"));
    }
    splash->TxT[0]->clear();
    splash->TxT[0]->setFocus();
    QTest::keyClick(splash->TxT[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), splash->TxT[0]);
}

TEST_P(LoginWindow, ACodeIsTakenByItsNumericValue)
{
    // The space and the zero don't matter for finding user 12, yet g_Code_U_Text keeps them as
    // typed. The master code is stricter and is compared as text.
    login(QStringLiteral(" 012"), QStringLiteral("secret"));
    EXPECT_EQ(splash->result(), QDialog::Accepted);
    EXPECT_EQ(g_ID_U, sara);
    EXPECT_EQ(g_Code_U, 12);
    EXPECT_EQ(g_Code_U_Text, QStringLiteral(" 012"));
}

TEST_P(LoginWindow, CtrlEnterPressesTheSelectButton)
{
    splash->TxT[0]->setText(QStringLiteral("12"));
    splash->TxT[1]->setText(QStringLiteral("secret"));
    splash->TxT[1]->setFocus();
    QTest::keyClick(splash->TxT[1], Qt::Key_Return, Qt::ControlModifier);
    // Polls while the event loop runs, for at most 2 seconds, so a press that is carried out later
    // still counts.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash->result() == QDialog::Accepted; }, 2000));
    EXPECT_EQ(g_ID_U, sara);
}

TEST_P(LoginWindow, AnArchivedUserIsToldAndTheProgramEndsWithoutALog)
{
    // Has to be queued first, as the message is answered while login() is still running.
    prompter.answers = {MsgAnswer::Yes};  // access cut
    login(QStringLiteral("20"), QStringLiteral("pw"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("دسترسي شما قطع شده است -با مدير سيستم تماس بگيريد"));
    EXPECT_TRUE(g_End_Requested);
    EXPECT_EQ(splash->result(), QDialog::Rejected);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(g_ID_U, 0);
    EXPECT_FALSE(g_Is_Login);
    EXPECT_TRUE(operationRows().isEmpty());
    EXPECT_TRUE(usageRows().isEmpty());
}

TEST_P(LoginWindow, TheMasterLoginNeedsNoRowAndLeavesNoTrace)
{
    login(QStringLiteral("77"), QStringLiteral("x"));  // a failed attempt sets the code first
    login(MasterCode, MasterPassword);
    EXPECT_EQ(splash->result(), QDialog::Accepted);
    EXPECT_TRUE(g_Is_Master && g_Is_Login);
    // The master's number is 0, the same as when nobody is logged in, so g_Is_Login and
    // g_Is_Master have to make the difference.
    EXPECT_EQ(g_ID_U, 0);
    EXPECT_EQ(g_Code_U, 77);  // what the failed attempt left
    EXPECT_EQ(g_Code_U_Text, QStringLiteral("77"));
    EXPECT_EQ(g_Name_U, QStringLiteral("مدير"));
    EXPECT_EQ(MDL_Access_Level(), 0);
    EXPECT_TRUE(g_EN_Delete && g_EN_Archive && g_EN_Edit && g_EN_Add && g_EN_Shortcut && g_EN_Report);
    EXPECT_TRUE(operationRows().isEmpty());
    EXPECT_TRUE(usageRows().isEmpty());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(g_End_Requested);

    // Only a hash of the password is kept in the settings.
    const QString stored = settingsText();
    // This prefix opens an Argon2id hash in its encoded form.
    EXPECT_TRUE(stored.contains(QLatin1String("$argon2id$")));
    EXPECT_FALSE(stored.contains(MasterPassword));
}

TEST_P(LoginWindow, AUserWhoHasTheMasterCodeLogsInWithHisOwnPassword)
{
    // Added while the window is already open, so the login must look users up at the attempt. The
    // code equals the master's but the password does not, and the search must go on among the
    // users.
    const qint32 own = addUser({.code = 313, .name = QStringLiteral("كاربر"), .password = QStringLiteral("own")});
    login(MasterCode, QStringLiteral("own"));
    EXPECT_EQ(splash->result(), QDialog::Accepted);
    EXPECT_EQ(g_ID_U, own);
    EXPECT_FALSE(g_Is_Master);
}

TEST_P(LoginWindow, TheMasterLoginIsChangedInTheSettings)
{
    // An administrator writes a new code and a clear password; the next use hashes it away.
    {
        // The inner block destroys this object, which writes the values to the file before the
        // program reads them.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmaris"), QStringLiteral("Velmaris"));
        settings.setValue(QStringLiteral("MasterLogin/Code"), QStringLiteral("808"));
        // The comma is deliberate: unquoted in an INI file it would split the value into a list.
        settings.setValue(QStringLiteral("MasterLogin/Password"), QStringLiteral("new, pass"));
    }
    EXPECT_EQ(MDL_Master_Code(), QStringLiteral("808"));
    EXPECT_FALSE(MDL_Master_Login_Matches(MasterCode, MasterPassword));
    EXPECT_FALSE(MDL_Master_Login_Matches(QStringLiteral("808"), MasterPassword));
    login(QStringLiteral("808"), QStringLiteral("new, pass"));
    EXPECT_TRUE(g_Is_Master);
    const QString stored = settingsText();
    EXPECT_FALSE(stored.contains(QLatin1String("new, pass")));
    // The equals sign keeps this from matching the PasswordHash entry, which has to be there.
    EXPECT_FALSE(stored.contains(QLatin1String("Password=")));
    EXPECT_TRUE(stored.contains(QLatin1String("PasswordHash=")));

    ASSERT_TRUE(MDL_Master_Login_Change(QStringLiteral("909"), QStringLiteral("third")));
    EXPECT_TRUE(MDL_Master_Login_Matches(QStringLiteral("909"), QStringLiteral("third")));
    EXPECT_FALSE(MDL_Master_Login_Matches(QStringLiteral("909 "), QStringLiteral("third")));  // the code as text
    EXPECT_FALSE(MDL_Master_Login_Matches(QStringLiteral("808"), QStringLiteral("new, pass")));
}

TEST_P(LoginWindow, LeavingBeforeALoginEndsTheProgram)
{
    const std::function<void(frmSplash&)> ways[] = {
        [](frmSplash&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [](frmSplash& s) { QTest::mouseClick(s.cmdExit, Qt::LeftButton); },
        [](frmSplash& s) { s.close(); },
    };
    for (const auto& leave : ways) {
        // Each way out sets the flag, so it is cleared to make the next pass prove its own.
        g_End_Requested = false;
        openSplash();
        leave(*splash);
        EXPECT_TRUE(g_End_Requested);
        EXPECT_EQ(splash->result(), QDialog::Rejected);
        EXPECT_FALSE(splash->isVisible());
    }
    EXPECT_TRUE(operationRows().isEmpty());
}

TEST_P(LoginWindow, EscapeEndsTheProgramEvenWhileTheWindowFades)
{
    // A second splash is needed because the fixture's own has already finished its fade.
    auto fading = std::make_unique<frmSplash>();
    fading->show();
    QApplication::setActiveWindow(fading.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(fading.get()));
    fading->Timer1->stop();
    // Sent to the window itself, since the boxes sit in a frame that is disabled until the fade
    // ends and can't take the focus.
    QTest::keyClick(fading.get(), Qt::Key_Escape);
    EXPECT_TRUE(g_End_Requested);
    EXPECT_FALSE(fading->isVisible());
}

TEST_P(LoginWindow, TheStartUpGoesOnOnlyAfterALogin)
{
    const FormShowHooks saved = formShowHooks();
    // Removes the fixture's splash, so that the one made by MDL_Show_Login is the only one to
    // become active.
    splash.reset();
    int shown = 0;
    // Plays the user in place of a modal loop: the first showing gets a wrong password and gives
    // up with Escape, the second logs in. The value returned is what MDL_Show_Login goes by.
    prompter.windows[QStringLiteral("frmSplash")] = [&](QDialog* dialog) {
        ++shown;
        auto* window = static_cast<frmSplash*>(dialog);
        window->show();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            return int(QDialog::Rejected);
        window->finishFade();
        QTest::keyClicks(window->TxT[0], QStringLiteral("12"));
        QTest::keyClick(window->TxT[0], Qt::Key_Return);
        QTest::keyClicks(window->TxT[1], shown == 1 ? QStringLiteral("wrong") : QStringLiteral("secret"));
        QTest::keyClick(window->TxT[1], Qt::Key_Return);
        QTest::keyClick(window->cmdSelect, Qt::Key_Return);
        if (window->result() == 0)  // still waiting: the user gives up
            QTest::keyClick(window->TxT[0], Qt::Key_Escape);
        return window->result();
    };
    EXPECT_FALSE(MDL_Show_Login());
    EXPECT_TRUE(g_End_Requested);
    EXPECT_FALSE(g_Is_Login);

    g_End_Requested = false;
    EXPECT_TRUE(MDL_Show_Login());
    EXPECT_EQ(g_ID_U, sara);
    EXPECT_EQ(shown, 2);
    formShowHooks() = saved;
}

VELMARIS_ON_EVERY_ENGINE(LoginWindow);

}
