/*
 * Claims a number from 1 to 255 for this process, as a file lock with SQLite or a session advisory
 * lock with PostgreSQL, and keeps checking it. The calling thread records the place, posts the
 * claim to the claim thread and collects the outcome through a future; g_ID_Sys is set only then.
 * A timer afterwards has the lock checked on the claim thread, the only one that touches
 * currentClaim. The other shared variables have no lock round them, so the MDL_ functions that use
 * them belong on one thread. Starting a claim first releases the previous one.
 */
#include "core/workstation.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/work_thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString WorkstationSender = QStringLiteral("MDL_Claim_Workstation");

namespace Text {
const QString AllTaken = QStringLiteral("همه شماره هاي ايستگاه كاري (1 تا 255) در حال استفاده است");
const QString Reclaimed = QStringLiteral("سرور ارتباط نگهدارنده شماره ايستگاه كاري %1 را بست و اين شماره دوباره گرفته شد");
const QString NotChecked = QStringLiteral("شماره ايستگاه كاري %1 بررسي نشد");
const QString Lost = QStringLiteral(
    "سرور ارتباط نگهدارنده شماره ايستگاه كاري %1 را بست و ايستگاه كاري ديگري اين شماره را گرفته است؛ لطفا برنامه را "
    "ببنديد و دوباره اجرا كنيد.");
const QString NoLockFolder = QStringLiteral("پوشه شماره هاي ايستگاه كاري ساخته نشد");
const QString NoLockFile = QStringLiteral("فايل شماره ايستگاه كاري باز نشد");
}

// Held ends the search with a number, Taken moves it to the next one, and Failed ends it without
// trying the rest.
enum class Attempt { Held, Taken, Failed };

// Tries every number once, from `from` (or a random one) onwards.
template <typename Try>
int firstFree(int from, Try tryNumber, bool* failed)
{
    constexpr int count = WorkstationLast - WorkstationFirst + 1;
    const int start = from >= WorkstationFirst && from <= WorkstationLast
                          ? from - WorkstationFirst
                          : int(QRandomGenerator::global()->bounded(count));
    *failed = false;
    for (int i = 0; i < count; ++i) {
        // With `from` 200, start is 199: i = 0 tries 200, i = 55 tries 255, i = 56 wraps round to
        // 1, and the last, i = 254, tries 199.
        const int number = WorkstationFirst + (start + i) % count;
        switch (tryNumber(number)) {
        case Attempt::Held:
            return number;
        case Attempt::Taken:
            break;
        case Attempt::Failed:
            *failed = true;
            return 0;
        }
    }
    // Zero with *failed still false means every number was taken, so callers look at the flag
    // before they report that.
    return 0;
}

void setWorkstationError(AppError* error, const AppError& value)
{
    if (error)
        *error = value;
}

QString nextConnectionName()
{
    // The program's claim names its sessions on the claim thread, a test's own claims on theirs.
    static std::atomic<int> counter = 0;
    // Qt replaces a connection that is added under a name already in use, so each session gets a
    // new name.
    return QStringLiteral("Velmaris_Workstation_%1").arg(++counter);
}

// Takes one number on the session of that connection.
Attempt lockOnSession(const QString& connectionName, int number, AppError* error)
{
    // False keeps Qt from reopening a closed connection here by itself.
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    // The try form answers false at once instead of waiting for the holder. The casts choose the
    // two-integer kind of lock, which is what check looks for.
    query.prepare(QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS INTEGER), CAST(? AS INTEGER))"));
    query.addBindValue(AdvisoryLockKey);
    query.addBindValue(number);
    if (!query.exec() || !query.next()) {
        setWorkstationError(error, MDL_Classify_Error(query.lastError(), query.lastQuery()));
        return Attempt::Failed;
    }
    return query.value(0).toBool() ? Attempt::Held : Attempt::Taken;
}

// How often a number held on the server is looked at: often enough that a server ending idle
// sessions sees this one as busy.
constexpr int CheckMilliseconds = 60 * 1000;

QTimer& checkTimer()
{
    // The timer belongs to the thread that first asks for it and fires through that thread's event
    // loop, so it must be started and stopped there too.
    static auto* timer = [] {
        auto* made = new QTimer;
        made->setInterval(CheckMilliseconds);
        QObject::connect(made, &QTimer::timeout, [] { MDL_Check_Workstation(); });
        return made;
    }();
    return *timer;
}

// Whether the loss of the current claim has been told; a new claim may be lost and told again.
bool lossTold = false;

