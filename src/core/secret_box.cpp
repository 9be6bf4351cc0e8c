/*
 * Encrypts short texts with libsodium's secretbox under a random key that lives in a file of its
 * own. Key and caller data reach the disk through one helper, which fills and syncs a temporary
 * file beside the target. A rename then publishes data over whatever was there, while a hard link
 * publishes a key, which must not replace an existing one. A caller first obtains the key and
 * passes it to seal or open, so both need the same key file.
 */
#include "core/secret_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sodium.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool sodiumReady()
{
    // The function-local static runs sodium_init once, on first use and thread-safely. It returns
    // 0 or 1 on success and -1 on failure, and that outcome is kept for the life of the process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

void setReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

// Fills a temporary file beside `path` (created owner-only) and leaves it closed on disk.
// Returns its name, empty on failure.
QString writeTemporary(const QString& path, const QByteArray& data, QString* reason)
{
    // The name is built from the full target path because rename and link both need source and
    // target on one file system.
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    // Otherwise the destructor would delete the file before the caller can rename or link it. From
    // here on, a failing path has to remove the file by name itself.
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        setReason(reason, temporary.errorString());
        return {};
    }
    const QString name = temporary.fileName();
    // The order matters: permissions are narrowed before the first byte is written, and flush
    // hands Qt's buffer to the system before fsync forces it to disk. A short write counts as
    // failure.
    const bool written = temporary.setPermissions(OwnerOnly) && temporary.write(data) == data.size()
                         && temporary.flush() && ::fsync(temporary.handle()) == 0;
    if (!written) {
        setReason(reason, temporary.errorString());
        temporary.close();
        QFile::remove(name);
        return {};
    }
    temporary.close();
    return name;
}

std::optional<QByteArray> readKey(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setReason(reason, file.errorString());
        return std::nullopt;
    }
    // Asking for 33 bytes when the key has 32 exposes a file that is too long without reading it
    // whole. A short or failed read misses the size as well.
    QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES) {
        setReason(reason, QStringLiteral("the key file has the wrong size"));
        return std::nullopt;
    }
    // A key left readable by others is tightened rather than refused: the settings stay usable.
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & others)
        file.setPermissions(OwnerOnly);
    return key;
}

// Publishes a new key only when none exists: a hard link fails on an existing name, so two
// workstations starting together keep one key between them.
bool createKey(const QString& path, QString* reason)
{
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    const QString temporary = writeTemporary(path, key, reason);
    // The key is wiped as soon as it is on disk. It is not handed back from here, since the file
    // that ends up at `path` may hold another process's key.
    sodium_memzero(key.data(), size_t(key.size()));
    if (temporary.isEmpty())
        return false;
    const int linked = ::link(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData());
    // Saved at once, because the remove below may overwrite errno.
    const int linkError = errno;
    // After a successful link both names refer to the same file, so dropping the temporary name
    // leaves the key in place.
    QFile::remove(temporary);
    // EEXIST counts as success: a key is there, and readKey will return that one.
    if (linked != 0 && linkError != EEXIST) {
        setReason(reason, QString::fromLocal8Bit(std::strerror(linkError)));
        return false;
    }
    return true;
}

}

bool MDL_Write_Owner_Only(const QString& path, const QByteArray& data, QString* reason)
{
    const QString temporary = writeTemporary(path, data, reason);
    if (temporary.isEmpty())
        return false;
    // The rename also carries the owner-only permissions of the new file over, whatever the
    // replaced file had.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        setReason(reason, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

std::optional<QByteArray> MDL_Secret_Key(const QString& path, bool create, QString* reason)
{
    if (!sodiumReady()) {
        setReason(reason, QStringLiteral("the encryption library could not start"));
        return std::nullopt;
    }
    // Creation depends on the file being absent. A key file of the wrong size goes to readKey and
    // is refused, not overwritten, since a new key could not open texts sealed earlier.
    if (!QFileInfo::exists(path)) {
        if (!create) {
            setReason(reason, QStringLiteral("the key file is missing"));
            return std::nullopt;
        }
        if (!createKey(path, reason))
            return std::nullopt;
    }
    return readKey(path, reason);
}

QString MDL_Secret_Seal(const QString& plain, const QByteArray& key)
{
    // An empty result means failure: even an empty text seals to 40 bytes before base64.
    if (!sodiumReady() || key.size() != crypto_secretbox_KEYBYTES)
        return {};
    QByteArray message = plain.toUtf8();
    // Layout is nonce (24 bytes), authentication tag (16), then cipher text as long as the
    // message. A 5-byte text gives 45 bytes, or 60 base64 characters.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // Each call needs a fresh nonce, because reusing one with the same key would break the
    // encryption. The same text therefore seals differently each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
                          quint64(message.size()), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(message.data(), size_t(message.size()));
    return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> MDL_Secret_Open(const QString& sealed, const QByteArray& key)
{
    if (!sodiumReady() || key.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(sealed.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // The lower bound keeps the sizes computed below from going negative. Exactly 40 bytes is a
    // sealed empty text.
    if (!decoded || decoded.decoded.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const QByteArray& box = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const qsizetype cipherSize = box.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // The tag is verified before anything is decrypted, so on failure `plain` holds nothing usable
    // and is dropped.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(cipherSize), nonce, reinterpret_cast<const unsigned char*>(key.constData()))
        != 0)
        return std::nullopt;
    QString text = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return text;
}
