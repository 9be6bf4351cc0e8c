// Where velmaris-seed writes: a SQLite data folder or a PostgreSQL database. A target that does
// not exist yet is made aside (a temporary folder, or a database dropped again on failure) and
// appears only when the fill has succeeded; a fill into an existing database runs in one
// transaction. Either way a failure leaves nothing half-made.
#pragma once

#include <QString>
#include <memory>

namespace seed {

class Target {
public:
    virtual ~Target() = default;

    // Checks the place and points the engine globals at where the databases are built. A
    // message for the user in `error` when it cannot be used.
    virtual bool prepare(QString* error) = 0;
    // Connection settings for a fill of many rows, once both databases are open.
    virtual void tuneForBulk() {}
    // After the fill has been committed, with the connections still open.
    virtual void afterFill() {}
    // After a successful fill with the connections closed: the databases take their place.
    virtual bool complete(QString* error) = 0;
    // After a failure with the connections closed: removes what this run made.
    virtual void discard() = 0;
    // "SQLite in /path" or "PostgreSQL database velmaris on host:port".
    virtual QString describe() const = 0;
    // What the finished databases take on disk, for the summary; empty when not known.
    virtual QString size() const { return {}; }

    static std::unique_ptr<Target> sqlite(const QString& folder);
    static std::unique_ptr<Target> postgres(const QString& conninfo);
};

}
