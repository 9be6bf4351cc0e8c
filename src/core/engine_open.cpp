#include "core/engine_open.h"

#include "core/globals.h"
#include "core/sql_functions.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <sqlite3.h>

namespace {

OpenResult failure(qint32 number, const QString& text, ErrorKind kind)
{
    return {false, AppError{number, text, kind}};
}

OpenResult failure(const QSqlError& error, ErrorKind fallback)
{
    AppError classified = MDL_Classify_Error(error);
    if (classified.kind == ErrorKind::Other)
        classified.kind = fallback;
    return {false, classified};
}

bool exec(QSqlDatabase& db, const QString& sql, QSqlError* error = nullptr)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    if (error)
        *error = query.lastError();
    return false;
}

// The databases every SQLite connection sees under their own names.
QStringList attachedDatabases(const QString& own)
{
    QStringList names{g_DBName, g_DBName_H};
    names.removeAll(own);
    names.removeDuplicates();
    return names;
}

OpenResult openSqlite(Connection& connection, const QString& databaseName, bool createWhenMissing)
{
    const QString file = MDL_Sqlite_File(databaseName);
    if (!QFileInfo::exists(file)) {
        if (!createWhenMissing)
            return failure(ErrorNumber::Fail, QStringLiteral("Cannot open database \"%1\": %2 does not exist")
                                                  .arg(databaseName, file),
                           ErrorKind::CannotOpenDatabase);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            return failure(ErrorNumber::Fail, QStringLiteral("Cannot create the data folder %1")
                                                  .arg(QFileInfo(file).absolutePath()),
                           ErrorKind::DatabaseNotFound);
    }

    connection.close();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection.qtName());
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        const OpenResult result = failure(db.lastError(), ErrorKind::DatabaseNotFound);
        connection.close();
        return result;
    }

    QSqlError error;
    // Reading the schema fails at once on a file that is not a database.
    if (!exec(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), &error)
        || !exec(db, QStringLiteral("PRAGMA foreign_keys=ON"), &error)) {
        const OpenResult result = failure(error, ErrorKind::DatabaseNotFound);
        connection.close();
        return result;
    }
    for (const QString& other : attachedDatabases(databaseName)) {
        QSqlQuery attach(db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(other));
        attach.addBindValue(MDL_Sqlite_File(other));
        if (!attach.exec()) {
            const OpenResult result = failure(attach.lastError(), ErrorKind::DatabaseNotFound);
            connection.close();
            return result;
        }
    }
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        MDL_Install_Sqlite_Functions(*static_cast<sqlite3* const*>(handle.data()));

    connection.setOpened(databaseName, Engine::SQLite);
    return {true, {}};
}

QSqlDatabase addPg(const QString& qtName, const PgAddress& address, const QString& database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), qtName);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(database);
    db.setUserName(g_Server_UID);
    db.setPassword(g_Server_PWD);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    return db;
}

// Creates the PostgreSQL database itself (the one holding every schema) when it is missing.
bool ensurePgDatabase(const PgAddress& address, QSqlError* error)
{
    const QString adminName = QStringLiteral("velmaris_admin_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase admin = addPg(adminName, address, QStringLiteral("postgres"));
        if (admin.open()) {
            QSqlQuery exists(admin);
            exists.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            exists.addBindValue(address.database);
            if (exists.exec() && exists.next())
                ok = true;
            else
                ok = exec(admin, QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0")
                                     .arg(QString(address.database).remove(QLatin1Char('"'))),
                          error);
            admin.close();
        } else if (error) {
            *error = admin.lastError();
        }
    }
    QSqlDatabase::removeDatabase(adminName);
    return ok;
}

OpenResult openPostgres(Connection& connection, const QString& databaseName, bool createWhenMissing)
{
    const PgAddress address = MDL_Parse_Pg_Server(g_ServerName);
    connection.close();
    QSqlDatabase db = addPg(connection.qtName(), address, address.database);
    if (!db.open()) {
        QSqlError openError = db.lastError();
        connection.close();
        // 3D000: the database does not exist.
        if (!openError.nativeErrorCode().startsWith(QLatin1String("3D")) || !createWhenMissing)
            return failure(openError, ErrorKind::ServerUnreachable);
        QSqlError createError;
        if (!ensurePgDatabase(address, &createError))
            return failure(createError, ErrorKind::DatabaseNotFound);
        db = addPg(connection.qtName(), address, address.database);
        if (!db.open()) {
            const OpenResult result = failure(db.lastError(), ErrorKind::ServerUnreachable);
            connection.close();
            return result;
        }
    }

    const QString schema = MDL_Pg_Schema(databaseName);
    QSqlQuery exists(db);
    exists.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
    exists.addBindValue(schema);
    if (!exists.exec()) {
        const OpenResult result = failure(exists.lastError(), ErrorKind::Other);
        connection.close();
        return result;
    }
    QSqlError error;
    if (!exists.next()) {
        if (!createWhenMissing) {
            connection.close();
            return failure(ErrorNumber::Fail, QStringLiteral("Cannot open database \"%1\"").arg(databaseName),
                           ErrorKind::CannotOpenDatabase);
        }
        if (!exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema), &error)) {
            connection.close();
            return failure(error, ErrorKind::Other);
        }
    }
    QStringList path{schema};
    for (const QString& other : attachedDatabases(databaseName))
        path << MDL_Pg_Schema(other);
    path << QStringLiteral("public");
    path.removeDuplicates();
    if (!exec(db, QStringLiteral("SET search_path TO %1").arg(path.join(QLatin1Char(','))), &error)) {
        connection.close();
        return failure(error, ErrorKind::Other);
    }
    connection.setOpened(databaseName, Engine::PostgreSQL);
    return {true, {}};
}

}

PgAddress MDL_Parse_Pg_Server(const QString& serverLine)
{
    PgAddress address;
    QString hostPart = serverLine.trimmed();
    const qsizetype slash = hostPart.indexOf(QLatin1Char('\\'));
    if (slash >= 0) {
        address.database = hostPart.mid(slash + 1).trimmed();
        hostPart = hostPart.left(slash).trimmed();
    }
    if (address.database.isEmpty())
        address.database = QStringLiteral("velmaris");
    const qsizetype colon = hostPart.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int port = hostPart.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            address.port = port;
            hostPart = hostPart.left(colon);
        }
    }
    if (hostPart.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 || hostPart == QLatin1String(".")
        || hostPart.isEmpty())
        hostPart = QStringLiteral("localhost");
    address.host = hostPart;
    return address;
}

Engine MDL_Current_Engine()
{
    return g_Server_Engine.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0 ? Engine::PostgreSQL
                                                                                           : Engine::SQLite;
}

QString MDL_Sqlite_File(const QString& databaseName)
{
    QString folder = g_Path_Data;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return QDir::cleanPath(folder + databaseName + QStringLiteral(".db"));
}

QString MDL_Pg_Schema(const QString& databaseName)
{
    return databaseName.toLower();
}

OpenResult MDL_Open_On_Engine(Connection& connection, const QString& databaseName, bool createWhenMissing)
{
    if (MDL_Current_Engine() == Engine::PostgreSQL)
        return openPostgres(connection, databaseName, createWhenMissing);
    return openSqlite(connection, databaseName, createWhenMissing);
}
