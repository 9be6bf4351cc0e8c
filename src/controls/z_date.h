// Z_Date: a solar Hijri date typed in three boxes, year/month/day, handed to the host as the
// ten-character date text "1394/06/01". Digits only; the focus moves on by itself as a part
// fills; two digits typed over the year's last two take the century that puts the year nearest
// the one shown (94 over 1405 is 1394); a part left short is completed (an empty year is 1390,
// 94 is 1394, a month or day of 0 is 01); the month stays at most 12 and the day within the
// month's real length in the Persian calendar (but for a mark the host names), or, with the year
// hidden, within the most days the month has in any year (Esfand 30); Enter in the day raises
// KeyLost so the host moves to its next field.
#pragma once

#include "controls/parted_box.h"

class Z_Date : public PartedBox {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool IS_Sal READ IS_Sal WRITE setIS_Sal)
    Q_PROPERTY(bool RightToLeft READ RightToLeft WRITE setRightToLeft)
public:
    explicit Z_Date(QWidget* parent = nullptr);

    // The three boxes as they hold their texts, joined by "/", whether or not the year shows.
    QString Text() const;
    // Takes the year from the first four characters, the month from the sixth and seventh and
    // the day from the last two, pads numbers with zeros and brings them into range: a year
    // below 1250 becomes 1390, the month 1 to 12, the day 1 to the month's length.
    void setText(const QString& value);

    // Whether the year box shows.
    bool IS_Sal() const { return m_isSal; }
    void setIS_Sal(bool shown);

    bool RightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool rightToLeft);

    // A date the calendar lacks that this box still holds as it is, set or typed (the birthday
    // box's mark of a birthday nobody gave): any other day past its month's end is brought in.
    void setMark(const QString& date) { m_mark = date; }

protected:
    QList<Setting> settings() override;
    bool boundPart(int part) override;
    void selectOnEntry(int part) override;
    void completePart(int part) override;

private:
    void setParts(const QString& year, const QString& month, const QString& day);
    int monthLength() const;
    bool keepDayInMonth();
    void showYear(bool shown);

    bool m_isSal = true;
    bool m_rightToLeft = true;
    QString m_mark;
};
