// The date box driven by keys: completion when a part is left, the month and day bounds (the
// day within the month's real length, but for the host's mark), Enter and KeyLost, moving on by
// itself, the host's say over typed keys, and the settings a host keeps.
#include "host_fixture.h"

#include "controls/z_date.h"
#include "forms_common/standard_controls.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

enum Part { Year, Month, Day };

class DateBox : public HostTest {
protected:
    Z_Date* date() const { return form->Z_Date_0; }
    ControlBox* part(int index) const { return date()->TxT[index]; }

    // Types into an emptied part and leaves the control.
    void typeAndLeave(int index, const QString& typed)
    {
        focus(part(index));
        part(index)->clear();
        typeText(typed);
        focus(form->TxT_0);
    }

    struct Typed {
        QString shown;
        int part;  // typed into from a click, then the control left; -1 types nothing
        QString typed;
        QString date;
    };

    // The date each case leaves, from the date shown and what is typed.
    void expectTyped(std::initializer_list<Typed> cases)
    {
        for (const Typed& c : cases) {
            SCOPED_TRACE(c.shown.toStdString() + " " + c.typed.toStdString());
            focus(form->TxT_0);
            date()->setText(c.shown);
            if (c.part >= 0) {
                focus(part(c.part));
                typeText(c.typed);
                focus(form->TxT_0);
            }
            EXPECT_EQ(date()->Text(), c.date);
        }
    }
};

TEST_F(DateBox, CompletesAPartWhenItIsLeft)
{
    const struct {
        int part;
        QString typed;
        QString left;
    } cases[] = {
        {Year, "", "1390"},    {Year, "5", "1395"},     {Year, "94", "1394"},   {Year, "394", "1394"},
        {Year, "123", "1390"}, {Year, "0999", "1390"},  {Year, "1402", "1402"}, {Month, "", "01"},
        {Month, "7", "07"},    {Month, "0", "01"},      {Month, "00", "01"},    {Day, "", "01"},
        {Day, "9", "09"},      {Day, "0", "01"},
    };
    for (const auto& c : cases) {
        date()->setText(QStringLiteral("1394/06/15"));
        typeAndLeave(c.part, c.typed);
        EXPECT_EQ(part(c.part)->text(), c.left) << "part " << c.part << " typed " << c.typed.toStdString();
    }
}

TEST_F(DateBox, KeepsTheMonthAndTheDayInRangeWhileTyping)
{
    date()->setText(QStringLiteral("1394/06/15"));
    focus(part(Month));
    part(Month)->clear();
    typeText(QStringLiteral("13"));
    EXPECT_EQ(part(Month)->text(), QStringLiteral("12"));

    focus(part(Day));
    part(Day)->clear();
    typeText(QStringLiteral("32"));
    EXPECT_EQ(part(Day)->text(), QStringLiteral("01"));
    EXPECT_EQ(part(Day)->selectedText(), QStringLiteral("01"));
}

// The Persian calendar's months: 31 days in the first six, 30 in the next five, 29 in the last
// one but 30 in a leap year (1395 is one, 1394 is not).
TEST_F(DateBox, KeepsTheDayWithinItsMonth)
{
    const struct {
        QString set;
        QString shown;
    } cases[] = {
        {"1394/06/31", "1394/06/31"}, {"1394/07/31", "1394/07/30"}, {"1394/11/31", "1394/11/30"},
        {"1394/12/30", "1394/12/29"}, {"1395/12/30", "1395/12/30"}, {"1394/12/31", "1394/12/29"},
        {"1394/06/00", "1394/06/01"}, {"1385/13/40", "1385/12/01"}, {"1200/00/05", "1390/01/05"},
    };
    for (const auto& c : cases) {
        date()->setText(c.set);
        EXPECT_EQ(date()->Text(), c.shown) << c.set.toStdString();
    }

    date()->setText(QStringLiteral("1394/07/01"));
    typeAndLeave(Day, QStringLiteral("31"));
    EXPECT_EQ(date()->Text(), QStringLiteral("1394/07/30"));

    // A day that fitted the old month is brought into the new one when the month is left.
    date()->setText(QStringLiteral("1394/06/31"));
    typeAndLeave(Month, QStringLiteral("07"));
    EXPECT_EQ(date()->Text(), QStringLiteral("1394/07/30"));
    date()->setText(QStringLiteral("1395/12/30"));
    typeAndLeave(Year, QStringLiteral("94"));
    EXPECT_EQ(date()->Text(), QStringLiteral("1394/12/29"));
}

