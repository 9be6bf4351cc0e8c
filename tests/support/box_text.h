// The text an entry box shows, whether the window made it a line or a plain text box.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

inline QString shownText(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}
