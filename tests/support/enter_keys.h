// A window walked by its keys as a clerk walks it: shown and active, Enter pressed in one control
// after another, the focus checked after each.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Shows `window` and makes it the active one, as opening it from the menu does.
inline void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Whether the focus is in `control`: a box made of several parts holds it in one of them, a list
// that Enter opened in its open list.
inline bool holdsFocus(const QWidget* control)
{
    const QWidget* focused = QApplication::focusWidget();
    if (!control || !focused)
        return false;
    if (const auto* list = qobject_cast<const QComboBox*>(control); list && list->view()
        && (focused == list->view() || list->view()->isAncestorOf(focused)))
        return true;
    return focused == control || control->isAncestorOf(focused);
}

// Puts the focus in `control` and presses `key` there; the control that has the focus afterwards.
inline QWidget* pressIn(QWidget* control, Qt::Key key = Qt::Key_Return, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A list the last Enter opened is closed first, as a clerk's click elsewhere closes it.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    control->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
}

// One Enter: pressed in `from`, the focus must land in `to`.
struct EnterMove {
    const char* what;
    QWidget* from;
    QWidget* to;
};

inline void expectEnterMoves(const std::vector<EnterMove>& moves)
{
    for (const EnterMove& move : moves) {
        SCOPED_TRACE(move.what);
        QWidget* landed = pressIn(move.from);
        EXPECT_TRUE(holdsFocus(move.to)) << "landed in " << (landed ? landed->objectName().toStdString() : std::string("nothing"))
                                         << " instead of " << move.to->objectName().toStdString();
    }
}

// Esc and F12 each close a window of type W made afresh, pressed in the control `in` gives.
template <class W>
void expectEscAndF12Close(const std::function<QWidget*(W&)>& in)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F12}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Esc" : "F12");
        W window;
        showActive(&window);
        pressIn(in(window), key);
        EXPECT_FALSE(window.isVisible());
    }
}

