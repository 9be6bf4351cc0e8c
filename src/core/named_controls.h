// One way to build a window's controls. A control's object name is the name the window's design
// gives it; an element of a control array is "<name>_<index>" ("TxT_5" for TxT(5)). The form
// services find controls by these names, without regard to case, and run a button's handler by
// its name plus "_Click". A window holds its controls as public members of the same names: a
// single control as a pointer (QPushButton* cmdSave), a control array as a ControlArray
// (ControlArray<QLineEdit> TxT{"TxT"}, read as TxT[5]).
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <map>
#include <utility>

// The object name of element `index` of the control array `name`: "TxT_5".
inline QString MDL_Control_Name(const char* name, int index)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

// Creates a control of type T on `parent`, named `name`. The arguments come before the parent in
// T's constructor: a button's or a label's text.
template <typename T, typename... Args>
T* MDL_New_Control(QWidget* parent, const QString& name, Args&&... args)
{
    auto* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    return control;
}

// A control array: its elements by index, each named "<name>_<index>". The parent widget owns
// the elements. Number arrays from 0 without gaps: the form services handle an array at the
// indexes below its number of elements.
template <typename T>
class ControlArray {
public:
    explicit ControlArray(const char* name)
        : m_name(name)
    {
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Creates element `index` on `parent` (the arguments as for MDL_New_Control); an array of
    // mixed controls creates each as its own type: TxT.create<QPlainTextEdit>(this, 2).
    template <typename U = T, typename... Args>
    U* create(QWidget* parent, int index, Args&&... args)
    {
        auto* control = new U(std::forward<Args>(args)..., parent);
        control->setObjectName(MDL_Control_Name(m_name, index));
        m_elements[index] = control;
        return control;
    }

    // The element of that index; nullptr when the window has none.
    T* operator[](int index) const
    {
        const auto found = m_elements.find(index);
        return found == m_elements.end() ? nullptr : found->second;
    }

    // The elements in the order of their indexes.
    QList<T*> elements() const
    {
        QList<T*> all;
        for (const auto& [index, control] : m_elements)
            all << control;
        return all;
    }

    const char* name() const { return m_name; }

private:
    const char* m_name;
    std::map<int, T*> m_elements;
};