// A date the host names as its mark is held as it is, set or typed, though its month lacks the
// day; any other day past the month's end is still brought into it.
TEST_F(DateBox, AMarkTheHostNamesIsKeptSetOrTyped)
{
    date()->setMark(QStringLiteral("1389/12/30"));
    expectTyped({
        {"1389/12/30", -1, {}, "1389/12/30"},
        {"1394/12/30", -1, {}, "1394/12/29"},
        {"1389/12/01", Day, "30", "1389/12/30"},
        {"1389/12/01", Day, "31", "1389/12/29"},
        {"1389/11/30", Month, "12", "1389/12/30"},
        {"1395/12/30", Year, "89", "1389/12/30"},
        {"1395/12/30", Year, "90", "1390/12/29"},
        {"1390/01/01", Year, "891230", "1389/12/30"},
    });
}

// A box without its year holds a day that comes back every year (a birthday): whatever the
// hidden year, a month runs to the most days it ever has, so Esfand reaches its 30th in a common
// year (1394).
TEST_F(DateBox, WithoutTheYearAMonthRunsToItsLongest)
{
    date()->setIS_Sal(false);
    expectTyped({
        {"1394/12/30", -1, {}, "1394/12/30"},
        {"1394/12/31", -1, {}, "1394/12/30"},
        {"1394/12/01", Day, "30", "1394/12/30"},
        {"1394/12/01", Day, "31", "1394/12/30"},
        {"1394/11/30", Month, "12", "1394/12/30"},
        {"1394/07/01", Day, "31", "1394/07/30"},
        {"1394/06/01", Day, "31", "1394/06/31"},
    });
}

TEST_F(DateBox, EnterMovesOnAndRaisesKeyLostInTheDay)
{
    date()->setText(QStringLiteral("1394/06/15"));
    focus(part(Year));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), part(Month));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), part(Day));
    EXPECT_FALSE(form->events.contains(QStringLiteral("Z_Date_0 KeyLost")));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), part(Day));
    EXPECT_EQ(form->events.count(QStringLiteral("Z_Date_0 KeyLost")), 1);
}

TEST_F(DateBox, MovesOnByItselfWhenAPartIsFull)
{
    date()->setText(QStringLiteral("1390/06/15"));
    focus(part(Year));
    // Entering the year selects its last two digits.
    EXPECT_EQ(part(Year)->selectedText(), QStringLiteral("90"));
    typeText(QStringLiteral("94"));
    EXPECT_EQ(part(Year)->text(), QStringLiteral("1394"));
    EXPECT_EQ(focused(), part(Month));
    typeText(QStringLiteral("07"));
    EXPECT_EQ(focused(), part(Day));
    typeText(QStringLiteral("12"));
    EXPECT_EQ(focused(), part(Day));
    EXPECT_EQ(date()->Text(), QStringLiteral("1394/07/12"));
}

// Typing the parts with or without Enter after each gives the same date, and the Enter after a
// part that moved on by itself goes no further: the box after the date keeps its text.
TEST_F(DateBox, EnterAfterAFullPartDoesNotMoveTwice)
{
    const struct {
        QStringList keys;  // "\r" is Enter
        QString date;
        int keyLost;
    } cases[] = {
        {{"05", "01", "01"}, "1405/01/01", 0},
        {{"05", "\r", "01", "\r", "01", "\r"}, "1405/01/01", 1},
        {{"05", "\r", "\r", "01"}, "1405/06/01", 0},
        {{"5", "\r", "3", "\r", "9", "\r"}, "1390/03/09", 1},
        {{"05", "\r", "1", "\r", "01", "\r"}, "1405/01/01", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.join(QLatin1Char(' ')).toStdString());
        date()->setText(QStringLiteral("1394/06/15"));
        form->events.clear();
        focus(part(Year));
        for (const QString& key : c.keys) {
            if (key == QStringLiteral("\r"))
                pressKey(Qt::Key_Return);
            else
                typeText(key);
        }
        focus(form->TxT_0);
        EXPECT_EQ(date()->Text(), c.date);
        EXPECT_EQ(form->events.count(QStringLiteral("Z_Date_0 KeyLost")), c.keyLost);
    }
}

