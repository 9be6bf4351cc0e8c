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

QMetaMethod doneEventOf(const QWidget* control)
{
    const QMetaObject* meta = control->metaObject();
    for (const char* signature : DoneEvents) {
        const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(signature).constData());
        if (index >= 0)
            return meta->method(index);
    }
    return {};
}

}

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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget* focused = QApplication::focusWidget();
    const EnterStep* step = stepFrom(focused);
    if (!step || doneEventOf(step->from).isValid())
        return false;
    moveOn(*step);
    return true;
}

void EnterChain::moveOn(const EnterStep& step)
{
    if (step.when && !step.when())
        return;
    QWidget* next = step.to ? step.to() : nullptr;
    if (!next || !next->isEnabled())
        return;
    next->setFocus(Qt::TabFocusReason);
    if (auto* combo = qobject_cast<QComboBox*>(next))
        MDL_Combo_Drop(combo);
}

EnterStep MDL_Filled_Step(QLineEdit* box, QWidget* next)
{
    return {box, [next] { return next; }, [box] { return !box->text().isEmpty(); }};
}

#include "enter_chain.moc"
