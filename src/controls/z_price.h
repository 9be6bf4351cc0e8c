// Z_Price: an amount of money in whole rials. One box of digits, grouped in threes while the
// user is elsewhere and plain while he types; "+" multiplies the typed amount by 1000 and "-" by
// 100; Enter raises Accepted unless an amount is required and none was typed. Horof gives the
// amount in Persian words.
#pragma once

#include "controls/input_control.h"
#include "core/named_controls.h"

#include <QColor>

class QLabel;

class Z_Price : public InputControl {
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QString SP_CHR READ SP_CHR WRITE setSP_CHR)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(qint64 Price READ Price WRITE setPrice)
    Q_PROPERTY(QString Horof READ Horof)
    Q_PROPERTY(bool IS_Empty READ IS_Empty WRITE setIS_Empty)
public:
    // The widest amount the box takes: twelve digits.
    static constexpr int MaxDigits = 12;

    explicit Z_Price(QWidget* parent = nullptr);

    ControlBox* TxT = nullptr;

    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& colour);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& colour);
    bool Locked() const;
    void setLocked(bool locked);
    int SelLength() const;
    void setSelLength(int length);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    QString SP_CHR() const { return m_separator; }
    void setSP_CHR(const QString& separator) { storeProperty(m_separator, separator, "SP_CHR"); }

    // The box's text as shown: grouped while the box is not being edited, plain while it is.
    QString Text() const;
    void setText(const QString& text);

    // The amount; set, it is shown grouped with SP_CHR (0 leaves the box empty).
    qint64 Price() const { return m_price; }
    void setPrice(qint64 amount);

    // The amount's absolute value in Persian words with its unit.
    QString Horof();

    // True: an amount must be typed; Enter on 0 or less raises no Accepted.
    bool IS_Empty() const { return m_isEmpty; }
    void setIS_Empty(bool required) { storeProperty(m_isEmpty, required, "IS_Empty"); }

    // The amount without separators or leading zeros; empty for 0 and for a text that is not a
    // whole number.
    static QString Plain_Text(const QString& text);

Q_SIGNALS:
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void Click();
    void Change();
    void DblClick();
    void Accepted();

protected:
    QList<Setting> settings() override;

private:
    bool keyPressed(QKeyEvent* event);
    bool keyReleased(QKeyEvent* event);
    void typed(int& KeyAscii);
    void textChanged();
    void focusEntered();
    // The amount without its grouping, the caret kept before the same digit.
    void showPlain();
    void focusLeft();
    void applyColours();

    qint64 m_price = 0;
    QString m_separator = QStringLiteral(",");
    QString m_horof;
    bool m_isEmpty = true;
    // Entered by a click whose press has not yet reached the box: still shown grouped.
    bool m_groupedUnderClick = false;
    QColor m_backColor = Qt::white;
    QColor m_foreColor;
};

// The amount box 0 of `amount` with its words in `words` 0 under it, following what is typed.
// The box is built enabled as every other control, so that the first switch of state disables
// it too.
Z_Price* MDL_Create_Amount(QWidget* form, ControlArray<Z_Price>& amount, ControlArray<QLabel>& words);
