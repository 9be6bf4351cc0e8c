#include "controls/z_date.h"

#include <QCalendar>
#include <QKeyEvent>
#include <QLabel>
#include <cstdlib>
#include <utility>

namespace {

enum Part { Year, Month, Day };

const QString DefaultYear = QStringLiteral("1390");
constexpr qint64 FirstYear = 1250;
constexpr qint64 LastYear = 9999;
// The centuries whose years two typed digits begin (1300-1499): the years a clerk types today.
constexpr int FirstCentury = 13;
constexpr int LastCentury = 14;
const QString FirstOfMonth = QStringLiteral("01");


QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The year two digits typed over a shown year's last two make: of the shown year's century and the
// ones on either side, the one that puts it nearest the shown year, so that with 1405 shown 94 is
// 1394 and 07 is 1407, and with 1390 shown 94 is 1394. Of two fifty years either way, the earlier:
// a date long past (a birthday) is likelier than one as far ahead.
QString nearestYear(const QString& shown, const QString& lastTwo)
{
    const qint64 year = MDL_Part_Value(shown);
    const qint64 last = MDL_Part_Value(lastTwo);
    qint64 nearest = year / 100 * 100 + last;
    bool found = false;
    for (qint64 century = year / 100 - 1; century <= year / 100 + 1; ++century) {
        const qint64 candidate = century * 100 + last;
        if (candidate < FirstYear || candidate > LastYear)
            continue;
        if (!found || std::abs(candidate - year) < std::abs(nearest - year))
            nearest = candidate;
        found = true;
    }
    return QString::number(nearest).rightJustified(4, QLatin1Char('0'));
}

// The year takes two digits over its last two, into the century nearest the year shown, and the
// focus moves on. Only 13 and 14, the first two digits of the years 1300 to 1499, are the start
// of a whole year instead: the box keeps them and waits for the rest, so 1405 typed is 1405, not
// 1414 with 05 left over for the month. Any other two digits (12 included: no year 12xx is typed
// any more) stand for the year at once. A year left at 13 or 14 (Enter, or the box left) was two
// digits after all and is completed as any other two: over 1405, 13 and Enter give 1413, while
// 13 then 06 give 1306. Sees the year's keys before the box does; a digit it takes raises no
// KeyPress.
class YearTyping : public QObject {
public:
    explicit YearTyping(QLineEdit* year)
        : QObject(year)
        , m_year(year)
    {
        setObjectName(QStringLiteral("yearTyping"));
        year->installEventFilter(this);
    }

    // The year entered: nothing typed yet.
    void entered()
    {
        m_first.clear();
        m_held.clear();
    }

    // The year's text as the user leaves it, before the usual completion.
    QString left(const QString& text)
    {
        const QString held = std::exchange(m_held, QString());
        return text.size() == 2 && !held.isEmpty() ? nearestYear(held, text) : text;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_year || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() != 1 || !typed.at(0).isDigit() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        return typeDigit(QChar(u'0' + typed.at(0).digitValue()));
    }

private:
    bool typeDigit(QChar digit)
    {
        const QString text = m_year->text();
        if (text.size() == 4 && m_year->selectionStart() == 2 && m_year->selectedText().size() == 2) {
            m_shown = text;
            m_first = digit;
            return false;
        }
        const bool second = m_first.size() == 1 && !m_year->hasSelectedText() && m_year->cursorPosition() == 3
                            && text == m_shown.left(2) + m_first;
        const QString two = m_first + digit;
        m_first.clear();
        if (!second)
            return false;
        const int century = two.toInt();
        if (century >= FirstCentury && century <= LastCentury) {
            m_held = m_shown;
            m_year->setText(two);
            return true;
        }
        // The digit is still the box's to type (the host has its say over it), after the first
        // one put in the century the two complete.
        const QString started = nearestYear(m_shown, two).left(2) + two.front();
        if (started != text)
            m_year->setText(started);
        return false;
    }

    QLineEdit* m_year;
    QString m_shown;  // the year as entered
    QString m_first;  // the first digit typed over its last two
    QString m_held;   // set while two digits wait for the rest: the year shown, which completes them
};

YearTyping* yearTyping(QLineEdit* year)
{
    return static_cast<YearTyping*>(year->findChild<QObject*>(QStringLiteral("yearTyping"), Qt::FindDirectChildrenOnly));
}

}

Z_Date::Z_Date(QWidget* parent)
    : PartedBox(QStringLiteral("/"), {4, 2, 2}, parent)
{
    new YearTyping(TxT[Year]);
    TxT[Year]->setText(QStringLiteral("1387"));
    TxT[Month]->setText(FirstOfMonth);
    TxT[Day]->setText(FirstOfMonth);
}

QString Z_Date::Text() const
{
    return TxT[Year]->text() + QLatin1Char('/') + TxT[Month]->text() + QLatin1Char('/') + TxT[Day]->text();
}

