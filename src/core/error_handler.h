// The central error handler: every routine that catches a failure hands it here with the
// window it belongs to, a number, a description and a sender name.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QSqlError;
class QSqlQuery;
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
    DatabaseUnreadable,  // a folder on the way to the database refuses it, or a file stands in its place
    DatabaseFileUnreadable,  // the database's file refuses it: without rights, or a folder in its place
    DatabaseDamaged,     // the file is there and is not a database, or a damaged one
    DatabaseNotCreated,  // a missing database that its place would not take
    ConnectionLost,      // the server went away while working
    CannotOpenDatabase,  // the server is there, the database is not
    ServerUnreachable,   // no server at that address
    LoginRefused,        // the server answered and would not let the login in
    MissingComponent,    // a part of the installation could not be created (number 429)
};

struct AppError {
    qint32 number = 0;
    QString description;
    ErrorKind kind = ErrorKind::Other;
    // For a database that cannot be read or created and a server that cannot be reached: where
    // (the folder or file, or the server's database) and the system's, engine's or server's
    // reason, which the user is told.
    QString place;
    QString reason;
};

// `text`, then the error's place and its reason on lines of their own: how the user is told
// where a database or server failed and why.
QString MDL_With_Place_And_Reason(const QString& text, const AppError& error);

// Classifies a driver error by its native code (SQLite extended result code, PostgreSQL SQLSTATE).
// The statement's text tells a DELETE, INSERT or UPDATE apart for reference violations and a
// changed row (UPDATE) from a new one for duplicates.
AppError MDL_Classify_Error(const QSqlError& error, const QString& statement = QString());
// The same for a query that failed, with its own statement. A connection that the failure left
// closed (a server that went away answers a prepared statement without any code) is lost.
AppError MDL_Classify_Error(const QSqlQuery& failed);

// Records the error in Log.log, then shows the short message of a known kind, nothing for an
// update conflict, or the error window (recorded in Error.log too). Never ends the program.
void MDL_Error_Handler(QWidget* form, const AppError& error, const QString& sender);
void MDL_Error_Handler(QWidget* form, qint32 number, const QString& description, const QString& sender);
void MDL_Error_Handler(QWidget* form, const QSqlError& error, const QString& statement, const QString& sender);
void MDL_Error_Handler(QWidget* form, const QSqlQuery& failed, const QString& sender);

// True when the last error the handler took was one it shows nothing for (an update refused by a
// reference to the row), so a window that must not fail silently can say why itself.
bool MDL_Last_Error_Unshown();

// Fills g_Error_Title and g_Error_Text and shows frmError through the prompter.
void MDL_Error_Show(qint32 number, const QString& description, const QString& sender);
// Writes Error.log and sends the status datagram of kind 2.
void MDL_Error_Log(QWidget* form, qint32 number, const QString& description, const QString& sender);
// Writes Log.log; the form is not used.
void MDL_Activity_Log(QWidget* form, qint32 number, const QString& description, const QString& sender);

// Errors go to the status socket (MDL_Socket_Send); a replacement installed here receives them
// instead (tests listen this way). An empty function restores the socket.
using StatusSender = std::function<void(qint32 kind, const QString& text)>;
void MDL_Set_Status_Sender(StatusSender sender);
