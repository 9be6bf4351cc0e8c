// User passwords at rest: one-way Argon2id hashes (libsodium's string form, salt and limits
// inside). A password is only ever hashed or checked against a hash; nothing can turn a stored
// value back into the password.
#pragma once

#include <QString>

// The longest stored form a hash takes; the password column must hold at least this.
constexpr int PasswordHashMaxLength = 127;

// A new salted hash of `password`, with the interactive limits; empty when the library could not
// make one (out of memory). Two calls with the same password give different texts.
QString MDL_Password_Hash(const QString& password);

// True when `typed` is the password `stored` was made from. A stored value that is not a hash of
// this kind (empty, cut short, an old encoded password) never matches.
bool MDL_Password_Verify(const QString& typed, const QString& stored);
