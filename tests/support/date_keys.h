// The date box of a window typed as a clerk types it: the parts from the year on, once without
// Enter and once with Enter after each part.
#pragma once

#include "controls/z_date.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// Both ways give the same date (the year "05", the first of the first month) and, after the
// Enter that leaves the day, the focus on the same control: the Enter after a part that moved on
// by itself goes no further.
inline void expectDateTypedAlikeWithAndWithoutEnter(Z_Date* box)
{
    const auto type = [box](bool enter) {
        box->setText(QStringLiteral("1394/06/15"));
        // A window that has just opened may still move its focus to its first box.
        QTest::qWait(20);
        // Entering the year afresh selects its two digits, as a click on it does.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        box->TxT[0]->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box->TxT[0]);
        for (const QString& part : {QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("01")}) {
            // One key at a time, with the events between them that a clerk's typing leaves.
            for (const QChar digit : part) {
                typeText(digit);
                QCoreApplication::processEvents();
            }
            if (enter)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // A full day stays in the box: the clerk who typed no Enter presses one to leave it.
        if (!enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return std::pair{box->Text(), QApplication::focusWidget()};
    };
    const auto [typed, after] = type(false);
    const auto [entered, afterEnter] = type(true);
    EXPECT_TRUE(typed.endsWith(QStringLiteral("05/01/01"))) << typed.toStdString();
    EXPECT_EQ(entered, typed);
    EXPECT_EQ(afterEnter, after) << (afterEnter ? afterEnter->objectName().toStdString() : std::string("nothing"))
                                 << " instead of " << (after ? after->objectName().toStdString() : std::string("nothing"));
}
