/*
 * Exercises the helpers behind a form's input: reading numbers from text, checking required
 * fields, colouring and selecting a box as it gains or loses the focus, filtering keys, grouping
 * digits, splitting criteria and filling combos. Pure functions are driven by tables of input and
 * expected result. Tests on ShownForm work on a live form, where a scripted prompter answers
 * messages in the user's place and records them, so a test clears or fills it before the call it
 * watches. FillCombo runs against a database, once for each engine.
 */
#include "form_fixture.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "forms_common/input_helpers.h"
#include "support/engine_fixture.h"
#include "support/keyboard.h"
#include "support/mouse_caret.h"
#include "support/right_to_left.h"

#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <limits>

TEST(InputHelpers, ValReadsTheNumberAtTheStart)
{
    // Reading stops at the first character that cannot go on with the number, so "1.5.2" gives 1.5
    // and text without a leading number gives 0. A blank between digits is skipped but a comma
    // ends the number: "1 234" is 1234, "1,234" is 1. Persian digits count as digits.
    const struct {
        QString text;
        double value;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("12abc"), 12},
        {QStringLiteral(" -5"), -5},
        {QStringLiteral("0.001"), 0.001},
        {QStringLiteral("1.5.2"), 1.5},
        {QStringLiteral("1 234"), 1234},
        {QStringLiteral("1,234"), 1},
        {QStringLiteral("۱۲۳"), 123},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MDL_Val(c.text), c.value) << c.text.toStdString();
}

// Whole numbers are read without the text conversion up to 18 digits: the value must be the one
// the conversion gives, to the last bit, on both sides of that length and of 2^53.
TEST(InputHelpers, ValReadsWholeNumbersAsTheTextConversionDoes)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: it lies halfway between two
    // doubles and rounds to 9007199254740992. The run of nines has 18 digits, the text after it
    // 19, and the 20-digit one is too large for any 64-bit integer.
    const char* const cases[] = {"0", "7", "-42", "+42", "000123", "9007199254740993", "-9007199254740993",
                                 "123456789012345678", "999999999999999999", "1234567890123456789",
                                 "98765432109876543210", "12.75", "-0.5"};
    for (const char* text : cases) {
        // The expected value is converted at run time and compared with EXPECT_EQ, as
        // EXPECT_DOUBLE_EQ would let through a difference of a few last bits.
        const double expected = QString::fromLatin1(text).toDouble();
        EXPECT_EQ(MDL_Val(QString::fromLatin1(text)), expected) << text;
    }
    // The literal on the right rounds to 9007199254740992.0 as well, so both sides must round
    // alike.
    EXPECT_EQ(MDL_Val(QStringLiteral("۹۰۰۷۱۹۹۲۵۴۷۴۰۹۹۳")), 9007199254740993.0);
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows whether the minus was kept. A
    // value that passes through an integer loses it.
    EXPECT_TRUE(std::signbit(MDL_Val(QStringLiteral("-0"))));
    // A sign with no digits after it reads as 0, as does text with no number.
    EXPECT_EQ(MDL_Val(QStringLiteral("-")), 0);
    EXPECT_EQ(MDL_Val(QStringLiteral("+")), 0);
}

