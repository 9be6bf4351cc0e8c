// Seeded random inputs for the readers of outside input: each input is one of the seed files of
// fuzz/corpus/<reader>/ bent a few times (bytes changed, cut, doubled, spliced with another seed,
// troublesome bytes put in: NUL, line breaks, quotes, commas, invalid UTF-8, Windows-1256 letters,
// Persian and Arabic-Indic digits, 40-digit numbers). The seed comes from VELMARIS_FUZZ_SEED when
// set, else from the clock; a failing test prints it, so the run can be repeated.
//
// The files the inputs are written to live in a temporary folder in memory (/dev/shm) where the
// system has one: ten thousand small files rewritten on a disk cost seconds of its I/O.
#pragma once

#include "support/build_paths.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <random>
#include <string>

class MutatedInputs {
public:
    explicit MutatedInputs(const char* reader) : m_seed(chosenSeed()), m_random(m_seed)
    {
        const QDir folder(BuildPaths::source(QStringLiteral("fuzz/corpus/")) + QLatin1String(reader));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                m_seeds << file.readAll();
        }
        if (m_seeds.isEmpty())
            m_seeds << QByteArray();
    }

    // A file of this name in the folder the inputs are written to.
    QString scratchFile(const QString& name) const { return m_scratch.filePath(name); }

    std::uint64_t seed() const { return m_seed; }
    // For SCOPED_TRACE: how to repeat this run.
    std::string trace() const { return "VELMARIS_FUZZ_SEED=" + std::to_string(m_seed); }
    const QList<QByteArray>& seeds() const { return m_seeds; }

    QByteArray next()
    {
        QByteArray input = m_seeds.at(below(m_seeds.size()));
        const int bends = 1 + below(4);
        for (int i = 0; i < bends; ++i)
            bend(input);
        return input;
    }

private:
    static std::uint64_t chosenSeed()
    {
        bool ok = false;
        const qulonglong given = qEnvironmentVariable("VELMARIS_FUZZ_SEED").toULongLong(&ok);
        return ok ? given : std::uint64_t(QDateTime::currentMSecsSinceEpoch());
    }

    int below(qsizetype bound) { return bound <= 0 ? 0 : int(m_random() % std::uint64_t(bound)); }

    void bend(QByteArray& input)
    {
        static const QByteArray tokens[] = {
            QByteArray(1, '\0'), "\r\n", "\n", "\r", "\"", ",", "\t", " ", "\\", "'", ";", "--", "/*", "$$",
            "\xff\xfe", "\xc3", "\xe0\x80\x80", "\xed\xa0\x80",  // invalid UTF-8
            "\xc7\xe1\xed", "\xdf\xed",                            // Windows-1256 letters
            "\xdb\xb1\xdb\xb2\xdb\xb9", "\xd9\xa3\xd9\xa9",        // Persian and Arabic-Indic digits
            "\xd9\x8a\xd9\x83\xdb\x8c\xda\xa9",                    // Arabic and Persian yeh and kaf
            "1234567890123456789012345678901234567890", "-1", "0", "9999/99/99", "0000/00/00", "1394/12/30",
        };
        const qsizetype at = below(input.size() + 1);
        switch (below(7)) {
        case 0:  // one byte changed
            if (!input.isEmpty())
                input[below(input.size())] = char(m_random());
            break;
        case 1:  // a piece cut out
            input.remove(at, 1 + below(16));
            break;
        case 2:  // a token put in
            input.insert(at, tokens[below(std::size(tokens))]);
            break;
        case 3:  // a piece doubled
            if (!input.isEmpty()) {
                const qsizetype from = below(input.size());
                input.insert(at, input.mid(from, 1 + below(32)));
            }
            break;
        case 4: {  // spliced with another seed
            const QByteArray& other = m_seeds.at(below(m_seeds.size()));
            input = input.left(at) + other.mid(below(other.size() + 1));
            break;
        }
        case 5:  // cut short
            input.truncate(at);
            break;
        default:  // random bytes
            for (int n = 1 + below(8); n > 0; --n)
                input.insert(below(input.size() + 1), char(m_random()));
            break;
        }
    }

    static QString scratchTemplate()
    {
        const QDir memory(QStringLiteral("/dev/shm"));
        return (memory.exists() && QFileInfo(memory.path()).isWritable() ? memory.path() : QDir::tempPath())
               + QStringLiteral("/velmaris-inputs-XXXXXX");
    }

    std::uint64_t m_seed;
    std::mt19937_64 m_random;
    QTemporaryDir m_scratch{scratchTemplate()};
    QList<QByteArray> m_seeds;
};
