// Secrets at rest: a text sealed with a key kept in an owner-only file, and the owner-only,
// all-or-nothing file writes both rely on.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Writes `data` to `path` through a temporary file in the same folder that replaces the target
// in one step, so a reader sees the old file or the new one, never a part. The file is readable
// and writable by its owner only. On failure `reason` says why (no secret in it).
bool MDL_Write_Owner_Only(const QString& path, const QByteArray& data, QString* reason);

// The 32-byte key held in `path`. When the file is missing and `create` is set, a random key is
// written there first (owner-only; a key another process wrote at the same moment wins).
// A key file of the wrong size, or one that cannot be read, gives nullopt and a reason.
std::optional<QByteArray> MDL_Secret_Key(const QString& path, bool create, QString* reason);

// Seals a text: base64 of a random nonce followed by the authenticated cipher text.
QString MDL_Secret_Seal(const QString& plain, const QByteArray& key);
// Opens a sealed text; nullopt when it is not valid base64, too short, altered or sealed
// with another key.
std::optional<QString> MDL_Secret_Open(const QString& sealed, const QByteArray& key);
