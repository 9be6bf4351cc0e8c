/*
 * Carries events from an edit box to the window that hosts the control, and moves the control's
 * settings in and out of a map. A ControlBox offers keys, focus and mouse events to callbacks;
 * raise() calls the control's own signal and then a slot of the host, found by name through Qt's
 * meta-object system. Both calls share one array of pointers to the arguments, so a change made by
 * the first is seen by the second and by the caller. Settings are lists of key, default, reader
 * and writer, which ReadProperties and WriteProperties walk.
 */
#include "controls/input_control.h"

#include "core/connection.h"
#include "forms_common/code_picker.h"
#include "forms_common/form_controls.h"
#include "forms_common/inserted_text.h"

#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QVarLengthArray>

namespace {

// "Z_Price_2" -> ("Z_Price", 2); a name without a numeric suffix is no array element.
bool arrayElement(const QString& name, QString* base, int* index)
{
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    if (underscore <= 0 || underscore == name.size() - 1)
        return false;
    bool ok = false;
    *index = name.mid(underscore + 1).toInt(&ok);
    *base = name.left(underscore);
    // A negative suffix is refused as well. Both outputs may already be overwritten when the
    // answer is false, so use them after true alone.
    return ok && *index >= 0;
}

// A method of `meta` named `name` (without regard to case) whose parameter types are `types`.
// Each event a control raises asks its window's class again, and a class's methods never change:
// what was found is kept.
int findMethod(const QMetaObject* meta, const QByteArray& name, const QList<QByteArray>& types,
               QMetaMethod::MethodType kind)
{
    static QHash<QByteArray, int> found;
    const QByteArray wanted = name.toLower();
    QByteArray key = QByteArray::number(quintptr(meta), 16) + ' ' + QByteArray::number(int(kind)) + ' ' + wanted;
    for (const QByteArray& type : types)
        key += ' ' + type;
    // A failed search is kept too, as -1, so an event without a handler costs one search for its
    // class.
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    int index = -1;
    // Qt numbers a class's own methods after the inherited ones, so searching from the end finds
    // the most derived match first.
    for (int i = meta->methodCount() - 1; i >= 0 && index < 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != kind || method.name().toLower() != wanted)
            continue;
        if (kind != QMetaMethod::Signal && method.access() != QMetaMethod::Public)
            continue;
        // The types must match exactly, since the call passes bare pointers: a slot taking another
        // type would misread the memory behind them.
        if (method.parameterTypes() == types)
            index = i;
    }
    found.insert(key, index);
    return index;
}

// The signal named `name` of `meta` that takes `count` arguments, and its parameter types; kept
// as findMethod's answers are.
int findSignal(const QMetaObject* meta, const QByteArray& name, int count, QList<QByteArray>& types)
{
    static QHash<QByteArray, std::pair<int, QList<QByteArray>>> found;
    const QByteArray key = QByteArray::number(quintptr(meta), 16) + ' ' + QByteArray::number(count) + ' ' + name;
    if (const auto known = found.constFind(key); known != found.cend()) {
        types = known->second;
        return known->first;
    }
    int index = -1;
    for (int i = meta->methodCount() - 1; i >= 0 && index < 0; --i) {
        const QMetaMethod method = meta->method(i);
        // Unlike in findMethod, case counts here. The parameter types go back to raise(), which
        // demands the same ones of the host's slot.
        if (method.methodType() == QMetaMethod::Signal && method.name() == name && method.parameterCount() == count) {
            types = method.parameterTypes();
            index = i;
        }
    }
    found.insert(key, {index, types});
    return index;
}

}

InputControl::InputControl(QWidget* parent)
    : QWidget(parent)
{
}

void InputControl::ReadProperties(const QVariantMap& bag)
{
    // The control's list sets the order, not the bag, and keys the control does not list are
    // ignored. A missing key without a valid default, such as Font, leaves the control as it is.
    for (const Setting& setting : settings()) {
        const QString key = QLatin1String(setting.key);
        if (bag.contains(key))
            setting.apply(bag.value(key));
        else if (setting.defaultValue.isValid())
            setting.apply(setting.defaultValue);
    }
    settingsRead();
}

QVariantMap InputControl::WriteProperties()
{
    QVariantMap bag;
    for (const Setting& setting : settings()) {
        const QVariant value = setting.read();
        if (!value.isValid())
            continue;
        // With a default of true, Enabled is kept when it reads false and left out when it reads
        // true. A setting without a default is kept whenever it has a value.
        if (!setting.defaultValue.isValid() || value != setting.defaultValue)
            bag.insert(QLatin1String(setting.key), value);
    }
    return bag;
}

void InputControl::propertyChanged(const char* name)
{
    emit PropertyChanged(QLatin1String(name));
}

