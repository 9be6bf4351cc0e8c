// velmaris-seed as people run it: bad input is refused with a clear message, a register is not
// filled twice unless asked to add, and a refusal, an unusable place or a process stopped or
// killed half-way leaves nothing half-made.
#include "support/engine_fixture.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "core/pg_conninfo.h"
#include "shell/passwords.h"
#include "support/build_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

namespace {

struct Outcome {
    int exitCode;  // -1 when the process did not end by itself
    QString messages;
};

class SeedToolTest : public EngineTest {
protected:
    QStringList target() const
    {
        if (engine() == Engine::PostgreSQL)
            return {QStringLiteral("--pg"), pgConninfo()};
        return {QStringLiteral("--sqlite"), folder()};
    }
    QString folder() const { return home->file(QStringLiteral("register")); }

    // Runs the tool; `stopWhen` sees each line it writes and, by returning a signal, sends it.
    Outcome run(const QStringList& arguments, const std::function<int(const QString&)>& stopWhen = {}) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A killed tool cannot remove its temporary folders: they go where the test removes them.
        environment.insert(QStringLiteral("TMPDIR"), scratch.path());
        tool.setProcessEnvironment(environment);
        tool.setReadChannel(QProcess::StandardError);
        tool.start(BuildPaths::seedTool(), arguments);
        EXPECT_TRUE(tool.waitForStarted());
        QString messages;
        while (stopWhen && tool.state() == QProcess::Running && tool.waitForReadyRead(120000)) {
            const QString more = QString::fromUtf8(tool.readAllStandardError());
            messages += more;
            if (const int signal = stopWhen(more)) {
                ::kill(pid_t(tool.processId()), signal);
                break;
            }
        }
        EXPECT_TRUE(tool.waitForFinished(300000));
        messages += QString::fromUtf8(tool.readAllStandardError());
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, messages};
    }

    // The rows of the program database's general benefactors; -1 when there is no such table.
    qint64 benefactors()
    {
        if (!MDL_Open_On_Engine(Con, g_DBName, false).ok || !MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok) {
            Con.close();
            return -1;
        }
        qint64 rows = -1;
        {
            QSqlQuery count(Con_H.database());
            if (count.exec(QStringLiteral("SELECT COUNT(*) FROM K_Velmar")) && count.next())
                rows = count.value(0).toLongLong();
        }
        Con_H.close();
        Con.close();
        return rows;
    }

    // The staff users (login codes 101-105) whose stored password is `password`.
    QStringList staffWithPassword(const QString& password)
    {
        QStringList codes;
        if (!MDL_Open_On_Engine(Con, g_DBName, false).ok)
            return {QStringLiteral("cannot open")};
        {
            QSqlQuery staff(Con.database());
            if (staff.exec(QStringLiteral("SELECT Code_U, ID_S FROM PUser WHERE Code_U BETWEEN 101 AND 105 ORDER BY Code_U")))
                while (staff.next())
                    if (MDL_Password_Verify(password, staff.value(1).toString()))
                        codes << staff.value(0).toString();
        }
        Con.close();
        return codes;
    }

    // The SQLite files' bytes, to show that a refused run did not touch them.
    QByteArray fingerprint() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& file : QDir(folder()).entryList(QDir::Files, QDir::Name)) {
            QFile content(QDir(folder()).filePath(file));
            if (content.open(QIODevice::ReadOnly))
                hash.addData(&content);
        }
        return hash.result();
    }

    QTemporaryDir scratch;

    void pointAtTarget()
    {
        if (engine() == Engine::SQLite)
            g_Path_Data = folder() + QLatin1Char('/');
    }
};

