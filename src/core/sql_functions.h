// (A deque: installed connections keep pointers to the entries.)
// Functions used inside SQL (NewCode, Get_AH_Harf, PaymentId_Meli, ...): each has one C++
// implementation registered on every SQLite connection; PostgreSQL gets a PL/pgSQL twin from the
// schema. Modules add their functions to the registry before the first connection opens.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <deque>

struct SqlFunction {
    QString name;
    int argumentCount;  // -1: any number
    // Arguments arrive as QVariant (null, qint64, double, QString, QByteArray); the result is
    // returned the same way.
    std::function<QVariant(const QVariantList&)> body;
};

std::deque<SqlFunction>& sqlFunctionRegistry();
void MDL_Register_Sql_Function(SqlFunction function);

// Installs every registered function on a SQLite handle (sqlite3*). False when one failed.
bool MDL_Install_Sqlite_Functions(void* sqliteHandle);
