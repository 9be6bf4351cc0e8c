// The address box Z_Add and the account box Z_Hesab: two code parts side by side, each a
// caption, a box of digits, a read-only name and a finder button; the address box adds a box of
// free text. Keys: digits only in the code boxes, F4 opens the first finder, Tab and Shift+Tab
// move between the boxes and stop at either end, Esc goes to the host's exit or cancel.
#pragma once

#include "controls/code_part.h"

#include <array>

class TwoPartBox : public FramedControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text)
public:
    std::array<ControlBox*, 3> TxT{};  // the two codes and, in the address box, the free text
    std::array<QLineEdit*, 2> TxTHesab{};
    std::array<QToolButton*, 2> CmdFindB{};
    std::array<QLabel*, 2> Label1{};

    // Empty while the second name is empty; otherwise the two names joined by " - ", and the
    // free text after one more when there is any.
    QString Text() const;

    // Empties the boxes and both names.
    Q_INVOKABLE void Clear();

Q_SIGNALS:
    void Selected();

protected:
    TwoPartBox(const std::array<QString, 2>& captions, const std::array<int, 2>& maxLengths,
               const std::array<int, 2>& nameStretches, bool freeText, QWidget* parent);

    // The boxes in their Tab order.
    QList<ControlBox*> boxes() const;
    // Enter in a box; F4 and the buttons open the finders; leaving a code box looks its name up.
    virtual void enterPressed(int box) = 0;
    virtual void runFinder(int part) = 0;
    virtual void lookUp(int part) = 0;

    QList<Setting> leadingSettings();

private:
    bool keyPressed(int box, QKeyEvent* event);
};
