#include "core/sqlite_turns.h"

#include "core/connection.h"
#include "core/pause_points.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#ifdef F_OFD_SETLK

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// SQLite locks 512 bytes from 0x40000000 on; the turns lie past them, so that neither engine's
// locks ever meet the other's.
constexpr off_t TurnsByte = 0x40000000 + 1024;

enum class Kind { None = -1, Reading = 0, Writing = 1 };

// One database file's turns as this process sees them. The waits of all its connections are held
// through one open file description, the others' looked at through another: a lock of the first
// stands in the second's way as one of another process's would, so a thread gives way to another
// thread of its own that waits as well. The descriptors are closed once no connection of this
// process has the file open and none waits for it: closing a descriptor of a file drops every
// lock this process holds of it, SQLite's as well.
struct Turns {
    dev_t device = 0;
    ino_t inode = 0;
    int sayingFd = -1;
    int lookingFd = -1;
    int waiting[2] = {0, 0};  // this process's waiting connections, by Kind
    int openFiles = 0;        // this process's connections that have the file open
};

std::mutex& turnsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// By the file itself, whatever name it is opened by. Never freed, not even at exit: a thread may
// still name one whose file is closed, and one still closing a connection as the process ends
// would find it gone. Held through a pointer, so that it stays reachable to the end.
std::map<std::pair<dev_t, ino_t>, Turns*>& knownTurns()
{
    static auto* turns = new std::map<std::pair<dev_t, ino_t>, Turns*>;
    return *turns;
}

// Under turnsMutex().
void closeWhenUnused(Turns* turns)
{
    if (turns->openFiles > 0 || turns->waiting[0] > 0 || turns->waiting[1] > 0 || turns->lookingFd < 0)
        return;
    ::close(turns->sayingFd);
    ::close(turns->lookingFd);
    turns->sayingFd = turns->lookingFd = -1;
}

// The turns of the database file `path` that SQLite has just opened. A file put in the database's
// place later (a restore) is another file, with turns of its own.
Turns* openTurns(const char* path)
{
    struct stat named {};
    if (::stat(path, &named) != 0)
        return nullptr;
    std::lock_guard guard(turnsMutex());
    Turns*& turns = knownTurns()[{named.st_dev, named.st_ino}];
    if (!turns)
        turns = new Turns{.device = named.st_dev, .inode = named.st_ino};
    if (turns->lookingFd < 0) {
        turns->sayingFd = ::open(path, O_RDONLY | O_CLOEXEC);
        turns->lookingFd = turns->sayingFd < 0 ? -1 : ::open(path, O_RDONLY | O_CLOEXEC);
        if (turns->lookingFd < 0) {
            if (turns->sayingFd >= 0)
                ::close(turns->sayingFd);
            turns->sayingFd = -1;
            return nullptr;
        }
    }
    ++turns->openFiles;
    return turns;
}

void closeTurns(Turns* turns)
{
    std::lock_guard guard(turnsMutex());
    --turns->openFiles;
    closeWhenUnused(turns);
}

// The turns of a database file some connection of this process has open; null for another.
Turns* openTurnsOf(const char* path)
{
    struct stat named {};
    if (::stat(path, &named) != 0)
        return nullptr;
    std::lock_guard guard(turnsMutex());
    const auto found = knownTurns().find({named.st_dev, named.st_ino});
    return found == knownTurns().end() || found->second->lookingFd < 0 ? nullptr : found->second;
}

