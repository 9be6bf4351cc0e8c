// Reading free SQL text as the engine will: where one statement ends and the next begins.
// Quoted texts and names, comments and (on PostgreSQL) escape strings and dollar quotes are
// skipped, so a ";" inside them does not end a statement.
#pragma once

#include "db/dialect.h"

#include <QString>
#include <QStringList>

// The statements of the text, each without its ";" and trimmed; empty statements (";;", a
// trailing ";", comments alone) are dropped. PostgreSQL is read with standard_conforming_strings
// on, its default, which the program never turns off. Should a session turn it off, a backslash
// before a quote may make this reading differ from the server's: whoever acts on the result
// without asking (the SQL window's lone SELECT) runs it on a connection that refuses changes.
QStringList MDL_Split_Statements(const QString& sql, const Dialect& dialect);

// True when the text is one statement whose first six characters are SELECT in any letter case:
// the statements the SQL window runs without asking first.
bool MDL_Is_Plain_Select(const QString& sql, const Dialect& dialect);