TEST(InputHelpers, WholeInt32TakesOnlyWholeNumbersInRange)
{
    // Both ends of the range belong to it, and the next whole number beyond each gives nullopt. A
    // double holds all of these values exactly. The range has to be checked before any cast, since
    // converting an out-of-range double or infinity to an integer is undefined in C++.
    const struct {
        double value;
        std::optional<qint32> number;
    } cases[] = {
        {0, 0},
        {-5, -5},
        {2147483647.0, 2147483647},
        {-2147483648.0, std::numeric_limits<qint32>::min()},
        {2147483648.0, std::nullopt},
        {-2147483649.0, std::nullopt},
        {1.5, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Whole_Int32(c.value), c.number) << c.value;
}

TEST_F(ShownForm, RequiredChecksAnnounceTheFailingFieldAndFocusIt)
{
    // These texts are compared letter for letter and use the Arabic forms of kaf and yeh. Retyped
    // with the Persian forms they look nearly the same but no longer match.
    const QString filled = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
    const QString belowLimit = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
    // Kind 1 wants a number above zero: empty text counts as 0 and fails, while "12abc" passes
    // because it reads as 12. Kind 0 only wants some text, so "0" passes. Kind 7 lets even an
    // empty text pass.
    const struct {
        QString text;
        qint32 kind;
        QString message;  // empty: passes
    } cases[] = {
        {QStringLiteral("0"), 1, belowLimit},    {QStringLiteral("-5"), 1, belowLimit},
        {QString(), 1, belowLimit},              {QStringLiteral("0.001"), 1, QString()},
        {QStringLiteral("12abc"), 1, QString()}, {QString(), 0, filled},
        {QStringLiteral("0"), 0, QString()},     {QString(), 7, QString()},
    };
    form->cmdNew_Click();
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const auto& c : cases) {
        prompter.messages.clear();
        // Qt gives no focus to a disabled widget, so the button is enabled before it is focused.
        // Starting every round there tells a focus moved by this check from one left in TxT[2] by
        // the round before.
        form->cmdNew->setEnabled(true);
        form->cmdNew->setFocus();
        form->TxT[2]->setText(c.text);
        const bool passed = MDL_Check_Required(form->TxT[2], static_cast<CheckRule>(c.kind));
        EXPECT_EQ(passed, c.message.isEmpty()) << c.text.toStdString() << " kind " << c.kind;
        // A passing check must leave no trace: no message, and the focus still on the button.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompter.messages.empty());
            EXPECT_EQ(focused(), form->cmdNew);
            continue;
        }
        // Asserted rather than expected, as shown(0) below needs a message to read.
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.shown(0).text, c.message);
        EXPECT_EQ(prompter.shown(0).kind, MsgKind::Notice);
        // The call is given only the field and the rule, yet the message bears the title of the
        // form the field stands in.
        EXPECT_EQ(prompter.shown(0).title, std::optional<QString>(form->windowTitle()));
        EXPECT_EQ(focused(), form->TxT[2]);
    }
}

// The result and the message do not depend on whether the field can take the focus: the check
// still returns false and speaks once, and the focus stays on the button that had it.
TEST_F(ShownForm, ARequiredCheckOnADisabledFieldDoesNotMoveTheFocus)
{
    form->cmdNew->setFocus();
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(MDL_Check_Required(form->TxT[0], CheckRule::NotEmpty));
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(focused(), form->cmdNew);
}

TEST_F(ShownForm, ARequiredCheckOnAControlWithoutTextFails)
{
    prompter.reject({"frmError"});
    // A control that is no text box, and no control at all, count as failures, so a caller that
    // goes on only after true stops here too.
    EXPECT_FALSE(MDL_Check_Required(form->cmdNew, CheckRule::NotEmpty));
    EXPECT_FALSE(MDL_Check_Required(nullptr, CheckRule::NotEmpty));
}

TEST_F(ShownForm, TextBoxesTakeTheFocusColourAndLoseIt)
{
    form->cmdNew_Click();
    form->TxT[1]->setText(QStringLiteral("احمد رضايي"));
    form->TxT[1]->setFocus();
    // The selection may come only after the focus event has been handled, so the test runs the
    // event loop until it appears, for at most 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->TxT[1]->hasSelectedText(); }, 5000));
    EXPECT_TRUE(form->TxT[1]->styleSheet().contains(QStringLiteral("#F5FED3")));
    EXPECT_EQ(form->TxT[1]->selectedText(), QStringLiteral("احمد رضايي"));
    // One move of the focus has two effects: the box left turns white and the box entered takes
    // the colour.
    form->TxT[2]->setFocus();
    EXPECT_TRUE(form->TxT[1]->styleSheet().contains(QStringLiteral("#FFFFFF")));
    EXPECT_TRUE(form->TxT[2]->styleSheet().contains(QStringLiteral("#F5FED3")));

    // Called directly, without giving the box the focus, so the bold type comes from this call
    // alone, and MDL_Text_Blur has to take it away again.
    MDL_Text_Focus(form->TxT[0], true, Qt::OtherFocusReason);
    EXPECT_TRUE(form->TxT[0]->styleSheet().contains(QStringLiteral("bold")));
    MDL_Text_Blur(form->TxT[0]);
    EXPECT_FALSE(form->TxT[0]->styleSheet().contains(QStringLiteral("font-weight: bold")));
}

