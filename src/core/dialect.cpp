#include "core/dialect.h"

namespace {

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }
};

}

const Dialect& Dialect::forEngine(Engine engine)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    return engine == Engine::PostgreSQL ? static_cast<const Dialect&>(postgres) : sqlite;
}