bool setByte(int fd, short type, Kind kind)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = TurnsByte + static_cast<int>(kind);
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool othersWait(const Turns* turns, Kind kind)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = TurnsByte + static_cast<int>(kind);
    lock.l_len = 1;
    return ::fcntl(turns->lookingFd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// A database file as the engine hands it to SQLite: SQLite's own file object follows.
struct TurnFile {
    sqlite3_file base;
    Turns* turns;
    int level;
    Kind says;  // what this connection says, through this file, that it waits for
};

// The database files of this process's connections that are open, under turnsMutex(): a thread
// may still name a file that was refused or said it waits after another thread closed it.
std::set<const TurnFile*>& liveFiles()
{
    static auto* files = new std::set<const TurnFile*>;
    return *files;
}

// `file` says from now on that it waits for `kind` (None: for nothing). Under turnsMutex().
void say(TurnFile* file, Kind kind)
{
    Turns* turns = file->turns;
    if (!turns || file->says == kind)
        return;
    if (file->says != Kind::None && --turns->waiting[static_cast<int>(file->says)] == 0)
        setByte(turns->sayingFd, F_UNLCK, file->says);
    file->says = kind;
    if (kind != Kind::None && turns->waiting[static_cast<int>(kind)]++ == 0)
        setByte(turns->sayingFd, F_RDLCK, kind);
    closeWhenUnused(turns);
}

// A connection is used by one thread, and waits on it: what it waits for is the thread's.
struct ThreadTurns {
    TurnFile* refused = nullptr;  // the file last refused a lock on this thread, for the wait that follows
    Kind refusedKind = Kind::None;
    TurnFile* saying = nullptr;   // the file through which this thread says it waits
    Clock::time_point since;
    int held = 0;                 // database files this thread's connections hold a lock of
};
thread_local ThreadTurns t_turns;

// This thread waits for `kind` of `file` from now on, or (None, or no file) for nothing: what it
// said before, of this file or of another, no longer holds.
void sayWaiting(TurnFile* file, Kind kind)
{
    ThreadTurns& thread = t_turns;
    bool begun = false;
    {
        std::lock_guard guard(turnsMutex());
        if (thread.saying && thread.saying != file && liveFiles().contains(thread.saying))
            say(thread.saying, Kind::None);
        thread.saying = nullptr;
        if (file && liveFiles().contains(file)) {
            begun = kind != Kind::None && file->says != kind;
            say(file, kind);
            if (kind != Kind::None)
                thread.saying = file;
        }
    }
    if (begun)
        MDL_Pause_Point(PausePoint::LockWaitBegun);
}

void stopWaiting()
{
    sayWaiting(nullptr, Kind::None);
}

int levelSatisfying(Kind kind)
{
    return kind == Kind::Reading ? SQLITE_LOCK_SHARED : SQLITE_LOCK_RESERVED;
}

// How long a connection gives way to another that waits: until that one's next try, which takes
// the lock this one leaves it. Several of a waiter's longest sleeps between two tries
// (waitForLock), with room for a loaded machine to run it; no longer, so that a waiter that does
// not try again, or waits for a third connection's lock, holds this one back no more than that.
constexpr int NextTryMilliseconds = 50;

// Waits while another connection waits for `kind` of the file, until its next try. This thread
// waits for nothing itself meanwhile: a connection that gives way has stopped waiting.
void giveWay(const Turns* turns, Kind kind)
{
    stopWaiting();
    if (!othersWait(turns, kind))
        return;
    MDL_Pause_Point(PausePoint::GivingWay);
    const Clock::time_point until = Clock::now() + milliseconds(NextTryMilliseconds);
    while (othersWait(turns, kind) && Clock::now() < until)
        std::this_thread::sleep_for(milliseconds(1));
}

// ---- The engine for files: SQLite's own, with each database file's locks watched ----

sqlite3_vfs* g_sqlite = nullptr;
sqlite3_vfs g_turnsVfs;

constexpr int OwnBytes = int((sizeof(TurnFile) + 15) & ~std::size_t(15));

TurnFile* own(sqlite3_file* file)
{
    return reinterpret_cast<TurnFile*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + OwnBytes);
}

const sqlite3_io_methods& realMethods(sqlite3_file* file)
{
    return *real(file)->pMethods;
}

// A connection that closes waits for nothing any more, whichever thread closes it.
int closeFile(sqlite3_file* file)
{
    TurnFile* turnFile = own(file);
    ThreadTurns& thread = t_turns;
    if (turnFile->level > SQLITE_LOCK_NONE)
        --thread.held;
    turnFile->level = SQLITE_LOCK_NONE;
    if (thread.refused == turnFile)
        thread.refused = nullptr;
    {
        std::lock_guard guard(turnsMutex());
        if (thread.saying == turnFile)
            thread.saying = nullptr;
        say(turnFile, Kind::None);
        liveFiles().erase(turnFile);
    }
    const int rc = realMethods(file).xClose(real(file));
    if (turnFile->turns)
        closeTurns(turnFile->turns);
    return rc;
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realMethods(file).xRead(real(file), buffer, amount, offset);
}

