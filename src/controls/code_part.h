// The pieces the look-up controls are made of: a frame with a border style, and a code part (a
// caption, a box of digits for the code, a read-only box that shows the code's name and a finder
// button "..."), laid out from right to left as the user reads them; and the control of one code
// part that the look-up boxes, the group box and the goods box are.
#pragma once

#include "controls/input_control.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

class FramedControl : public InputControl {
    Q_OBJECT
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
public:
    // 0 no border, 1 a single line.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

protected:
    explicit FramedControl(QWidget* parent);
    // The row the parts go into.
    QHBoxLayout* row() const { return m_row; }
    Setting borderStyleSetting();

private:
    void applyBorder();

    QFrame* m_frame = nullptr;
    QHBoxLayout* m_row = nullptr;
    int m_borderStyle = 0;
};

struct CodePart {
    QLabel* label = nullptr;
    ControlBox* code = nullptr;
    QLineEdit* name = nullptr;
    QToolButton* finder = nullptr;

    // Code box, name box, finder button and caption, named after the control's convention:
    // "TxT_<index>" and "CmdFindB_<index>", with "TxTHesab" and "Label1" indexed too when
    // `indexedName` is set. The code box takes the focus look; the name box never takes the focus.
    static CodePart make(QWidget* parent, const QString& caption, int maxLength, int index, bool indexedName);
    // Adds them to the row: caption, code, name (stretched by `nameStretch`), finder.
    void addTo(QHBoxLayout* row, int codeStretch, int nameStretch) const;
};

// A control of one code part in a frame: the look-up boxes, the group box and the goods box. It
// shows the code's name as Text, raises Selected, and takes the keys of the code box and of the
// finder button alike: Enter runs enterPressed(), F4 and the button open the finder, Esc goes to
// the host's exit or cancel, and only digits are typed.
class CodeFinderBox : public FramedControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    ControlBox* TxT = nullptr;
    QToolButton* CmdFindB = nullptr;
    QLineEdit* TxTHesab = nullptr;
    QLabel* Label1 = nullptr;

    // The name shown.
    QString Text() const;
    void setText(const QString& name);

    // Empties the code and the name.
    Q_INVOKABLE virtual void Clear();

Q_SIGNALS:
    void Selected();

protected:
    // The code and the name share what the caption and the button leave in the proportion
    // codeStretch : nameStretch.
    CodeFinderBox(const QString& caption, int maxLength, int codeStretch, int nameStretch, QWidget* parent);

    // Enter: a typed code is accepted (Selected), an empty box opens the finder.
    virtual void enterPressed();
    // The code box was left; its plain look is back.
    virtual void codeLeft() = 0;
    // Opens the finder; Selected is raised when it chose a code.
    virtual void runFinder() = 0;

    // A setting kept as a box's text.
    Setting boxSetting(const char* key, QLineEdit* box);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QKeyEvent* event, bool inCodeBox);
};

// The code box's focus look: bold on entry, plain on leaving; `left` runs after the plain look.
void MDL_Code_Box_Looks(ControlBox* box, std::function<void()> left = {});

// A character typed into a code box: digits of any script go in as Latin digits, any other
// character is dropped. True when the key was taken (the box does not type it itself).
bool MDL_Code_Box_Typed(ControlBox* box, QKeyEvent* event);

// The keys of a code box with a finder, which its finder button hands on as well: Enter runs
// `enter`, F4 the finder, Esc goes to the host's exit or cancel, and only digits are typed.
// True when the key was taken.
bool MDL_Finder_Box_Key(QWidget* control, ControlBox* box, QKeyEvent* event, bool inCodeBox,
                        const std::function<void()>& enter, const std::function<void()>& finder);
