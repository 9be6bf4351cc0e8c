#include "shell/login_window.h"

#include "core/globals.h"
#include "core/login_data.h"
#include "core/prompter.h"
#include "core/startup.h"
#include "core/version.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "shell/master_login.h"
#include "shell/splash_picture.h"
#include "shell/users.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QImage>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <future>
#include <optional>
#include <utility>

namespace {

namespace LoginWindowTexts {
const QString CodeLabel = QStringLiteral(":كد كاربر");
const QString PasswordLabel = QStringLiteral(":كلمه عبور");
const QString Select = QStringLiteral("تائيد");
const QString Exit = QStringLiteral("خروج");
const QString Version = QStringLiteral("Version ");
}

constexpr int StartStep = 2;
constexpr int LaterStep = 10;
constexpr int OpaqueStep = 25;
constexpr int FadeEnd = 100;
constexpr double AlphaPerPercent = 2.5;
// The desktops the fade was designed on tick no faster than about 15 ms, which makes the
// fifty steps of the start-up fade last most of a second.
constexpr int FadeInterval = 15;
constexpr int BoxLength = 15;
constexpr int NoSkin = 12;  // the splash keeps its own picture and colours

const QString SplashSheet = QStringLiteral(R"(
QLabel#lblTitle { color: white; font-family: "Noto Sans"; font-size: 34px; font-weight: bold; letter-spacing: 3px; }
QLabel#lblCompany { color: #E8F1F2; font-size: 18px; }
QLabel#lblVersion { color: rgba(255, 255, 255, 170); font-family: "Noto Sans"; font-size: 11px; }
QLabel#Label3 { color: #F3D98B; font-family: "Noto Sans"; font-size: 12px; }
QFrame#Frame1 { background: rgba(255, 255, 255, 238); border-radius: 12px; }
QFrame#Frame1 QLabel { color: #1E3A4C; font-family: "Nazli", "Noto Naskh Arabic"; font-size: 16px; }
QFrame#Frame1 QLineEdit {
    border: 1px solid #A9BFCB; border-radius: 6px; padding: 5px 8px; min-height: 22px;
    color: #10252F; lineedit-password-character: 42;
}
QFrame#Frame1 QLineEdit:focus { border: 1px solid #1B7F79; }
QPushButton { font-family: "Nazli", "Noto Naskh Arabic"; font-size: 15px; border-radius: 6px; padding: 6px 22px; }
QPushButton#cmdSelect { color: white; background: #1B7F79; border: 1px solid #15625D; }
QPushButton#cmdSelect:focus { background: #15625D; }
QPushButton#cmdExit { color: #1E3A4C; background: #EEF2F4; border: 1px solid #B9C7CF; }
QPushButton#cmdExit:focus { background: #DDE5EA; }
QProgressBar { background: rgba(255, 255, 255, 40); border: none; max-height: 4px; }
QProgressBar::chunk { background: #F3D98B; }
)");

// The fonts the window's code gives rather than its style sheet, so as to load them only when
// they are seen: a font is loaded as soon as a widget lays its text out, even an empty one, and
// every font loaded before the window is painted delays it.
const QStringList CompanyFamilies{QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")};

// The boxes lay their text out whenever their font changes, also while the frame is hidden:
// they take theirs as the frame is shown.
QFont loginBoxFont()
{
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(15);
    return font;
}

// An empty company name is laid out only for its line's height, which the first family
// installed gives alone: a list of families has Qt work out the fallbacks of the whole list
// (fontconfig sorting every installed font) the moment the font is loaded.
QFont companyFont(const QString& name)
{
    QFont font;
    if (!name.isEmpty()) {
        font.setFamilies(CompanyFamilies);
        return font;
    }
    const auto installed = std::find_if(CompanyFamilies.cbegin(), CompanyFamilies.cend(), &QFontDatabase::hasFamily);
    font.setFamilies({installed == CompanyFamilies.cend() ? CompanyFamilies.constFirst() : *installed});
    return font;
}

QString ownSplashFile()
{
    return MDL_Program_Folder() + QStringLiteral("/Pic/Splash.png");
}

// The drawn picture costs tens of milliseconds, the gradient over every pixel: the start draws
// it on a thread of its own while it connects, and the login window takes it from there.
std::optional<std::future<QImage>>& preparedPicture()
{
    static std::optional<std::future<QImage>> picture;
    return picture;
}

void prepareSplashPicture()
{
    if (!preparedPicture() && !QFile::exists(ownSplashFile()))
        preparedPicture() = std::async(std::launch::async, [] { return MDL_Draw_Splash_Picture(SplashPictureSize); });
}

// The splash picture: Pic/Splash.png beside the program, or one drawn here.
QPixmap splashPicture(const QSize& size)
{
    QPixmap own;
    if (QFile::exists(ownSplashFile()) && own.load(ownSplashFile()))
        return own;
    std::optional<std::future<QImage>> prepared = std::exchange(preparedPicture(), std::nullopt);
    return QPixmap::fromImage(prepared && size == SplashPictureSize ? prepared->get() : MDL_Draw_Splash_Picture(size));
}

QPushButton* loginButton(QWidget* parent, const char* name, const QString& text)
{
    auto* created = MDL_New_Control<QPushButton>(parent, name, text);
    created->setCursor(Qt::PointingHandCursor);
    return created;
}

void shapeBox(QLineEdit* box)
{
    box->setMaxLength(BoxLength);
    box->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    box->setLayoutDirection(Qt::LeftToRight);
}

bool loginPlainEnter(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// False while what the login reads is being opened, or after that failed: then the window closes
// and the program ends.
bool loginDataReady(QDialog* window)
{
    switch (MDL_Login_Data_Ready()) {
    case LoginData::Ready:
        return true;
    case LoginData::Waiting:
        return false;
    case LoginData::Failed:
        window->reject();
        return false;
    }
    return false;
}

}

frmSplash::frmSplash(QWidget* parent)
    : Form(parent)
{
    createControls();
    layOut();
    applyLook();
    setTexts();
}

void frmSplash::createControls()
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(g_Title_Pr);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // What the login reads is opened once the window is on the screen, while it fades in.
    installEventFilter(this);
    Image1 = MDL_New_Control<QLabel>(this, "Image1");
    Image1->setScaledContents(true);
    Image1->installEventFilter(this);
    lblTitle = MDL_New_Control<QLabel>(Image1, "lblTitle", g_Title_Pr);
    lblCompany = MDL_New_Control<QLabel>(Image1, "lblCompany");
    // The product's name is Latin text; it stands at the right like the rest of the window.
    for (QLabel* heading : {lblTitle, lblCompany})
        heading->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    lblVersion = MDL_New_Control<QLabel>(Image1, "lblVersion");
    Label3 = MDL_New_Control<QLabel>(Image1, "Label3");
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);
    ProgressBar1 = MDL_New_Control<QProgressBar>(Image1, "ProgressBar1");
    ProgressBar1->setRange(0, FadeEnd);
    ProgressBar1->setTextVisible(false);
    Timer1 = MDL_New_Control<QTimer>(this, "Timer1");
    Timer1->setInterval(FadeInterval);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    createFrame();
}

