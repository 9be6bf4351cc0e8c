// Finding the windows a test opened without keeping a pointer: those the program shows by itself.
#pragma once

#include <QApplication>
#include <QSet>
#include <QWidget>

// The visible top-level window of type W, or nullptr.
template <class W>
W* visibleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<W*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Every visible top-level window: what a step opened is the set after it less the set before.
inline QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown.insert(window);
    }
    return shown;
}