// The colour most of a picture shows.
QString groundOf(const QImage& picture)
{
    // Counts the pixels of each colour and returns the most frequent as "#rrggbb" in small
    // letters. Dereferencing a QHash iterator gives its value, so max_element compares the counts
    // and key() gives the colour. The picture needs at least one pixel, as the end iterator has no
    // key.
    QHash<QRgb, int> seen;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++seen[picture.pixel(x, y)];
    }
    return QColor(std::max_element(seen.cbegin(), seen.cend()).key()).name();
}

// The focus colour and the white a box takes once left are painted on the box alone: the menu
// its right click opens keeps the ground the window gives menus, on which their text is written
// (light text on a dark skin's menus stayed light on the box's white).
TEST_F(ShownForm, TheFocusColoursStayInTheBoxAndLeaveItsMenu)
{
    // The same colour as in the style sheet below, in small letters because groundOf returns
    // QColor::name().
    const QString menuGround = QStringLiteral("#2b2f45");
    // A style sheet reaches a widget's children, the menus a box creates among them. That is how
    // the form's QMenu rule gets to them, and how a rule on the box not limited to the box would
    // override it.
    form->setStyleSheet(QStringLiteral("QMenu { color: #E8EAF6; background: #2B2F45; }"));
    auto* notes = new QPlainTextEdit(form.get());
    notes->show();
    const struct {
        const char* what;
        std::function<void(QWidget*)> look;
        const char* box;
    } looks[] = {
        {"with the focus", [](QWidget* box) { MDL_Text_Focus(box, true, Qt::OtherFocusReason); }, "#f5fed3"},
        {"once left", MDL_Text_Blur, "#ffffff"},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.what);
        look.look(form->TxT[1]);
        look.look(notes);
        EXPECT_EQ(groundOf(form->TxT[1]->grab().toImage()), QLatin1String(look.box));
        // A QPlainTextEdit paints its text area on its viewport, so that is what is grabbed,
        // without the frame around it.
        EXPECT_EQ(groundOf(notes->viewport()->grab().toImage()), QLatin1String(look.box));
        // createStandardContextMenu leaves the menu to its caller, so a unique_ptr deletes it
        // after each round.
        const std::unique_ptr<QMenu> lineMenu(form->TxT[1]->createStandardContextMenu());
        const std::unique_ptr<QMenu> notesMenu(notes->createStandardContextMenu());
        for (QMenu* menu : {lineMenu.get(), notesMenu.get()}) {
            // A menu never shown has not yet been given its style or its size. Both are applied by
            // hand, or the grab would not show what the user sees.
            menu->ensurePolished();
            menu->adjustSize();
            EXPECT_EQ(groundOf(menu->grab().toImage()), menuGround);
        }
    }
}

