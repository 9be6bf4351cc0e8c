/*
 * Makes and checks password hashes with libsodium: both routines first see that the library has
 * started, then hold the password's UTF-8 bytes in a self-wiping copy while the library works on
 * them.
 */
#include "shell/passwords.h"

#include <QByteArray>
#include <cstring>
#include <sodium.h>

namespace {

bool passwordsSodiumReady()
{
    // sodium_init returns 0 on the first start, 1 when already started and -1 on failure; the
    // static keeps that one answer for later calls.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Wipes the bytes of a password copy when it goes out of scope.
class Secret {
public:
    explicit Secret(const QString& text)
        : m_bytes(text.toUtf8())
    {
    }
    ~Secret() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;

    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

}

static_assert(crypto_pwhash_STRBYTES - 1 == PasswordHashMaxLength);

QString MDL_Password_Hash(const QString& password)
{
    if (!passwordsSodiumReady())
        return {};
    const Secret secret(password);
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool MDL_Password_Verify(const QString& typed, const QString& stored)
{
    // The length limit keeps the copy below inside the buffer: Latin-1 gives at most one byte per
    // character, so 127 bytes fit in 128 and the last one stays zero.
    if (!passwordsSodiumReady() || stored.isEmpty() || stored.size() > PasswordHashMaxLength)
        return false;
    // The library reads the stored text up to its terminating zero within a fixed-size buffer.
    char hash[crypto_pwhash_STRBYTES] = {};
    const QByteArray latin = stored.toLatin1();
    memcpy(hash, latin.constData(), size_t(latin.size()));
    const Secret secret(typed);
    return crypto_pwhash_str_verify(hash, secret.data(), secret.size()) == 0;
}
