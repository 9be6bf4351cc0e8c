// A file chosen for a restore, in any bytes: checked as the restore window checks it before
// anything is touched, for the common database and for the program's own. A file found sound
// opens, and the check never changes it.
#include "fuzz_support.h"

#include "core/backup_restore.h"
#include "core/globals.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString file = Fuzz::programFolder() + QStringLiteral("/chosen.BAK");
    Fuzz::writeFile(file, bytes);
    for (const QString& database : {g_DBName, QStringLiteral("E_Velmaris")}) {
        const BackupOutcome outcome = MDL_Check_Backup(database, file);
        Fuzz::require(outcome.ok || outcome.badInput, "a damaged backup was reported as a program fault");
    }
    QFile check(file);
    Fuzz::require(check.open(QIODevice::ReadOnly) && check.readAll() == bytes, "checking a backup changed it");
    return 0;
}
