#include "core/globals.h"
#include "core/helper_object.h"
#include "core/msgbox.h"
#include "core/sound.h"
#include "core/text_direction.h"
#include "support/build_paths.h"
#include "support/engine_fixture.h"
#include "support/right_to_left.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <gtest/gtest-spi.h>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A box shown without a modal loop, so the test can press its keys.
// Kinds are numbers here, so that the cases can name kinds that do not exist.
std::unique_ptr<frmMsgBox> shownBox(int kind, const QString& text = QStringLiteral("متن"))
{
    auto box = std::make_unique<frmMsgBox>(text, static_cast<MsgKind>(kind), QStringLiteral("عنوان"));
    box->show();
    return box;
}

QPushButton* buttonOf(frmMsgBox& box, const char* name)
{
    return box.findChild<QPushButton*>(QLatin1String(name));
}

QLabel* labelOf(frmMsgBox& box, const char* name)
{
    return box.findChild<QLabel*>(QLatin1String(name));
}

// The key goes where the user's key would go: the focused control, or the window. A form key
// clicks its button from the hotkey timer, which is run here at once.
void press(frmMsgBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, key, modifiers);
    if (frmLoad()->timHotkey->isActive())
        frmLoad()->timHotkey_Timer();
}

}

TEST(MsgBox, EachKindShowsItsPictureButtonsAndFocus)
{
    ProgramHome home;
    struct Case {
        int kind;
        const char* picture;  // nullptr: none
        bool withNo;
        const char* focus;    // nullptr: not checked
    };
    const Case cases[] = {
        {0, "Image2", false, "cmdSelect"}, {1, "Image3", false, "cmdSelect"}, {2, "Image3", true, "cmdNO"},
        {3, "Image2", true, "cmdNO"},      {4, "Image1", false, "cmdSelect"}, {5, "Image1", true, "cmdNO"},
        {6, nullptr, true, nullptr},       {-1, nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        auto box = shownBox(c.kind);
        for (const char* picture : {"Image1", "Image2", "Image3"}) {
            const bool expected = c.picture && qstrcmp(picture, c.picture) == 0;
            EXPECT_EQ(labelOf(*box, picture)->isVisible(), expected) << "kind " << c.kind << " " << picture;
        }
        EXPECT_TRUE(buttonOf(*box, "cmdSelect")->isVisible()) << "kind " << c.kind;
        EXPECT_TRUE(buttonOf(*box, "cmdExit")->isVisible()) << "kind " << c.kind;
        EXPECT_EQ(buttonOf(*box, "cmdNO")->isVisible(), c.withNo) << "kind " << c.kind;
        if (c.focus) {
            EXPECT_EQ(box->focusWidget(), buttonOf(*box, c.focus)) << "kind " << c.kind;
        }
    }
}

TEST(MsgBox, KeysAnswerInEveryKind)
{
    ProgramHome home;
    constexpr int Unset = -1;
    struct Case {
        int kind;
        int enter;  // the button that starts with the focus; Unset: no focus to press
        int ctrlN;  // Unset: the box stays open
    };
    // Ctrl+Enter confirms, Esc and F12 cancel, in every kind; a kind out of range shows all
    // three buttons and moves no focus.
    const Case cases[] = {
        {0, 6, Unset}, {1, 6, Unset}, {2, 7, 7}, {3, 7, 7}, {4, 6, Unset}, {5, 7, 7}, {9, Unset, 7},
    };
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
        {"Esc", Qt::Key_Escape, Qt::NoModifier},
        {"F12", Qt::Key_F12, Qt::NoModifier},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        for (const Key& k : keys) {
            const QString name = QString::fromLatin1(k.name);
            int expected = 2;
            if (name.endsWith(QLatin1String("Enter")))
                expected = name.startsWith(QLatin1String("Ctrl")) ? 6 : c.enter;
            else if (name == QLatin1String("Ctrl+N"))
                expected = c.ctrlN;
            if (expected == Unset && name != QLatin1String("Ctrl+N"))
                continue;
            auto box = shownBox(c.kind);
            g_MsgBox_Result = MsgAnswer::Yes;
            press(*box, k.key, k.modifiers);
            if (expected == Unset) {
                EXPECT_TRUE(box->isVisible()) << "kind " << c.kind << " " << k.name;
                continue;
            }
            EXPECT_EQ(int(box->answer()), expected) << "kind " << c.kind << " " << k.name;
            EXPECT_EQ(int(g_MsgBox_Result), expected) << "kind " << c.kind << " " << k.name;
            EXPECT_FALSE(box->isVisible()) << "kind " << c.kind << " " << k.name;
        }
    }
}