// The year as the clerk writes it: two digits replace the shown year's last two, in the century
// that puts the year nearest the one shown (fifty years either way go back), and move on to the
// month; only 13 and 14 wait for two more, as the start of a year from 1300 to 1499, whatever
// century the box showed; left there (Enter, or the box left) they were two digits after all.
// Four digits are the year as typed.
TEST_F(DateBox, TheYearTakesTwoDigitsOrAWholeYear)
{
    const struct {
        QString shown;
        QStringList keys;  // "\r" is Enter
        int focusAfter;    // the part holding the focus after the keys
        QString date;      // once the control is left
    } cases[] = {
        {"1390/01/01", {"94"}, Month, "1394/01/01"},
        {"1390/01/01", {"40"}, Month, "1340/01/01"},
        {"1390/01/01", {"39"}, Month, "1439/01/01"},
        {"1390/01/01", {"05", "06"}, Day, "1405/06/01"},
        {"1390/01/01", {"12"}, Month, "1412/01/01"},
        {"1390/01/01", {"12", "05"}, Day, "1412/05/01"},
        {"1390/01/01", {"13"}, Year, "1413/01/01"},
        {"1390/01/01", {"13", "\r", "06"}, Day, "1413/06/01"},
        {"1390/01/01", {"14", "\r", "06"}, Day, "1414/06/01"},
        {"1390/01/01", {"13", "06"}, Month, "1306/01/01"},
        {"1390/01/01", {"1312"}, Month, "1312/01/01"},
        {"1390/01/01", {"1405", "05", "10"}, Day, "1405/05/10"},
        {"1390/01/01", {"۱۴۰۵", "۰۵", "۱۰"}, Day, "1405/05/10"},
        {"1405/02/03", {"94"}, Month, "1394/02/03"},
        {"1405/02/03", {"07"}, Month, "1407/02/03"},
        {"1405/02/03", {"65"}, Month, "1365/02/03"},
        {"1405/02/03", {"55"}, Month, "1355/02/03"},
        {"1405/02/03", {"54"}, Month, "1454/02/03"},
        {"1405/02/03", {"12"}, Month, "1412/02/03"},
        {"1405/02/03", {"13"}, Year, "1413/02/03"},
        {"1405/02/03", {"14", "\r"}, Month, "1414/02/03"},
        {"1405/02/03", {"1394", "07", "12"}, Day, "1394/07/12"},
        {"1405/02/03", {"1312"}, Month, "1312/02/03"},
        {"1260/01/01", {"10"}, Month, "1310/01/01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString() + " " + c.keys.join(QLatin1Char(' ')).toStdString());
        focus(form->TxT_0);
        date()->setText(c.shown);
        focus(part(Year));
        for (const QString& key : c.keys) {
            if (key == QStringLiteral("\r"))
                pressKey(Qt::Key_Return);
            else
                typeText(key);
        }
        EXPECT_EQ(focused(), part(c.focusAfter));
        focus(form->TxT_0);
        EXPECT_EQ(date()->Text(), c.date);
    }
}

// A single click on a part takes the focus and selects the whole part, so that typing replaces it
// and Backspace erases it there, never in another box.
TEST_F(DateBox, AClickOnAPartSelectsIt)
{
    date()->setText(QStringLiteral("1394/06/15"));
    focus(form->TxT_0);
    for (const int index : {Day, Month, Year}) {
        QTest::mouseClick(part(index), Qt::LeftButton, Qt::NoModifier, part(index)->rect().center());
        EXPECT_EQ(focused(), part(index)) << index;
        EXPECT_EQ(part(index)->selectedText(), index == Year ? QStringLiteral("94") : part(index)->text()) << index;
    }
    QTest::mouseClick(part(Month), Qt::LeftButton, Qt::NoModifier, part(Month)->rect().center());
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(part(Month)->text(), QString());
    EXPECT_EQ(part(Day)->text(), QStringLiteral("15"));
}

TEST_F(DateBox, TakesDigitsOfEveryScriptAndDropsTheRest)
{
    date()->setText(QStringLiteral("1390/06/15"));
    focus(part(Year));
    part(Year)->clear();
    typeText(QStringLiteral("a۱٣9x4"));
    EXPECT_EQ(part(Year)->text(), QStringLiteral("1394"));
    focus(part(Day));
    typeText(QStringLiteral(" ./-"));
    EXPECT_EQ(part(Day)->text(), QStringLiteral("15"));
}

TEST_F(DateBox, TheHostHasItsSayOverTypedKeys)
{
    date()->setText(QStringLiteral("1394/06/15"));
    focus(part(Day));
    form->replaceKeyAscii = 0;
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(form->events.contains(QStringLiteral("Z_Date_0 KeyLost")));
    EXPECT_TRUE(form->events.contains(QStringLiteral("Z_Date_0 KeyPress 13")));

    // A replaced character is typed instead of the one pressed.
    form->replaceKeyAscii = '7';
    part(Day)->clear();
    typeText(QStringLiteral("1"));
    EXPECT_EQ(part(Day)->text(), QStringLiteral("7"));

    // A key whose code the host sets to 0 in KeyDown goes no further.
    form->replaceKeyAscii = -1;
    form->replaceKeyCode = 0;
    typeText(QStringLiteral("3"));
    EXPECT_EQ(part(Day)->text(), QStringLiteral("7"));
}

TEST_F(DateBox, ArrowKeysCrossFromPartToPart)
{
    date()->setText(QStringLiteral("1394/06/15"));
    focus(part(Month));
    part(Month)->setCursorPosition(1);
    pressKey(Qt::Key_Left);
    EXPECT_EQ(focused(), part(Month));
    pressKey(Qt::Key_Left);
    EXPECT_EQ(focused(), part(Year));
    part(Year)->setCursorPosition(4);
    pressKey(Qt::Key_Right);
    EXPECT_EQ(focused(), part(Month));
    part(Month)->setCursorPosition(2);
    pressKey(Qt::Key_Right);
    EXPECT_EQ(focused(), part(Day));
}

// The year goes with its "/", set by the host or read with its settings.
TEST_F(DateBox, WithoutTheYearTheTextStillBeginsWithIt)
{
    date()->setText(QStringLiteral("1394/06/15"));
    date()->setIS_Sal(false);
    EXPECT_TRUE(part(Year)->isHidden());
    EXPECT_TRUE(date()->Label1[0]->isHidden());
    EXPECT_FALSE(date()->Label1[1]->isHidden());
    EXPECT_EQ(date()->Text(), QStringLiteral("1394/06/15"));

    date()->ReadProperties({{"IS_Sal", true}});
    EXPECT_FALSE(date()->Label1[0]->isHidden());
    date()->ReadProperties({{"IS_Sal", false}});
    EXPECT_TRUE(date()->Label1[0]->isHidden());
}

TEST_F(DateBox, RaisesChangeForEveryChangeOfAPart)
{
    QSignalSpy changes(date(), &Z_Date::Change);
    date()->setText(QStringLiteral("1394/06/15"));
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(DateBox, KeepsOnlyTheSettingsThatDifferFromTheirDefaults)
{
    Z_Date fresh;
    EXPECT_EQ(fresh.Text(), QStringLiteral("1387/01/01"));
    fresh.ReadProperties({});
    EXPECT_EQ(fresh.Text(), QStringLiteral("1390/01/01"));
    EXPECT_TRUE(fresh.WriteProperties().isEmpty());

    fresh.setText(QStringLiteral("1394/06/01"));
    fresh.setIS_Sal(false);
    const QVariantMap kept = fresh.WriteProperties();
    EXPECT_EQ(kept, (QVariantMap{{"Text", QStringLiteral("1394/06/01")}, {"IS_Sal", false}}));

    Z_Date again;
    again.ReadProperties(kept);
    EXPECT_EQ(again.Text(), QStringLiteral("1394/06/01"));
    EXPECT_FALSE(again.IS_Sal());
    // A kept text is written as it is, within the month and day bounds.
    again.ReadProperties({{"Text", QStringLiteral("1394/13/35")}});
    EXPECT_EQ(again.Text(), QStringLiteral("1394/12/01"));
}

TEST_F(DateBox, TheFormServicesClearItToToday)
{
    form->Z_Date_1->setText(QStringLiteral("1390/01/01"));
    MDL_Form_Clear(form.get());
    EXPECT_EQ(form->Z_Date_1->Text(), g_Today);
}

}
