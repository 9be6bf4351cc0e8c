#include "core/workstation.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString Sender = QStringLiteral("MDL_Claim_Workstation");
// First half of every advisory lock key the program takes; the number is the second half.
constexpr int AdvisoryKey = 0x56454C4D;

namespace Text {
const QString AllTaken = QStringLiteral("همه شماره هاي ايستگاه كاري (1 تا 255) در حال استفاده است");
const QString NoLockFolder = QStringLiteral("پوشه شماره هاي ايستگاه كاري ساخته نشد");
const QString NoLockFile = QStringLiteral("فايل شماره ايستگاه كاري باز نشد");
}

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
    return 0;
}

void setError(AppError* error, const AppError& value)
{
    if (error)
        *error = value;
}

QString nextConnectionName()
{
    static int counter = 0;
    return QStringLiteral("Velmaris_Workstation_%1").arg(++counter);
}

// Held for the whole run and left to the system at exit: releasing from a static destructor
// could run after Qt's SQL registry is gone.
WorkstationClaim& currentClaim()
{
    static auto* claim = new WorkstationClaim;
    return *claim;
}

}

WorkstationClaim::WorkstationClaim() = default;

WorkstationClaim::~WorkstationClaim()
{
    release();
}

WorkstationClaim::Result WorkstationClaim::claimSqlite(const QString& dataFolder, AppError* error, int from)
{
    release();
    const QString folder = QDir(dataFolder).filePath(QStringLiteral("ws"));
    if (!QDir().mkpath(folder)) {
        setError(error, {ErrorNumber::Fail, Text::NoLockFolder + QStringLiteral(": ") + folder, ErrorKind::Other});
        return Result::Failed;
    }
    bool failed = false;
    const int number = firstFree(
        from,
        [&](int candidate) {
            const QString path = folder + QLatin1Char('/') + QString::number(candidate) + QStringLiteral(".lock");
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) {
                setError(error, {ErrorNumber::Fail,
                                 Text::NoLockFile + QStringLiteral(": ") + path + QStringLiteral(" (")
                                     + QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char(')'),
                                 ErrorKind::Other});
                return Attempt::Failed;
            }
            // flock belongs to this open file, so two claims of one process also exclude each other.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                m_lockFile = fd;
                return Attempt::Held;
            }
            const int lockError = errno;
            ::close(fd);
            if (lockError == EWOULDBLOCK)
                return Attempt::Taken;
            setError(error, {ErrorNumber::Fail,
                             Text::NoLockFile + QStringLiteral(": ") + path + QStringLiteral(" (")
                                 + QString::fromLocal8Bit(std::strerror(lockError)) + QLatin1Char(')'),
                             ErrorKind::Other});
            return Attempt::Failed;
        },
        &failed);
    if (failed)
        return Result::Failed;
    if (number == 0) {
        setError(error, {ErrorNumber::Fail, Text::AllTaken, ErrorKind::Other});
        return Result::AllTaken;
    }
    m_number = number;
    return Result::Claimed;
}

WorkstationClaim::Result WorkstationClaim::claimPostgres(const QString& serverLine, const QString& login,
                                                         const QString& password, AppError* error, int from)
{
    release();
    const PgAddress address = MDL_Parse_Pg_Server(serverLine);
    m_connectionName = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(login);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    if (!db.open()) {
        setError(error, MDL_Classify_Error(db.lastError()));
        db = QSqlDatabase();
        release();
        return Result::Failed;
    }
    bool failed = false;
    int number = 0;
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS INTEGER), CAST(? AS INTEGER))"));
        number = firstFree(
            from,
            [&](int candidate) {
                query.addBindValue(AdvisoryKey);
                query.addBindValue(candidate);
                if (!query.exec() || !query.next()) {
                    setError(error, MDL_Classify_Error(query.lastError(), query.lastQuery()));
                    return Attempt::Failed;
                }
                const bool held = query.value(0).toBool();
                query.finish();
                return held ? Attempt::Held : Attempt::Taken;
            },
            &failed);
    }
    db = QSqlDatabase();
    if (failed || number == 0) {
        release();
        if (failed)
            return Result::Failed;
        setError(error, {ErrorNumber::Fail, Text::AllTaken, ErrorKind::Other});
        return Result::AllTaken;
    }
    m_number = number;
    return Result::Claimed;
}

void WorkstationClaim::release()
{
    if (m_lockFile >= 0) {
        ::close(m_lockFile);
        m_lockFile = -1;
    }
    // The advisory lock belongs to the session: closing the connection frees it.
    if (!m_connectionName.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
    }
    m_number = 0;
}

bool MDL_Claim_Workstation()
{
    WorkstationClaim& claim = currentClaim();
    AppError error;
    const WorkstationClaim::Result result = MDL_Claim_On_Engine(claim, &error);
    switch (result) {
    case WorkstationClaim::Result::Claimed: {
        g_ID_Sys = claim.number();
        // Before the application goes, while Qt's SQL registry still stands.
        static const bool releaseAtExit = (qAddPostRoutine(MDL_Release_Workstation), true);
        Q_UNUSED(releaseAtExit);
        return true;
    }
    case WorkstationClaim::Result::AllTaken:
        MDL_Msgbox(Text::AllTaken, MsgKind::Stop);
        return false;
    case WorkstationClaim::Result::Failed:
        MDL_Error_Handler(nullptr, error, Sender);
        return false;
    }
    return false;
}

void MDL_Release_Workstation()
{
    currentClaim().release();
    g_ID_Sys = 0;
}

qint32 MDL_Seconds_Since_2000(const QDateTime& now)
{
    const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
    return qint32(epoch.secsTo(now));
}

void MDL_Set_Start_Sec()
{
    g_Start_Sec = MDL_Seconds_Since_2000(QDateTime::currentDateTime());
}
