// The mouse as the tests drive it into a text box: a click at the point where the caret would
// stand before a given character, as a clerk clicks into the middle of what a box holds.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <optional>

// The point of a line box where a click puts the caret before character `at` of its text (the
// text may run right to left, so the box is walked across rather than measured); none when no
// point inside the box does.
inline std::optional<QPoint> caretPoint(QLineEdit* box, int at)
{
    const int middle = box->height() / 2;
    for (int x = 1; x < box->width() - 1; ++x) {
        if (box->cursorPositionAt(QPoint(x, middle)) == at)
            return QPoint(x, middle);
    }
    return std::nullopt;
}

// The same in a plain text box, in the coordinates of its viewport (which takes the mouse).
inline QPoint caretPoint(const QPlainTextEdit* box, int at)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(at);
    return box->cursorRect(cursor).center();
}

// A left click there, and whatever the box left for after the click has run: a selection made
// after the click would then be seen by the test, as the clerk's next key sees it.
inline void clickAt(QWidget* target, QPoint point)
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
    QApplication::processEvents();
}

// A click before character `at` of a line or plain text box; false when no point of a line box
// puts the caret there.
inline bool clickBefore(QWidget* box, int at)
{
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        clickAt(text->viewport(), caretPoint(text, at));
        return true;
    }
    auto* line = qobject_cast<QLineEdit*>(box);
    const std::optional<QPoint> point = line ? caretPoint(line, at) : std::nullopt;
    if (point)
        clickAt(line, *point);
    return point.has_value();
}
