// The keyboard as the tests drive it: characters typed one by one into the focused widget
// (Persian letters and digits included, which QTest's typing does not take).
#pragma once

#include "core/helper_object.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// Types each character of `text` into the focused widget as a key press with that text.
inline void typeText(const QString& text)
{
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        const int key = c.unicode() < 128 && c.isLetterOrNumber() ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// A Ctrl key pressed on `target`; returns once the button it stands for has been clicked. The
// click runs from the hotkey timer, which a loaded machine (or a sanitized build) may not reach
// within any fixed wait.
inline void pressHotkey(QWidget* target, Qt::Key key)
{
    QTest::keyClick(target, key, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmLoad()->timHotkey->isActive(); }, 10000));
    QApplication::processEvents();
}
