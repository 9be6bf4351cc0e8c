#include "core/engine_open.h"

#include "db/dialect.h"
#include "db/driver_handle.h"
#include "core/globals.h"
#include "core/read_rows.h"
#include "core/sql_functions.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString EngineOpenSender = QStringLiteral("MDL_Open_Connection");
// "The database file %1 is empty (0 bytes); it is taken as a missing database."
const QString EmptyFileText = QStringLiteral("فايل بانك اطلاعاتي %1 خالي است (صفر بايت) و بانك اطلاعاتي نيافته به حساب آمد");

OpenResult failure(qint32 number, const QString& text, ErrorKind kind)
{
    return {false, AppError{number, text, kind}};
}

QString systemReason(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// The driver's own words for a failure, as the user is told them: the first line, without the
// server libpq could not connect to (the place names it), PostgreSQL's severity word or the code
// the driver puts on the next line.
QString driverReason(const QSqlError& error)
{
    static const QRegularExpression server(QStringLiteral("^connection to server .* failed:\\s*"));
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s*"));
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.section(QLatin1Char('\n'), 0, 0).trimmed().remove(server).remove(severity);
}

// A failure as the driver reported it; a damaged file is told with its place and the engine's
// reason.
OpenResult failure(const QSqlError& error, ErrorKind fallback, const QString& place = QString())
{
    AppError classified = MDL_Classify_Error(error);
    if (classified.kind == ErrorKind::Other)
        classified.kind = fallback;
    if (classified.kind == ErrorKind::DatabaseDamaged) {
        classified.place = QDir::toNativeSeparators(place);
        classified.reason = driverReason(error);
    }
    if (!place.isEmpty())
        classified.description = place + QStringLiteral(": ") + classified.description;
    return {false, classified};
}

// A database that its place would not take: the user is told the place and the reason. A server
// that could not be reached at all stays that.
AppError notCreated(AppError error, const QString& place, const QString& reason)
{
    if (error.kind != ErrorKind::ServerUnreachable && error.kind != ErrorKind::ConnectionLost)
        error.kind = ErrorKind::DatabaseNotCreated;
    error.place = place;
    error.reason = reason;
    return error;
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

QString uniqueConnectionName(const QString& purpose)
{
    return QStringLiteral("velmaris_%1_%2").arg(purpose, QUuid::createUuid().toString(QUuid::Id128));
}

// The databases every connection sees under their own names.
QStringList attachedDatabases(const QString& own)
{
    QStringList names{g_DBName, g_DBName_H};
    // The accounting database of the period, so that one unit of work can post into it.
    if (!g_DBName_Hesab.isEmpty())
        names << g_DBName_Hesab;
    names.removeAll(own);
    names.removeDuplicates();
    return names;
}

// ---- SQLite ----

bool isAttached(QSqlDatabase& db, const QString& name)
{
    QSqlQuery list(db);
    if (!list.exec(QStringLiteral("PRAGMA database_list")))
        return false;
    while (list.next()) {
        if (list.value(1).toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Page cache per database of a connection, in KiB (SQLite's default is 2 MB). Pages are taken
// as they are read, so a small database costs no more.
constexpr qint64 CacheKib = 64 * 1024;
// The files are read through a mapping of up to this size (SQLite caps it at its own largest):
// a read of a page already in the operating system's cache is then no call at all.
constexpr qint64 MappedBytes = qint64(2) << 30;

bool setCacheSize(QSqlDatabase& db, const QString& schema, QSqlError* error)
{
    return exec(db, QStringLiteral("PRAGMA %1.cache_size = -%2").arg(schema).arg(CacheKib), error);
}

bool attachSqlite(QSqlDatabase& db, const QString& name, QSqlError* error)
{
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name));
    attach.addBindValue(MDL_Sqlite_File(name));
    if (attach.exec())
        return setCacheSize(db, name, error);
    if (error)
        *error = attach.lastError();
    return false;
}

// A missing file is not attached: ATTACH would create it as a side effect of opening another
// database, and the database would then never be created (and announced) as itself.
OpenResult prepareSqlite(QSqlDatabase& db, const QString& file, const QString& databaseName,
                         int lockWaitMilliseconds = Connection::UsualLockWaitMilliseconds)
{
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(lockWaitMilliseconds));
    if (!db.open())
        return failure(db.lastError(), ErrorKind::DatabaseNotFound, file);

    QSqlError error;
    // Reading the schema fails at once on a file that is not a database.
    // The mapping size set before the attachments holds for them too.
    if (!exec(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), &error)
        || !exec(db, QStringLiteral("PRAGMA foreign_keys=ON"), &error)
        || !exec(db, QStringLiteral("PRAGMA mmap_size = %1").arg(MappedBytes), &error)
        || !setCacheSize(db, QStringLiteral("main"), &error))
        return failure(error, ErrorKind::DatabaseNotFound, file);
    for (const QString& other : attachedDatabases(databaseName)) {
        if (!QFileInfo::exists(MDL_Sqlite_File(other)))
            continue;
        if (!attachSqlite(db, other, &error))
            return failure(error, ErrorKind::DatabaseNotFound, MDL_Sqlite_File(other));
    }
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        MDL_Install_Sqlite_Functions(*static_cast<sqlite3* const*>(handle.data()));
    return {true, {}};
}

// A database created while others are open becomes visible on them under its name; so does one
// that another workstation created after they opened.
void attachToOpenConnections(const QString& databaseName)
{
    for (Connection* connection : {&Con, &Con_H, &ConH}) {
        if (!connection->isOpen() || connection->engine() != Engine::SQLite
            || !attachedDatabases(connection->databaseName()).contains(databaseName))
            continue;
        QSqlDatabase db = connection->database();
        // Fails inside a transaction; the next open of that connection attaches it.
        if (!isAttached(db, databaseName))
            attachSqlite(db, databaseName, nullptr);
    }
}

}

QString MDL_Accounting_Database(int period)
{
    return period <= 0 ? g_DBName_H : QStringLiteral("E_RQ_") + QString::number(period);
}

void MDL_Attach_Accounting()
{
    if (!g_DBName_Hesab.isEmpty() && QFileInfo(MDL_Sqlite_File(g_DBName_Hesab)).size() > 0)
        attachToOpenConnections(g_DBName_Hesab);
}

namespace {

QString folderOf(const QString& file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

// What keeps the database's file from being read, and why.
struct Refusal {
    ErrorKind kind;  // DatabaseUnreadable for a folder on the way, DatabaseFileUnreadable for the file
    QString place;
    QString reason;
};

// The folder on the way to `file` that refuses it: the first, from the root, that may not be
// entered or that is a file standing in a folder's place.
QString refusingFolder(const QString& file)
{
    const QStringList names = QFileInfo(file).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder;
    for (const QString& name : names) {
        folder += QLatin1Char('/') + name;
        const QByteArray path = QFile::encodeName(folder);
        struct stat info {};
        if (::stat(path.constData(), &info) != 0)
            break;
        if (!S_ISDIR(info.st_mode) || ::access(path.constData(), X_OK) != 0)
            return QDir::toNativeSeparators(folder);
    }
    return folderOf(file);
}

// Why the database's file cannot be read where it should be: a folder on the way without rights
// or a file standing in a folder's place (the folder named), a folder in the file's place or a
// file without rights (the file named). Nullopt when the file is there to be opened, or simply
// missing (and then made where that is allowed).
std::optional<Refusal> refusal(const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        const int number = errno;
        if (number == ENOENT)
            return std::nullopt;
        return Refusal{ErrorKind::DatabaseUnreadable, refusingFolder(file), systemReason(number)};
    }
    const QString shownFile = QDir::toNativeSeparators(file);
    if (S_ISDIR(info.st_mode))
        return Refusal{ErrorKind::DatabaseFileUnreadable, shownFile, systemReason(EISDIR)};
    if (::access(name.constData(), R_OK) != 0)
        return Refusal{ErrorKind::DatabaseFileUnreadable, shownFile, systemReason(errno)};
    return std::nullopt;
}

OpenResult unreadable(const QString& databaseName, const QString& file, const Refusal& refused)
{
    AppError error{ErrorNumber::Fail,
                   QStringLiteral("Cannot open database \"") + databaseName + QStringLiteral("\": ") + file
                       + QStringLiteral(" (") + refused.place + QStringLiteral(": ") + refused.reason
                       + QLatin1Char(')'),
                   refused.kind, refused.place, refused.reason};
    return {false, error};
}

OpenResult openSqlite(Connection& connection, const QString& databaseName, bool createWhenMissing)
{
    const QString file = MDL_Sqlite_File(databaseName);
    // Taken for a missing file, a folder without rights would send the user looking for a
    // database that is there, and the program making a new one it cannot write.
    if (const std::optional<Refusal> refused = refusal(file))
        return unreadable(databaseName, file, *refused);
    if (MDL_Database_File_Is_Empty(databaseName))
        MDL_Activity_Log(nullptr, ErrorNumber::Fail, EmptyFileText.arg(file), EngineOpenSender);
    if (QFileInfo(file).size() == 0) {
        if (!createWhenMissing)
            return failure(ErrorNumber::Fail, QStringLiteral("Cannot open database \"%1\": %2 does not exist or is empty")
                                                  .arg(databaseName, file),
                           ErrorKind::CannotOpenDatabase);
        AppError error;
        if (!MDL_Create_Database(databaseName, g_Path_Data, &error))
            return {false, error};
    }

    connection.close();
    OpenResult result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection.qtName());
        result = prepareSqlite(db, file, databaseName);
    }
    if (!result.ok) {
        connection.close();
        return result;
    }
    connection.setOpened(databaseName, Engine::SQLite);
    attachToOpenConnections(databaseName);
    return result;
}

