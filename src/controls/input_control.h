// What every input control shares: the settings its host keeps with the host's layout (only
// those that differ from their defaults, read back when the host is built), events raised to
// the host by name with the arguments the host may change, Esc handed to the host's exit or
// cancel button, and the edit box its parts are made of.
//
// A host reaches a control's event in either of two ways: it connects to the control's Qt signal
// of the event's name, or it declares a public slot named after the control and the event,
// "Z_Date_1_KeyLost()", or for an element of a control array the array's name and the event with
// the element's index first, "Z_Price_KeyPress(int Index, int& KeyAscii)". Arguments the host may
// change are references; a handler that sets a key to 0 drops it.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <initializer_list>

class Connection;

// The connection key z_Con of a control that reads a table: "Con_H" (the default), "ConH" or
// "Con". The connection is chosen by bind(), when the settings have been read.
struct ConnectionKey {
    QString key = QStringLiteral("Con_H");
    Connection* bound = nullptr;

    void bind();
    // The bound connection; while the key names none, one that runs nothing.
    Connection& connection() const;
};

class InputControl : public QWidget {
    Q_OBJECT
public:
    explicit InputControl(QWidget* parent = nullptr);

    // Applies the host's saved settings in the control's own order; a key the bag lacks takes
    // its default. A host calls it once, right after creating the control, before it sets values.
    void ReadProperties(const QVariantMap& bag);
    // The settings that differ from their defaults: what the host keeps.
    QVariantMap WriteProperties();

Q_SIGNALS:
    // A property was set through its setter: the host's kept settings may be out of date.
    void PropertyChanged(const QString& name);

protected:
    struct Setting {
        const char* key;
        QVariant defaultValue;  // invalid: the host's own (a font not set on the control)
        std::function<QVariant()> read;
        std::function<void(const QVariant&)> apply;
    };
    // The control's settings in the order they are read and written.
    virtual QList<Setting> settings() = 0;
    // Runs after the last setting was applied.
    virtual void settingsRead() {}

    void propertyChanged(const char* name);
    // A property's setter that only stores the value: stores it and tells the host.
    template <typename Member, typename Value>
    void storeProperty(Member& member, const Value& value, const char* name)
    {
        member = value;
        propertyChanged(name);
    }

    // Raises the event: the control's signal of that name, then the host's handler. `arguments`
    // point at the event's values, in the signal's order; handlers may change them.
    void raise(const char* event, std::initializer_list<void*> arguments = {});

    // The font setting: stored only when the control carries a font of its own.
    Setting fontSetting();
    Setting enabledSetting(bool defaultValue = true);
    Setting connectionKeySetting(ConnectionKey& key);
};

// An edit box of an input control. The control hears of its focus after Qt's own handling (so
// the control's selection wins), and of its keys before the box acts on them; Tab and Shift+Tab
// come as keys too. A key callback returns true when it took the key. Text pasted, dropped or
// committed by an input method comes as the keys that type it, into whichever box of the control
// the focus moves to as they are typed.
class ControlBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ControlBox(QWidget* parent = nullptr);

    std::function<void()> onFocusIn;
    std::function<void()> onFocusOut;
    std::function<bool(QKeyEvent*)> onKeyPress;
    std::function<bool(QKeyEvent*)> onKeyRelease;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    // A left button gone down on the box, once the box has put the caret under it.
    std::function<void()> onPress;

    // How the box last took the focus (a click, Tab, the program).
    Qt::FocusReason focusReason() const { return m_focusReason; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The input control the box is a part of.
    QWidget* control() const;

    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
};

// The character a key types as the controls read it (KeyAscii): 13 Enter, 8 Backspace, 27 Esc,
// 9 Tab, 1 to 26 Ctrl+letters, else the character's code; 0 for a key that types nothing.
int MDL_Key_Ascii(const QKeyEvent* event);
// The key code of the key events (KeyCode): the Qt key; Shift+Tab reads as Tab with Shift.
int MDL_Key_Code(const QKeyEvent* event);
// The modifiers as the key events pass them (Shift): Qt::KeyboardModifiers without the keypad flag.
int MDL_Key_Shift(const QKeyEvent* event);

// The number at the start of a part's text, as a whole number; Persian and Arabic-Indic digits
// count. An empty text, or one that starts with anything else, is 0.
qint64 MDL_Part_Value(const QString& text);

// The connection a control's key names, compared without regard to case: "Con_H" the program
// database, "ConH" the accounting database, "Con" the common database; none for any other key,
// and none while the common database is not open.
Connection* MDL_Connection_Of_Key(const QString& key);