// A box entered by the keyboard or by the program selects its text, so that the next key
// replaces it; a box entered by a click keeps the caret where the click put it, and the next key
// goes in there. A line box and a plain text box alike.
TEST_F(ShownForm, AClickKeepsTheCaretWhereTheOtherWaysInSelectTheText)
{
    QWidget window;
    // Tab follows the order in which the widgets are created: first, line, text, last. A button at
    // either end gives both boxes a neighbour to be entered from in each direction.
    auto* first = new QPushButton(QStringLiteral("1"), &window);
    auto* line = new QLineEdit(&window);
    auto* text = new QPlainTextEdit(&window);
    auto* last = new QPushButton(QStringLiteral("2"), &window);
    // By default a plain text box takes Tab as a character to insert; here it has to move the
    // focus on.
    text->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* widget : std::initializer_list<QWidget*>{first, line, text, last})
        layout->addWidget(widget);
    MDL_Track_Focus_Look(line);
    MDL_Track_Focus_Look(text);
    show(&window);

    const QString held = QStringLiteral("سپاس از شما");
    constexpr int ClickedAt = 4;  // after "سپاس"
    const auto shown = [&](QWidget* box) { return box == line ? line->text() : text->toPlainText(); };
    const auto selected = [&](QWidget* box) {
        return box == line ? line->selectedText() : text->textCursor().selectedText();
    };
    const auto caret = [&](QWidget* box) { return box == line ? line->cursorPosition() : text->textCursor().position(); };
    enum class Way { Tab, Backtab, Program, Click };
    const struct {
        const char* what;
        Way way;
    } ways[] = {{"Tab", Way::Tab}, {"Shift+Tab", Way::Backtab}, {"the program", Way::Program}, {"a click", Way::Click}};
    for (QWidget* box : std::initializer_list<QWidget*>{line, text}) {
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(box == line ? "line box by " : "plain text box by ") + w.what);
            // The typing at the end of a round changes the box, so both texts are set anew.
            line->setText(held);
            text->setPlainText(held);
            // Setting the focus on a widget that already has it sends no focus event, so the focus
            // is first taken out of the box left by the round before.
            first->setFocus();
            QApplication::processEvents();
            switch (w.way) {
            // Tab enters from the widget before: the first button for the line box, the line box
            // for the plain text box.
            case Way::Tab:
                (box == line ? static_cast<QWidget*>(first) : line)->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            // Shift+Tab enters from the widget after: the plain text box for the line box, the
            // last button for the plain text box.
            case Way::Backtab:
                (box == line ? static_cast<QWidget*>(text) : last)->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                break;
            case Way::Program:
                box->setFocus();
                break;
            case Way::Click:
                ASSERT_TRUE(clickBefore(box, ClickedAt));
                break;
            }
            // Lets work put off to the event loop finish, so that the selection and caret read
            // below are the final ones.
            QApplication::processEvents();
            ASSERT_EQ(focused(), box);
            if (w.way == Way::Click) {
                EXPECT_EQ(selected(box).toStdString(), "");
                EXPECT_EQ(caret(box), ClickedAt);
            } else {
                EXPECT_EQ(selected(box).toStdString(), held.toStdString());
            }
            // Typing shows what the user would meet. After a click the word goes in at position 4,
            // between "سپاس" and " از شما"; after the other ways in, it replaces the selected text
            // and stands alone.
            typeText(QStringLiteral(" فراوان"));
            EXPECT_EQ(shown(box).toStdString(), (w.way == Way::Click ? QStringLiteral("سپاس فراوان از شما") : QStringLiteral(" فراوان")).toStdString());
        }
    }
}