int writeFile(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return realMethods(file).xWrite(real(file), buffer, amount, offset);
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    return realMethods(file).xTruncate(real(file), size);
}

int syncFile(sqlite3_file* file, int flags)
{
    return realMethods(file).xSync(real(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realMethods(file).xFileSize(real(file), size);
}

int checkReservedLock(sqlite3_file* file, int* reserved)
{
    return realMethods(file).xCheckReservedLock(real(file), reserved);
}

int fileControl(sqlite3_file* file, int op, void* argument)
{
    return realMethods(file).xFileControl(real(file), op, argument);
}

int sectorSize(sqlite3_file* file)
{
    return realMethods(file).xSectorSize(real(file));
}

int deviceCharacteristics(sqlite3_file* file)
{
    return realMethods(file).xDeviceCharacteristics(real(file));
}

int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped)
{
    if (realMethods(file).iVersion < 2)
        return SQLITE_IOERR_SHMMAP;
    return realMethods(file).xShmMap(real(file), region, size, extend, mapped);
}

int shmLock(sqlite3_file* file, int offset, int count, int flags)
{
    if (realMethods(file).iVersion < 2)
        return SQLITE_IOERR_SHMLOCK;
    return realMethods(file).xShmLock(real(file), offset, count, flags);
}

void shmBarrier(sqlite3_file* file)
{
    if (realMethods(file).iVersion >= 2)
        realMethods(file).xShmBarrier(real(file));
}

int shmUnmap(sqlite3_file* file, int deleteFlag)
{
    if (realMethods(file).iVersion < 2)
        return SQLITE_OK;
    return realMethods(file).xShmUnmap(real(file), deleteFlag);
}

int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages)
{
    if (realMethods(file).iVersion < 3) {
        *pages = nullptr;
        return SQLITE_OK;
    }
    return realMethods(file).xFetch(real(file), offset, amount, pages);
}

int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages)
{
    if (realMethods(file).iVersion < 3)
        return SQLITE_OK;
    return realMethods(file).xUnfetch(real(file), offset, pages);
}

// A commit's first step to the exclusive lock shuts new readers out until it ends: a reader that
// waits already (for another's commit) is let in first. Nobody else can hold the file's pending
// lock while this connection holds its reserved one, so that reader's next try succeeds.
int lockFile(sqlite3_file* file, int level)
{
    TurnFile* turnFile = own(file);
    if (turnFile->turns && level == SQLITE_LOCK_EXCLUSIVE && turnFile->level == SQLITE_LOCK_RESERVED)
        giveWay(turnFile->turns, Kind::Reading);
    const int rc = realMethods(file).xLock(real(file), level);
    ThreadTurns& thread = t_turns;
    if (rc == SQLITE_OK) {
        if (level > turnFile->level) {
            if (turnFile->level == SQLITE_LOCK_NONE)
                ++thread.held;
            turnFile->level = level;
        }
        if (turnFile->says != Kind::None && level >= levelSatisfying(turnFile->says))
            sayWaiting(turnFile, Kind::None);
        if (level == SQLITE_LOCK_EXCLUSIVE && turnFile->turns)
            MDL_Pause_Point(PausePoint::CommitHoldsDatabase);
    } else if ((rc & 0xFF) == SQLITE_BUSY) {
        thread.refused = turnFile;
        thread.refusedKind = level == SQLITE_LOCK_SHARED     ? Kind::Reading
                             : level == SQLITE_LOCK_RESERVED ? Kind::Writing
                                                             : Kind::None;
        // SQLite's own engine keeps the pending lock of a refused exclusive one.
        if (level == SQLITE_LOCK_EXCLUSIVE && turnFile->level == SQLITE_LOCK_RESERVED)
            turnFile->level = SQLITE_LOCK_PENDING;
    }
    return rc;
}

int unlockFile(sqlite3_file* file, int level)
{
    const int rc = realMethods(file).xUnlock(real(file), level);
    TurnFile* turnFile = own(file);
    if (rc == SQLITE_OK && level < turnFile->level) {
        if (level == SQLITE_LOCK_NONE)
            --t_turns.held;
        turnFile->level = level;
    }
    return rc;
}

