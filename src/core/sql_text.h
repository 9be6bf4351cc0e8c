// Reading free SQL text as the engine will: where one statement ends and the next begins.
// Quoted texts and names, comments and (on PostgreSQL) escape strings and dollar quotes are
// skipped, so a ";" inside them does not end a statement.
#pragma once

#include "core/connection.h"

#include <QString>
#include <QStringList>

struct SqlLexing {
    Engine engine = Engine::SQLite;
    // PostgreSQL with standard_conforming_strings off reads a backslash in every quoted text as
    // an escape, not only in E'...'.
    bool backslashEscapes = false;
};

// The statements of the text, each without its ";" and trimmed; empty statements (";;", a
// trailing ";", comments alone) are dropped.
QStringList MDL_Split_Statements(const QString& sql, const SqlLexing& lexing);

// True when the text is one statement whose first six characters are SELECT in any letter case:
// the statements the SQL window runs without asking first.
bool MDL_Is_Plain_Select(const QString& sql, const SqlLexing& lexing);
