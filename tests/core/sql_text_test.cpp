// Where the statements of a free text end, as each engine reads them.
#include "db/sql_text.h"

#include <gtest/gtest.h>

namespace {

const Dialect& SQLite = Dialect::forEngine(Engine::SQLite);
const Dialect& PostgreSQL = Dialect::forEngine(Engine::PostgreSQL);

// Each row is split with its engine's dialect and the whole list is compared, so one piece too
// many, a missing one or a stray blank fails the row. Pieces come back trimmed and without their
// semicolon, and a piece holding only blanks or a comment is dropped: "SELECT 1;;  ; -- only a
// note\n" gives just "SELECT 1".
TEST(SqlText, SplitsWhereTheEngineDoes)
{
    const struct {
        const char* sql;
        // A reference, so a row names its engine without copying a Dialect.
        const Dialect& dialect;
        QStringList statements;
    } cases[] = {
        {"SELECT 1", SQLite, {"SELECT 1"}},
        {"SELECT 1;", SQLite, {"SELECT 1"}},
        {"SELECT 1; DROP TABLE T", SQLite, {"SELECT 1", "DROP TABLE T"}},
        {"SELECT 1;;  ; -- only a note\n", PostgreSQL, {"SELECT 1"}},
        {"SELECT ';' FROM T", SQLite, {"SELECT ';' FROM T"}},
        {"SELECT 'it''s; fine'", PostgreSQL, {"SELECT 'it''s; fine'"}},
        {"SELECT \"a;b\" FROM T", PostgreSQL, {"SELECT \"a;b\" FROM T"}},
        {"SELECT [a;b] FROM T", SQLite, {"SELECT [a;b] FROM T"}},
        {"SELECT `a;b` FROM T", SQLite, {"SELECT `a;b` FROM T"}},
        {"SELECT 1 -- ; DROP\n", SQLite, {"SELECT 1 -- ; DROP"}},
        {"SELECT 1 /* ; */ + 1", SQLite, {"SELECT 1 /* ; */ + 1"}},
        // PostgreSQL nests block comments; SQLite ends one at the first "*/".
        {"SELECT 1 /* a /* b */ ; */ + 1", PostgreSQL, {"SELECT 1 /* a /* b */ ; */ + 1"}},
        {"SELECT 1 /* a /* b */ ; DROP TABLE T", SQLite, {"SELECT 1 /* a /* b */", "DROP TABLE T"}},
        // An escape string hides no statement end behind its backslash.
        {"SELECT E'\\''; DROP TABLE T; --'", PostgreSQL, {"SELECT E'\\''", "DROP TABLE T"}},
        {"SELECT '\\'; DROP TABLE T; --'", PostgreSQL, {"SELECT '\\'", "DROP TABLE T"}},
        {"SELECT $$;$$, $tag$ ; $x$ ; $tag$; DROP TABLE T", PostgreSQL,
         {"SELECT $$;$$, $tag$ ; $x$ ; $tag$", "DROP TABLE T"}},
        {"SELECT a$b; DROP TABLE T", PostgreSQL, {"SELECT a$b", "DROP TABLE T"}},
        {"SELECT $1; DROP TABLE T", PostgreSQL, {"SELECT $1", "DROP TABLE T"}},
        {"SELECT 'unclosed; DROP TABLE T", PostgreSQL, {"SELECT 'unclosed; DROP TABLE T"}},
    };
    // The rows carry no names, so the SQL itself is printed to tell which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Split_Statements(QString::fromUtf8(c.sql), c.dialect), c.statements) << c.sql;
}

// The answer depends on how the text begins after leading blanks and on the number of statements:
// "SELECT 1;" passes, "SELECT 1; SELECT 2" does not. A leading comment or WITH gives false, and no
// word end is asked for after the keyword, so "SELECTED" counts as plain.
TEST(SqlText, PlainSelectIsOneStatementBeginningWithSelect)
{
    const struct {
        const char* sql;
        bool plain;
    } cases[] = {
        {"select * from T", true},
        {"   SELECT 1  ", true},
        {"SELECT 1;", true},
        {"SELECT 1; DROP TABLE T", false},
        {"SELECT 1; SELECT 2", false},
        {"UPDATE T SET A = 1", false},
        {"   ", false},
        {"", false},
        {"-- note\nSELECT 1", false},
        {"WITH x AS (SELECT 1) SELECT * FROM x", false},
        {"SELECTED", true},
    };
    // The same rows run for both engines, because none of these answers may depend on the dialect.
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL})
        for (const auto& c : cases)
            EXPECT_EQ(MDL_Is_Plain_Select(QString::fromUtf8(c.sql), Dialect::forEngine(engine)), c.plain) << c.sql;
}

}
