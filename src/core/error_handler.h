// The central error handler: every routine that catches a failure hands it here with the
// window it belongs to, a number, a description and a sender name.
#pragma once

#include <QString>
#include <QtGlobal>

class QSqlError;
class QWidget;

// Error numbers the handler's message table knows (signed 32-bit, as the logs write them).
namespace ErrorNumber {
constexpr qint32 ChangesRejected = qint32(0x80040E21);  // a change the database refused
constexpr qint32 StatementFailed = qint32(0x80040E2F);  // a statement broke a rule of the schema
constexpr qint32 Fail = qint32(0x80004005);             // connection and open failures
constexpr qint32 MissingComponent = 429;
}

// What kind of failure a database error is, decided from the driver's own codes.
enum class ErrorKind {
    Other,
    DuplicateKey,        // primary key or unique constraint
    DuplicateChange,     // a duplicate refused while saving a changed row
    InUse,               // a DELETE refused by a reference to the row
    UpdateConflict,      // an UPDATE refused by a reference (ignored)
    MissingReference,    // an INSERT naming a code that does not exist
    DatabaseNotFound,    // the database file or schema is not there
    ConnectionLost,      // the server went away while working
    CannotOpenDatabase,  // the server is there, the database is not
    ServerUnreachable,   // no server at that address
};

struct AppError {
    qint32 number = 0;
    QString description;
    ErrorKind kind = ErrorKind::Other;
};

// Classifies a driver error by its native code (SQLite extended result code, PostgreSQL SQLSTATE).
// The statement's text tells a DELETE, INSERT or UPDATE apart for reference violations.
AppError MDL_Classify_Error(const QSqlError& error, const QString& statement = QString());

void MDL_Error_Handler(QWidget* form, const AppError& error, const QString& sender);
void MDL_Error_Handler(QWidget* form, qint32 number, const QString& description, const QString& sender);

void MDL_Error_Show(qint32 number, const QString& description, const QString& sender);
void MDL_Error_Log(QWidget* form, qint32 number, const QString& description, const QString& sender);
void MDL_Activity_Log(QWidget* form, qint32 number, const QString& description, const QString& sender);
