// Finding the windows a test opened without keeping a pointer: those the program shows by itself.
#pragma once

#include <QApplication>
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
