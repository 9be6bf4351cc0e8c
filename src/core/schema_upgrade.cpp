/*
 * Brings the program's database from its stored date up through the later schema steps, creating
 * its tables first when it has neither a version table nor base tables. MdlUpdate_UpgradeDatabase
 * drives this: it checks the Version row, runs the steps, completes the Chart table and stamps the
 * program's version. Each step commits together with its own date, so a failed run leaves the date
 * of the last finished step. SchemaContext remembers a failure, which is why lookups are backed by
 * hasFailed checks.
 */
#include "core/schema_upgrade.h"

#include <optional>

#include "core/dialect.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/transaction.h"
#include "sql/base_tables.h"
#include "sql/database_functions.h"
#include "sql/posting_views.h"
#include "sql/schema_context.h"
#include "sql/starting_rows.h"
#include "sql/step_tables.h"

#include <QRegularExpression>
#include <QSqlQuery>

#if !defined(VELMARIS_VERSION_MAJOR) || !defined(VELMARIS_VERSION_MINOR) || !defined(VELMARIS_VERSION_PATCH)
#error "The build passes the program's version as VELMARIS_VERSION_MAJOR, _MINOR and _PATCH"
#endif

using namespace StepTables;

namespace {

namespace Texts {
const QString OlderProgram = QStringLiteral("نسخه نرم افزار شما قديمي تر از بانك اطلاعاتي شماست آيا ادامه مي دهيد؟");
const QString OlderProgramTitle = QStringLiteral("اخطار نسخه نرم افزار");
const QString StepFailed = QStringLiteral(
    "بروزرساني بانك اطلاعاتي در مرحله %1 انجام نشد و تغييرات اين مرحله برگشت داده شد. بانك اطلاعاتي در مرحله %2 مانده است.");
const QString VersionMissing = QStringLiteral(
    "جدول نسخه (Version) در بانك اطلاعاتي برنامه نيست ولي جداول برنامه در آن هست؛ بانك اطلاعاتي تغيير داده نشد.");
const QString VersionRowMissing = QStringLiteral("جدول نسخه (Version) رديفي ندارد؛ بانك اطلاعاتي تغيير داده نشد.");
const QString BadStoredDate =
    QStringLiteral("تاريخ بروزرساني ثبت شده در جدول نسخه (%1) به شكل سال/ماه/روز نيست؛ بانك اطلاعاتي تغيير داده نشد.");
const QString BadStoredVersion =
    QStringLiteral("شماره نسخه ثبت شده در جدول نسخه (%1) درست نيست؛ بانك اطلاعاتي تغيير داده نشد.");
const QString NewDatabaseFailed = QStringLiteral("ساختن جداول بانك اطلاعاتي جديد انجام نشد.");
const QString CannotBegin = QStringLiteral("شروع تراكنش بروزرساني ممكن نشد: %1");
}

// Null means the built-in schemaSteps(). The list is not owned and must outlive its use here.
const std::vector<SchemaStep>* g_Steps_Override = nullptr;

const QString kFirstDate = QStringLiteral("1387/01/01");
const QString kFirstVersion = QStringLiteral("3.00.000");
const QString kDriverSender = QStringLiteral("MdlUpdate_UpgradeDatabase");
const QString kSchemaSender = QStringLiteral("MDL_Upgrade_Schema");

// No key is declared: the code treats Version as one row, reading the first and updating without a
// WHERE clause.
const TableDef& versionTable()
{
    static const TableDef table = makeTable("Version",
                                SchemaDatabase::Program,
                                {notNull("Date_Up", ColType::VarChar, 10), notNull("DT_UP", ColType::DateTime),
                                 notNull("Version", ColType::VarChar, 10)});
    return table;
}

// Holds the two late columns as well, so a table created from it needs no additions;
// ensureChartTable takes their definitions from here for an older table.
const TableDef& chartTable()
{
    static const TableDef table = makeTable("Chart",
                                SchemaDatabase::Common,
                                {notNull("Jame", ColType::BigInt), notNull("Onvan", ColType::VarChar, 50),
                                 notNull("Vahed", ColType::VarChar, 50), notNull("ID_Sys", ColType::SmallInt),
                                 nullable("CJame", ColType::Int), nullable("CDate", ColType::VarChar, 10)});
    return table;
}

// Its foreign key points at PUser, so MdlUpdate_CreateUserOpr makes the missing base common tables
// before this one.
const TableDef& operationLogTable()
{
    static const TableDef table = makeTable(
        "User_Opr",
        SchemaDatabase::Common,
        {identity("ID_SU"), notNull("ID_U", ColType::SmallInt), notNull("DTF", ColType::VarChar, 10),
         notNull("Name_Com", ColType::VarChar, 50), notNull("Noe_SU", ColType::TinyInt),
         withDefault(notNull("Time_SU", ColType::SmallDateTime), "getdate()"), notNull("Code_SU", ColType::VarChar, 25),
         notNull("Matn_SU", ColType::VarChar, 150)},
        {"ID_SU"},
        {},
        {reference("FK_User_Opr_PUser", "ID_U", "PUser", "ID_U", false)});
    return table;
}

void report(const QString& description, const QString& sender = kDriverSender)
{
    MDL_Error_Handler(nullptr, ErrorNumber::Fail, description, sender);
}

// The common database is shared by the suite: a table another program made already is kept.
bool createMissingCommonTables(SchemaContext& context)
{
    for (const TableDef& table : baseTables())
        if (table.database == SchemaDatabase::Common && !context.tableExists(table.name, SchemaDatabase::Common)
            && !context.createTable(table))
            return false;
    // tableExists can answer false because the lookup failed, so the context is asked once more at
    // the end.
    return !context.hasFailed();
}

// One table is enough to stop the creation of a new database. False may also mean a failed lookup,
// which the caller checks with hasFailed.
bool programHasBaseTables(SchemaContext& context)
{
    for (const TableDef& table : baseTables())
        if (table.database == SchemaDatabase::Program && context.tableExists(table.name))
            return true;
    return false;
}

// A new program database: the tables, views and functions it starts with, and the first
// version row, so that every dated step then runs.
bool createNewDatabase(SchemaContext& context)
{
    // Everything up to the version row is one transaction, so a failure leaves no half-made
    // database that the next run would refuse for its missing Version table.
    Transaction unit(Con_H);
    if (!unit.isActive()) {
        report(Texts::CannotBegin.arg(unit.lastError().text()));
        return false;
    }
    bool done = createMissingCommonTables(context);
    for (const TableDef& table : baseTables())
        done = done && (table.database != SchemaDatabase::Program || context.createTable(table));
    for (const QString& function : MDL_Base_Function_Names())
        done = done && context.installFunction(function.toLatin1().constData());
    // The version row is written last, in the same transaction, so its presence means the rest was
    // made.
    done = done && MDL_Create_Base_Views(context) && MDL_Insert_Starting_Rows(context, StartingPhase::Base)
           && context.createTable(versionTable())
        && context.exec(QStringLiteral("INSERT INTO Version (Date_Up, DT_UP, Version) VALUES (?, %1, ?)")
                            .arg(context.dialect().nowExpression()),
                        {kFirstDate, kFirstVersion})
        && !context.hasFailed() && unit.commit();
    if (!done) {
        unit.rollback();
        report(Texts::NewDatabaseFailed);
    }
    return done;
}

struct StoredVersion {
    QString date;
    QString version;
};

// The first row of Version, checked; false after a reported failure.
bool readStoredVersion(StoredVersion& stored)
{
    QSqlQuery query(Con_H.database());
    const QString sql = QStringLiteral("SELECT Date_Up, Version FROM Version LIMIT 1");
    if (!query.exec(sql)) {
        MDL_Error_Handler(nullptr, MDL_Classify_Error(query.lastError(), sql), kDriverSender);
        return false;
    }
    if (!query.next()) {
        report(Texts::VersionRowMissing);
        return false;
    }
    stored.date = query.value(0).toString();
    const QString version = query.value(1).toString();
    // Checked before use because steps are chosen by comparing dates as text, which needs four,
    // two and two digits.
    if (!MDL_Is_Schema_Date(stored.date)) {
        report(Texts::BadStoredDate.arg(stored.date));
        return false;
    }
    stored.version = MDL_Normalize_Version(version);
    if (stored.version.isEmpty()) {
        report(Texts::BadStoredVersion.arg(version));
        return false;
    }
    return true;
}

// The chart rows' table of the common database, with the two columns added after it.
bool ensureChartTable()
{
    SchemaContext context(Con, Con_H, Con);
    if (!context.tableExists("Chart", SchemaDatabase::Common))
        return !context.hasFailed() && context.createTable(chartTable());
    for (const char* late : {"CJame", "CDate"}) {
        if (context.columnExists("Chart", late, SchemaDatabase::Common))
            continue;
        for (const ColumnDef& column : chartTable().columns)
            if (qstrcmp(column.name, late) == 0 && !context.addColumn("Chart", column, SchemaDatabase::Common))
                return false;
    }
    return !context.hasFailed();
}

bool runSql(Connection& connection, const QString& sql, const QVariantList& params = {})
{
    SchemaContext context(connection, Con_H, Con);
    return context.exec(sql, params);
}

// Stamps the version row after the upgrade: the program's version only when it is newer.
bool stampVersion(const QString& schemaDate, const QString& storedVersion)
{
    const QString programVersion = MDL_Program_Version_Text();
    // Compared by number: program 3.10.000 against stored 3.09.004 gives 1, and the row takes the
    // new version, date and time.
    const int order = MDL_Compare_Versions(programVersion, storedVersion);
    if (order > 0)
        return runSql(Con_H,
                      QStringLiteral("UPDATE Version SET Date_Up = ?, DT_UP = %1, Version = ?")
                          .arg(Con_H.dialect().nowExpression()),
                      {schemaDate, programVersion});
    if (order == 0)
        return runSql(Con_H, QStringLiteral("UPDATE Version SET Date_Up = ?"), {schemaDate});
    // From here the program is older than the database and the version row is left alone. With
    // g_Is_Master set there is no question; otherwise only answer 6 goes on.
    if (g_Is_Master)
        return true;
    if (MDL_Msgbox(Texts::OlderProgram, 2, Texts::OlderProgramTitle) == 6)
        return true;
    MDL_End_Program();
    return false;
}

// SQLite checks foreign keys statement by statement and cannot switch that inside a
// transaction, yet a table rebuild drops a table others point to: the checks are off while the
// steps run and each step checks its keys before it commits.
class ForeignKeysOffDuringSteps {
public:
    ForeignKeysOffDuringSteps()
        : m_active(Con_H.engine() == Engine::SQLite)
    {
        if (m_active)
            QSqlQuery(Con_H.database()).exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    }
    ~ForeignKeysOffDuringSteps()
    {
        if (m_active)
            QSqlQuery(Con_H.database()).exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    }

private:
    bool m_active;
};

// A database created in this run holds nothing yet, so while its tables and steps are written
// SQLite need not wait for the disk after each step; an existing database keeps full syncing.
class NoDiskSyncWhileNew {
public:
    explicit NoDiskSyncWhileNew(bool isNew)
        : m_active(isNew && Con_H.engine() == Engine::SQLite)
    {
        setSync(QStringLiteral("OFF"));
    }
    ~NoDiskSyncWhileNew() { setSync(QStringLiteral("FULL")); }

private:
    void setSync(const QString& mode)
    {
        if (!m_active)
            return;
        // SQLite keeps the synchronous setting per attached database, so main and the one named by
        // g_DBName are set separately.
        for (const QString& schema : {QStringLiteral("main"), g_DBName})
            QSqlQuery(Con_H.database()).exec(QStringLiteral("PRAGMA %1.synchronous=%2").arg(schema, mode));
    }
    bool m_active;
};

// The starting rows of the tables the dated steps made, in a database this run created.
bool addStartingRowsAfterSteps()
{
    Transaction unit(Con_H);
    SchemaContext context(Con_H, Con_H, Con);
    const bool done = unit.isActive() && MDL_Insert_Starting_Rows(context, StartingPhase::AfterSteps) && unit.commit();
    if (!done) {
        unit.rollback();
        report(Texts::NewDatabaseFailed);
    }
    return done;
}

bool runStep(SchemaContext& context, const SchemaStep& step)
{
    Transaction unit(Con_H);
    if (!unit.isActive()) {
        report(Texts::CannotBegin.arg(unit.lastError().text()), kSchemaSender);
        return false;
    }
    context.resetFailure();
    const QString date = QString::fromLatin1(step.date);
    // The stamp joins the step's transaction, so Date_Up does not move past work that was undone.
    // Keys are checked last, before the commit, because SQLite's own checks are meant to be off
    // here.
    const bool done = step.run(context) && !context.hasFailed()
                      && context.exec(QStringLiteral("UPDATE Version SET Date_Up = ?"), {date})
                      && context.foreignKeysHold() && unit.commit();
    if (!done)
        unit.rollback();
    return done;
}

}

