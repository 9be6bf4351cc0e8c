// Another workstation's reader that takes two SQLite databases in the order opposite to a
// writer's connection, as the program database's connection does against the common one's: it
// holds `first` read (a read transaction left open) and, once a commit holds `second`, reads
// `second` too, waiting for it as long as any statement of the program waits for a lock, and the
// way the program's statements wait. It works from a thread of its own on the database files,
// through connections of its own.
#pragma once

#include <QString>
#include <atomic>
#include <future>
#include <string>
#include <thread>

class CrossingReader {
public:
    // `first` and `second` are logical database names ("E_Velmaris", "E_Sorvane").
    CrossingReader(QString first, QString second);
    ~CrossingReader();
    CrossingReader(const CrossingReader&) = delete;
    CrossingReader& operator=(const CrossingReader&) = delete;

    // Returns once `first` is held; false (with `error()`) when the reader could not start.
    bool start();
    // Tells the reader that the writer is done (it then reads `second` whether or not a commit
    // ever held it) and waits for it to end. True when both reads succeeded.
    bool finish();
    // Why the reader failed.
    const std::string& error() const { return m_error; }

private:
    void run();

    QString m_first;
    QString m_second;
    std::promise<bool> m_holding;
    std::atomic<bool> m_writerDone{false};
    std::thread m_thread;
    bool m_read = false;
    std::string m_error;
};