const sqlite3_io_methods TurnMethods = {
    3,           closeFile,  readFile, writeFile, truncateFile, syncFile,   fileSize, lockFile,
    unlockFile,  checkReservedLock, fileControl, sectorSize, deviceCharacteristics, shmMap, shmLock,
    shmBarrier, shmUnmap,   fetch,    unfetch,
};

// Journals and temporary files are SQLite's own files as they are; a database file is watched.
int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    if ((flags & SQLITE_OPEN_MAIN_DB) == 0)
        return g_sqlite->xOpen(g_sqlite, name, file, flags, outFlags);
    TurnFile* turnFile = own(file);
    turnFile->turns = nullptr;
    turnFile->level = SQLITE_LOCK_NONE;
    turnFile->says = Kind::None;
    const int rc = g_sqlite->xOpen(g_sqlite, name, real(file), flags, outFlags);
    if (rc != SQLITE_OK) {
        file->pMethods = nullptr;
        return rc;
    }
    turnFile->turns = name ? openTurns(name) : nullptr;
    file->pMethods = &TurnMethods;
    std::lock_guard guard(turnsMutex());
    liveFiles().insert(turnFile);
    return SQLITE_OK;
}

// The sleeps between two tries, far shorter than SQLite's own (up to 100 ms): a workstation that
// had its turn waits for this one's next try, so each hand-over costs what is left of the sleep.
// A try costs a few calls of the kernel.
constexpr int Sleeps[] = {1, 2, 3, 5};

int waitForLock(void* context, int count)
{
    const milliseconds limit(reinterpret_cast<std::intptr_t>(context));
    ThreadTurns& thread = t_turns;
    const Clock::time_point now = Clock::now();
    if (count == 0)
        thread.since = now;
    sayWaiting(std::exchange(thread.refused, nullptr), thread.refusedKind);
    const Clock::duration left = thread.since + limit - now;
    if (left <= Clock::duration::zero()) {
        stopWaiting();
        return 0;
    }
    const int sleep = Sleeps[std::min<std::size_t>(std::size_t(count), std::size(Sleeps) - 1)];
    std::this_thread::sleep_for(std::min<Clock::duration>(milliseconds(sleep), left));
    return 1;
}

}

void MDL_Sqlite_Take_Turns()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sqlite3_initialize() != SQLITE_OK)
            return;
        sqlite3_vfs* sqlite = sqlite3_vfs_find(nullptr);
        if (!sqlite)
            return;
        g_sqlite = sqlite;
        // SQLite's engine with its own data: every other call goes to it as it is.
        g_turnsVfs = *sqlite;
        g_turnsVfs.szOsFile = OwnBytes + sqlite->szOsFile;
        g_turnsVfs.zName = "velmaris-turns";
        g_turnsVfs.pNext = nullptr;
        g_turnsVfs.xOpen = openFile;
        sqlite3_vfs_register(&g_turnsVfs, 1);
    });
}

void MDL_Sqlite_Lock_Wait(sqlite3* db, int milliseconds)
{
    if (milliseconds <= 0)
        sqlite3_busy_handler(db, nullptr, nullptr);
    else
        sqlite3_busy_handler(db, waitForLock, reinterpret_cast<void*>(std::intptr_t(milliseconds)));
}

void MDL_Sqlite_Give_Way(sqlite3* db)
{
    if (!db || !g_sqlite)
        return;
    // Whatever this thread said it waits for has ended: it is about to begin.
    stopWaiting();
    if (t_turns.held > 0)
        return;
    for (int i = 0; const char* schema = sqlite3_db_name(db, i); ++i) {
        const char* file = sqlite3_db_filename(db, schema);
        if (!file || !*file)
            continue;
        if (const Turns* turns = openTurnsOf(file))
            giveWay(turns, Kind::Writing);
    }
}

#else

// Without locks of open file descriptions the turns are not taken: SQLite's own wait.
void MDL_Sqlite_Take_Turns() {}

void MDL_Sqlite_Lock_Wait(sqlite3* db, int milliseconds)
{
    sqlite3_busy_timeout(db, milliseconds);
}

void MDL_Sqlite_Give_Way(sqlite3*) {}

#endif
