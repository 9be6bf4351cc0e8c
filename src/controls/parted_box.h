// A value typed in three boxes with a separator between them, read left to right whatever the
// window's direction: the date box (year/month/day) and the national-ID box (3-6-1 digits).
// Both type the same way: digits only, Enter moves to the next part and raises KeyLost in the
// last, a full part moves the focus on by itself while the user is typing, the arrow keys cross
// from part to part. What a part allows and how a part is completed are the control's own.
#pragma once

#include "controls/input_control.h"

#include <QColor>
#include <array>

class QLabel;

// A part of a value set by the host: a number is padded with zeros to `width` digits (Persian
// digits written as Latin ones); anything else is written as it is.
QString MDL_Zero_Padded(const QString& part, int width);

class PartedBox : public InputControl {
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
public:
    std::array<ControlBox*, 3> TxT{};
    std::array<QLabel*, 2> Label1{};

    // Colours of the parts; an invalid colour is the system's window colours.
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& colour);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& colour);

    // Room for the full parts and the separators; the control grows no wider by itself.
    QSize sizeHint() const override;

Q_SIGNALS:
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void Change();
    void KeyLost();
    // The user changed a part (a key, a paste, a deletion), whatever the parts then hold; the
    // host's setText and the box's own completion of a part raise nothing.
    void Edited();

protected:
    // Each part takes room in proportion to the digits it holds.
    PartedBox(const QString& separator, std::array<int, 3> maxLengths, QWidget* parent);

    // Whether the user is typing in the control: set when a part takes the focus, cleared when
    // one loses it.
    bool editing() const { return m_editing; }

    // A part's own rule after its text changed; true when it rewrote the text (the rewrite ran
    // the change handling itself).
    virtual bool boundPart(int part) { Q_UNUSED(part); return false; }
    // The selection a part takes when it receives the focus.
    virtual void selectOnEntry(int part);
    // Completes a part the user leaves.
    virtual void completePart(int part) { Q_UNUSED(part); }

    // Writes a part's text without the user's typing rules (the change handling still runs).
    void writePart(int part, const QString& text);

    Setting backColorSetting();
    Setting foreColorSetting();

    bool event(QEvent* event) override;

private:
    void wirePart(int part);
    bool keyPressed(int part, QKeyEvent* event);
    bool keyReleased(int part, QKeyEvent* event);
    void textChanged(int part);
    void moveTo(int part);
    void applyColours();

    bool m_editing = false;
    // The part a full part moved the focus to by itself, while nothing is typed there yet: an
    // Enter there is the one that finished the full part and goes no further.
    int m_advancedTo = -1;
    // The part a click has just entered: its release selects the part as Tab would.
    int m_clickedInto = -1;
    int m_arrowFrom = -1;  // where the caret stood when an arrow went down
    QColor m_backColor;
    QColor m_foreColor;
};
