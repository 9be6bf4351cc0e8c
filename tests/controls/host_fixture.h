// The host window shown and active on the offscreen screen, with a scripted prompter, and the
// keyboard as the tests drive it: characters typed one by one (Persian digits included) and
// single keys.
#pragma once

#include "host_form.h"
#include "support/keyboard.h"
#include "support/scripted_prompter.h"

#include "core/globals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// One key pressed and released in the focused widget.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* target = QApplication::focusWidget())
        QTest::keyClick(target, key, modifiers);
}

// Shows the window and makes it the active one; false when it never became active.
inline bool showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Gives the widget the focus as the user's click would.
inline void focus(QWidget* widget)
{
    widget->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Today = QStringLiteral("1394/06/01");
        form = std::make_unique<HostForm>();
        ASSERT_TRUE(showActive(form.get()));
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    ScriptedPrompter prompter;
    std::unique_ptr<HostForm> form;
};
