/*
 * Moves the focus along a list of steps when Enter is pressed. Enter arrives by three routes: the
 * window's key handler for plain fields, a relay object for controls with a signal of their own,
 * and an event filter on a combo box's open list. All three end in moveOn, which checks the
 * condition and picks the target at that moment. Setting the steps comes first, since it makes the
 * relays and the other routes search the stored list.
 */
#include "forms_common/enter_chain.h"

#include "forms_common/input_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace {

// The events with which an input control says it is done with its value.
constexpr const char* DoneEvents[] = {"Selected()", "KeyLost()", "Accepted()"};

bool isPlainEnter(const QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which is therefore ignored; Shift+Enter
    // or Ctrl+Enter does not count.
    return enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QMetaMethod doneEventOf(const QWidget* control)
{
    const QMetaObject* meta = control->metaObject();
    // The first signature found wins, so a control with both Selected() and KeyLost() goes on with
    // Selected(). A plain field has none and yields an invalid method, which callers use to tell
    // the two kinds apart.
    for (const char* signature : DoneEvents) {
        const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(signature).constData());
        if (index >= 0)
            return meta->method(index);
    }
    return {};
}

}

// Sees Enter in a list's open items before the list does, and goes on once the list has picked
// the item and closed.
class OpenListEnter : public QObject {
public:
    OpenListEnter(QObject* items, std::function<void()> goOn)
        : QObject(items)
        , m_goOn(std::move(goOn))
    {
        items->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The call is queued so that it runs after the list has handled this key. Returning false
        // below lets the key through to the list.
        if (event->type() == QEvent::KeyPress && isPlainEnter(static_cast<QKeyEvent*>(event)))
            QMetaObject::invokeMethod(this, m_goOn, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> m_goOn;
};

// Receives an input control's event by its meta method, which a lambda cannot.
class EnterRelay : public QObject {
    Q_OBJECT
public:
    EnterRelay(QObject* parent, std::function<void()> act)
        : QObject(parent)
        , m_act(std::move(act))
    {
    }

public Q_SLOTS:
    void fire() { m_act(); }

private:
    std::function<void()> m_act;
};

void EnterChain::setSteps(QList<EnterStep> steps)
{
    m_steps = std::move(steps);
    const QMetaMethod fire = EnterRelay::staticMetaObject.method(EnterRelay::staticMetaObject.indexOfSlot("fire()"));
    for (const EnterStep& step : std::as_const(m_steps)) {
        const QMetaMethod event = doneEventOf(step.from);
        if (!event.isValid())
            continue;
        // The relay belongs to the source control and holds its own copy of the step. A second
        // setSteps on the same control would add another relay beside the first, so steps are set
        // once.
        auto* relay = new EnterRelay(step.from, [step] { moveOn(step); });
        QObject::connect(step.from, event, relay, fire);
    }
}

const EnterStep* EnterChain::stepFrom(const QWidget* widget) const
{
    for (const EnterStep& step : m_steps) {
        if (step.from == widget)
            return &step;
    }
    return nullptr;
}

bool EnterChain::keyPressed(QKeyEvent* event)
{
    if (!isPlainEnter(event))
        return false;
    QWidget* focused = QApplication::focusWidget();
    const EnterStep* step = stepFrom(focused);
    // A control with its own signal is left to its relay; moving on here as well would handle one
    // Enter twice.
    if (!step || doneEventOf(step->from).isValid())
        return false;
    moveOn(*step);
    // Enter is taken even when the condition held the focus back, so it does not go on to the
    // window's other keys.
    return true;
}

void EnterChain::goOnFromOpenList(QComboBox* list)
{
    if (const EnterStep* step = stepFrom(list))
        new OpenListEnter(list->view(), [step = *step] { moveOn(step); });
}

void EnterChain::moveOn(const EnterStep& step)
{
    if (step.when && !step.when())
        return;
    QWidget* next = step.to ? step.to() : nullptr;
    // A disabled target ends the move; the chain does not skip ahead to the step after it.
    if (!next || !next->isEnabled())
        return;
    // With the Tab reason a line edit selects its text on focus, so typing replaces the old value.
    next->setFocus(Qt::TabFocusReason);
    if (auto* combo = qobject_cast<QComboBox*>(next))
        MDL_Combo_Drop(combo);
}

EnterStep MDL_Filled_Step(QLineEdit* box, QWidget* next)
{
    // Both widgets are captured as bare pointers and must live as long as the step is in use.
    return {box, [next] { return next; }, [box] { return !box->text().isEmpty(); }};
}

#include "enter_chain.moc"
