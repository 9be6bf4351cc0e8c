// Enter along the order a window names: from each field to the one the window chooses, and only
// while the step's condition holds (Enter in an empty required box stays there). A text or combo
// box goes on with Enter itself; an input control goes on with its own event (a look-up box's
// Selected, a date box's KeyLost, an amount box's Accepted), so it has finished with its value
// first. A combo box reached this way opens its list.
#pragma once

#include <QList>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

struct EnterStep {
    QWidget* from = nullptr;
    std::function<QWidget*()> to;    // where Enter leads; nullptr stays
    std::function<bool()> when = {};  // empty: always
};

// Enter in `box` moves on to `next` once the box holds text.
EnterStep MDL_Filled_Step(QLineEdit* box, QWidget* next);

class EnterChain {
public:
    // Connects the input controls among the steps' sources to their events.
    void setSteps(QList<EnterStep> steps);

    // For the window's key handler: Enter without modifiers in a plain field of the chain is
    // taken (true) and moves on when the condition holds.
    bool keyPressed(QKeyEvent* event);

    // Enter in the open items of `list` picks the item, as it does, and then goes on along the
    // list's step as Enter in the closed list would: one Enter, not two, from a list that Enter
    // opened to the next. The list's step is set already.
    void goOnFromOpenList(QComboBox* list);

private:
    const EnterStep* stepFrom(const QWidget* widget) const;
    static void moveOn(const EnterStep& step);

    QList<EnterStep> m_steps;
};
