// Free SQL text of the SQL window, in any characters, on both engines' reading: split into
// statements and judged a plain SELECT. A plain SELECT is one statement; no statement is empty.
#include "fuzz_support.h"

#include "db/dialect.h"
#include "db/sql_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    const QString sql = Fuzz::utf8(data, size);
    for (const Dialect* dialect : {&Dialect::forEngine(Engine::SQLite), &Dialect::forEngine(Engine::PostgreSQL)}) {
        const QStringList statements = MDL_Split_Statements(sql, *dialect);
        for (const QString& statement : statements)
            Fuzz::require(!statement.trimmed().isEmpty(), "an empty statement was split off");
        if (MDL_Is_Plain_Select(sql, *dialect))
            Fuzz::require(statements.size() == 1, "a plain SELECT holds several statements");
    }
    return 0;
}
