#include "forms_common/form_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

constexpr char CancelProperty[] = "Cancel";

// "txt_12" -> ("txt", 12), from a name already in lower case; a name without a numeric suffix
// is no array element. The suffix is read in place: every window is indexed several times as it
// opens.
bool splitArrayName(const QString& lowerName, QString* base, int* index)
{
    const qsizetype underscore = lowerName.lastIndexOf(QLatin1Char('_'));
    if (underscore <= 0 || underscore == lowerName.size() - 1)
        return false;
    bool ok = false;
    const int value = QStringView(lowerName).sliced(underscore + 1).toInt(&ok);
    if (!ok || value < 0)
        return false;
    *base = lowerName.first(underscore);
    *index = value;
    return true;
}

// The key preview is a dynamic property: looked up by name, a widget's own properties are searched
// first, class by class, and a window's index looks at every control.
bool isOwnForm(const QWidget* widget)
{
    return widget->isWindow() || widget->dynamicPropertyNames().contains(QByteArrayLiteral("mdlKeyPreview"));
}

// By its name, or by its kind for one the window names otherwise (a money box "txtHesab" or
// "TxTJame"): the inner boxes of an input control carry names of their own ("TxT_0") that must
// not stand for the window's boxes.
bool isInputControl(const QWidget* widget)
{
    return widget->objectName().startsWith(QLatin1String("Z_"), Qt::CaseInsensitive) || widget->inherits("InputControl");
}

}

FormControls::FormControls(QWidget* form)
    : m_form(form)
{
    if (form)
        index(form);
}

void FormControls::index(QWidget* parent)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || isOwnForm(widget))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            m_buttons << button;
        const QString name = widget->objectName();
        if (!name.isEmpty()) {
            const QString lower = name.toLower();
            m_singles.insert(lower, widget);
            QString base;
            int element = 0;
            if (splitArrayName(lower, &base, &element))
                m_arrays[base].insert(element, widget);
        }
        if (!isInputControl(widget))
            index(widget);
    }
}

QWidget* FormControls::single(const QString& name) const
{
    return m_singles.value(name.toLower());
}

QList<QWidget*> FormControls::array(const QString& name) const
{
    const QMap<int, QWidget*> elements = m_arrays.value(name.toLower());
    QList<QWidget*> result;
    for (int i = 0; i < elements.size(); ++i)
        result << elements.value(i);
    return result;
}

QWidget* FormControls::singleOrFirst(const QString& name) const
{
    if (QWidget* control = single(name))
        return control;
    return m_arrays.value(name.toLower()).value(0);
}

bool MDL_Is_Usable(const QWidget* control)
{
    return control && control->isEnabled();
}

bool MDL_Own_Enabled(const QWidget* control)
{
    return control && !control->testAttribute(Qt::WA_ForceDisabled);
}

namespace {

// Searched once a class: a window's boxes are read and emptied through it by the dozen each
// time it shows a record, and a plain editor has dozens of properties to pass by.
int textPropertyIndex(const QObject* object)
{
    static QHash<const QMetaObject*, int> known;
    const QMetaObject* meta = object->metaObject();
    if (const auto found = known.constFind(meta); found != known.cend())
        return *found;
    int index = -1;
    for (int i = 0; i < meta->propertyCount() && index < 0; ++i) {
        if (QLatin1String(meta->property(i).name()) == QLatin1String("Text"))
            index = i;
    }
    known.insert(meta, index);
    return index;
}

}

bool MDL_Has_Text(const QWidget* control)
{
    if (!control)
        return false;
    return textPropertyIndex(control) >= 0 || qobject_cast<const QLineEdit*>(control)
           || qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control)
           || qobject_cast<const QComboBox*>(control) || qobject_cast<const QLabel*>(control);
}

QString MDL_Get_Text(const QWidget* control)
{
    if (!control)
        return {};
    const int property = textPropertyIndex(control);
    if (property >= 0)
        return control->metaObject()->property(property).read(control).toString();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<const QTextEdit*>(control))
        return edit->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

bool MDL_Set_Text(QWidget* control, const QString& text)
{
    if (!control)
        return false;
    const int property = textPropertyIndex(control);
    if (property >= 0)
        return control->metaObject()->property(property).write(control, text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        return true;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A list that takes no free text refuses a text.
        if (!combo->isEditable())
            return false;
        combo->setEditText(text);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        return true;
    }
    return false;
}

namespace {

QMetaMethod findMethod(const QObject* object, const QString& name, int argumentCount)
{
    if (!object)
        return {};
    const QMetaObject* meta = object->metaObject();
    const QByteArray wanted = name.toLatin1();
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)
            continue;
        if (method.access() != QMetaMethod::Public || method.parameterCount() != argumentCount)
            continue;
        if (argumentCount == 1 && method.parameterMetaType(0) != QMetaType::fromType<int>())
            continue;
        // Compared in place: a window's methods are passed by the hundred for each button wired.
        if (method.name().compare(wanted, Qt::CaseInsensitive) == 0)
            return method;
    }
    return {};
}

}

bool MDL_Has_Method(const QObject* object, const QString& method, int argumentCount)
{
    return findMethod(object, method, argumentCount).isValid();
}

bool MDL_Call_By_Name(QObject* object, const QString& method, std::optional<int> index)
{
    const QMetaMethod found = findMethod(object, method, index ? 1 : 0);
    if (!found.isValid())
        return false;
    if (index)
        return found.invoke(object, Qt::DirectConnection, Q_ARG(int, *index));
    return found.invoke(object, Qt::DirectConnection);
}

QWidget* MDL_Host_Form(QWidget* control)
{
    for (QWidget* widget = control; widget; widget = widget->parentWidget()) {
        if (isOwnForm(widget))
            return widget;
    }
    return nullptr;
}

QWidget* MDL_Cancel_Button(QWidget* form)
{
    return MDL_Cancel_Button(FormControls(form));
}

QWidget* MDL_Cancel_Button(const FormControls& controls)
{
    for (QAbstractButton* button : controls.buttons()) {
        if (button->property(CancelProperty).toBool())
            return button;
    }
    return nullptr;
}

void MDL_Set_Cancel_Button(QWidget* form, QWidget* button)
{
    if (!form || !button)
        return;
    MDL_Set_Cancel_Button(FormControls(form), button);
}

void MDL_Set_Cancel_Button(const FormControls& controls, QWidget* button)
{
    if (!controls.form() || !button)
        return;
    for (QAbstractButton* other : controls.buttons()) {
        if (other != button && other->property(CancelProperty).toBool())
            other->setProperty(CancelProperty, false);
    }
    button->setProperty(CancelProperty, true);
}