// Held for the whole run and left to the system at exit: releasing from a static destructor
// could run after Qt's SQL registry is gone. Used only on the claim thread.
WorkstationClaim& currentClaim()
{
    static auto* claim = new WorkstationClaim;
    return *claim;
}

// Where a number is claimed: the settings of the current engine that the claim depends on.
struct ClaimPlace {
    Engine engine = Engine::SQLite;
    QString server;
    QString login;
    QString password;
    QString dataFolder;
    bool operator==(const ClaimPlace&) const = default;
};

ClaimPlace currentPlace()
{
    ClaimPlace place;
    place.engine = MDL_Current_Engine();
    // Only the fields of the current engine are filled. A data folder changed while PostgreSQL is
    // in use therefore leaves two places equal, and the number is kept.
    if (place.engine == Engine::PostgreSQL) {
        place.server = g_ServerName;
        place.login = g_Server_UID;
        place.password = g_Server_PWD;
    } else {
        place.dataFolder = g_Path_Data;
    }
    return place;
}

// Copies handed back through the future, so the waiting thread need not read the claim object
// itself.
struct ClaimOutcome {
    WorkstationClaim::Result result = WorkstationClaim::Result::Failed;
    AppError error;
    int number = 0;
};

// Runs on the claim thread.
ClaimOutcome claimOn(const ClaimPlace& place)
{
    ClaimOutcome outcome;
    WorkstationClaim& claim = currentClaim();
    outcome.result = place.engine == Engine::PostgreSQL
                         ? claim.claimPostgres(place.server, place.login, place.password, &outcome.error)
                         : claim.claimSqlite(place.dataFolder, &outcome.error);
    // Zero unless the claim succeeded, because both claim methods release first and set the number
    // as their last step.
    outcome.number = claim.number();
    return outcome;
}

// The thread that owns the program's claim, and with it the PostgreSQL session, for the whole
// run.
class ClaimThread : public WorkThread {
public:
    ClaimThread()
        : WorkThread(QStringLiteral("Velmaris workstation claim"))
    {
    }
};

// The claim thread, made when first needed and stopped before the application goes, while Qt's
// SQL registry still stands.
ClaimThread* existingClaimThread = nullptr;

void stopClaimThread()
{
    // Must come before the delete: releasing is work that the claim thread runs itself, closing
    // the session on the thread that opened it. With the pointer null afterwards, later checks and
    // releases pass the thread by.
    MDL_Release_Workstation();
    delete existingClaimThread;
    existingClaimThread = nullptr;
}

ClaimThread& claimThread()
{
    if (!existingClaimThread) {
        existingClaimThread = new ClaimThread;
        qAddPostRoutine(stopClaimThread);
    }
    return *existingClaimThread;
}

// The place of the number held or being claimed, and the outcome of a claim not yet finished.
std::optional<ClaimPlace> claimedPlace;
// Filled by the start of a claim and emptied by its finish or by a release. A future gives its
// value only once, so it is reset right after it is read.
std::optional<std::future<ClaimOutcome>> pendingClaim;

}

WorkstationClaim::WorkstationClaim() = default;

WorkstationClaim::~WorkstationClaim()
{
    release();
}

WorkstationClaim::Result WorkstationClaim::claimSqlite(const QString& dataFolder, AppError* error, int from)
{
    // The object holds one number at a time: the old one is gone even if the new claim then fails.
    release();
    const QString folder = QDir(dataFolder).filePath(QStringLiteral("ws"));
    if (!QDir().mkpath(folder)) {
        setWorkstationError(error, {ErrorNumber::Fail, Text::NoLockFolder + QStringLiteral(": ") + folder, ErrorKind::Other});
        return Result::Failed;
    }
    bool failed = false;
    const int number = firstFree(
        from,
        [&](int candidate) {
            const QString path = folder + QLatin1Char('/') + QString::number(candidate) + QStringLiteral(".lock");
            // A child process that inherited this descriptor would keep the lock after the program
            // ended, hence O_CLOEXEC. Only the lock counts, not the file, so one left from an
            // earlier run is no obstacle.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) {
                setWorkstationError(error, {ErrorNumber::Fail,
                                 Text::NoLockFile + QStringLiteral(": ") + path + QStringLiteral(" (")
                                     + QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char(')'),
                                 ErrorKind::Other});
                return Attempt::Failed;
            }
            // flock belongs to this open file, so two claims of one process also exclude each other.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                // The lock lasts while this descriptor is open, so it is kept until release closes
                // it.
                m_lockFile = fd;
                return Attempt::Held;
            }
            // Saved first, because close may change errno.
            const int lockError = errno;
            ::close(fd);
            if (lockError == EWOULDBLOCK)
                return Attempt::Taken;
            setWorkstationError(error, {ErrorNumber::Fail,
                             Text::NoLockFile + QStringLiteral(": ") + path + QStringLiteral(" (")
                                 + QString::fromLocal8Bit(std::strerror(lockError)) + QLatin1Char(')'),
                             ErrorKind::Other});
            return Attempt::Failed;
        },
        &failed);
    if (failed)
        return Result::Failed;
    if (number == 0) {
        setWorkstationError(error, {ErrorNumber::Fail, Text::AllTaken, ErrorKind::Other});
        return Result::AllTaken;
    }
    m_number = number;
    return Result::Claimed;
}

