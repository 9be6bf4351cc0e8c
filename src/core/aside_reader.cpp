#include "core/aside_reader.h"

#include "core/engine_open.h"
#include "core/recordset.h"
#include "core/transaction.h"
#include "core/work_thread.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <atomic>
#include <map>
#include <memory>

namespace {

using Done = std::function<void(const std::optional<QVariant>&)>;

// A second connection, closed when it is dropped.
struct Twin {
    explicit Twin(const QString& qtName)
        : connection(qtName)
    {
    }
    ~Twin() { connection.close(); }
    Connection connection;
};

// The thread and the second connections it owns, by the name of the connection each reads
// beside. A second connection is made, used and closed on the thread alone, as Qt's connections
// must be; a close waits for the reads handed over before it.
class AsideReader {
public:
    ~AsideReader()
    {
        m_thread.call([this] {
            m_twins.clear();
            return true;
        });
    }

    // Opening waits for the thread: it reads the program's settings, which only the main
    // thread changes. A failure is not kept: the next read tries again.
    bool ensureTwin(const Connection& source)
    {
        if (hasTwin(source.qtName()))
            return true;
        if (!m_thread.call([this, &source] { return openTwin(source); }))
            return false;
        QMutexLocker lock(&m_mutex);
        m_sources.insert(source.qtName());
        return true;
    }

    void read(const Connection& source, const QString& sql, const QVariantList& params, QObject* receiver, Done done)
    {
        m_thread.post([this, name = source.qtName(), sql, params, alive = QPointer<QObject>(receiver),
                       done = std::move(done)]() mutable {
            const std::optional<QVariant> value = readOnTwin(name, sql, params);
            if (m_twins.find(name) == m_twins.end())
                forget(name);
            QMetaObject::invokeMethod(
                &m_replies,
                [value, alive = std::move(alive), done = std::move(done)] {
                    if (alive)
                        done(value);
                },
                Qt::QueuedConnection);
        });
    }

    // The second connections close on the thread without asking here.
    void close(const Connection& source)
    {
        if (m_thread.isCurrent() || !forget(source.qtName()))
            return;
        m_thread.call([this, name = source.qtName()] {
            m_twins.erase(name);
            return true;
        });
    }

private:
    bool hasTwin(const QString& name)
    {
        QMutexLocker lock(&m_mutex);
        return m_sources.contains(name);
    }

    // Whether it had one.
    bool forget(const QString& name)
    {
        QMutexLocker lock(&m_mutex);
        return m_sources.remove(name);
    }

    // On the thread.
    bool openTwin(const Connection& source)
    {
        auto twin = std::make_unique<Twin>(QStringLiteral("velmaris_aside_") + source.qtName());
        if (!MDL_Open_Twin(twin->connection, source).ok)
            return false;
        m_twins[source.qtName()] = std::move(twin);
        return true;
    }

    // On the thread. A failed read closes the second connection, which the next read opens
    // again: it may have been lost, or miss a database attached to its source since.
    std::optional<QVariant> readOnTwin(const QString& name, const QString& sql, const QVariantList& params)
    {
        const auto found = m_twins.find(name);
        if (found == m_twins.end())
            return std::nullopt;
        Recordset rs;
        AppError error;
        if (!rs.open(found->second->connection, sql, params, false, &error)) {
            m_twins.erase(found);
            return std::nullopt;
        }
        return rs.eof() ? QVariant() : rs.value(0);
    }

    WorkThread m_thread{QStringLiteral("Velmaris reads aside")};
    QObject m_replies;  // lives on the main thread: the answers come back through it
    std::map<QString, std::unique_ptr<Twin>> m_twins;  // touched on m_thread only
    QMutex m_mutex;
    QSet<QString> m_sources;  // the connections with a twin open, under m_mutex
};

// Made when first needed and stopped before the application goes, while Qt's SQL registry
// still stands.
std::atomic<AsideReader*> existingReader = nullptr;

void stopReader()
{
    delete existingReader.exchange(nullptr);
}

AsideReader& reader()
{
    if (!existingReader) {
        existingReader = new AsideReader;
        qAddPostRoutine(stopReader);
    }
    return *existingReader;
}

}

bool MDL_Read_Aside(Connection& source, const QString& sql, const QVariantList& params, QObject* receiver, Done done)
{
    if (!QCoreApplication::instance() || !source.isOpen() || Transaction::isOpenOn(source)
        || !reader().ensureTwin(source))
        return false;
    reader().read(source, sql, params, receiver, std::move(done));
    return true;
}

void MDL_Close_Aside(const Connection& source)
{
    if (AsideReader* open = existingReader)
        open->close(source);
}