void InputControl::raise(const char* event, std::initializer_list<void*> arguments)
{
    const QByteArray name(event);
    QList<QByteArray> types;
    const int signal = findSignal(metaObject(), name, int(arguments.size()), types);
    Q_ASSERT_X(signal >= 0, "InputControl::raise", event);
    if (signal < 0)
        return;

    // Entry 0 of a metacall's array is the place for a return value, unused here; the arguments
    // start at 1. Six entries fit without a heap allocation, which covers five arguments.
    QVarLengthArray<void*, 6> argv{nullptr};
    for (void* argument : arguments)
        argv.append(argument);
    // A handler of the signal may delete this control; after that, even reading objectName() would
    // touch freed memory.
    QPointer<InputControl> guarded(this);
    QMetaObject::metacall(this, QMetaObject::InvokeMetaMethod, signal, argv.data());
    if (!guarded)
        return;

    QWidget* host = MDL_Host_Form(parentWidget());
    if (!host)
        return;
    const QMetaObject* hostMeta = host->metaObject();
    const int single = findMethod(hostMeta, objectName().toLatin1() + '_' + name, types, QMetaMethod::Slot);
    // A slot for the control's full name wins: if "Z_Price_2_KeyPress" exists, "Z_Price_KeyPress"
    // is not called as well.
    if (single >= 0) {
        QMetaObject::metacall(host, QMetaObject::InvokeMetaMethod, single, argv.data());
        return;
    }
    QString base;
    int index = 0;
    if (!arrayElement(objectName(), &base, &index))
        return;
    // For "Z_Price_2" raising KeyPress with an int&, this looks for "Z_Price_KeyPress" taking int
    // and int&.
    const int element = findMethod(hostMeta, base.toLatin1() + '_' + name, QList<QByteArray>{"int"} + types,
                                   QMetaMethod::Slot);
    if (element < 0)
        return;
    // The index goes right after the return entry and moves the event's arguments up by one, to
    // match the slot's parameters.
    argv.insert(1, &index);
    QMetaObject::metacall(host, QMetaObject::InvokeMetaMethod, element, argv.data());
}

InputControl::Setting InputControl::fontSetting()
{
    // WA_SetFont is set when the control was given a font itself. An inherited font reads as
    // invalid, so WriteProperties leaves it out and the control keeps following its host.
    return {"Font", QVariant(),
            [this] { return testAttribute(Qt::WA_SetFont) ? QVariant(font()) : QVariant(); },
            [this](const QVariant& value) {
                if (value.canConvert<QFont>())
                    setFont(value.value<QFont>());
            }};
}

InputControl::Setting InputControl::enabledSetting(bool defaultValue)
{
    // isEnabled() would not do here, as it also reads false while just a parent is disabled.
    return {"Enabled", defaultValue, [this] { return QVariant(MDL_Own_Enabled(this)); },
            [this](const QVariant& value) { setEnabled(value.toBool()); }};
}

InputControl::Setting InputControl::connectionKeySetting(ConnectionKey& key)
{
    return {"z_Con", QStringLiteral("Con_H"), [&key] { return QVariant(key.key); },
            [&key](const QVariant& v) { key.key = v.toString(); }};
}

void ConnectionKey::bind()
{
    // The answer is fixed at this moment: changing key later, or opening Con later, has no effect
    // until bind() runs again.
    bound = MDL_Connection_Of_Key(key);
}

Connection& ConnectionKey::connection() const
{
    return bound ? *bound : MDL_Unbound_Connection();
}

ControlBox::ControlBox(QWidget* parent)
    : QLineEdit(parent)
{
}

bool ControlBox::event(QEvent* event)
{
    // Tab would move the focus before the key reached the box.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && onKeyPress && onKeyPress(key)) {
            key->accept();
            return true;
        }
    } else if (MDL_Type_Insertion(this, event, control())) {
        // Events other than key presses come here; key presses reach the same function in
        // keyPressEvent, after the control has had its chance to take them.
        return true;
    }
    return QLineEdit::event(event);
}

QWidget* ControlBox::control() const
{
    QWidget* ancestor = parentWidget();
    while (ancestor && !qobject_cast<InputControl*>(ancestor))
        ancestor = ancestor->parentWidget();
    return ancestor;
}

void ControlBox::focusInEvent(QFocusEvent* event)
{
    // Stored before the callback runs, so that the callback can already ask focusReason().
    m_focusReason = event->reason();
    QLineEdit::focusInEvent(event);
    if (onFocusIn)
        onFocusIn();
}

void ControlBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (onFocusOut)
        onFocusOut();
}

void ControlBox::keyPressEvent(QKeyEvent* event)
{
    // The paste key is the control's to drop first, as any other key.
    if ((onKeyPress && onKeyPress(event)) || MDL_Type_Insertion(this, event, control())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ControlBox::keyReleaseEvent(QKeyEvent* event)
{
    if (onKeyRelease && onKeyRelease(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void ControlBox::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (onPress && event->button() == Qt::LeftButton)
        onPress();
}

void ControlBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (onClick && event->button() == Qt::LeftButton)
        onClick();
}

void ControlBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // Qt sends a double click as press, release, double click, release, so with the left button
    // onClick runs both before and after this.
    if (onDoubleClick)
        onDoubleClick();
}

int MDL_Key_Ascii(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+C gives 3, the third letter. With Shift held as well the test fails, and the check on
    // Ctrl further down gives 0.
    if (modifiers == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    const QString text = event->text();
    if (text.size() != 1 || (modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return 0;
    return text.at(0).unicode();
}

int MDL_Key_Code(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : event->key();
}

int MDL_Key_Shift(const QKeyEvent* event)
{
    Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    return int(modifiers);
}

qint64 MDL_Part_Value(const QString& text)
{
    qint64 value = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        // Stops before the multiplication could overflow: above 922337203685477579 no further
        // digit is taken, so nineteen nines read as eighteen. Text after the digits is ignored, so
        // "12/5" gives 12.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

Connection* MDL_Connection_Of_Key(const QString& key)
{
    if (!Con.isOpen())
        return nullptr;
    // Blanks around the key do not matter, but the underscore does: " con_h " finds Con_H and
    // "conh" finds ConH.
    const QString wanted = key.trimmed();
    if (wanted.compare(QLatin1String("Con_H"), Qt::CaseInsensitive) == 0)
        return &Con_H;
    if (wanted.compare(QLatin1String("ConH"), Qt::CaseInsensitive) == 0)
        return &ConH;
    if (wanted.compare(QLatin1String("Con"), Qt::CaseInsensitive) == 0)
        return &Con;
    return nullptr;
}