// A window opening selects its first box as any way in by the program does; a clerk who clicked
// into a box and was called away (a message, another window) comes back to the caret he left.
TEST_F(ShownForm, ComingBackToTheWindowFindsTheBoxAsTheClerkLeftIt)
{
    const QString held = QStringLiteral("سپاس از شما");
    constexpr int ClickedAt = 4;
    QWidget window;
    auto* line = new QLineEdit(held, &window);
    auto* text = new QPlainTextEdit(held, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(line);
    layout->addWidget(text);
    MDL_Track_Focus_Look(line);
    MDL_Track_Focus_Look(text);
    show(&window);
    QApplication::processEvents();
    // The line box was created first, so the opening window gives it the focus, and its text is
    // selected although nobody pressed a key.
    ASSERT_EQ(focused(), line);
    EXPECT_EQ(line->selectedText(), held);

    QWidget elsewhere;
    // Each box takes its turn as the one clicked, left and returned to.
    for (QWidget* box : std::initializer_list<QWidget*>{line, text}) {
        SCOPED_TRACE(box == line ? "line box" : "plain text box");
        line->setText(held);
        text->setPlainText(held);
        ASSERT_TRUE(clickBefore(box, ClickedAt));
        ASSERT_EQ(focused(), box);
        // Showing a second window takes the activation away; hiding it and showing the first
        // brings the focus back to the box without a click or a key.
        show(&elsewhere);
        elsewhere.hide();
        show(&window);
        QApplication::processEvents();
        ASSERT_EQ(focused(), box);
        // Had the return selected the text again, this typing would have replaced all of it; the
        // whole sentence with the new word inside shows that the caret stayed at 4.
        typeText(QStringLiteral(" فراوان"));
        const QString shown = box == line ? line->text() : text->toPlainText();
        EXPECT_EQ(shown.toStdString(), QStringLiteral("سپاس فراوان از شما").toStdString());
    }
}

TEST(InputHelpers, KeyFiltersDropWhatIsNotADigit)
{
    // 0 means the key is dropped. The codes 1, 8 and 13 pass unchanged, so Backspace and Enter
    // still work, but 27 (Escape) is dropped. Persian and Arabic digits come out as ASCII ones:
    // 0x06F5 becomes '5'. The two filters differ only on the point, which MDL_Key_Number keeps.
    const struct {
        int typed;
        int digits;
        int number;
    } cases[] = {
        {'5', '5', '5'},  {'a', 0, 0},         {'.', 0, '.'},    {27, 0, 0},  {8, 8, 8},
        {13, 13, 13},     {1, 1, 1},           {0x06F5, '5', '5'}, {0x0663, '3', '3'},
        {' ', 0, 0},      {0x1F600, 0, 0},
    };
    for (const auto& c : cases) {
        // The filters rewrite the variable they are given, so each gets its own copy of the typed
        // code.
        int digits = c.typed;
        MDL_Key_Digits(digits);
        EXPECT_EQ(digits, c.digits) << c.typed;
        int number = c.typed;
        MDL_Key_Number(number);
        EXPECT_EQ(number, c.number) << c.typed;
    }
}

TEST(InputHelpers, ADigitsOnlyBoxTakesOnlyDigits)
{
    QLineEdit box;
    MDL_Digits_Only(&box);
    QTest::keyClicks(&box, QStringLiteral("1a2."));
    // The event has key code 0 and carries the digit only as text, so the box has to go by the
    // text. The digit is stored as ASCII "3", which completes "123".
    QKeyEvent persianThree(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("۳"));
    QApplication::sendEvent(&box, &persianThree);
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    QLineEdit amount;
    // With true the box also takes a decimal point; letters are still dropped.
    MDL_Digits_Only(&amount, true);
    QTest::keyClicks(&amount, QStringLiteral("1x.5"));
    EXPECT_EQ(amount.text(), QStringLiteral("1.5"));
}

TEST(InputHelpers, NumbersAreGroupedInThrees)
{
    // Zero shows as nothing, whether it is a number, a text, a null or a fraction that rounds to
    // it (0.4). Other fractions round to whole numbers, 1234.6 to 1,235. Text already grouped is
    // not grouped twice, and text that is no number, such as "12abc", comes back unchanged. A
    // negative amount is wrapped in U+2066 and U+2069, which isolate it as left-to-right text.
    const struct {
        QVariant value;
        QString separator;
        QString text;
    } cases[] = {
        {1234567, QStringLiteral(","), QStringLiteral("1,234,567")},
        {0, QStringLiteral(","), QString()},
        {QStringLiteral("0"), QStringLiteral(","), QString()},
        {QVariant(), QStringLiteral(","), QString()},
        {QVariant(QMetaType::fromType<qint64>()), QStringLiteral(","), QString()},
        {QStringLiteral("1,234,567"), QStringLiteral(","), QStringLiteral("1,234,567")},
        {1234.6, QStringLiteral(","), QStringLiteral("1,235")},
        {-1234, QStringLiteral(","), QStringLiteral("\u2066-1,234\u2069")},
        {123, QStringLiteral(","), QStringLiteral("123")},
        {Q_INT64_C(123456789012345678), QStringLiteral(","), QStringLiteral("123,456,789,012,345,678")},
        {1234567, QStringLiteral("."), QStringLiteral("1.234.567")},
        {QStringLiteral("12abc"), QStringLiteral(","), QStringLiteral("12abc")},
        {0.4, QStringLiteral(","), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Format_Number(c.value, c.separator), c.text) << c.value.toString().toStdString();
}

TEST(InputHelpers, NegativeAmountsShowTheMinusBeforeTheDigitsInRightToLeftText)
{
    const QString label = QStringLiteral("مانده: ");
    // Three ways to the same shown text: grouped from an integer, formatted from a number and
    // formatted from a string.
    for (const QString& shown : {MDL_Group_Digits(-2000000), MDL_Format_Number(-2000000), MDL_Format_Number(QStringLiteral("-2000000"))}) {
        const QString line = label + shown + QStringLiteral(" ريال");
        // These are positions in the string, not on the screen: the first digit is the 2 after the
        // minus, the last is the final 0. leftEdgeOf turns them into places in the laid-out line.
        const int minus = int(line.indexOf(QLatin1Char('-')));
        const int firstDigit = minus + 1;
        const int lastDigit = int(line.lastIndexOf(QLatin1Char('0')));
        ASSERT_GT(minus, 0);
        // Left edges growing from minus to first digit to last digit mean the amount reads from
        // left to right. Without the isolating marks a leading minus takes the direction of the
        // surrounding text and lands to the right of the digits.
        EXPECT_LT(leftEdgeOf(line, minus), leftEdgeOf(line, firstDigit)) << shown.toStdString();
        EXPECT_LT(leftEdgeOf(line, firstDigit), leftEdgeOf(line, lastDigit)) << shown.toStdString();
        // The label and the unit keep their places: the label to the right of the amount.
        EXPECT_GT(leftEdgeOf(line, 0), leftEdgeOf(line, lastDigit)) << shown.toStdString();
        // The marks are part of the shown text, so reading the amount back has to pass over them.
        EXPECT_EQ(MDL_To_Currency(shown), -2000000);
    }
    // The smallest qint64 has no positive counterpart, so grouping it by first negating it would
    // overflow.
    EXPECT_EQ(MDL_Group_Digits(std::numeric_limits<qint64>::min()),
              QStringLiteral("\u2066-9,223,372,036,854,775,808\u2069"));
}

TEST(InputHelpers, ShownAmountsComeBackAsNumbers)
{
    // Commas are passed over wherever they stand, so "1,2,3" is 123, unlike MDL_Val, which stops
    // at a comma. Halves round away from zero: 2.5 gives 3 and "1,234.5" gives 1235. The largest
    // qint64 must come back exactly, which a detour through double would not allow.
    const struct {
        QVariant value;
        qint64 number;
    } cases[] = {
        {QStringLiteral("1,234,567"), 1234567}, {QString(), 0},  {QVariant(), 0},
        {QStringLiteral("0"), 0},               {2.5, 3},        {0.4, 0},
        {QStringLiteral("12abc"), 12},          {-7, -7},
        {MDL_Group_Digits(-2000000), -2000000},
        // Grouped texts read without conversion must read as any other text does.
        {QStringLiteral("1,2,3"), 123},         {QStringLiteral("0,500"), 0},
        {QStringLiteral("1,234.5"), 1235},      {QStringLiteral("999,999,999,999,999,999"), 999999999999999999},
        {QStringLiteral("9,223,372,036,854,775,807"), std::numeric_limits<qint64>::max()},
        {QStringLiteral(" 1,000"), 1000},       {QStringLiteral("1,000 "), 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_To_Currency(c.value), c.number) << c.value.toString().toStdString();
}

TEST(InputHelpers, DigitsGroupedInThrees)
{
    // Zero gives "0" here, where MDL_Format_Number gives an empty text. The separator may be
    // longer than one character, or empty, which leaves the digits ungrouped.
    const struct {
        qint64 number;
        QString separator;
        QString text;
    } cases[] = {
        {0, QStringLiteral(","), QStringLiteral("0")},
        {999, QStringLiteral(","), QStringLiteral("999")},
        {1000, QStringLiteral(","), QStringLiteral("1,000")},
        {123456789, QStringLiteral(","), QStringLiteral("123,456,789")},
        {1234567, QStringLiteral("٬ "), QStringLiteral("1٬ 234٬ 567")},
        {1234567, QString(), QStringLiteral("1234567")},
        {std::numeric_limits<qint64>::max(), QStringLiteral(","), QStringLiteral("9,223,372,036,854,775,807")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Group_Digits(c.number, c.separator), c.text) << c.number;
}

TEST(InputHelpers, SplitCriteria)
{
    QVariantList parts;
    MDL_Split_Criteria(parts, QStringLiteral("A\\B"), QStringLiteral("\\"), false);
    EXPECT_EQ(parts, (QVariantList{QStringLiteral("A"), QStringLiteral("B")}));

    // With true the parts become numbers, so leading zeros vanish: "00" is 0 and "001" is 1. The
    // list is replaced, not added to.
    MDL_Split_Criteria(parts, QStringLiteral("3.00.001"), QStringLiteral("."), true);
    EXPECT_EQ(parts, (QVariantList{3.0, 0.0, 1.0}));

    // An empty text leaves the list as it was, here still holding the parts of the call above. A
    // caller that reuses a list has to clear it itself.
    MDL_Split_Criteria(parts, QString(), QStringLiteral("."), true);
    EXPECT_EQ(parts, (QVariantList{3.0, 0.0, 1.0}));

    // The separator matches in either case: "x" also splits at "X".
    MDL_Split_Criteria(parts, QStringLiteral("aXbxc"), QStringLiteral("x"), false);
    EXPECT_EQ(parts, (QVariantList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Empty parts are kept, before the first separator and between two adjoining ones: "", "F1",
    // "", "F2".
    MDL_Split_Criteria(parts, QStringLiteral("@F1@@F2"), QStringLiteral("@"), false);
    EXPECT_EQ(parts.size(), 4);
}

TEST(InputHelpers, TheFileChooserGoesThroughThePrompter)
{
    ScriptedPrompter prompter;
    // The answer is queued before the call that takes it. A cancelled choice comes back as an
    // empty path, a chosen one unchanged.
    prompter.files.push_back(QString());  // cancelled
    EXPECT_EQ(MDL_File_Dialog(nullptr, QString(), QStringLiteral("*.SQL"), QString(), QStringLiteral("/tmp/")),
              QString());
    prompter.files.push_back(QStringLiteral("/tmp/a.SQL"));
    EXPECT_EQ(MDL_File_Dialog(nullptr, QString(), QStringLiteral("*.SQL"), QString(), QStringLiteral("/tmp/")),
              QStringLiteral("/tmp/a.SQL"));
}

TEST(InputHelpers, ComboDropChoosesTheFirstItemOfAnEnabledCombo)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("الف"), QStringLiteral("ب")});
    // Filling an empty combo makes its first item current, so the choice is taken back for the
    // call's effect to show.
    combo.setCurrentIndex(-1);
    combo.setEnabled(false);
    MDL_Combo_Drop(&combo);
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.setEnabled(true);
    combo.show();
    MDL_Combo_Drop(&combo);
    EXPECT_EQ(combo.currentIndex(), 0);
    // Closes the list, if open, before the combo goes out of scope.
    combo.hidePopup();
}

// Adds nothing to EngineTest but a suite name of its own, which the instantiation at the end of
// the file needs.
class FillCombo : public EngineTest {};

TEST_P(FillCombo, FillsFromTheFirstColumnWithAllItemsFirst)
{
    openCommonAndProgram();
    ScriptedPrompter prompter;
    ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE A_TAnbar (Code_AN INTEGER, Name_AN VARCHAR(50))"),
                                      true));
    QComboBox combo;
    // The query finds no rows yet, so the entry for all items stands alone and is the current one.
    ASSERT_TRUE(MDL_Fill_Combox(&combo, Con_H, 1, QStringLiteral("Select Name_AN from A_TAnbar Order By Code_AN"), true));
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("همه موارد"));

    // The rows go in with code 2 before code 1, so the order checked below can only come from the
    // query's Order By.
    for (const auto& row : {std::pair{2, QStringLiteral("انبار دوم")}, std::pair{1, QStringLiteral("انبار اول")}})
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO A_TAnbar (Code_AN, Name_AN) VALUES (?, ?)"),
                                          true, {row.first, row.second}));
    // The 0 in braces is bound to the ? in the query. A count of 2 shows that the entry for all
    // items from the first fill is gone, and no item is chosen this time.
    ASSERT_TRUE(MDL_Fill_Combox(&combo, Con_H, 0, QStringLiteral("Select Name_AN from A_TAnbar Where Code_AN > ? Order By Code_AN"),
                                false, {0}));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("انبار اول"));
    EXPECT_EQ(combo.currentIndex(), -1);

    prompter.reject({"frmError"});
    // A failing query returns false and leaves the combo empty: neither the two items from before
    // nor the entry for all items remains.
    EXPECT_FALSE(MDL_Fill_Combox(&combo, Con_H, 1, QStringLiteral("Select Name_AN from No_Such_Table"), true));
    EXPECT_EQ(combo.count(), 0);
}

// A TEST_P runs only once its suite is instantiated; this runs it for each engine.
VELMARIS_ON_EVERY_ENGINE(FillCombo);
