/*
 * Opens the user's INI settings and saves them, restricting the file on both paths: opening only
 * corrects a file that already exists, while saving first creates a missing one, empty and
 * restricted, before sync puts any content in it.
 */
#include "core/user_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions OwnerOnlyPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Qt writes the file through a new file that takes the old one's permissions, so an owner-only
// file stays owner-only through every save.
void makeOwnerOnly(const QString& path, bool create)
{
    if (create && QDir().mkpath(QFileInfo(path).absolutePath())) {
        // O_EXCL lets this succeed only for a missing file, which has mode 0600 from its first
        // moment. When the file exists the call fails and the permission check below takes over.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
    }
    if (QFileInfo::exists(path) && QFile::permissions(path) != OwnerOnlyPermissions)
        QFile::setPermissions(path, OwnerOnlyPermissions);
}

}

std::unique_ptr<QSettings> MDL_User_Settings()
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmaris"),
                                                QStringLiteral("Velmaris"));
    makeOwnerOnly(settings->fileName(), false);
    return settings;
}

bool MDL_Save_User_Settings(QSettings& settings)
{
    makeOwnerOnly(settings.fileName(), true);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
