// Reading back what the program wrote to its log files in the error folder.
#pragma once

#include "core/globals.h"

#include <QFile>
#include <QStringList>

// Senders (the fifth field) of the records in a log file of g_Path_Error, in order.
inline QStringList loggedSenders(const QString& fileName = QStringLiteral("Log.log"))
{
    QFile file(g_Path_Error + fileName);
    QStringList senders;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return senders;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        senders << line.split(QLatin1Char('\t')).value(4);
    return senders;
}