AppError creationFailure(const QString& text, const QString& file, int number)
{
    const QString reason = systemReason(number);
    return AppError{ErrorNumber::Fail, text + QStringLiteral(" ") + file + QStringLiteral(" (") + reason + QLatin1Char(')'),
                    ErrorKind::DatabaseNotCreated, folderOf(file), reason};
}

// Makes the folder with its parents; the system's reason when it cannot.
std::optional<QString> makeFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (!error)
        return std::nullopt;
    return QString::fromLocal8Bit(error.message());
}

// An empty SQLite database, readable by its owner only, written under a name of this process's
// own beside `file` (another process creating the same database at the same moment never
// touches it). Empty result on failure.
QString writeEmptyDatabase(const QString& file, AppError* error)
{
    const QString partial = QStringLiteral("%1.%2-%3.part")
                                .arg(file)
                                .arg(QCoreApplication::applicationPid())
                                .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    const int fd = ::open(QFile::encodeName(partial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = creationFailure(QStringLiteral("Cannot create the database file"), partial, errno);
        return {};
    }
    ::close(fd);
    const QString name = uniqueConnectionName(QStringLiteral("create"));
    QSqlError sqlError;
    bool written = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(partial);
        if (db.open()) {
            // Writes the file header, so the new file is a database and not an empty file.
            written = exec(db, QStringLiteral("PRAGMA user_version=1"), &sqlError)
                      && exec(db, QStringLiteral("PRAGMA user_version=0"), &sqlError);
            db.close();
        } else {
            sqlError = db.lastError();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!written) {
        QFile::remove(partial);
        *error = notCreated(failure(sqlError, ErrorKind::DatabaseNotCreated, file).error, folderOf(file),
                            driverReason(sqlError));
        return {};
    }
    return partial;
}

// Puts `partial` in the place of an empty file left where the database should be, unless another
// process has already done so: the empty file is locked while it is looked at and replaced.
bool replaceEmptyFile(const QString& partial, const QString& file, AppError* error)
{
    const QByteArray target = QFile::encodeName(file);
    const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;  // gone meanwhile: the caller publishes again
    bool done = ::flock(fd, LOCK_EX) == 0;
    struct stat held {};
    struct stat named {};
    if (done && ::fstat(fd, &held) == 0 && ::stat(target.constData(), &named) == 0 && held.st_ino == named.st_ino
        && held.st_dev == named.st_dev && named.st_size == 0) {
        done = std::rename(QFile::encodeName(partial).constData(), target.constData()) == 0;
        if (!done)
            *error = creationFailure(QStringLiteral("Cannot replace the empty database file"), file, errno);
    }
    ::close(fd);
    return done;
}

// Publishes `partial` under the database's name. A file that appeared there meanwhile wins: two
// processes starting on an empty data folder end up with one database between them.
bool publishDatabase(const QString& partial, const QString& file, AppError* error)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::link(QFile::encodeName(partial).constData(), QFile::encodeName(file).constData()) == 0)
            return true;
        const int linkError = errno;
        if (linkError != EEXIST) {
            *error = creationFailure(QStringLiteral("Cannot create the database file"), file, linkError);
            return false;
        }
        if (QFileInfo(file).size() > 0)
            return true;
        if (!replaceEmptyFile(partial, file, error))
            return false;
        if (QFileInfo(file).size() > 0)
            return true;
    }
    *error = creationFailure(QStringLiteral("Cannot create the database file"), file, EEXIST);
    return false;
}