TEST(MsgBox, CtrlNWithoutNoButtonDoesNothing)
{
    ProgramHome home;
    auto box = shownBox(0);
    press(*box, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->answer(), MsgAnswer::Cancel);
}

TEST(MsgBox, ButtonsAnswerAndClosingOtherwiseAnswersCancelled)
{
    ProgramHome home;
    const std::pair<const char*, MsgAnswer> buttons[] = {
        {"cmdSelect", MsgAnswer::Yes}, {"cmdNO", MsgAnswer::No}, {"cmdExit", MsgAnswer::Cancel}};
    for (const auto& [name, answer] : buttons) {
        auto box = shownBox(5);
        QTest::mouseClick(buttonOf(*box, name), Qt::LeftButton);
        EXPECT_EQ(box->answer(), answer) << name;
        EXPECT_EQ(box->result(), int(answer)) << name;
        EXPECT_FALSE(box->isVisible()) << name;
    }
    auto box = shownBox(3);
    EXPECT_TRUE(box->close());
    EXPECT_EQ(box->answer(), MsgAnswer::Cancel);
}

TEST(MsgBox, MissingTitleIsTheProgramTitleAndAnEmptyOneStaysEmpty)
{
    ProgramHome home;
    g_Title_Pr = QStringLiteral("Velmaris");
    EXPECT_EQ(frmMsgBox(QStringLiteral("x"), MsgKind::Notice, std::nullopt).windowTitle(), g_Title_Pr);
    EXPECT_EQ(frmMsgBox(QStringLiteral("x"), MsgKind::Notice, QString()).windowTitle(), QString());
    EXPECT_EQ(frmMsgBox(QStringLiteral("x"), MsgKind::Notice, QStringLiteral("حذف")).windowTitle(), QStringLiteral("حذف"));
}

TEST(MsgBox, LongTextGrowsTheWindowAndKeepsTheButtonsBelowIt)
{
    ProgramHome home;
    auto shortBox = shownBox(1, QStringLiteral("يك خط"));
    // The design size at least; how much more follows the installed fonts.
    EXPECT_EQ(shortBox->width(), 390);
    EXPECT_GE(shortBox->height(), 146);

    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("سطر شماره %1 از پيام").arg(i);
    auto longBox = shownBox(1, lines.join(QLatin1Char('\n')));
    EXPECT_EQ(longBox->width(), 390);
    EXPECT_GT(longBox->height(), shortBox->height());

    const QLabel* text = labelOf(*longBox, "lblCap");
    const QFrame* buttons = longBox->findChild<QFrame*>(QStringLiteral("FrOK"));
    EXPECT_GE(buttons->geometry().top(), text->geometry().bottom());
    EXPECT_LE(buttons->geometry().bottom(), longBox->height());
    const QLabel* picture = labelOf(*longBox, "Image3");
    EXPECT_NEAR(picture->geometry().center().y(), text->geometry().center().y(), 2);
}

