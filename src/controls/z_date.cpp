#include "controls/z_date.h"

#include <QCalendar>
#include <QLabel>

namespace {

enum Part { Year, Month, Day };

const QString DefaultYear = QStringLiteral("1390");
constexpr qint64 FirstYear = 1250;
const QString FirstOfMonth = QStringLiteral("01");


QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

}

Z_Date::Z_Date(QWidget* parent)
    : PartedBox(QStringLiteral("/"), {4, 2, 2}, parent)
{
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
    m_isSal = shown;
    TxT[Year]->setVisible(shown);
    propertyChanged("IS_Sal");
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
        {"IS_Sal", true, [this] { return QVariant(m_isSal); },
         [this](const QVariant& v) {
             m_isSal = v.toBool();
             TxT[Year]->setVisible(m_isSal);
         }},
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
    if (year < 1 || month < 1 || month > 12)
        return 31;
    const int days = QCalendar(QCalendar::System::Jalali).daysInMonth(int(month), int(year));
    return days > 0 ? days : 31;
}

// The Persian calendar's months have 29 to 31 days: a day past the month's end is its last day.
bool Z_Date::keepDayInMonth()
{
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
    if (part == Year)
        TxT[Year]->setSelection(2, TxT[Year]->text().size() - 2);
    else
        TxT[part]->selectAll();
}

void Z_Date::completePart(int part)
{
    ControlBox* box = TxT[part];
    QString text = box->text();
    if (part == Year) {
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
