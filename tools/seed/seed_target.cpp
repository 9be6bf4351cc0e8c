/*
 * Prepares the place where a register is filled, puts the finished databases where they belong and
 * clears up after a failure, once for SQLite files and once for a PostgreSQL server. In both,
 * prepare records what is there already and points the engine globals at the place to fill; the
 * fill then goes through the shared connection Con_H. After that comes either complete or discard.
 * Discard removes only what prepare did not record, so it relies on prepare having run to its end.
 */
#include "seed_target.h"

#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/pg_conninfo.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>
#include <optional>

namespace seed {

namespace {

QStringList databaseFiles()
{
    return {g_DBName + QStringLiteral(".db"), g_DBName_H + QStringLiteral(".db")};
}

// The closest folder of `path` (itself included) that exists.
QString existingAncestor(QString path)
{
    // Climbs one folder at a time; with only /data present, /data/a/b gives /data. A root is its
    // own parent, which is what ends the loop when nothing on the way exists.
    while (!QFileInfo(path).exists()) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

// Works in one of two ways, chosen by prepare. If the folder holds one of the two database files,
// it is filled in place and m_build stays null; otherwise both files are built in a temporary
// folder, and complete moves them.
class SqliteTarget final : public Target {
public:
    // Made absolute at once, so a later change of working directory does not move the target and
    // the walks up through parent folders have a full path to climb.
    explicit SqliteTarget(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

    bool prepare(QString* error) override
    {
        const QFileInfo info(m_folder);
        if (info.exists() && !info.isDir()) {
            *error = m_folder + QStringLiteral(" is not a folder");
            return false;
        }
        // One file is enough to choose the fill in place. The other is then created by this run,
        // and discard removes that one alone.
        for (const QString& file : databaseFiles()) {
            if (QFileInfo::exists(QDir(m_folder).filePath(file)))
                m_existing << file;
        }
        g_Server_Engine = QStringLiteral("SQLite");
        g_ServerName = QStringLiteral("(Local)");
        if (!m_existing.isEmpty()) {
            // Filled where it is, in one transaction; only a database file it lacks is new.
            QTemporaryFile probe(QDir(m_folder).filePath(QStringLiteral(".velmaris-seed-XXXXXX")));
            // Creating a real file shows whether the folder can be written to before any work is
            // done. The probe deletes itself when it goes out of scope.
            if (!probe.open()) {
                *error = QStringLiteral("cannot write in %1: %2").arg(m_folder, probe.errorString());
                return false;
            }
            g_Path_Data = m_folder + QLatin1Char('/');
            return true;
        }
        // The temporary folder is made as near to the target as possible, normally on the same
        // file system, so that complete can rename the files instead of copying them. For
        // /data/a/b with only /data present, it is made in /data.
        const QString place = existingAncestor(m_folder);
        m_build = std::make_unique<QTemporaryDir>(QDir(place).filePath(QStringLiteral(".velmaris-seed-XXXXXX")));
        if (!m_build->isValid()) {
            *error = QStringLiteral("cannot write in %1: %2").arg(place, m_build->errorString());
            return false;
        }
        g_Path_Data = m_build->path() + QLatin1Char('/');
        return true;
    }

    // SQLite reads a negative cache_size as KiB, so -262144 is 256 MiB. The synchronous setting
    // belongs to one database of a connection, hence one statement for main and one for the
    // attached g_DBName. Results are ignored because these settings only affect speed and
    // durability.
    void tuneForBulk() override
    {
        // A database built aside is thrown away on any failure, so it need not wait for the
        // disk; one filled in place keeps the engine's full care. Both keep the pages of the
        // indexes being filled in memory.
        QStringList settings{QStringLiteral("PRAGMA cache_size=-262144")};
        if (m_build)
            settings << QStringLiteral("PRAGMA main.synchronous=OFF")
                     << QStringLiteral("PRAGMA %1.synchronous=OFF").arg(g_DBName);
        for (const QString& setting : settings)
            QSqlQuery(Con_H.database()).exec(setting);
    }

    bool complete(QString* error) override
    {
        if (!m_build)
            return true;
        // Both values must be taken before mkpath, after which no folder is missing any more. They
        // tell the failure path below which folders this run created.
        const bool made = !QFileInfo::exists(m_folder);
        const QString top = made ? topmostMissing() : QString();
        if (!QDir().mkpath(m_folder)) {
            *error = QStringLiteral("cannot create the folder ") + m_folder;
            return false;
        }
        QStringList moved;
        for (const QString& file : databaseFiles()) {
            // QFile::rename does not overwrite, so a database file that has turned up in the
            // folder since prepare makes the move fail and is not replaced.
            if (!QFile::rename(QDir(m_build->path()).filePath(file), QDir(m_folder).filePath(file))) {
                *error = QStringLiteral("cannot move %1 into %2").arg(file, m_folder);
                // Takes back the file already moved, so the folder is not left with one database
                // of the pair.
                for (const QString& back : moved)
                    QFile::remove(QDir(m_folder).filePath(back));
                if (made)
                    QDir(top).removeRecursively();
                return false;
            }
            moved << file;
        }
        // The temporary folder, now without the databases, is removed when this object is
        // destroyed.
        return true;
    }

    void discard() override
    {
        // Deletes the temporary folder with all it holds; after a fill in place there is none and
        // this does nothing. Removing a file that was not created below simply fails without harm.
        m_build.reset();
        for (const QString& file : databaseFiles()) {
            if (!m_existing.contains(file))
                QFile::remove(QDir(m_folder).filePath(file));
        }
    }

    QString describe() const override { return QStringLiteral("SQLite in ") + m_folder; }

    QString size() const override
    {
        qint64 bytes = 0;
        for (const QString& file : databaseFiles())
            bytes += QFileInfo(QDir(m_folder).filePath(file)).size();
        // The C locale gives the same text on any machine. The traditional format counts in steps
        // of 1024, so 1536 bytes read as 1.5 kB.
        return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    }

private:
    // The first folder on the way down to m_folder that does not exist yet.
    QString topmostMissing() const
    {
        // Expects m_folder itself to be missing. With only /data present, /data/a/b moves up to
        // /data/a and stops there, because the parent /data exists; removing /data/a then takes
        // away all that mkpath made.
        QString path = m_folder;
        for (QString parent = QFileInfo(path).absolutePath(); !QFileInfo::exists(parent) && parent != path;
             parent = QFileInfo(path).absolutePath())
            path = parent;
        return path;
    }

    QString m_folder;
    QStringList m_existing;                 // database files that were there before
    std::unique_ptr<QTemporaryDir> m_build;  // where a new register is built
};

class PostgresTarget final : public Target {
public:
    // Double quotes are taken out of the name because it is compared as a plain value with datname
    // and later put between quotes in DROP DATABASE.
    explicit PostgresTarget(const QString& conninfo)
        : m_conninfo(conninfo),
          m_database(MDL_Conninfo_Value(conninfo, QStringLiteral("dbname"), QStringLiteral("velmaris")).remove(QLatin1Char('"')))
    {
    }

    bool prepare(QString* error) override
    {
        // Asked through the postgres database, since the target may not exist yet and could not be
        // connected to. The answer has two layers: an empty optional is a failed query, while a
        // false inside it means there is no such database.
        const auto exists = onServer(QStringLiteral("postgres"), [&](QSqlDatabase& db) -> std::optional<bool> {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            query.addBindValue(m_database);
            if (!query.exec())
                return std::nullopt;
            return query.next();
        }, error);
        if (!exists)
            return false;
        m_databaseExisted = *exists;
        if (m_databaseExisted) {
            const auto schemas = onServer(m_database, [&](QSqlDatabase& db) -> std::optional<bool> {
                QSqlQuery query(db);
                if (!query.exec(QStringLiteral("SELECT nspname FROM pg_namespace")))
                    return std::nullopt;
                while (query.next())
                    m_existingSchemas << query.value(0).toString();
                return true;
            }, error);
            if (!schemas)
                return false;
        }
        // Reached only when the lookups have succeeded, so a server that cannot be reached leaves
        // the globals as they were.
        MDL_Use_Postgres(m_conninfo, m_database);
        return true;
    }

    // The planner gets the new tables' statistics now rather than whenever autovacuum comes by.
    void afterFill() override { QSqlQuery(Con_H.database()).exec(QStringLiteral("ANALYZE")); }

    bool complete(QString*) override { return true; }

    void discard() override
    {
        QString ignored;
        // A database cannot be dropped from a connection to itself, hence postgres again. FORCE
        // ends sessions still open on it, and IF EXISTS covers a run that failed before creating
        // it. Errors are dropped here because the failure that led to discard is the one to
        // report.
        if (!m_databaseExisted) {
            onServer(QStringLiteral("postgres"), [&](QSqlDatabase& db) -> std::optional<bool> {
                return QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_database));
            }, &ignored);
            return;
        }
        // In a database that was there before, only the schemas prepare did not list are dropped.
        // The comparison is by text, so MDL_Pg_Schema has to give a name just as pg_namespace
        // stores it.
        onServer(m_database, [&](QSqlDatabase& db) -> std::optional<bool> {
            for (const QString& database : {g_DBName, g_DBName_H}) {
                const QString schema = MDL_Pg_Schema(database);
                if (!m_existingSchemas.contains(schema))
                    QSqlQuery(db).exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
            }
            return true;
        }, &ignored);
    }

    QString describe() const override
    {
        return QStringLiteral("PostgreSQL database %1 on %2:%3")
            .arg(m_database, MDL_Conninfo_Value(m_conninfo, QStringLiteral("host"), QStringLiteral("localhost")),
                 MDL_Conninfo_Value(m_conninfo, QStringLiteral("port"), QStringLiteral("5432")));
    }

private:
    // Runs `work` on a connection of its own to `database` on the server.
    std::optional<bool> onServer(const QString& database, const std::function<std::optional<bool>(QSqlDatabase&)>& work,
                                 QString* error) const
    {
        // Qt replaces an open connection when another is added under its name, so each call uses a
        // fresh one.
        const QString name = QStringLiteral("seed_admin_") + QUuid::createUuid().toString(QUuid::Id128);
        // Stays empty when the server cannot be reached or the work gives no answer, and only then
        // is `error` set. A contained false counts as an answer.
        std::optional<bool> result;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(MDL_Conninfo_Value(m_conninfo, QStringLiteral("host"), QStringLiteral("localhost")));
            db.setPort(MDL_Conninfo_Value(m_conninfo, QStringLiteral("port"), QStringLiteral("5432")).toInt());
            db.setUserName(MDL_Conninfo_Value(m_conninfo, QStringLiteral("user")));
            db.setPassword(MDL_Conninfo_Value(m_conninfo, QStringLiteral("password")));
            db.setDatabaseName(database);
            if (!db.open())
                *error = QStringLiteral("cannot reach the PostgreSQL server: ") + db.lastError().text();
            else if (!(result = work(db)))
                *error = QStringLiteral("cannot read what the server holds");
            db.close();
        }
        // Must stay outside the block above: Qt wants all QSqlDatabase copies and queries of a
        // connection gone before it is removed.
        QSqlDatabase::removeDatabase(name);
        return result;
    }

    QString m_conninfo;
    QString m_database;
    bool m_databaseExisted = false;
    QStringList m_existingSchemas;
};

}

std::unique_ptr<Target> Target::sqlite(const QString& folder)
{
    return std::make_unique<SqliteTarget>(folder);
}

std::unique_ptr<Target> Target::postgres(const QString& conninfo)
{
    return std::make_unique<PostgresTarget>(conninfo);
}

}