bool createSqlite(const QString& databaseName, const QString& folder, AppError* error)
{
    const QString file = QDir::cleanPath(QDir(folder).absoluteFilePath(databaseName + QStringLiteral(".db")));
    if (QFileInfo(file).size() > 0)
        return true;
    if (const std::optional<QString> reason = makeFolder(QFileInfo(file).absolutePath())) {
        *error = AppError{ErrorNumber::Fail,
                          QStringLiteral("Cannot create the data folder ") + folder + QStringLiteral(" (") + *reason + QLatin1Char(')'),
                          ErrorKind::DatabaseNotCreated, folderOf(file), *reason};
        return false;
    }
    const QString partial = writeEmptyDatabase(file, error);
    if (partial.isEmpty())
        return false;
    const bool published = publishDatabase(partial, file, error);
    QFile::remove(partial);
    if (!published)
        return false;
    attachToOpenConnections(databaseName);
    return true;
}

// ---- PostgreSQL ----

// The first row `sql` with `values` bound returns, empty when none. Run straight on libpq, one
// round trip; Qt's driver would prepare, execute and deallocate it, three, each on the way to the
// login window.
bool pgFirstRow(QSqlDatabase& db, const QString& sql, const QVariantList& values, QVariantList* row, QSqlError* error)
{
    row->clear();
    const PostgresRead read = MDL_Read_Postgres_Rows(db, sql, values);
    if (read.outcome == PostgresRead::Outcome::Read) {
        for (int column = 0; read.rows->count() > 0 && column < read.names.size(); ++column)
            row->append(read.rows->value(0, column));
        return true;
    }
    if (read.outcome == PostgresRead::Outcome::Failed) {
        *error = read.error;
        return false;
    }
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        *error = query.lastError();
        return false;
    }
    for (int column = 0; query.next() && column < query.record().count(); ++column)
        row->append(query.value(column));
    return true;
}