void Z_Date::setText(const QString& value)
{
    setParts(MDL_Zero_Padded(value.left(4), 4), MDL_Zero_Padded(value.mid(5, 2), 2), MDL_Zero_Padded(value.right(2), 2));
    if (MDL_Part_Value(TxT[Year]->text()) < FirstYear)
        writePart(Year, DefaultYear);
    if (MDL_Part_Value(TxT[Month]->text()) < 1)
        writePart(Month, FirstOfMonth);
    // A day 0 is no day of any month.
    if (MDL_Part_Value(TxT[Day]->text()) < 1)
        writePart(Day, FirstOfMonth);
    keepDayInMonth();
    propertyChanged("Text");
}

void Z_Date::setParts(const QString& year, const QString& month, const QString& day)
{
    writePart(Year, year);
    writePart(Month, month);
    writePart(Day, day);
}

void Z_Date::setIS_Sal(bool shown)
{
    showYear(shown);
    propertyChanged("IS_Sal");
}

// The year goes with the "/" after it.
void Z_Date::showYear(bool shown)
{
    m_isSal = shown;
    TxT[Year]->setVisible(shown);
    Label1[0]->setVisible(shown);
}

void Z_Date::setRightToLeft(bool rightToLeft)
{
    m_rightToLeft = rightToLeft;
    for (ControlBox* box : TxT)
        box->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    propertyChanged("RightToLeft");
}

QList<InputControl::Setting> Z_Date::settings()
{
    return {
        backColorSetting(),
        foreColorSetting(),
        enabledSetting(),
        {"IS_Sal", true, [this] { return QVariant(m_isSal); }, [this](const QVariant& v) { showYear(v.toBool()); }},
        fontSetting(),
        {"RightToLeft", true, [this] { return QVariant(m_rightToLeft); },
         [this](const QVariant& v) {
             m_rightToLeft = v.toBool();
             for (ControlBox* box : TxT)
                 box->setLayoutDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
         }},
        {"Text", QStringLiteral("1390/01/01"), [this] { return QVariant(Text()); },
         [this](const QVariant& v) {
             const QString text = v.toString();
             setParts(text.left(4), text.mid(5, 2), text.right(2));
         }},
    };
}

int Z_Date::monthLength() const
{
    const qint64 year = MDL_Part_Value(TxT[Year]->text());
    const qint64 month = MDL_Part_Value(TxT[Month]->text());
    if (month < 1 || month > 12)
        return 31;
    // Without its year the box holds a day that comes back every year (a birthday): the month
    // runs to the most days it has in any year, Esfand to the 30th of a leap year. Qt's calendar
    // asked for no year gives Esfand 29.
    if (!m_isSal)
        return month <= 6 ? 31 : 30;
    if (year < 1)
        return 31;
    const int days = QCalendar(QCalendar::System::Jalali).daysInMonth(int(month), int(year));
    return days > 0 ? days : 31;
}

// The Persian calendar's months have 29 to 31 days: a day past the month's end is its last day.
bool Z_Date::keepDayInMonth()
{
    if (!m_mark.isEmpty() && Text() == m_mark)
        return false;
    const int last = monthLength();
    if (MDL_Part_Value(TxT[Day]->text()) <= last)
        return false;
    writePart(Day, twoDigits(last));
    if (TxT[Day]->hasFocus())
        TxT[Day]->selectAll();
    return true;
}

bool Z_Date::boundPart(int part)
{
    const qint64 value = MDL_Part_Value(TxT[part]->text());
    if (part == Month && value > 12) {
        writePart(Month, QStringLiteral("12"));
        TxT[Month]->selectAll();
        return true;
    }
    if (part == Day && value > 31) {
        writePart(Day, FirstOfMonth);
        TxT[Day]->selectAll();
        return true;
    }
    return part == Day && keepDayInMonth();
}

void Z_Date::selectOnEntry(int part)
{
    if (part == Year) {
        yearTyping(TxT[Year])->entered();
        TxT[Year]->setSelection(2, TxT[Year]->text().size() - 2);
    } else {
        TxT[part]->selectAll();
    }
}

void Z_Date::completePart(int part)
{
    ControlBox* box = TxT[part];
    QString text = box->text();
    if (part == Year) {
        text = yearTyping(box)->left(text);
        static const QString Prefixes[] = {DefaultYear, QStringLiteral("139"), QStringLiteral("13"),
                                           QStringLiteral("1")};
        if (text.size() < 4)
            text = text.isEmpty() ? Prefixes[0] : Prefixes[text.size()] + text;
        if (MDL_Part_Value(text) < FirstYear)
            text = DefaultYear;
    } else {
        if (text.size() != 2)
            text.prepend(QLatin1Char('0'));
        if (text.size() != 2)
            text.append(QLatin1Char('1'));
        if (MDL_Part_Value(text) == 0)
            text = FirstOfMonth;
    }
    if (text != box->text())
        writePart(part, text);
    keepDayInMonth();
}
