// Where text lands on a right-to-left line, as a label or a grid cell of the program draws it.
#pragma once

#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

// The left edge of character `at` of `text` laid out on one right-to-left line; -1 when it
// draws nothing.
inline qreal leftEdgeOf(const QString& text, int at)
{
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(at, 1);
    return runs.isEmpty() ? -1 : runs.first().boundingRect().left();
}
