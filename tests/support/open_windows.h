// Finding the windows a test opened without keeping a pointer: those the program shows by itself.
#pragma once

#include "forms_common/form_show.h"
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

// Whether forEachRegisteredWindow only builds each registered form or also shows it as the
// program does (MDL_Show_Child, without a modal loop in tests); a list always shows itself.
enum class FormOpening { Built, Shown };

// Builds every registered window and hands it to `check` with its key, then opens every registered
// list and hands over the window it shows, named "list N", closing it after. False as soon as a
// list does not open.
inline bool forEachRegisteredWindow(const std::function<void(QWidget*, const QString&)>& check,
                                    FormOpening opening = FormOpening::Built)
{
    for (const QString& key : MDL_Registered_Form_Keys()) {
        std::unique_ptr<QWidget> form(MDL_Build_Form(key, nullptr));
        if (form && opening == FormOpening::Shown)
            MDL_Show_Child(form.get());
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

// The windows a window made for itself (a document's line dialog), shown or not.
inline QList<QWidget*> windowsMadeBy(const QWidget* window)
{
    QList<QWidget*> made;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isWindow())
            made << child;
    }
    return made;
}