bool pgRowExists(QSqlDatabase& db, const QString& sql, const QVariantList& values, bool* exists, QSqlError* error)
{
    QVariantList row;
    if (!pgFirstRow(db, sql, values, &row, error))
        return false;
    *exists = !row.isEmpty();
    return true;
}

// Where a database of the server is, as the server line names it: "host:port\database".
QString pgPlace(const PgAddress& address)
{
    return address.host + QLatin1Char(':') + QString::number(address.port) + QLatin1Char('\\') + address.database;
}

// A database or schema the server would not make (a login without the right to, say).
AppError pgNotCreated(const QSqlError& error, const PgAddress& address)
{
    return notCreated(failure(error, ErrorKind::DatabaseNotCreated).error, pgPlace(address), driverReason(error));
}

// A server that could not be reached, named with the address tried and libpq's reason.
AppError pgUnreachable(const QSqlError& error, const PgAddress& address)
{
    AppError unreachable = failure(error, ErrorKind::ServerUnreachable).error;
    unreachable.kind = ErrorKind::ServerUnreachable;
    unreachable.place = pgPlace(address);
    unreachable.reason = driverReason(error);
    return unreachable;
}

// A server that answered and would not let the login in (a wrong login or password, a login its
// rules refuse): its own words, with the address.
AppError pgRefused(const QSqlError& error, const QString& databaseName, const PgAddress& address)
{
    const QString reason = driverReason(error);
    return AppError{ErrorNumber::Fail,
                    QStringLiteral("Cannot open database \"%1\" on %2: %3").arg(databaseName, pgPlace(address), reason),
                    ErrorKind::LoginRefused, pgPlace(address), reason};
}

