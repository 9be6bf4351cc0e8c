// The shortcut bars of the main window: eighteen buttons per user and program kind, nine in the
// upper bar MDI_SCT(0) and nine in the lower bar MDI_SCT(1), each opening one window of the
// window table by its key. The buttons are the rows of User_SC in the common database.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QtGlobal>

class QAbstractButton;
class QPushButton;

constexpr int ShortcutButtons = 18;
constexpr int ShortcutsPerBar = 9;

struct ShortcutRow {
    int Index_Sc = 0;
    QString Caption;
    QString ToolTip;
    QString Name_Form;
};

// The rows of a user and program kind in button order; false when they could not be read.
bool MDL_Read_Shortcuts(qint32 userId, qint32 programKind, QList<ShortcutRow>& rows);

// Fills the buttons from rows in Index_Sc order: the rows are walked together with the buttons,
// a row filling the button of its index. A row whose index has been passed (a second row of one
// index, an index above 17) stops the walk, so the buttons after it stay empty.
void MDL_Fill_Shortcut_Buttons(const QList<ShortcutRow>& rows, const QList<QAbstractButton*>& buttons);

// A loaded button: caption "<caption>-<index>", the tool tip, and the window key as its "Tag".
void MDL_Set_Shortcut_Button(QAbstractButton* button, int index, const QString& caption,
                             const QString& toolTip, const QString& key);
void MDL_Clear_Shortcut_Button(QAbstractButton* button);
QString MDL_Shortcut_Key(const QAbstractButton* button);

// A click: opens the button's window; an empty button under the master login opens the report
// of printed receipt sheets.
void MDL_Shortcut_Click(const QAbstractButton* button);

// Records the button and its index and pops up frmLoad's shortcut menu at `globalPos`.
void MDL_Shortcut_Menu(int index, QAbstractButton* button, const QPoint& globalPos);
// Whether the current user may change the bar (the shortcut right, or the master login).
bool MDL_Shortcuts_Editable();

// One bar, MDI_SCT(n), with its nine buttons Cmd_SC(n*9) to Cmd_SC(n*9+8), left to right in
// index order. It takes the focus so the digit keys reach it.
class ShortcutBar : public QFrame {
    Q_OBJECT
public:
    ShortcutBar(int barIndex, QWidget* parent = nullptr);
    const QList<QPushButton*>& buttons() const { return m_buttons; }

Q_SIGNALS:
    void digitPressed(int index);  // "0" to "9", in Latin or Persian digits
    void buttonClicked(int index);
    void menuRequested(int index, const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QPushButton*> m_buttons;
};
