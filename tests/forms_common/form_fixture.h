// The test form shown and active on the offscreen screen, with a scripted prompter.
#pragma once

#include "support/scripted_prompter.h"
#include "test_form.h"

#include "core/globals.h"
#include "core/helper_object.h"

#include <QApplication>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class ShownForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Today = QStringLiteral("1394/06/01");
        form = std::make_unique<TestForm>();
        show(form.get());
    }

    static void show(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Lets the hotkey timer run the click that a shortcut left it (the timer stops after it).
    static void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return !frmLoad()->timHotkey->isActive(); }, 5000));
        QCoreApplication::processEvents();
    }

    static void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(target, key, modifiers);
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    ScriptedPrompter prompter;
    std::unique_ptr<TestForm> form;
};
