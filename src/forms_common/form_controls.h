// How the common form services reach a form's controls: by object name, without regard to case,
// with control arrays named "<name>_<index>" ("TxT_3", "Z_Date_1"). A name the form lacks is
// simply not there; no service reports it.
//
// Input controls (date, money, look-up, record-number, address, goods and group boxes) are
// reached only through these members, so each of them offers:
//   Q_PROPERTY "Text"  (the value shown), an invokable "Clear()", and for the goods box a
//   QVariant-typed property "ID_K" that an empty value empties.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

class QAbstractButton;
class QObject;
class QWidget;

class FormControls {
public:
    // Indexes the form's controls. Other windows and other forms placed inside it are not
    // searched, nor the inner parts of its input controls ("Z_" names).
    explicit FormControls(QWidget* form);

    QWidget* form() const { return m_form; }
    // A single control; nullptr when the form does not carry the name.
    QWidget* single(const QString& name) const;
    // The elements of an array at the indexes 0 .. count - 1, where count is how many elements
    // the form carries: an index without an element is nullptr, and an element whose index is
    // not below the count is never part of it.
    QList<QWidget*> array(const QString& name) const;
    // The single control, else element 0 of the array of that name.
    QWidget* singleOrFirst(const QString& name) const;
    // Every button of the form, in creation order.
    const QList<QAbstractButton*>& buttons() const { return m_buttons; }
    // Every control that has a name.
    QList<QWidget*> named() const { return m_singles.values(); }

private:
    void index(QWidget* parent);

    QWidget* m_form;
    QHash<QString, QWidget*> m_singles;           // lower-case name
    QHash<QString, QMap<int, QWidget*>> m_arrays;  // lower-case base name -> index -> element
    QList<QAbstractButton*> m_buttons;
};

// The form a control belongs to: the nearest window or form (a widget carrying the form
// services' key preview) at or above it.
QWidget* MDL_Host_Form(QWidget* control);

// True when the form has the control and its Enabled property (and that of its containers) is
// true: a button that can be pressed.
bool MDL_Is_Usable(const QWidget* control);

// The control's own Enabled property, as the form set it (containers not counted).
bool MDL_Own_Enabled(const QWidget* control);

// The value a text box or input control shows, and setting it. Input controls answer through
// their "Text" property; plain Qt editors through their own text. False when the control has no
// text to set.
bool MDL_Has_Text(const QWidget* control);
QString MDL_Get_Text(const QWidget* control);
bool MDL_Set_Text(QWidget* control, const QString& text);

// Runs a public slot or invokable of the object named `method`, without regard to case, with no
// argument or, when `index` is given, with that one integer. False when there is no such method.
bool MDL_Call_By_Name(QObject* object, const QString& method, std::optional<int> index = std::nullopt);
bool MDL_Has_Method(const QObject* object, const QString& method, int argumentCount = 0);

// Esc presses the form's Cancel button: the button whose "Cancel" property is true. Making one
// button the Cancel button takes the property from every other button of the form.
QWidget* MDL_Cancel_Button(QWidget* form);
void MDL_Set_Cancel_Button(QWidget* form, QWidget* button);
// The same over the form's controls as `controls` indexed them: a service that has indexed the
// form for its own work does not index it again.
QWidget* MDL_Cancel_Button(const FormControls& controls);
void MDL_Set_Cancel_Button(const FormControls& controls, QWidget* button);
