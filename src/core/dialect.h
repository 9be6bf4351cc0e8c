// The few places where SQLite and PostgreSQL need different SQL text. Everything else is
// written once in the subset both engines run.
#pragma once

#include "core/connection.h"

#include <QString>

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;

    static const Dialect& forEngine(Engine engine);
};
