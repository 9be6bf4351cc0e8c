// A thread of the program's own that runs the work handed to it one piece after another, in the
// order it was handed over, on an object that lives there. What must stay on one thread (a Qt
// connection, a lock held for the whole run) is made and used through it.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <type_traits>
#include <utility>

class WorkThread {
public:
    explicit WorkThread(const QString& name)
    {
        m_thread.setObjectName(name);
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    // The work handed over before runs first.
    ~WorkThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    WorkThread(const WorkThread&) = delete;
    WorkThread& operator=(const WorkThread&) = delete;

    template <typename Work>
    void post(Work work)
    {
        QMetaObject::invokeMethod(&m_context, std::move(work), Qt::QueuedConnection);
    }

    // Waits for the work and gives its result.
    template <typename Work>
    auto call(Work work)
    {
        std::invoke_result_t<Work> result{};
        QMetaObject::invokeMethod(&m_context, std::move(work), Qt::BlockingQueuedConnection, &result);
        return result;
    }

    bool isCurrent() const { return QThread::currentThread() == &m_thread; }

private:
    QThread m_thread;
    QObject m_context;
};
