// The engine's own connection behind a Qt connection (QSqlDriver::handle()), for the few places
// that talk to sqlite3 or libpq directly, and libpq's functions as Qt's PostgreSQL driver loaded
// them: the program is not linked with libpq, so that a workstation on SQLite never loads it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QVariantList>
#include <optional>
#include <postgresql/libpq-fe.h>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class QSqlError;

struct Libpq {
    decltype(&PQprepare) prepare = nullptr;
    decltype(&PQdescribePrepared) describePrepared = nullptr;
    decltype(&PQexecPrepared) execPrepared = nullptr;
    decltype(&PQexecParams) execParams = nullptr;
    decltype(&PQexec) exec = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&PQresultErrorField) resultErrorField = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQntuples) tuples = nullptr;
    decltype(&PQnfields) fields = nullptr;
    decltype(&PQfname) fieldName = nullptr;
    decltype(&PQftype) fieldType = nullptr;
    decltype(&PQgetisnull) isNull = nullptr;
    decltype(&PQgetvalue) value = nullptr;
    decltype(&PQgetlength) length = nullptr;
    decltype(&PQclear) clear = nullptr;
    decltype(&PQunescapeBytea) unescapeBytea = nullptr;
    decltype(&PQfreemem) freemem = nullptr;
    decltype(&PQgetResult) nextResult = nullptr;
    decltype(&PQsendQueryParams) sendParams = nullptr;
    decltype(&PQbackendPID) serverProcess = nullptr;
    decltype(&PQtransactionStatus) transactionStatus = nullptr;
    decltype(&PQcmdTuples) changedRows = nullptr;
    decltype(&PQpingParams) ping = nullptr;
};

// Null until Qt's PostgreSQL driver has loaded libpq (or when a function is missing from it).
const Libpq* MDL_Libpq();

// The connection's own handle; null for another driver or a closed connection.
sqlite3* MDL_Sqlite_Handle(const QSqlDatabase& db);
PGconn* MDL_Postgres_Handle(const QSqlDatabase& db);

// One column of many rows bound as one array in libpq's binary form: whole numbers as int8,
// real numbers as float8 (their exact bits), texts as text (their bytes), none written out as
// text for the server to parse again. The statement names the type: CAST(? AS <sqlType>).
struct PgArray {
    QByteArray bytes;
    const char* sqlType = nullptr;  // "int8[]", "float8[]" or "text[]"
    // Every element the same size and none NULL: the server finds any one by its place.
    bool fixedWidth = false;
};
Q_DECLARE_METATYPE(PgArray)

// The values of one column of many rows as one array (a missing value, a null pointer or a null
// QVariant, is NULL). None for values the array would not carry as they are: a bool, a date,
// bytes, numbers and texts in one column, a whole number past int8 or a double's exact range
// beside real numbers, an infinity or NaN, a text holding a NUL; and none for a column without a
// value to give it its type (no rows, or all NULL).
std::optional<PgArray> MDL_Pg_Array(const QList<const QVariant*>& values);

// Bound values as libpq's execParams takes them: the text of each as Qt's PostgreSQL driver
// writes it into its EXECUTE, a null pointer for NULL; a PgArray in its binary form.
struct PgParameters {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;  // 0 text, 1 binary
};
// False for a type whose text the server might read otherwise than through Qt's driver, or a text
// holding a NUL; the caller then leaves the statement to Qt.
bool MDL_Pg_Parameters(const QVariantList& values, PgParameters& parameters);

// Prepares `text` (its placeholders numbered) under a name of its own beginning with `prefix`; a
// statement lives as long as its session. The name, or empty with `error` set.
QByteArray MDL_Pg_Prepare(const Libpq& api, PGconn* connection, const char* prefix, const QByteArray& text, int parameters,
                          QSqlError& error);

// The failure as Qt's driver reports a statement the server refused (the SQLSTATE as its code).
QSqlError MDL_Pg_Driver_Error(const Libpq& api, PGconn* db, PGresult* result);

// Binds values to a prepared statement as Qt's driver binds them; false for a type whose stored
// form might differ from what Qt's driver would store (the caller then leaves the statement to
// Qt).
bool MDL_Sqlite_Bind(sqlite3_stmt* statement, const QVariantList& values);
// The texts of a statement's binding, kept where SQLite reads them until the statement is bound
// again or finalised: a statement run by the thousand then binds its texts without a copy.
using SqliteTexts = std::vector<QByteArray>;
// The same binding, its texts kept in `texts` (which must outlive the binding).
bool MDL_Sqlite_Bind(sqlite3_stmt* statement, const QVariantList& values, SqliteTexts& texts);
// The same, from the values where they are (a null pointer for NULL).
bool MDL_Sqlite_Bind(sqlite3_stmt* statement, const QList<const QVariant*>& values, SqliteTexts& texts);
