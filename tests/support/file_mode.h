// The permission bits of a file, as `ls -l` shows them; -1 when it cannot be read.
#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

inline int fileMode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}
