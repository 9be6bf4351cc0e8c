// The two engines' halves of backup and restore, and the texts they report with. Internal to
// core/backup_restore.cpp, backup_sqlite.cpp and backup_postgres.cpp.
#pragma once

#include "core/backup_restore.h"

#include <QString>
#include <QStringList>

namespace BackupTexts {
const QString MissingFile = QStringLiteral("فايل پشتيبان پيدا نشد:");
const QString UnreadableFile = QStringLiteral("فايل پشتيبان خوانده نمي شود:");
const QString Damaged = QStringLiteral("فايل پشتيبان خراب است يا اصلا فايل پشتيبان نيست:");
const QString OtherDatabase = QStringLiteral("اين فايل، پشتيبان بانك اطلاعاتي %1 نيست:");
const QString SameFile = QStringLiteral("اين فايل خود بانك اطلاعاتي است و نمي توان از آن بازيابي كرد:");
const QString FolderNotWritable = QStringLiteral("در اين پوشه نمي توان نوشت:");
const QString NoDatabase = QStringLiteral("بانك اطلاعاتي %1 پيدا نشد.");
const QString UnknownDatabase = QStringLiteral("بانك اطلاعاتي %1 در اين برنامه نيست.");
const QString Busy = QStringLiteral("بانك اطلاعاتي در دست ايستگاه ديگري است؛ كمي بعد دوباره سعي كنيد.");
const QString SafetyFailed = QStringLiteral("پشتيبان ايمني پيش از بازيابي گرفته نشد؛ بازيابي انجام نشد و "
                                            "اطلاعات دست نخورده ماند.");
const QString Dependents = QStringLiteral("بانكهاي اطلاعاتي ديگري به اين بانك وابسته اند؛ بازيابي انجام نشد و "
                                          "اطلاعات دست نخورده ماند.");
const QString BackupFailed = QStringLiteral("پشتيبانگيري انجام نشد:");
const QString RestoreFailed = QStringLiteral("بازيابي انجام نشد و اطلاعات دست نخورده ماند:");
}

namespace BackupEngine {

// A failure in what the user chose: the text, a line break and the file or folder.
BackupOutcome badInput(const QString& text, const QString& path = QString());
// Any other failure: the text, a line break and the engine's own words.
BackupOutcome failure(const QString& text, const QString& detail = QString());
BackupOutcome success();

// The tables whose presence tells a backup of `database` from anything else.
QStringList signatureTables(const QString& database);
// BackupTexts::FolderNotWritable with the folder when a file cannot be created at `path`.
BackupOutcome probeWritable(const QString& path);
// A partial file beside `target` that no other process writes: a backup is written there and
// moved into place once whole.
QString partialPath(const QString& target);
// Replaces `target` with `partial` in one step.
bool replaceFile(const QString& partial, const QString& target, QString* error);
// Moves `partial` to `path`, or when that name is taken (another workstation's restore in the
// same minute) to the first free numbered name, never replacing a file. The name it got; empty
// on failure, with `error` saying why.
QString placeSafetyFile(const QString& partial, const QString& path, QString* error);
// Creates `safetyPath`'s folder and checks a file can be written there.
BackupOutcome prepareSafetyFolder(const QString& safetyPath);

BackupOutcome sqliteBackup(const QString& database, const QString& file, const BackupProgressFn& progress);
BackupOutcome sqliteCheck(const QString& database, const QString& file);
BackupOutcome sqliteRestore(const QString& database, const QString& file, const QString& safetyPath,
                            const BackupProgressFn& progress);

BackupOutcome pgBackup(const QString& database, const QString& file, const BackupProgressFn& progress);
BackupOutcome pgCheck(const QString& database, const QString& file);
BackupOutcome pgRestore(const QString& database, const QString& file, const QString& safetyPath,
                        const BackupProgressFn& progress);

}