QString MDL_Program_Version_Numbers()
{
    return QStringLiteral("%1.%2.%3").arg(VELMARIS_VERSION_MAJOR).arg(VELMARIS_VERSION_MINOR).arg(VELMARIS_VERSION_PATCH);
}

// The form written to Version: minor padded to two digits and patch to three, so 3, 4 and 7 give
// 3.04.007.
QString MDL_Program_Version_Text()
{
    return QStringLiteral("%1.%2.%3")
        .arg(VELMARIS_VERSION_MAJOR)
        .arg(VELMARIS_VERSION_MINOR, 2, 10, QLatin1Char('0'))
        .arg(VELMARIS_VERSION_PATCH, 3, 10, QLatin1Char('0'));
}

// Accepts one to three groups of one to four digits, trims surrounding spaces and returns an empty
// text for anything else. Missing groups become zero: 3.5 gives 3.05.000 and 4 gives 4.00.000.
// Padding is a minimum width, so 3.1234.5 gives 3.1234.005.
QString MDL_Normalize_Version(const QString& version)
{
    static const QRegularExpression form(QStringLiteral("^\\d{1,4}(\\.\\d{1,4}){0,2}$"));
    const QString text = version.trimmed();
    if (!form.match(text).hasMatch())
        return {};
    // The first releases stamped a bare "3".
    if (text == QLatin1String("3"))
        return QStringLiteral("3.00.001");
    const QStringList parts = text.split(QLatin1Char('.'));
    const auto part = [&](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    return QStringLiteral("%1.%2.%3")
        .arg(part(0))
        .arg(part(1), 2, 10, QLatin1Char('0'))
        .arg(part(2), 3, 10, QLatin1Char('0'));
}

int MDL_Compare_Versions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        const int l = i < left.size() ? left.at(i).toInt() : 0;
        const int r = i < right.size() ? right.at(i).toInt() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

// Only the shape is tested, not the calendar: 1387/13/40 passes. Fixed widths are what let dates
// be compared as text, since 1387/2/1 would sort after 1387/10/01.
bool MDL_Is_Schema_Date(const QString& date)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    return form.match(date).hasMatch();
}