// Every line of the text is drawn whole inside the box: a Windows line end does not push the
// next line past the right edge, and a word that cannot be broken (a path) widens the box.
TEST(MsgBox, EveryLineFitsInsideTheBox)
{
    ProgramHome home;
    const struct {
        const char* what;
        QString text;
        bool wider;
    } cases[] = {
        {"a Windows line end",
         QStringLiteral("در صورت حذف اطلاعات، اطلاعات به هيچ وجه بازگردانده نمي شود\r\nآيا مايل به ادامه هستيد؟"), false},
        {"a path", QStringLiteral("پشتيبانگيري با موفقيت به اتمام رسيد\n/srv/velmaris/backup/E_Velmaris(1394_06_01).BAK"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = shownBox(1, c.text);
        const QLabel* text = labelOf(*box, "lblCap");
        EXPECT_FALSE(text->text().contains(QLatin1Char('\r')));
        EXPECT_EQ(box->width() > 390, c.wider);
        EXPECT_TRUE(box->rect().contains(text->geometry())) << text->geometry().width() << " in " << box->width();
        QTextLayout layout(text->text(), text->font());
        QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(text->contentsRect().width());
            EXPECT_LE(line.naturalTextWidth(), text->contentsRect().width()) << line.textStart();
        }
        layout.endLayout();
    }
}

// What a Persian message carries from outside (a path, a number, the system's English reason)
// reads left to right in the box, whole and in order; the Persian text is shown as it was
// given, and a message without Persian reads left to right line by line.
TEST(MsgBox, PathsNumbersAndLatinTextReadInOrderInsideAPersianMessage)
{
    ProgramHome home;
    const QString path = QStringLiteral("/home/clerk/My Pictures/1394/logo.png");
    const struct {
        const char* what;
        QString text;
        QString shown;
    } cases[] = {
        {"a picture's path of several folders",
         QStringLiteral("اين فايل تصوير نيست يا تصوير آن خراب است:\n") + path,
         QStringLiteral("اين فايل تصوير نيست يا تصوير آن خراب است:\n\u2066") + path + QStringLiteral("\u2069")},
        {"a negative number", QStringLiteral("خطاي شماره -2147467259"), QStringLiteral("خطاي شماره \u2066-2147467259\u2069")},
        {"a folder and the system's reason",
         QStringLiteral("بانك اطلاعاتي در اين محل ساخته نشد:\n/srv/velmaris/Data/\nعلت: Permission denied"),
         QStringLiteral("بانك اطلاعاتي در اين محل ساخته نشد:\n\u2066/srv/velmaris/Data/\u2069\nعلت: \u2066Permission denied\u2069")},
        {"brackets and quotes opened inside a run",
         QStringLiteral("فايل \"a.txt\" و b.txt (Permission denied) خوانده نشد"),
         QStringLiteral("فايل \"\u2066a.txt\u2069\" و \u2066b.txt (Permission denied)\u2069 خوانده نشد")},
        {"a path isolated already", QStringLiteral("پشتيبانگيري انجام شد:\n\u2066/tmp/x\u2069"),
         QStringLiteral("پشتيبانگيري انجام شد:\n\u2066/tmp/x\u2069")},
        {"Persian only", QStringLiteral("اين كد تكراري است"), QStringLiteral("اين كد تكراري است")},
        {"English only", QStringLiteral("Cannot open database \"E_Sorvane\": /srv/E_Sorvane.db is empty.\n(14)"),
         QStringLiteral("\u2066Cannot open database \"E_Sorvane\": /srv/E_Sorvane.db is empty.\u2069\n\u2066(14)\u2069")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = shownBox(0, c.text);
        EXPECT_EQ(labelOf(*box, "lblCap")->text(), c.shown);
        EXPECT_EQ(MDL_Isolate_Left_To_Right(c.shown), c.shown) << "isolated again";
    }

    // Drawn on its right-to-left line, the path's characters stand left to right in their order:
    // its leading "/" is not at the far end.
    const QString line = labelOf(*shownBox(0, cases[0].text), "lblCap")->text().section(QLatin1Char('\n'), 1);
    const qsizetype start = line.indexOf(path);
    qreal previous = -1;
    for (qsizetype at = start; at < start + path.size(); ++at) {
        if (path.at(at - start) == QLatin1Char(' '))
            continue;
        const qreal left = leftEdgeOf(line, int(at));
        EXPECT_GT(left, previous) << "character " << at - start << " of the path";
        previous = left;
    }
}

// A path reads in order whatever letters its folders' names use, from its root to its end, in
// a message drawn right to left: each separator and name stands right of the one before, a
// Persian name (digits after it too) in its own place, and the message's words before the path
// stand to its right, those after it to its left.
TEST(MsgBox, APathWithPersianFoldersReadsInOrderFromItsRootToItsEnd)
{
    ProgramHome home;
    const struct {
        const char* what;
        QString text;
        QString path;
        QString before;  // a word of the message just before the path, on its line
        QString after;   // and just after it
    } cases[] = {
        {"a picture that is not one", QStringLiteral("اين فايل تصوير نيست يا تصوير آن خراب است:\n/home/clerk/pics/عكس/logo 2.png"),
         QStringLiteral("/home/clerk/pics/عكس/logo 2.png"), {}, {}},
        {"a backup made", QStringLiteral("پشتيبانگيري با موفقيت به اتمام رسيد\n/home/clerk/backup/پشتيبان/E_Velmaris(1405_09_27).BAK"),
         QStringLiteral("/home/clerk/backup/پشتيبان/E_Velmaris(1405_09_27).BAK"), {}, {}},
        {"a file not written, in quotes with the reason after",
         QStringLiteral("فايل «/home/clerk/گزارش ها/1405/list.xlsx» نوشته نشد: Permission denied"),
         QStringLiteral("/home/clerk/گزارش ها/1405/list.xlsx"), QStringLiteral("فايل"), QStringLiteral("نوشته")},
        {"a data folder named in Persian",
         QStringLiteral("بانك اطلاعاتي خوانده نشد، محل آن در دسترس نيست:\n/srv/ولمارين/داده 2/\nعلت: Permission denied"),
         QStringLiteral("/srv/ولمارين/داده 2/"), {}, {}},
        {"a path inside a sentence",
         QStringLiteral("فايل بانك اطلاعاتي /home/clerk/داده/E_Sorvane.db خالي است، آيا ساخته شود؟"),
         QStringLiteral("/home/clerk/داده/E_Sorvane.db"), QStringLiteral("اطلاعاتي"), QStringLiteral("خالي")},
        {"a folder under the home", QStringLiteral("فايل خوانده نشد:\n~/اسناد/1405/K_Velmar.sql"),
         QStringLiteral("~/اسناد/1405/K_Velmar.sql"), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = labelOf(*shownBox(0, c.text), "lblCap")->text();
        EXPECT_EQ(MDL_Isolate_Left_To_Right(shown), shown) << "isolated again";
        const QString mark = QStringLiteral("[\u200e\u200f\u202a-\u202e\u2066-\u2069]");
        const QStringList lines = shown.split(QLatin1Char('\n'));
        const qsizetype at = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& line) {
                                 return QString(line).remove(QRegularExpression(mark)).contains(c.path);
                             }) - lines.cbegin();
        ASSERT_LT(at, lines.size()) << shown.toStdString();
        const auto layout = oneLine(lines[at], Qt::RightToLeft);
        EXPECT_EQ(pathOutOfOrder(*layout, c.path), QString()) << lines[at].toStdString();
        if (c.before.isEmpty())
            continue;
        const int pathStart = int(lines[at].indexOf(QLatin1Char(c.path.front() == QLatin1Char('~') ? '~' : '/')));
        const DrawnSpan path = drawnSpan(*layout, pathStart, int(lines[at].lastIndexOf(c.path.back())) + 1 - pathStart);
        const DrawnSpan before = drawnSpan(*layout, int(lines[at].indexOf(c.before)), int(c.before.size()));
        const DrawnSpan after = drawnSpan(*layout, int(lines[at].indexOf(c.after)), int(c.after.size()));
        EXPECT_GT(before.left, path.right) << "the words before the path stand right of it";
        EXPECT_LT(after.right, path.left) << "the words after the path stand left of it";
    }
}

TEST(MsgBox, MsgboxGoesThroughThePrompterAndHandsOverItsValues)
{
    ScriptedPrompter script;
    g_Title_Pr = QStringLiteral("Velmaris");
    script.answers = {MsgAnswer::No};
    EXPECT_EQ(MDL_Msgbox(QVariant(12), MsgKind::StopQuestion), MsgAnswer::No);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.shown(0).text, QStringLiteral("12"));
    EXPECT_EQ(script.shown(0).kind, MsgKind::StopQuestion);
    EXPECT_FALSE(script.shown(0).title.has_value());
    EXPECT_EQ(g_MsgBox_Text, QStringLiteral("12"));
    EXPECT_EQ(g_MsgBox_Style, MsgKind::StopQuestion);
    EXPECT_EQ(g_MsgBox_Title, g_Title_Pr);
    EXPECT_EQ(g_MsgBox_Result, MsgAnswer::No);

    script.answers = {MsgAnswer::Yes};
    EXPECT_EQ(MDL_Msgbox(QStringLiteral("پيام"), MsgKind::Notice, QString()), MsgAnswer::Yes);
    EXPECT_EQ(script.shown(1).title, std::optional<QString>(QString()));
    EXPECT_EQ(g_MsgBox_Title, QString());
}

