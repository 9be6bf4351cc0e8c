// Counts the opens of one file from the moment of watching (Linux inotify): shows that a step
// never read a file, whoever would have opened it.
#pragma once

#include <QFile>
#include <QString>
#include <sys/inotify.h>
#include <unistd.h>

class FileOpens {
public:
    explicit FileOpens(const QString& path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_watching(m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN) >= 0)
    {
    }
    ~FileOpens()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // False when the file could not be watched (it is missing): no count would mean anything.
    bool watching() const { return m_watching; }

    // The opens so far; the kernel queues each as the file is opened, so a step already run is
    // counted.
    int count()
    {
        alignas(inotify_event) char events[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, events, sizeof events);
            if (length <= 0)
                return m_opens;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                m_opens += (event->mask & IN_OPEN) != 0;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    }

private:
    int m_fd;
    bool m_watching;
    int m_opens = 0;
};