TEST_P(SeedToolTest, RefusesBadInputWithAClearMessage)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--scale", "huge"}, "unknown scale \"huge\": use small, medium, large"},
        {{"--seed", "seven"}, "the seed must be a whole number, not \"seven\""},
        {{"--scale"}, "unexpected argument \"--scale\""},
        {{"--password", ""}, "the password must not be empty"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(target() + c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.message;
        EXPECT_TRUE(outcome.messages.contains(QLatin1String(c.message))) << outcome.messages.toStdString();
    }
    const Outcome noTarget = run({QStringLiteral("--scale"), QStringLiteral("small")});
    EXPECT_EQ(noTarget.exitCode, 2);
    EXPECT_TRUE(noTarget.messages.contains(QLatin1String("name one target"))) << noTarget.messages.toStdString();
    pointAtTarget();
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_EQ(benefactors(), -1);
}

TEST_P(SeedToolTest, RefusesAFilledRegisterUnlessAskedToAdd)
{
    const QString password = QStringLiteral("راز ورود 7");
    ASSERT_EQ(run(target() + QStringList{QStringLiteral("--password"), password}).exitCode, 0);
    const QByteArray before = fingerprint();
    pointAtTarget();
    EXPECT_EQ(staffWithPassword(password), (QStringList{"101", "102", "103", "104", "105"}));

    const Outcome again = run(target());
    EXPECT_EQ(again.exitCode, 4);
    EXPECT_TRUE(again.messages.contains(QLatin1String("already holds a register (K_Velmar 800, K_Velmar_M 200, K_KM_Ghabz ")))
        << again.messages.toStdString();
    EXPECT_TRUE(again.messages.contains(QLatin1String("pass --add to add to it; nothing was written")));
    EXPECT_EQ(fingerprint(), before);
    pointAtTarget();
    EXPECT_EQ(benefactors(), 800);

    EXPECT_EQ(run(target() + QStringList{QStringLiteral("--add"), QStringLiteral("--seed"), QStringLiteral("2")}).exitCode, 0);
    EXPECT_EQ(benefactors(), 1600);
}

TEST_P(SeedToolTest, AnUnusablePlaceIsNamedAndNothingIsMade)
{
    QStringList place = target();
    QString expected;
    if (engine() == Engine::SQLite) {
        // A folder below a file cannot be made, whoever runs the tool.
        QFile file(home->file(QStringLiteral("plain-file")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        place[1] = file.fileName() + QStringLiteral("/register");
        expected = QStringLiteral("cannot write in ") + file.fileName();
    } else {
        place[1] = QStringLiteral("host=127.0.0.1 port=1 user=nobody dbname=") + pgDatabase;
        expected = QStringLiteral("cannot reach the PostgreSQL server");
    }
    const Outcome outcome = run(place);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_TRUE(outcome.messages.contains(expected)) << outcome.messages.toStdString();
    EXPECT_TRUE(outcome.messages.contains(QLatin1String("nothing was written")));
    EXPECT_EQ(QDir(home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("plain-file")}.mid(engine() == Engine::SQLite ? 0 : 1));
}

// Stopped (SIGTERM) the tool rolls back and removes what it made; killed (SIGKILL) it cannot,
// and the engine's own transaction and the build aside keep the register whole.
TEST_P(SeedToolTest, StoppedOrKilledHalfWayLeavesNothingHalfWritten)
{
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        // The first line of progress is written once the fill has begun.
        const auto halfWay = [signal](const QString& written) { return written.contains(QLatin1String(" rows")) ? signal : 0; };
        const Outcome outcome = run(target() + QStringList{QStringLiteral("--scale"), QStringLiteral("medium")}, halfWay);
        if (signal == SIGTERM) {
            EXPECT_EQ(outcome.exitCode, 5);
            EXPECT_TRUE(outcome.messages.contains(QLatin1String("interrupted; nothing was written")))
                << outcome.messages.toStdString();
        } else {
            EXPECT_EQ(outcome.exitCode, -1);
        }
        pointAtTarget();
        EXPECT_FALSE(QFileInfo::exists(folder()));
        EXPECT_LE(benefactors(), 0);
    }
    // Nothing that was left stands in the way of the next run.
    EXPECT_EQ(run(target()).exitCode, 0);
    EXPECT_EQ(benefactors(), 800);
}

VELMARIS_ON_EVERY_ENGINE(SeedToolTest);

}