// A test that looks for a message box or window that was never shown fails, and the binary's other
// tests still run: what it reads is an empty notice, not the end of an empty list.
TEST(MsgBox, APromptNeverShownFailsTheTestThatLooksForIt)
{
    ScriptedPrompter script;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(script.lastText(), QString()), "never shown");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(script.shown(2).kind, MsgKind::Notice), "never shown");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(script.lastWindow(), QString()), "none was shown");
}

TEST(MsgBox, SoundsNeverHoldTheBoxBack)
{
    ProgramHome home;
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("Media"))));
    for (const char* name : {"Ding.wav", "Error.wav", "Critical.wav"}) {
        const QString shipped = BuildPaths::source(QStringLiteral("resources/Media/") + QLatin1String(name));
        ASSERT_TRUE(QFile::exists(shipped)) << name;
        ASSERT_TRUE(QFile::copy(shipped, home.file(QStringLiteral("Media/") + QLatin1String(name)))) << name;
    }
    for (const int number : {-1, 0, 1, 2, 3})
        MDL_Play_Sound(number);
    for (const int kind : {0, 1, 4}) {
        auto box = shownBox(kind);
        press(*box, Qt::Key_Return);
        EXPECT_EQ(box->answer(), MsgAnswer::Yes) << "kind " << kind;
    }
}