// Stops at the first failure and returns the last date committed, or storedDate when no step ran;
// ok may be null. The list must be in ascending date order, because each step writes its own date
// over Date_Up. From 1390/05/01, steps of 1389/03/01 and 1390/05/01 are skipped and one of
// 1391/02/10 runs.
QString MDL_Upgrade_Schema_Steps(const std::vector<SchemaStep>& steps, const QString& storedDate, bool* ok)
{
    QString reached = storedDate;
    bool allDone = true;
    {
        ForeignKeysOffDuringSteps keysOff;
        SchemaContext context(Con_H, Con_H, Con);
        for (const SchemaStep& step : steps) {
            const QString date = QString::fromLatin1(step.date);
            // Compared with the date at entry and not with reached, so a second step of the same
            // date still runs.
            if (!(storedDate < date))
                continue;
            if (!runStep(context, step)) {
                report(Texts::StepFailed.arg(date, reached) + QLatin1Char('\n') + context.lastFailure(), kSchemaSender);
                allDone = false;
                break;
            }
            reached = date;
        }
    }
    if (ok)
        *ok = allDone;
    return reached;
}

QString MDL_Upgrade_Schema(const QString& storedDate, bool* ok)
{
    return MDL_Upgrade_Schema_Steps(g_Steps_Override ? *g_Steps_Override : schemaSteps(), storedDate, ok);
}

