// What every fuzz target shares: the program's state as a new process holds it, with a program
// folder of its own in a temporary directory and a prompter that answers every question "cancel"
// without showing anything, so that a reader's refusal never waits for a user.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Makes the application (offscreen) and the program folder once; later calls do nothing.
void start();

// The program folder of this run, without a closing '/'.
QString programFolder();

// The input as text three ways a file or datagram may bring it: UTF-8 (invalid sequences
// replaced), Latin-1 (every byte a character, NUL included) and Windows-1256.
QString utf8(const uint8_t* data, size_t size);
QString latin1(const uint8_t* data, size_t size);
QString windows1256(const uint8_t* data, size_t size);

// Writes `bytes` to `path`, replacing what was there.
void writeFile(const QString& path, const QByteArray& bytes);

// Stops the run with a message when `condition` is false: libFuzzer keeps the input as a crash.
void require(bool condition, const char* what);

}