void frmSplash::createFrame()
{
    Frame1 = MDL_New_Control<QFrame>(Image1, "Frame1");
    Label4.create(Frame1, 0, LoginWindowTexts::CodeLabel);
    Label4.create(Frame1, 1, LoginWindowTexts::PasswordLabel);
    for (QLabel* caption : Label4.elements()) {
        // Laid out left to right so the colon stands next to its box, as the texts are written.
        caption->setLayoutDirection(Qt::LeftToRight);
        caption->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    }
    shapeBox(TxT.create(Frame1, 0));
    shapeBox(TxT.create(Frame1, 1));
    TxT[1]->setEchoMode(QLineEdit::Password);
    cmdSelect = loginButton(Frame1, "cmdSelect", LoginWindowTexts::Select);
    cmdExit = loginButton(Frame1, "cmdExit", LoginWindowTexts::Exit);
}

void frmSplash::layOut()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Image1);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(10);
    for (int row = 0; row < 2; ++row) {
        fields->addWidget(Label4[row], row, 0);
        fields->addWidget(TxT[row], row, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    auto* frame = new QVBoxLayout(Frame1);
    frame->setContentsMargins(22, 18, 22, 16);
    frame->setSpacing(14);
    frame->addLayout(fields);
    frame->addLayout(buttons);
    // Hidden, the frame takes no place: the stretches around it keep the rest of the page where
    // it stands, and its texts are not measured before the fade shows them.
    Frame1->setFixedWidth(340);

    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(Frame1);
    centre->addStretch();

    auto* foot = new QHBoxLayout;
    foot->addWidget(Label3);
    foot->addStretch();
    foot->addWidget(lblVersion);

    auto* page = new QVBoxLayout(Image1);
    page->setContentsMargins(34, 26, 34, 14);
    page->setSpacing(6);
    page->addWidget(lblTitle);
    page->addWidget(lblCompany);
    page->addStretch(1);
    page->addLayout(centre);
    page->addStretch(1);
    page->addLayout(foot);
    page->addWidget(ProgressBar1);
}

void frmSplash::applyLook()
{
    setStyleSheet(SplashSheet);
    setFixedSize(SplashPictureSize);
    Image1->setPixmap(splashPicture(SplashPictureSize));
    Form_Load(NoSkin);
}

void frmSplash::setTexts()
{
    lblVersion->setText(LoginWindowTexts::Version + MDL_Program_Version_Numbers());
    Label3->setText(g_URL_Pr);
    lblCompany->setText(g_Name_Company);
    lblCompany->setFont(companyFont(g_Name_Company));
    Frame1->setEnabled(false);
    Frame1->hide();
}

// The fade is prepared when the window is first shown: the window made all but transparent,
// and the step chosen by the run and by what the desktop can do.
void frmSplash::prepareFade()
{
    m_step = StartStep;
    if (!g_Today.isEmpty()) {
        ProgressBar1->hide();
        m_step = LaterStep;
    }
    m_translucent = makeTranslucent(1);
    if (!m_translucent)
        m_step = OpaqueStep;
    ProgressBar1->setValue(0);
}

bool frmSplash::makeTranslucent(quint8 alpha)
{
    // The window's opacity only shows where the desktop composes windows.
    if (!QApplication::primaryScreen() || QGuiApplication::platformName() == QLatin1String("minimal"))
        return false;
    setWindowOpacity(alpha / 255.0);
    return true;
}

void frmSplash::showEvent(QShowEvent* event)
{
    if (!m_fadeStarted) {
        m_fadeStarted = true;
        prepareFade();
        Timer1->start();
    }
    Form::showEvent(event);
}

void frmSplash::Timer1_Timer()
{
    const int value = ProgressBar1->value();
    if (value < FadeEnd - m_step) {
        if (value + m_step <= FadeEnd)
            ProgressBar1->setValue(value + m_step);
        if (m_translucent)
            makeTranslucent(quint8(std::lround(ProgressBar1->value() * AlphaPerPercent)));
        return;
    }
    endFade();
}

void frmSplash::endFade()
{
    ProgressBar1->setValue(FadeEnd);
    if (m_translucent)
        makeTranslucent(255);
    for (QLineEdit* box : TxT.elements())
        box->setFont(loginBoxFont());
    Frame1->setEnabled(true);
    Frame1->show();
    Timer1->stop();
    TxT[0]->setFocus(Qt::OtherFocusReason);
}

void frmSplash::finishFade()
{
    while (!Frame1->isVisibleTo(this))
        Timer1_Timer();
}

bool frmSplash::Form_KeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        MDL_Form_Close(this);
        return true;
    }
    if (loginPlainEnter(event)) {
        QWidget* focused = QApplication::focusWidget();
        for (int index = 0; index < 2; ++index) {
            if (focused != TxT[index])
                continue;
            if (!TxT[index]->text().isEmpty())
                (index == 0 ? static_cast<QWidget*>(TxT[1]) : cmdSelect)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return Form::Form_KeyDown(event);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Paint) {
        removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { loginDataReady(this); });
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label3) {
            Label3_Click();
            return true;
        }
        if (watched == Image1 && !g_Today.isEmpty()) {
            MDL_Form_Close(this);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmSplash::Label3_Click()
{
    const QString address = Label3->text();
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void frmSplash::cmdExit_Click()
{
    MDL_End_Program();
    reject();
}

void frmSplash::cmdSelect_Click()
{
    if (!TxT[0]->text().isEmpty() && !TxT[1]->text().isEmpty())
        L_Data();
}

void frmSplash::L_Data()
{
    if (!loginDataReady(this))
        return;
    const QString code = TxT[0]->text();
    const QString password = TxT[1]->text();
    if (MDL_Master_Login_Matches(code, password)) {
        MDL_Master_Login_Apply();
        TxT[1]->clear();
        accept();
        return;
    }
    g_ID_U = MDL_Find_User(code, password);
    TxT[0]->setFocus(Qt::OtherFocusReason);
    if (const auto number = MDL_Whole_Int32(std::round(MDL_Val(code))))
        g_Code_U = *number;
    g_Code_U_Text = code;
    if (g_ID_U <= 0)
        return;
    if (!MDL_User_Load(g_ID_U)) {
        g_ID_U = 0;
        if (g_End_Requested)
            reject();
        return;
    }
    TxT[1]->clear();
    accept();
}

void frmSplash::done(int result)
{
    if (!g_Is_Login)
        MDL_End_Program();
    Form::done(result);
}

bool MDL_Show_Login()
{
    MDL_Register_Rights_Check();
    frmSplash splash;
    const int result = prompter().exec(&splash);
    return result == QDialog::Accepted && g_Is_Login && !g_End_Requested;
}

void MDL_Register_Login()
{
    MDL_Register_Rights_Check();
    startupHooks().login = &MDL_Show_Login;
    startupHooks().prepareLogin = &prepareSplashPicture;
}
