// A unit of work that also writes databases besides its connection's own and the operation log's
// (a posting into the period's accounting database).
#pragma once

#include "core/connection.h"

#include <QString>
#include <QStringList>
#include <functional>

// MDL_Run_In_Transaction for a unit that also writes the databases `alsoWritten` names
// (g_DBName_Hesab ...): it takes their write locks when it begins as well. On SQLite a unit that
// reads such a database first and writes it later is refused at once, without waiting, while
// another connection still holds its write lock; and a unit that ends lets go of its own
// database first and of the others after, so the next unit comes in between.
bool MDL_Run_In_Transaction(Connection& con, const QString& sender, const QStringList& alsoWritten,
                            const std::function<bool()>& work);
