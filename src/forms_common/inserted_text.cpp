#include "forms_common/inserted_text.h"

#include "core/control_chars.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace {

// A clerk pastes one value, at most with the words around it: a cell, a line of a statement or
// of a letter, "ACC-5566". The longest box typed into this way (an address's free text) holds
// 200 characters. A thousand characters are several such lines and type in a moment; a clipboard
// longer than that holds a document, not a value, and is typed no further than its first
// thousand characters.
constexpr qsizetype MostTypedCharacters = 1000;

// The box of `within` its window's focus is on, or the box itself without `within`; none once
// the focus has gone elsewhere.
QLineEdit* insertionTarget(QLineEdit* box, const QWidget* within)
{
    auto* focused = qobject_cast<QLineEdit*>(box->window()->focusWidget());
    if (focused == box || (focused && within && within->isAncestorOf(focused)))
        return focused;
    return nullptr;
}

void typeInsertedCharacter(QLineEdit* box, QChar c)
{
    const int key = c.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &release);
}

// A box full to its length with nothing chosen to be typed over refuses every character, and a
// refused key moves nothing on: the rest of a text would be typed for nothing.
bool takesNoMore(const QLineEdit* box)
{
    return box->text().size() >= box->maxLength() && !box->hasSelectedText();
}

void typeInsertedText(QLineEdit* box, const QString& text, QWidget* within)
{
    const QPointer<QLineEdit> origin(box);
    const QPointer<QWidget> scope(within);
    bool typedOne = false;
    for (const QChar c : QStringView(text).left(MostTypedCharacters)) {
        // A key of the text may close the window (a host's handler) or move the focus on.
        if (!origin || (within && !scope))
            return;
        QLineEdit* target = insertionTarget(origin, scope);
        // The first key is typed whatever the box holds: it may still change how the box shows
        // it (an amount entered by a click goes plain).
        if (!target || (typedOne && takesNoMore(target)))
            return;
        if (!MDL_Is_Control_Char(c)) {
            typeInsertedCharacter(target, c);
            typedOne = true;
        }
    }
}

// A drop or a middle click types into the box as a click there leaves it: the focus a click
// gives, then the click's own press and release. Placing the caret alone is not the click: a box
// may do more as the click ends (a date's part entered by a click selects its digits, so that a
// full part takes what is typed over it).
void clickWherePointed(QLineEdit* box, const QPoint& point)
{
    if (box->window()->focusWidget() != box)
        box->setFocus(Qt::MouseFocusReason);
    const QPoint global = box->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &release);
}

bool typePasteKey(QLineEdit* box, QKeyEvent* key, QWidget* within)
{
    if (!key->matches(QKeySequence::Paste))
        return false;
    typeInsertedText(box, QGuiApplication::clipboard()->text(), within);
    return true;
}

bool typeDrop(QLineEdit* box, QDropEvent* drop, QWidget* within)
{
    // Text moved within the box is text the box already took.
    if (!drop->mimeData()->hasText() || drop->source() == box)
        return false;
    clickWherePointed(box, drop->position().toPoint());
    // Copied, never moved: what the box's keys refuse stays where it came from.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    typeInsertedText(box, drop->mimeData()->text(), within);
    return true;
}

bool typeCommit(QLineEdit* box, QInputMethodEvent* input, QWidget* within)
{
    if (input->commitString().isEmpty())
        return false;
    if (input->replacementLength() > 0)
        box->setSelection(box->cursorPosition() + input->replacementStart(), input->replacementLength());
    typeInsertedText(box, input->commitString(), within);
    // What the input method still composes stays its own.
    QInputMethodEvent composing(input->preeditString(), input->attributes());
    QCoreApplication::sendEvent(box, &composing);
    return true;
}

// The box's own menu, whose Paste types the clipboard. Qt connects the menu's Paste to the box's
// paste() by name.
bool showTypingMenu(QLineEdit* box, QContextMenuEvent* request, QWidget* within)
{
    if (box->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    QMenu* menu = box->createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (QObject::disconnect(action, SIGNAL(triggered()), box, SLOT(paste()))) {
            const QPointer<QWidget> scope(within);
            QObject::connect(action, &QAction::triggered, box, [box, scope] {
                typeInsertedText(box, QGuiApplication::clipboard()->text(), scope);
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(request->globalPos());
    return true;
}

bool typeMiddlePaste(QLineEdit* box, QMouseEvent* release, QWidget* within)
{
    if (release->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return false;
    clickWherePointed(box, release->position().toPoint());
    typeInsertedText(box, QGuiApplication::clipboard()->text(QClipboard::Selection), within);
    return true;
}

class InsertedTextTyping : public QObject {
public:
    explicit InsertedTextTyping(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == m_box && MDL_Type_Insertion(m_box, event);
    }

private:
    QLineEdit* m_box;
};

}

bool MDL_Type_Insertion(QLineEdit* box, QEvent* event, QWidget* within)
{
    // A read-only box takes nothing by any way, as Qt has it.
    if (!box || box->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return typePasteKey(box, static_cast<QKeyEvent*>(event), within);
    case QEvent::Drop:
        return typeDrop(box, static_cast<QDropEvent*>(event), within);
    case QEvent::InputMethod:
        return typeCommit(box, static_cast<QInputMethodEvent*>(event), within);
    case QEvent::ContextMenu:
        return showTypingMenu(box, static_cast<QContextMenuEvent*>(event), within);
    case QEvent::MouseButtonRelease:
        return typeMiddlePaste(box, static_cast<QMouseEvent*>(event), within);
    default:
        return false;
    }
}

void MDL_Type_Inserted_Text(QLineEdit* box)
{
    if (box)
        box->installEventFilter(new InsertedTextTyping(box));
}
