/*
 * Appends each record to a log file as one UTF-8 line of TAB-separated fields. MDL_Append_Log
 * takes its place from MDL_Log_Folder and passes each field through oneLine before joining.
 */
#include "core/logs.h"

#include "core/clock.h"
#include "core/globals.h"
#include "core/persian_calendar.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <unistd.h>

QString MDL_Log_Date()
{
    return g_Today.isEmpty() ? persianDate(MDL_Now().date()) : g_Today;
}

QString MDL_Log_Folder()
{
    QString folder = g_Path_Error.isEmpty() ? MDL_Program_Folder() + QStringLiteral("/Error/") : g_Path_Error;
    // A set path may end in a backslash; it too counts as ended, so no slash is added.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

namespace {

QString oneLine(QString field)
{
    // A whole run becomes one blank: "a\r\n\tb" is written as "a b".
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    return field.replace(breaks, QStringLiteral(" "));
}

}

bool MDL_Append_Log(const QString& fileName, const QStringList& fields)
{
    const QString folder = MDL_Log_Folder();
    if (!QDir().mkpath(folder))
        return false;
    // Records name users, databases and statements: a new log is readable by its owner only.
    const int fd = ::open(QFile::encodeName(QDir(folder).filePath(fileName)).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    QFile file;
    // QFile owns the descriptor only once this open succeeds, and then closes it on leaving scope;
    // after a failure it must be closed by hand.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    QStringList cleaned;
    cleaned.reserve(fields.size());
    for (const QString& field : fields)
        cleaned << oneLine(field);
    const QByteArray line = cleaned.join(QLatin1Char('\t')).toUtf8() + '\n';
    return file.write(line) == line.size();
}