bool WorkstationClaim::openSession(AppError* error)
{
    // Ending the old session also gives up any lock it still held, so the caller has to take the
    // number again on the new one.
    closeSession();
    const PgAddress address = MDL_Parse_Pg_Server(m_serverLine);
    m_connectionName = nextConnectionName();
    QSqlDatabase db = MDL_Add_Pg_Database(m_connectionName, address, m_login, m_password);
    if (db.open())
        return true;
    setWorkstationError(error, MDL_Classify_Error(db.lastError()));
    // Qt expects no handle to a connection to remain when it is removed, so this one is emptied
    // before closeSession.
    db = QSqlDatabase();
    closeSession();
    return false;
}

void WorkstationClaim::closeSession()
{
    // The advisory lock belongs to the session: closing the connection frees it.
    if (m_connectionName.isEmpty())
        return;
    {
        // The inner block ends this handle before removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

WorkstationClaim::Result WorkstationClaim::claimPostgres(const QString& serverLine, const QString& login,
                                                         const QString& password, AppError* error, int from)
{
    release();
    // Kept so that check can open a new session later. They are set after release, which clears
    // the server line.
    m_serverLine = serverLine;
    m_login = login;
    m_password = password;
    if (!openSession(error))
        return Result::Failed;
    bool failed = false;
    const int number = firstFree(from, [&](int candidate) { return lockOnSession(m_connectionName, candidate, error); }, &failed);
    if (failed || number == 0) {
        // No number is held here, but the session is open and would otherwise stay so.
        release();
        if (failed)
            return Result::Failed;
        setWorkstationError(error, {ErrorNumber::Fail, Text::AllTaken, ErrorKind::Other});
        return Result::AllTaken;
    }
    m_number = number;
    return Result::Claimed;
}

void WorkstationClaim::release()
{
    // Can be called when nothing is held: -1 and an empty connection name make both parts do
    // nothing.
    if (m_lockFile >= 0) {
        ::close(m_lockFile);
        m_lockFile = -1;
    }
    closeSession();
    m_serverLine.clear();
    m_number = 0;
}

WorkstationClaim::Check WorkstationClaim::check(AppError* error)
{
    // A claim by lock file has no server line, so it is answered here without looking at the file.
    if (m_number == 0 || m_serverLine.isEmpty())
        return Check::Held;
    if (!m_connectionName.isEmpty()) {
        // Also keeps the session from counting as idle to a server that ends idle sessions.
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        // PostgreSQL lists a two-integer advisory lock with the first key in classid, the second
        // in objid and 2 in objsubid. The pid condition leaves out the same number held by another
        // session.
        query.prepare(QStringLiteral("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid() "
                                     "AND classid = CAST(? AS oid) AND objid = CAST(? AS oid) AND objsubid = 2 AND granted"));
        query.addBindValue(AdvisoryLockKey);
        query.addBindValue(m_number);
        if (query.exec() && query.next())
            return Check::Held;
    }
    // Reached when the query fails or finds no lock, and also after an earlier Lost or Unknown
    // closed the session. The number is remembered through those, so each later check tries to win
    // the same one back.
    if (!openSession(error))
        return Check::Unknown;
    switch (lockOnSession(m_connectionName, m_number, error)) {
    case Attempt::Held:
        return Check::Reclaimed;
    case Attempt::Taken:
        closeSession();
        return Check::Lost;
    case Attempt::Failed:
        closeSession();
        return Check::Unknown;
    }
    return Check::Unknown;
}

bool MDL_Check_Workstation()
{
    // A claim still under way has nothing to check yet.
    if (pendingClaim || !existingClaimThread)
        return true;
    // The caller waits here until the claim thread has its answer, including any attempt to
    // reconnect.
    const auto [check, error] = claimThread().call([] {
        AppError found;
        const WorkstationClaim::Check result = currentClaim().check(&found);
        return std::pair{result, found};
    });
    switch (check) {
    case WorkstationClaim::Check::Held:
        return true;
    case WorkstationClaim::Check::Reclaimed:
        MDL_Activity_Log(nullptr, 0, Text::Reclaimed.arg(g_ID_Sys), WorkstationSender);
        lossTold = false;
        return true;
    case WorkstationClaim::Check::Unknown:
        MDL_Activity_Log(nullptr, error.number, Text::NotChecked.arg(g_ID_Sys) + QStringLiteral(": ") + error.description,
                         WorkstationSender);
        // Not reaching the server does not prove the number lost, so the run goes on and the next
        // check tries again.
        return true;
    case WorkstationClaim::Check::Lost:
        MDL_Activity_Log(nullptr, ErrorNumber::Fail, Text::Lost.arg(g_ID_Sys), WorkstationSender);
        if (!lossTold) {
            // Set before the box opens: if the timer fires while it is up, that check logs the
            // loss but opens no second box.
            lossTold = true;
            MDL_Msgbox(Text::Lost.arg(g_ID_Sys), MsgKind::Stop);
        }
        return false;
    }
    return false;
}

bool MDL_Start_Workstation_Claim()
{
    // Must precede the lines below, since it clears the pending claim and the recorded place.
    MDL_Release_Workstation();
    const ClaimPlace place = currentPlace();
    // Shared with the posted work, because this function can return before the claim thread sets
    // the value.
    auto outcome = std::make_shared<std::promise<ClaimOutcome>>();
    pendingClaim = outcome->get_future();
    claimedPlace = place;
    // The place is captured by value, so the claim thread never reads the global settings, which
    // may change meanwhile.
    claimThread().post([place, outcome] { outcome->set_value(claimOn(place)); });
    // A lock file is there at once; a session on the server is worth not waiting for.
    return place.engine == Engine::PostgreSQL || MDL_Finish_Workstation_Claim();
}

bool MDL_Finish_Workstation_Claim()
{
    if (!pendingClaim)
        return true;
    const ClaimOutcome outcome = pendingClaim->get();
    pendingClaim.reset();
    switch (outcome.result) {
    case WorkstationClaim::Result::Claimed:
        g_ID_Sys = outcome.number;
        // Runs for either engine; with a lock file each check simply answers Held.
        checkTimer().start();
        return true;
    case WorkstationClaim::Result::AllTaken:
        // With the place forgotten, a later change of settings starts no claim by itself; a new
        // start is needed.
        claimedPlace.reset();
        MDL_Msgbox(Text::AllTaken, MsgKind::Stop);
        return false;
    case WorkstationClaim::Result::Failed:
        claimedPlace.reset();
        MDL_Error_Handler(nullptr, outcome.error, WorkstationSender);
        return false;
    }
    return false;
}

bool MDL_Claim_Workstation()
{
    // With SQLite the first half has already finished the claim, so the second finds nothing
    // pending and gives true.
    return MDL_Start_Workstation_Claim() && MDL_Finish_Workstation_Claim();
}

bool MDL_Workstation_Settings_Changed()
{
    // The place is recorded as soon as a claim starts, so one still under way on old settings is
    // replaced as well.
    if (!claimedPlace || *claimedPlace == currentPlace())
        return true;
    return MDL_Start_Workstation_Claim();
}

void MDL_Release_Workstation()
{
    checkTimer().stop();
    if (pendingClaim) {
        // The outcome is dropped without being told; a number it did win is given up by the
        // release below.
        pendingClaim->wait();
        pendingClaim.reset();
    }
    if (existingClaimThread)
        existingClaimThread->call([] {
            currentClaim().release();
            // WorkThread::call stores what the work returns, so the work has to return some value.
            return true;
        });
    claimedPlace.reset();
    lossTold = false;
    g_ID_Sys = 0;
}

qint32 MDL_Seconds_Since_2000(const QDateTime& now)
{
    const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
    // Midnight one day after the start gives 86400, and an earlier time gives a negative number.
    // The 32-bit result is enough until January 2068.
    return qint32(epoch.secsTo(now));
}

void MDL_Set_Start_Sec()
{
    g_Start_Sec = MDL_Seconds_Since_2000(QDateTime::currentDateTime());
}
