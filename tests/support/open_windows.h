// Finding the windows a test opened without keeping a pointer: those the program shows by itself.
#pragma once

#include "shell/window_table.h"

#include <QApplication>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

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

// Builds every registered window and hands it to `check` with its key, then opens every registered
// list and hands over the window it shows, named "list N", closing it after. False as soon as a
// list does not open.
inline bool forEachRegisteredWindow(const std::function<void(QWidget*, const QString&)>& check)
{
    for (const QString& key : MDL_Registered_Form_Keys()) {
        std::unique_ptr<QWidget> form(MDL_Build_Form(key, nullptr));
        check(form.get(), key);
    }
    for (const qint32 list : MDL_Registered_Lists()) {
        const QSet<QWidget*> before = shownWindows();
        if (!MDL_Open_Registered_List(list))
            return false;
        for (QWidget* window : shownWindows() - before) {
            check(window, QStringLiteral("list %1").arg(list));
            window->close();
        }
    }
    return true;
}
