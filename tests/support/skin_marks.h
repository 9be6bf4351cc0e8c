// The shipped skins in a test's program folder, and what a tick box or an option shows of its
// state as the skin draws it.
#pragma once

#include "support/build_paths.h"

#include <QAbstractButton>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

// Copies the shipped skin template into the program folder: the windows built afterwards wear
// the skins the program gives them.
inline bool shipSkins(const QString& programFolder)
{
    return QDir(programFolder).mkpath(QStringLiteral("skins"))
           && QFile::copy(BuildPaths::source(QStringLiteral("resources/skins/skin.qss")),
                          programFolder + QStringLiteral("/skins/skin.qss"));
}

// The colour in the middle of the box's indicator (a tick box's square, an option's circle) as
// drawn: a ticked box or a chosen option shows its mark there, an empty one its ground.
inline QColor indicatorMiddle(QAbstractButton* box)
{
    box->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(box);
    const QStyle::SubElement indicator =
        qobject_cast<QRadioButton*>(box) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    const QRect drawn = box->style()->subElementRect(indicator, &option, box);
    return box->grab().toImage().pixelColor(drawn.center());
}
