// Copied text put into a box the ways a clerk puts it there without typing it, each from a point
// of the box: the paste key after a click there, the Paste of the box's own menu opened there and
// clicked, and a drop let go there.
#pragma once

#include "support/mouse_caret.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

// The text dropped at the point, from outside the window; the action the box took the drop with.
inline Qt::DropAction dropText(QLineEdit* box, QPoint at, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    QApplication::processEvents();
    return drop.dropAction();
}

// A way in, and the pointing it starts from: typing after that pointing is what the text put in
// must leave. The paste key follows a click, the menu a right click; a drop is let go where a
// click would have been.
struct PasteWay {
    const char* name;
    void (*point)(QWidget* box, QPoint at);
    void (*putIn)(QLineEdit* box, QPoint at, const QString& text);
};

inline void rightClickAt(QWidget* box, QPoint at)
{
    QTest::mousePress(box, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(box, Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

inline const PasteWay PasteWays[] = {
    {"Ctrl+V", clickAt,
     [](QLineEdit* box, QPoint at, const QString& text) {
         clickAt(box, at);
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
         QApplication::processEvents();
     }},
    {"the box's menu", rightClickAt,
     [](QLineEdit* box, QPoint at, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         // The right button's press gives the focus and opens the menu.
         QTest::mousePress(box, Qt::RightButton, Qt::NoModifier, at);
         QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
         QCoreApplication::sendEvent(box, &request);
         // Menus opened before are closed, and go only as the event loop deletes them.
         QMenu* menu = nullptr;
         for (QMenu* shown : box->findChildren<QMenu*>()) {
             if (shown->isVisible())
                 menu = shown;
         }
         ASSERT_TRUE(menu);
         // Opened where the button went down, over no item, the menu lets the release go by.
         QTest::mouseRelease(menu, Qt::RightButton, Qt::NoModifier, menu->mapFromGlobal(box->mapToGlobal(at)));
         ASSERT_TRUE(menu->isVisible());
         const QList<QAction*> actions = menu->actions();
         const auto paste = std::find_if(actions.begin(), actions.end(),
                                         [](QAction* a) { return a->text().startsWith(QStringLiteral("&Paste")); });
         ASSERT_NE(paste, actions.end());
         QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(*paste).center());
         QApplication::processEvents();
         // The platform the tests run on leaves no window active once a popup has gone; a
         // desktop gives the window back its keys.
         if (!QApplication::activeWindow()) {
             box->window()->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
         }
     }},
    {"a drop", clickAt,
     [](QLineEdit* box, QPoint at, const QString& text) { EXPECT_EQ(dropText(box, at, text), Qt::CopyAction); }},
};