bool isLoopback(const QString& host)
{
    const QHostAddress address(host);
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || address.isLoopback();
}

// How every connection to the server is made, "name=value" each: a server that does not answer
// is given up after a few seconds.
QStringList connectOptions(const QString& host)
{
    QStringList options{QStringLiteral("connect_timeout=5")};
    if (isLoopback(host)) {
        if (qEnvironmentVariableIsEmpty("PGSSLMODE") && qEnvironmentVariableIsEmpty("PGREQUIRESSL"))
            options << QStringLiteral("sslmode=disable");
        if (qEnvironmentVariableIsEmpty("PGGSSENCMODE"))
            options << QStringLiteral("gssencmode=disable");
    }
    return options;
}

// Whether a server answers at the address at all, whatever it would say to the login: libpq's
// ping sends no password and needs no database, and a server that is there answers it even when
// it would refuse the login. False when libpq cannot be asked.
bool serverAnswers(const PgAddress& address)
{
    const Libpq* pq = MDL_Libpq();
    if (!pq)
        return false;
    QList<QByteArray> names{"host", "port", "dbname", "user"};
    QList<QByteArray> values{address.host.toUtf8(), QByteArray::number(address.port), address.database.toUtf8(),
                             g_Server_UID.toUtf8()};
    for (const QString& option : connectOptions(address.host)) {
        names << option.section(QLatin1Char('='), 0, 0).toUtf8();
        values << option.section(QLatin1Char('='), 1).toUtf8();
    }
    std::vector<const char*> nameList;
    std::vector<const char*> valueList;
    for (qsizetype i = 0; i < names.size(); ++i) {
        nameList.push_back(names[i].constData());
        valueList.push_back(values[i].constData());
    }
    nameList.push_back(nullptr);
    valueList.push_back(nullptr);
    return pq->ping(nameList.data(), valueList.data(), 0) == PQPING_OK;
}

QSqlDatabase addPg(const QString& qtName, const PgAddress& address, const QString& database,
                   const QStringList& settings = {})
{
    PgAddress target = address;
    target.database = database;
    // Notices ("table ... does not exist, skipping") would only be written to the console. The
    // program's statements over many rows (an issue run, a collection) are costed high enough for
    // the server to compile them first, which took longer than running them: half a second a
    // statement, for each block of a run.
    return MDL_Add_Pg_Database(qtName, target, g_Server_UID, g_Server_PWD,
                               QStringList{QStringLiteral("client_min_messages=warning"), QStringLiteral("jit=off")}
                                   + settings);
}

