// velmaris-schema: creates (or upgrades) the common and program databases on one engine, then
// prints the listing of their tables, views and functions (also after a failed upgrade, which
// makes the exit code 1). Questions are answered "yes" and
// every message goes to stderr, so it runs unattended.
//
//   velmaris-schema --sqlite DIR [--accounting PERIOD]
//   velmaris-schema --pg "host=... port=... user=... dbname=..." [--accounting PERIOD]
//
// With --accounting it also makes (or brings up to date) our stand-in for the accounting
// database of that period, E_RQ_<period>, beside the others (PostgreSQL: schema e_rq_<period>),
// and fills it with the accounts, headings, projects, cost centres, party accounts and goods
// that the program database's records name (after velmaris-seed, those of the data set).
//
// The PostgreSQL password never comes on the command line, where every user of the machine can
// read it in the process list: the server's client library takes it from PGPASSWORD or from a
// password file (~/.pgpass, or the file PGPASSFILE names).
#include "stderr_prompter.h"

#include "accounting/accounting_database.h"
#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/pg_conninfo.h"
#include "core/schema_lock.h"
#include "modules.h"
#include "sql/schema_upgrade.h"
#include "sql/schema_listing.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>

namespace {

enum ExitCode { Success = 0, UpgradeFailed = 1, Usage = 2, CannotOpen = 3, ListingFailed = 4 };

int usage()
{
    toolErr() << "usage: velmaris-schema --sqlite DIR [--accounting PERIOD]\n"
                 "       velmaris-schema --pg \"host=... port=... user=... dbname=...\" [--accounting PERIOD]\n"
                 "PERIOD is the accounting period, 1 to 99.\n"
                 "The PostgreSQL password is taken from the environment variable PGPASSWORD or from a\n"
                 "password file (~/.pgpass, or the file PGPASSFILE names; readable by its owner only),\n"
                 "never from the command line."
              << Qt::endl;
    return Usage;
}

void useSqlite(const QString& folder)
{
    g_Server_Engine = QStringLiteral("SQLite");
    g_ServerName = QStringLiteral("(Local)");
    g_Path_Data = QDir(folder).absolutePath() + QLatin1Char('/');
    g_Path_Error = g_Path_Data + QStringLiteral("Error/");
}

void usePostgres(const QString& conninfo)
{
    MDL_Use_Postgres(conninfo, MDL_Conninfo_Value(conninfo, QStringLiteral("dbname"), QStringLiteral("velmaris")));
    g_Path_Error = QDir::tempPath() + QStringLiteral("/velmaris-schema/Error/");
}

bool open(Connection& connection, const QString& database)
{
    const OpenResult result = MDL_Open_On_Engine(connection, database, true);
    if (!result.ok)
        toolErr() << "cannot open " << database << ": " << result.error.description << Qt::endl;
    return result.ok;
}

int run(const QStringList& arguments)
{
    int period = 0;
    if (arguments.size() == 5) {
        bool number = false;
        period = arguments[4].toInt(&number);
        if (arguments[3] != QLatin1String("--accounting") || !number || period < 1 || period > MaxAccountingPeriod)
            return usage();
    } else if (arguments.size() != 3) {
        return usage();
    }
    if (arguments[1] == QLatin1String("--sqlite"))
        useSqlite(arguments[2]);
    else if (arguments[1] == QLatin1String("--pg") && !MDL_Conninfo_Has(arguments[2], QStringLiteral("password")))
        usePostgres(arguments[2]);
    else
        return usage();
    QDir().mkpath(g_Path_Error);

    if (!open(Con, g_DBName) || !open(Con_H, g_DBName_H))
        return CannotOpen;
    MDL_Set_Schema_Wait_Notice([](bool waiting) {
        if (waiting)
            toolErr() << "waiting for another process to finish its schema change" << Qt::endl;
    });
    bool upgraded = MdlUpdate_CreateUserOpr() && MdlUpdate_UpgradeDatabase();
    MDL_Set_Schema_Wait_Notice({});
    if (upgraded && period > 0) {
        g_DBName_Hesab = MDL_Accounting_Database(period);
        upgraded = MDL_Make_Accounting_Standin(period) && MDL_Fill_Accounting_Standin(g_DBName_Hesab);
        ConH.close();
    }
    if (!upgraded)
        toolErr() << "the schema upgrade failed (" << g_Last_Err_Text
                  << "); what the databases hold so far follows" << Qt::endl;
    bool listed = false;
    QTextStream out(stdout);
    out << MDL_Schema_Listing(Con_H, Con, &listed);
    out.flush();
    if (!upgraded)
        return UpgradeFailed;
    return listed ? Success : ListingFailed;
}

}

int main(int argc, char** argv)
{
    // The error window is a widget even when nobody sees it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MDL_Install_Modules();
    StderrPrompter answers;
    const int code = run(QApplication::arguments());
    Con_H.close();
    Con.close();
    return code;
}
