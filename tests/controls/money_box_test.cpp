// The money box driven by keys: digits only, "+" and "-" as thousands and hundreds, grouping when
// the box is left, Enter and the required amount, the amount in words, Esc to the host.
#include "host_fixture.h"

#include "controls/z_price.h"
#include "sql/amount_words.h"
#include "support/mouse_caret.h"

#include <QPushButton>
#include <QSignalSpy>
#include <limits>

namespace {

class MoneyBox : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        price()->setEnabled(true);
    }
    Z_Price* price() const { return form->Z_Price_0; }
    // Entered by the keyboard, which selects the amount (a click keeps the caret where it lands).
    void enter() const
    {
        price()->TxT->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
};

TEST_F(MoneyBox, TypesAmountsWithThousandsAndHundredsKeys)
{
    const struct {
        QString typed;
        QString shown;
        qint64 price;
    } cases[] = {
        {"12", "12", 12},
        {"12+", "12000", 12000},
        {"12+-", "1200000", 1200000},
        {"5abc 7.1", "571", 571},
        {"۱۲٣+", "123000", 123000},
        {"+", "000", 0},
        // "+" and "-" add nothing once the amount would not fit its twelve digits.
        {"9999999999+", "9999999999", 9999999999},
        {"999999999+", "999999999000", 999999999000},
    };
    for (const auto& c : cases) {
        price()->setText(QString());
        enter();
        typeText(c.typed);
        EXPECT_EQ(price()->Text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(price()->Price(), c.price) << c.typed.toStdString();
    }
}

TEST_F(MoneyBox, RaisesChangeForEveryStep)
{
    enter();
    QSignalSpy changes(price(), &Z_Price::Change);
    typeText(QStringLiteral("12+-"));
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(MoneyBox, GroupsTheDigitsOutsideTheBoxAndNotInside)
{
    enter();
    typeText(QStringLiteral("1234567"));
    focus(form->TxT_0);
    EXPECT_EQ(price()->Text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(price()->Price(), 1234567);
    enter();
    EXPECT_EQ(price()->Text(), QStringLiteral("1234567"));
    EXPECT_EQ(price()->TxT->selectedText(), QStringLiteral("1234567"));
}

// A click into the grouped amount shows it plain with the caret before the digit clicked, and the
// key typed acts there: the amount is mended, not replaced ("\b" is Backspace). The separators
// the plain amount drops do not move the caret off the digit, however many stood before it.
TEST_F(MoneyBox, AClickPutsTheCaretAmongTheDigitsClicked)
{
    const struct {
        qint64 shown;
        int clicked;  // in the grouped amount
        int caret;    // in the plain one
        QString typed;
        qint64 price;
    } cases[] = {
        {1250000, 5, 4, QStringLiteral("5"), 12505000},       // 1,250|,000
        {1250000, 1, 1, QStringLiteral("0"), 10250000},       // 1|,250,000
        {1250000, 9, 7, QStringLiteral("3"), 12500003},       // 1,250,000|
        {123456789012, 1, 1, QStringLiteral("\b"), 23456789012},  // 1|23,456,789,012
        {123456789012, 12, 10, QStringLiteral("\b"), 12345678912},  // 123,456,789,0|12
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        price()->setPrice(c.shown);
        focus(form->TxT_0);
        const QString grouped = price()->Text();
        const std::optional<QPoint> point = caretPoint(price()->TxT, c.clicked);
        ASSERT_TRUE(point);
        clickAt(price()->TxT, *point);
        EXPECT_EQ(focused(), price()->TxT);
        EXPECT_EQ(price()->Text(), Z_Price::Plain_Text(grouped));
        EXPECT_EQ(price()->TxT->cursorPosition(), c.caret);
        EXPECT_FALSE(price()->TxT->hasSelectedText());
        for (const QChar key : c.typed) {
            if (key == QLatin1Char('\b'))
                pressKey(Qt::Key_Backspace);
            else
                typeText(key);
        }
        focus(form->TxT_0);
        EXPECT_EQ(price()->Price(), c.price);
    }
}

TEST_F(MoneyBox, SetsThePriceGrouped)
{
    const struct {
        qint64 price;
        QString separator;
        QString shown;
    } cases[] = {
        {0, ",", ""},
        {1234567, ",", "1,234,567"},
        {-2500, ",", "\u2066-2,500\u2069"},
        {999999999999, ",", "999,999,999,999"},
        {9000000000000000000LL, ",", "9,000,000,000,000,000,000"},
        {1234567, "/", "1/234/567"},
    };
    for (const auto& c : cases) {
        price()->setSP_CHR(c.separator);
        price()->setPrice(c.price);
        EXPECT_EQ(price()->Text(), c.shown) << c.price;
        EXPECT_EQ(price()->Price(), c.price) << c.price;
    }
}

TEST_F(MoneyBox, GivesTheAbsoluteAmountInWords)
{
    price()->setPrice(2500);
    EXPECT_EQ(price()->Horof(), MDL_Amount_Words(2500));
    EXPECT_TRUE(price()->Horof().endsWith(QStringLiteral("ريال")));
    price()->setPrice(-2500);
    EXPECT_EQ(price()->Horof(), MDL_Amount_Words(2500));
    // Found by fuzzing: the magnitude of the smallest amount overflowed.
    price()->setPrice(std::numeric_limits<qint64>::min());
    EXPECT_EQ(price()->Horof(), QString());
    price()->TxT->setMaxLength(32);
    price()->TxT->setText(QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(price()->Horof(), QString());
}

TEST_F(MoneyBox, EnterAcceptsOnlyAnAmountWhenOneIsRequired)
{
    const QString accepted = QStringLiteral("Z_Price_0 Accepted");
    const struct {
        bool required;
        QString typed;
        bool accepts;
    } cases[] = {
        {true, "", false}, {true, "0", false}, {true, "5", true}, {false, "", true}, {false, "0", true},
    };
    for (const auto& c : cases) {
        price()->setIS_Empty(c.required);
        price()->setText(QString());
        form->events.clear();
        enter();
        typeText(c.typed);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(form->events.contains(accepted), c.accepts) << c.required << " " << c.typed.toStdString();
    }
}

TEST_F(MoneyBox, TheHostSeesKeysFirst)
{
    enter();
    form->replaceKeyAscii = 0;
    typeText(QStringLiteral("12+"));
    EXPECT_EQ(price()->Text(), QString());
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(form->events.contains(QStringLiteral("Z_Price_0 Accepted")));
    EXPECT_TRUE(form->events.contains(QStringLiteral("Z_Price_0 KeyPress 43")));
}

TEST_F(MoneyBox, EscGoesToTheHostsExitThenItsCancel)
{
    enter();
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(form->events, QStringList{QStringLiteral("exit")});

    form->events.clear();
    form->cmdExit->setEnabled(false);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(form->events, QStringList{QStringLiteral("cancel")});

    // A host that sets the key code to 0 keeps Esc for itself.
    form->events.clear();
    form->replaceKeyCode = 0;
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(form->events.isEmpty());

    // A host without an Exit button gets nothing, though its Cancel is enabled.
    form->replaceKeyCode = -1;
    delete std::exchange(form->cmdExit, nullptr);
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(form->events.isEmpty());
}

TEST_F(MoneyBox, KeepsOnlyTheSettingsThatDifferFromTheirDefaults)
{
    Z_Price fresh;
    EXPECT_FALSE(fresh.isEnabled());
    fresh.ReadProperties({});
    EXPECT_TRUE(fresh.WriteProperties().isEmpty());
    fresh.setEnabled(true);
    fresh.setIS_Empty(false);
    EXPECT_EQ(fresh.WriteProperties(), (QVariantMap{{"Enabled", true}, {"IS_Empty", false}}));
}

}