// Runs `work` on a short-lived connection to one database of the server. False when the
// connection could not be made or `work` failed; `error` then says why.
bool withPgConnection(const PgAddress& address, const QString& database,
                      const std::function<bool(QSqlDatabase&, QSqlError*)>& work, QSqlError* error,
                      bool* reached = nullptr)
{
    const QString name = uniqueConnectionName(QStringLiteral("admin"));
    bool ok = false;
    {
        QSqlDatabase db = addPg(name, address, database);
        const bool opened = db.open();
        if (reached)
            *reached = opened;
        if (opened) {
            ok = work(db, error);
            db.close();
        } else if (error) {
            *error = db.lastError();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Refused: the server is there and would not let the login in.
enum class PgDatabase { Exists, Missing, Unreachable, Refused };

// Whether the server database holding every schema is there. The driver gives no SQLSTATE for
// a failed connection, so the server is asked through its maintenance database instead, and a
// server that lets the login into neither is pinged.
PgDatabase probePgDatabase(const PgAddress& address, QSqlError* error)
{
    bool exists = false;
    bool reached = false;
    const bool asked = withPgConnection(
        address, QStringLiteral("postgres"),
        [&](QSqlDatabase& db, QSqlError* queryError) {
            return pgRowExists(db, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {address.database},
                               &exists, queryError);
        },
        error, &reached);
    if (!reached)
        return serverAnswers(address) ? PgDatabase::Refused : PgDatabase::Unreachable;
    if (!asked)
        return PgDatabase::Unreachable;
    return exists ? PgDatabase::Exists : PgDatabase::Missing;
}

// The server checks a new database's name only when it commits it, so two workstations creating
// it at the same moment both pass their own check: the one that loses finds it made and goes on.
bool createPgDatabase(const PgAddress& address, QSqlError* error)
{
    const bool created = withPgConnection(
        address, QStringLiteral("postgres"),
        [&](QSqlDatabase& db, QSqlError* createError) {
            return exec(db, QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0")
                                .arg(QString(address.database).remove(QLatin1Char('"'))),
                        createError);
        },
        error);
    QSqlError probeError;
    return created || probePgDatabase(address, &probeError) == PgDatabase::Exists;
}

bool pgSchemaExists(QSqlDatabase& db, const QString& schema, bool* exists, QSqlError* error)
{
    return pgRowExists(db, QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {schema}, exists, error);
}

// The same for a schema, which IF NOT EXISTS does not protect from a concurrent creation;
// `raced` (when given) says that another session made it first.
bool createPgSchema(QSqlDatabase& db, const QString& schema, QSqlError* error, bool* raced = nullptr)
{
    if (exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema), error))
        return true;
    bool exists = false;
    QSqlError probeError;
    if (!pgSchemaExists(db, schema, &exists, &probeError) || !exists)
        return false;
    if (raced)
        *raced = true;
    return true;
}

bool pgCollationExists(QSqlDatabase& db, const QString& schema, bool* exists, QSqlError* error)
{
    return pgRowExists(db,
                       QStringLiteral("SELECT 1 FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace "
                                      "WHERE n.nspname = ? AND c.collname = ?"),
                       {schema, Dialect::textCollation()}, exists, error);
}

struct PgSchemaState {
    bool schema = false;
    bool collation = false;
    bool pathComplete = false;  // the session resolves names in every schema of its path that exists
};

// Whether the schema and its Persian collation are there, and the schemas of `path` that exist in
// the session's path, in one round trip.
bool readPgSchemaState(QSqlDatabase& db, const QString& schema, const QStringList& path, PgSchemaState* state,
                       QSqlError* error)
{
    QVariantList row;
    if (!pgFirstRow(db,
                    QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = ?), "
                                   "EXISTS (SELECT 1 FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace "
                                   "WHERE n.nspname = ? AND c.collname = ?), "
                                   "NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = ANY (string_to_array(?, ',')) "
                                   "AND nspname <> ALL (current_schemas(false)))"),
                    {schema, schema, Dialect::textCollation(), path.join(QLatin1Char(','))}, &row, error))
        return false;
    state->schema = row.value(0).toBool();
    state->collation = row.value(1).toBool();
    state->pathComplete = row.value(2).toBool();
    return true;
}

// The program's queries order text with the schema's Persian collation; a schema made before
// the collation existed gets it too. Workstations opening a new schema together may race to
// create it: the one that loses finds it there afterwards, and `raced` says so.
bool ensurePgTextCollation(QSqlDatabase& db, const QString& schema, bool exists, QSqlError* error, bool* raced)
{
    if (exists || exec(db, Dialect::forEngine(Engine::PostgreSQL).createTextCollation(schema), error))
        return true;
    const QSqlError createError = *error;
    if (pgCollationExists(db, schema, &exists, error) && exists) {
        *raced = true;
        return true;
    }
    *error = createError;
    return false;
}

enum class PgSession { Ready, Stale, Missing, Failed };