void MDL_Use_Schema_Steps(const std::vector<SchemaStep>* steps)
{
    g_Steps_Override = steps;
}

bool MdlUpdate_CreateUserOpr()
{
    SchemaContext context(Con, Con_H, Con);
    Transaction unit(Con);
    if (!unit.isActive()) {
        report(Texts::CannotBegin.arg(unit.lastError().text()), QStringLiteral("MdlUpdate_CreateUserOpr"));
        return false;
    }
    const bool done = createMissingCommonTables(context)
                      && (context.tableExists("User_Opr", SchemaDatabase::Common)
                          || context.createTable(operationLogTable()))
                      && !context.hasFailed() && unit.commit();
    if (!done)
        unit.rollback();
    return done;
}

bool MdlUpdate_UpgradeDatabase()
{
    // Declared out here so that, once set for a new database, it lasts through the steps and the
    // final stamp; its destructor restores full syncing on each return.
    std::optional<NoDiskSyncWhileNew> noSync;
    bool createdNow = false;
    {
        SchemaContext context(Con_H, Con_H, Con);
        const bool hasVersion = context.tableExists("Version");
        if (context.hasFailed())
            return false;
        // Without Version, existing base tables mean a database whose date is unknown, so it is
        // refused; with none it counts as new.
        if (!hasVersion) {
            if (programHasBaseTables(context)) {
                report(Texts::VersionMissing);
                return false;
            }
            noSync.emplace(true);
            if (context.hasFailed() || !createNewDatabase(context))
                return false;
            createdNow = true;
        }
    }
    // A new database is read like an existing one: its first row gives 1387/01/01, so the steps
    // dated later run in this same call.
    StoredVersion stored;
    if (!readStoredVersion(stored))
        return false;
    bool stepsDone = false;
    const QString schemaDate = MDL_Upgrade_Schema(stored.date, &stepsDone);
    // Steps that committed before a failure stay; the version is then not stamped, and only
    // Date_Up shows how far the run came.
    if (!stepsDone || (createdNow && !addStartingRowsAfterSteps()))
        return false;
    if (!ensureChartTable())
        return false;
    return stampVersion(schemaDate, stored.version);
}
