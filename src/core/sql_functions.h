// Functions used inside SQL (NewCode, Get_AH_Harf, PaymentId_Meli, ...): each has one C++
// implementation registered on every SQLite connection; PostgreSQL gets a PL/pgSQL twin from the
// schema. The schema adds its functions to the registry before the first connection opens
// (MDL_Install_Modules); a function registered again replaces its entry.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <deque>
#include <functional>

struct sqlite3;

// What a function body gives back: a value (an invalid or null QVariant is SQL NULL), or an
// error text that makes the statement calling the function fail.
struct SqlFunctionResult {
    QVariant value;
    QString error;
};

struct SqlFunction {
    QString name;
    int argumentCount;  // -1: any number
    // Arguments arrive as QVariant (null, qint64, double, QString, QByteArray); the result is
    // returned the same way. Set exactly one of the two bodies.
    std::function<QVariant(const QVariantList&)> body;
    // For functions that read tables: the body gets the handle of the connection running the
    // statement, so it reads what that connection sees (its own transaction included).
    std::function<SqlFunctionResult(sqlite3*, const QVariantList&)> readingBody;
};

// (A deque: installed connections keep pointers to the entries.)
std::deque<SqlFunction>& sqlFunctionRegistry();
void MDL_Register_Sql_Function(SqlFunction function);

// Installs every registered function, and the Persian collation and folding function of
// db/text_order.h, on a SQLite handle (sqlite3*). False when one failed.
bool MDL_Install_Sqlite_Functions(void* sqliteHandle);

// For reading bodies: runs one statement with bound values on the handle and returns its first
// row (empty when there is none). False, with `error` set, when the statement fails.
bool MDL_Sqlite_First_Row(sqlite3* db, const QString& sql, const QVariantList& params, QVariantList& row,
                          QString& error);

// The schema name under which a logical database ("E_Velmaris", "E_RQ_92") is reachable on the
// handle: "main" when it is the handle's own file, its name when it is attached; empty otherwise.
QString MDL_Sqlite_Schema_Of(sqlite3* db, const QString& databaseName);