// Makes the database's schema and its collation where they are missing (Missing when it may not
// make the schema). A session that started while another workstation was making them can go on
// resolving their names as missing, though a query finds them (its path without a schema made
// since, or the schema's name unknown to it after losing the race to make it): such a session is
// Stale and must be opened anew. `packetPath` is the path the session started with, if any.
PgSession preparePgSchema(QSqlDatabase& db, const QString& schema, bool createWhenMissing, const QStringList& packetPath,
                          QSqlError* error)
{
    PgSchemaState state;
    if (!readPgSchemaState(db, schema, packetPath, &state, error))
        return PgSession::Failed;
    bool raced = false;
    if (!state.schema) {
        if (!createWhenMissing)
            return PgSession::Missing;
        if (!createPgSchema(db, schema, error, &raced))
            return PgSession::Failed;
    }
    if (raced || !state.pathComplete)
        return PgSession::Stale;
    if (!ensurePgTextCollation(db, schema, state.collation, error, &raced))
        return PgSession::Failed;
    return raced ? PgSession::Stale : PgSession::Ready;
}

// The database's own schema first, then the others the program's statements name without a
// schema. The accounting schema is named where it is used: its tables share names with the
// program's.
QStringList pgSearchPath(const QString& databaseName)
{
    QStringList path{MDL_Pg_Schema(databaseName)};
    for (const QString& other : attachedDatabases(databaseName))
        if (other.compare(g_DBName_Hesab, Qt::CaseInsensitive) != 0 || other.compare(g_DBName_H, Qt::CaseInsensitive) == 0)
            path << MDL_Pg_Schema(other);
    path << QStringLiteral("public");
    path.removeDuplicates();
    return path;
}

// Names that the start-up packet carries as they are; any other is set by a statement.
bool plainSchemaNames(const QStringList& path)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return std::all_of(path.cbegin(), path.cend(), [](const QString& name) { return plain.match(name).hasMatch(); });
}

OpenResult connectPg(const QString& qtName, const PgAddress& address, const QString& databaseName,
                     bool createWhenMissing)
{
    // A search path naming a schema not made yet is valid.
    const QStringList path = pgSearchPath(databaseName);
    const bool pathInPacket = plainSchemaNames(path);
    QSqlDatabase db = addPg(qtName, address, address.database,
                            pathInPacket ? QStringList{QStringLiteral("search_path=") + path.join(QLatin1Char(','))}
                                         : QStringList{});
    if (!db.open()) {
        const QSqlError openError = db.lastError();
        QSqlError probeError;
        switch (probePgDatabase(address, &probeError)) {
        case PgDatabase::Unreachable:
            return {false, pgUnreachable(openError, address)};
        case PgDatabase::Refused:
            return {false, pgRefused(openError, databaseName, address)};
        case PgDatabase::Exists:
            // Made by another workstation since the attempt, or refused for another reason.
            if (!db.open())
                return failure(openError, ErrorKind::Other);
            break;
        case PgDatabase::Missing:
            break;
        }
    }
    if (!db.isOpen()) {
        if (!createWhenMissing)
            return failure(ErrorNumber::Fail, QStringLiteral("Cannot open database \"%1\": the server database %2 "
                                                             "does not exist")
                                                  .arg(databaseName, address.database),
                           ErrorKind::CannotOpenDatabase);
        QSqlError createError;
        if (!createPgDatabase(address, &createError))
            return {false, pgNotCreated(createError, address)};
        if (!db.open())
            return {false, pgUnreachable(db.lastError(), address)};
    }

    const QString schema = MDL_Pg_Schema(databaseName);
    // A session started after the schema and its collation were made sees them; a few rounds
    // cover workstations making them one after another.
    constexpr int Attempts = 4;
    QSqlError error;
    for (int attempt = 1;; ++attempt) {
        const PgSession session = preparePgSchema(db, schema, createWhenMissing, pathInPacket ? path : QStringList(), &error);
        if (session == PgSession::Ready)
            break;
        if (session == PgSession::Missing)
            return failure(ErrorNumber::Fail, QStringLiteral("Cannot open database \"%1\"").arg(databaseName),
                           ErrorKind::CannotOpenDatabase);
        if (session == PgSession::Failed)
            return failure(error, ErrorKind::Other);
        if (attempt == Attempts)
            return failure(ErrorNumber::Fail,
                           QStringLiteral("Cannot open database \"%1\": the session does not see its schema %2")
                               .arg(databaseName, schema),
                           ErrorKind::Other);
        db.close();
        if (!db.open())
            return {false, pgUnreachable(db.lastError(), address)};
    }
    if (!pathInPacket && !exec(db, QStringLiteral("SET search_path TO %1").arg(path.join(QLatin1Char(','))), &error))
        return failure(error, ErrorKind::Other);
    return {true, {}};
}

