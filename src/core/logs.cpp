#include "core/logs.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QString MDL_Log_Folder()
{
    QString folder = g_Path_Error.isEmpty() ? MDL_Program_Folder() + QStringLiteral("/Error/") : g_Path_Error;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

namespace {

QString oneLine(QString field)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    return field.replace(breaks, QStringLiteral(" "));
}

}

bool MDL_Append_Log(const QString& fileName, const QStringList& fields)
{
    const QString folder = MDL_Log_Folder();
    if (!QDir().mkpath(folder))
        return false;
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QStringList cleaned;
    cleaned.reserve(fields.size());
    for (const QString& field : fields)
        cleaned << oneLine(field);
    const QByteArray line = cleaned.join(QLatin1Char('\t')).toUtf8() + '\n';
    return file.write(line) == line.size();
}
