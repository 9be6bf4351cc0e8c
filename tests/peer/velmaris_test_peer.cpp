// A second workstation for the tests, in a process of its own: it takes what a workstation
// takes, says so on stdout, and holds it until a line (or the end) arrives on stdin.
//
//   velmaris-test-peer hold-schema-lock --sqlite DIR | --pg CONNINFO [DATE]
//       (with DATE, the stored schema date is moved to it while the lock is held, as another
//       workstation's upgrade would)
//   velmaris-test-peer claim-workstation --pg CONNINFO FROM
//   velmaris-test-peer upgrade-then-hang --sqlite DIR | --pg CONNINFO
//       (upgrades with one more step after the program's last, which writes, says "inside" and
//       waits there, for a test to kill the process half-way)
//   velmaris-test-peer open-common --sqlite DIR
//       (opens the common database as the start-up does, creating it when missing; the messages
//       and error windows are written to stderr, for a test that runs it as another user)
#include "stderr_prompter.h"

#include "core/connection.h"
#include "core/connections.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/pg_conninfo.h"
#include "core/schema_lock.h"
#include "sql/schema_upgrade.h"
#include "core/workstation.h"
#include "sql/schema_step.h"

#include <QApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

void waitForStdin()
{
    std::string line;
    std::getline(std::cin, line);
}

bool useEngine(const QString& option, const QString& value)
{
    g_DBName = QStringLiteral("E_Sorvane");
    g_DBName_H = QStringLiteral("E_Velmaris");
    if (option == QLatin1String("--sqlite")) {
        g_Server_Engine = QStringLiteral("SQLite");
        g_Path_Data = QDir(value).absolutePath() + QLatin1Char('/');
        g_Path_Error = g_Path_Data + QStringLiteral("Error/");
        return true;
    }
    if (option == QLatin1String("--pg")) {
        MDL_Use_Postgres(value, MDL_Conninfo_Value(value, QStringLiteral("dbname"), QStringLiteral("velmaris")));
        g_Path_Error = QDir::tempPath() + QStringLiteral("/velmaris-test-peer/Error/");
        return true;
    }
    return false;
}

bool openDatabases()
{
    for (Connection* connection : {&Con, &Con_H}) {
        const OpenResult opened =
            MDL_Open_On_Engine(*connection, connection == &Con ? g_DBName : g_DBName_H, true);
        if (!opened.ok) {
            say(QStringLiteral("failed ") + opened.error.description);
            return false;
        }
    }
    return true;
}

int holdSchemaLock(const QString& reached)
{
    if (!openDatabases())
        return 1;
    SchemaWriteUnit unit(Con_H);
    AppError error;
    if (!unit.begin(&error)) {
        say(QStringLiteral("failed ") + error.description);
        return 1;
    }
    if (!reached.isEmpty()) {
        QSqlQuery stamp(Con_H.database());
        stamp.prepare(QStringLiteral("UPDATE Version SET Date_Up = ?"));
        stamp.addBindValue(reached);
        if (!stamp.exec()) {
            say(QStringLiteral("failed ") + stamp.lastError().text());
            return 1;
        }
    }
    say(QStringLiteral("held"));
    waitForStdin();
    unit.commit(&error);
    return 0;
}

int upgradeThenHang()
{
    if (!openDatabases())
        return 1;
    std::vector<SchemaStep> steps = schemaSteps();
    steps.push_back({"1399/01/01", [](StepContext& c) {
                         if (!c.exec(QStringLiteral("CREATE TABLE Half_Done (ID INTEGER)")))
                             return false;
                         say(QStringLiteral("inside"));
                         waitForStdin();
                         return true;
                     }});
    MDL_Use_Schema_Steps(&steps);
    return MdlUpdate_CreateUserOpr() && MdlUpdate_UpgradeDatabase() ? 0 : 1;
}

int claimWorkstation(int from)
{
    WorkstationClaim claim;
    AppError error;
    if (claim.claimPostgres(g_ServerName, g_Server_UID, g_Server_PWD, &error, from) != WorkstationClaim::Result::Claimed) {
        say(QStringLiteral("failed ") + error.description);
        return 1;
    }
    say(QStringLiteral("claimed %1").arg(claim.number()));
    waitForStdin();
    return 0;
}

int openCommon()
{
    return MDL_Show_DataOpen() ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StderrPrompter answers;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 4 && useEngine(arguments[2], arguments[3])) {
        if (arguments[1] == QLatin1String("hold-schema-lock") && arguments.size() <= 5)
            return holdSchemaLock(arguments.value(4));
        if (arguments[1] == QLatin1String("claim-workstation") && arguments.size() == 5)
            return claimWorkstation(arguments[4].toInt());
        if (arguments[1] == QLatin1String("upgrade-then-hang") && arguments.size() == 4)
            return upgradeThenHang();
        if (arguments[1] == QLatin1String("open-common") && arguments.size() == 4)
            return openCommon();
    }
    std::cerr << "usage: velmaris-test-peer hold-schema-lock --sqlite DIR | --pg CONNINFO [DATE]\n"
                 "       velmaris-test-peer claim-workstation --pg CONNINFO FROM\n"
                 "       velmaris-test-peer upgrade-then-hang --sqlite DIR | --pg CONNINFO\n"
                 "       velmaris-test-peer open-common --sqlite DIR\n";
    return 2;
}