OpenResult openPostgres(Connection& connection, const QString& databaseName, bool createWhenMissing)
{
    const PgAddress address = MDL_Parse_Pg_Server(g_ServerName);
    connection.close();
    // The Qt connection is released before Connection::close() removes it.
    const OpenResult result = connectPg(connection.qtName(), address, databaseName, createWhenMissing);
    if (!result.ok) {
        connection.close();
        return result;
    }
    connection.setOpened(databaseName, Engine::PostgreSQL);
    return result;
}

bool createPostgres(const QString& databaseName, AppError* error)
{
    const PgAddress address = MDL_Parse_Pg_Server(g_ServerName);
    QSqlError sqlError;
    switch (probePgDatabase(address, &sqlError)) {
    case PgDatabase::Unreachable:
        *error = pgUnreachable(sqlError, address);
        return false;
    case PgDatabase::Refused:
        *error = pgRefused(sqlError, databaseName, address);
        return false;
    case PgDatabase::Missing:
        if (!createPgDatabase(address, &sqlError)) {
            *error = pgNotCreated(sqlError, address);
            return false;
        }
        break;
    case PgDatabase::Exists:
        break;
    }
    const bool created = withPgConnection(
        address, address.database,
        [&](QSqlDatabase& db, QSqlError* createError) {
            bool exists = false;
            if (!pgSchemaExists(db, MDL_Pg_Schema(databaseName), &exists, createError))
                return false;
            return exists || createPgSchema(db, MDL_Pg_Schema(databaseName), createError);
        },
        &sqlError);
    if (!created)
        *error = pgNotCreated(sqlError, address);
    return created;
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

QSqlDatabase MDL_Add_Pg_Database(const QString& qtName, const PgAddress& address, const QString& login,
                                 const QString& password, const QStringList& settings)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), qtName);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(login);
    db.setPassword(password);
    QStringList options = connectOptions(address.host);
    if (!settings.isEmpty())
        options << QStringLiteral("options='-c ") + settings.join(QStringLiteral(" -c ")) + QLatin1Char('\'');
    db.setConnectOptions(options.join(QLatin1Char(';')));
    return db;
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

bool MDL_Database_File_Is_Empty(const QString& databaseName)
{
    if (MDL_Current_Engine() != Engine::SQLite)
        return false;
    const QFileInfo file(MDL_Sqlite_File(databaseName));
    return file.exists() && file.isFile() && file.size() == 0;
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

// A reader beside a connection never waits for a lock on SQLite: one of its statements that waited
// while it held the lock of one database for another's, which a commit on the main connection
// holds while it waits for the first, would hold up both. Its caller reads again instead.
OpenResult MDL_Open_Twin(Connection& twin, const Connection& source)
{
    twin.close();
    OpenResult result;
    if (source.engine() == Engine::PostgreSQL) {
        result = connectPg(twin.qtName(), MDL_Parse_Pg_Server(g_ServerName), source.databaseName(), false);
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), twin.qtName());
        result = prepareSqlite(db, MDL_Sqlite_File(source.databaseName()), source.databaseName(), 0);
    }
    if (!result.ok) {
        twin.close();
        return result;
    }
    twin.setOpened(source.databaseName(), source.engine());
    return result;
}

bool MDL_Create_Database(const QString& databaseName, const QString& folder, AppError* error)
{
    AppError local;
    AppError& target = error ? *error : local;
    if (MDL_Current_Engine() == Engine::PostgreSQL)
        return createPostgres(databaseName, &target);
    return createSqlite(databaseName, folder, &target);
}
