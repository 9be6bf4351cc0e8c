#include "sql/schema_upgrade.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/schema_lock.h"
#include "core/transaction.h"
#include "core/version.h"
#include "db/dialect.h"
#include "db/table_def.h"
#include "sql/base_tables.h"
#include "sql/catalogue_views.h"
#include "sql/database_functions.h"
#include "sql/posting_views.h"
#include "sql/schema_context.h"
#include "sql/starting_rows.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <QSqlQuery>
#include <optional>

using namespace TableShape;
using Attempt = Transaction::Attempt;

namespace {

namespace SchemaUpgradeTexts {
const QString OlderProgram = QStringLiteral("نسخه نرم افزار شما قديمي تر از بانك اطلاعاتي شماست آيا ادامه مي دهيد؟");
const QString OlderProgramTitle = QStringLiteral("اخطار نسخه نرم افزار");
const QString UpgradeTitle = QStringLiteral("بروزرساني بانك اطلاعاتي");
const QString StepFailed = QStringLiteral(
    "بروزرساني بانك اطلاعاتي در مرحله %1 انجام نشد: %2. تغييرات اين مرحله برگشت داده شد و بانك اطلاعاتي در مرحله %3 "
    "مانده است. شرح خطا در پرونده Error.log ثبت شد.");
const QString WorkFailed = QStringLiteral(
    "بروزرساني بانك اطلاعاتي انجام نشد: %1. بانك اطلاعاتي تغيير داده نشد و شرح خطا در پرونده Error.log ثبت شد.");
const QString VersionMissing = QStringLiteral(
    "جدول نسخه (Version) در بانك اطلاعاتي برنامه نيست ولي جداول برنامه در آن هست؛ بانك اطلاعاتي تغيير داده نشد.");
const QString VersionRowMissing = QStringLiteral("جدول نسخه (Version) رديفي ندارد؛ بانك اطلاعاتي تغيير داده نشد.");
const QString BadStoredDate =
    QStringLiteral("تاريخ بروزرساني ثبت شده در جدول نسخه (%1) به شكل سال/ماه/روز نيست؛ بانك اطلاعاتي تغيير داده نشد.");
const QString BadStoredVersion =
    QStringLiteral("شماره نسخه ثبت شده در جدول نسخه (%1) درست نيست؛ بانك اطلاعاتي تغيير داده نشد.");
const QString NewDatabase = QStringLiteral("ساختن جداول بانك اطلاعاتي جديد");
const QString CannotLock = QStringLiteral("گرفتن قفل بروزرساني بانك اطلاعاتي ممكن نشد: %1");
const QString CannotCommit = QStringLiteral("ثبت بروزرساني بانك اطلاعاتي ممكن نشد: %1");
}

const std::vector<SchemaStep>* g_Steps_Override = nullptr;

const QString kFirstDate = QStringLiteral("1387/01/01");
const QString kFirstVersion = QStringLiteral("3.00.000");
const QString kDriverSender = QStringLiteral("MdlUpdate_UpgradeDatabase");
const QString kSchemaSender = QStringLiteral("MDL_Upgrade_Schema");

const TableDef& versionTable()
{
    static const TableDef table = makeTable("Version",
                                SchemaDatabase::Program,
                                {notNull("Date_Up", ColType::VarChar, 10), notNull("DT_UP", ColType::DateTime),
                                 notNull("Version", ColType::VarChar, 10)});
    return table;
}

const TableDef& chartTable()
{
    static const TableDef table = makeTable("Chart",
                                SchemaDatabase::Common,
                                {notNull("Jame", ColType::BigInt), notNull("Onvan", ColType::VarChar, 50),
                                 notNull("Vahed", ColType::VarChar, 50), notNull("ID_Sys", ColType::SmallInt),
                                 nullable("CJame", ColType::Int), nullable("CDate", ColType::VarChar, 10)});
    return table;
}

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

// What the user is told once the lock is given up: nobody waits on a message box.
class Told {
public:
    void failure(const QString& text) { m_failure = text; }
    void error(const AppError& error, const QString& sender) { m_errors.push_back({error, sender}); }
    void notices(const QStringList& texts) { m_notices += texts; }

    void tell()
    {
        for (const auto& [error, sender] : m_errors)
            MDL_Error_Handler(nullptr, error, sender);
        if (!m_failure.isEmpty())
            MDL_Msgbox(m_failure, MsgKind::Stop, SchemaUpgradeTexts::UpgradeTitle);
        for (const QString& notice : m_notices)
            MDL_Msgbox(notice, MsgKind::Warning, SchemaUpgradeTexts::UpgradeTitle);
        *this = Told();
    }

private:
    QString m_failure;
    std::vector<std::pair<AppError, QString>> m_errors;
    QStringList m_notices;
};

AppError failure(const QString& description)
{
    return AppError{ErrorNumber::Fail, description, ErrorKind::Other};
}

QStringList baseTableNames(SchemaDatabase database)
{
    QStringList names;
    for (const TableDef& table : baseTables())
        if (table.database == database)
            names << QString::fromLatin1(table.name);
    return names;
}

// The common database is shared by the suite: a table another program made already is kept.
bool createMissingCommonTables(SchemaContext& context)
{
    const QHash<QString, QString> kinds = context.objectKinds(baseTableNames(SchemaDatabase::Common), SchemaDatabase::Common);
    if (context.hasFailed())
        return false;
    for (const TableDef& table : baseTables())
        if (table.database == SchemaDatabase::Common
            && kinds.value(QString::fromLatin1(table.name).toLower()) != QLatin1String("table") && !context.createTable(table))
            return false;
    return !context.hasFailed();
}

// Common databases of older members of the suite have no user level column; it joins filled
// with 0.
bool ensureUserLevelColumn(SchemaContext& context)
{
    if (context.columnExists("PUser", "User_Noe_BG", SchemaDatabase::Common))
        return true;
    return !context.hasFailed()
           && context.addColumn("PUser", nullable("User_Noe_BG", ColType::TinyInt), SchemaDatabase::Common)
           && context.exec(QStringLiteral("UPDATE %1 SET User_Noe_BG = 0 WHERE User_Noe_BG IS NULL")
                               .arg(context.dialect().qualified(context.schema(SchemaDatabase::Common),
                                                                QStringLiteral("PUser"))))
           && context.alterColumn("PUser", notNull("User_Noe_BG", ColType::TinyInt), SchemaDatabase::Common);
}

bool programHasBaseTables(SchemaContext& context)
{
    const QHash<QString, QString> kinds = context.objectKinds(baseTableNames(SchemaDatabase::Program));
    return std::any_of(kinds.cbegin(), kinds.cend(), [](const QString& kind) { return kind == QLatin1String("table"); });
}

enum class StartingRows { Without, With };

// A new program database: the tables, views and functions it starts with, and the first
// version row, so that every dated step then runs. The starting rows of its base tables go in
// with them, so that the steps bring them forward as they bring an older database's rows.
bool createNewDatabase(SchemaContext& context, StartingRows startingRows)
{
    Transaction unit(Con_H);
    bool done = unit.isActive() && createMissingCommonTables(context);
    for (const TableDef& table : baseTables())
        done = done && (table.database != SchemaDatabase::Program || context.createTable(table));
    for (const QString& function : MDL_Base_Function_Names())
        done = done && context.installFunction(function.toLatin1().constData());
    done = done && MDL_Create_Base_Views(context)
           && (startingRows == StartingRows::Without || MDL_Insert_Starting_Rows(context, StartingPhase::Base))
           && context.createTable(versionTable())
           && context.exec(QStringLiteral("INSERT INTO Version (Date_Up, DT_UP, Version) VALUES (?, %1, ?)")
                            .arg(context.dialect().nowExpression()),
                        {kFirstDate, kFirstVersion})
        && !context.hasFailed() && unit.commit();
    return done;
}

struct StoredVersion {
    QString date;
    QString version;
};

// The first row of Version, checked; false after a failure, which `told` then holds.
bool readStoredVersion(StoredVersion& stored, Told& told)
{
    QSqlQuery query(Con_H.database());
    const QString sql = QStringLiteral("SELECT Date_Up, Version FROM Version LIMIT 1");
    if (!query.exec(sql)) {
        told.error(MDL_Classify_Error(query.lastError(), sql), kDriverSender);
        return false;
    }
    if (!query.next()) {
        if (query.lastError().isValid())
            told.error(MDL_Classify_Error(query.lastError(), sql), kDriverSender);
        else
            told.error(failure(SchemaUpgradeTexts::VersionRowMissing), kDriverSender);
        return false;
    }
    stored.date = query.value(0).toString();
    const QString version = query.value(1).toString();
    if (!MDL_Is_Schema_Date(stored.date)) {
        told.error(failure(SchemaUpgradeTexts::BadStoredDate.arg(stored.date)), kDriverSender);
        return false;
    }
    stored.version = MDL_Normalize_Version(version);
    if (stored.version.isEmpty()) {
        told.error(failure(SchemaUpgradeTexts::BadStoredVersion.arg(version)), kDriverSender);
        return false;
    }
    return true;
}

const char* const ChartLateColumns[] = {"CJame", "CDate"};

// The chart rows' table of the common database, with the two columns added after it.
bool ensureChartTable(SchemaContext& context)
{
    if (!context.tableExists("Chart", SchemaDatabase::Common))
        return !context.hasFailed() && context.createTable(chartTable());
    for (const char* late : ChartLateColumns) {
        if (context.columnExists("Chart", late, SchemaDatabase::Common))
            continue;
        for (const ColumnDef& column : chartTable().columns)
            if (qstrcmp(column.name, late) == 0 && !context.addColumn("Chart", column, SchemaDatabase::Common))
                return false;
    }
    return !context.hasFailed();
}

bool chartTableComplete(SchemaContext& context)
{
    return context.tableExists("Chart", SchemaDatabase::Common)
           && std::all_of(std::begin(ChartLateColumns), std::end(ChartLateColumns), [&context](const char* late) {
                  return context.columnExists("Chart", late, SchemaDatabase::Common);
              })
           && !context.hasFailed();
}

// Those of `names` that the database has no object of.
QStringList missingObjects(SchemaContext& context, const QStringList& names, SchemaDatabase database)
{
    const QHash<QString, QString> kinds = context.objectKinds(names, database);
    QStringList missing;
    for (const QString& name : names)
        if (!kinds.contains(name.toLower()))
            missing << name;
    return missing;
}

// The common database's functions that are not there, where functions live in the database.
QStringList missingCommonFunctions(SchemaContext& context)
{
    if (!context.dialect().functionsInDatabase())
        return {};
    return missingObjects(context, MDL_Common_Function_Names(), SchemaDatabase::Common);
}

// The common database's functions, made where missing: the common database outlives the
// program database's steps, as its Chart table does.
bool ensureCommonFunctions(SchemaContext& context)
{
    for (const QString& name : missingCommonFunctions(context))
        if (context.hasFailed() || !context.installFunction(name.toLatin1().constData()))
            return false;
    return !context.hasFailed();
}

// The goods catalogue's views a database of an earlier build lacks while its stored date runs no
// step any more. They read columns that dated steps add, so they wait for the last step.
QStringList missingCatalogueViews(SchemaContext& context, const QString& schemaDate)
{
    if (schemaDate < QLatin1String(schemaSteps().back().date) || !context.tableExists("A_Kala"))
        return {};
    return missingObjects(context, MDL_Catalogue_View_Names(), SchemaDatabase::Program);
}

bool ensureCatalogueViews(SchemaContext& context, const QString& schemaDate)
{
    for (const QString& name : missingCatalogueViews(context, schemaDate))
        if (context.hasFailed()
            || !context.createView(name.toLatin1().constData(), MDL_Catalogue_View_Select(name, g_DBName_H)))
            return false;
    return !context.hasFailed();
}

// The version row after the upgrade: the schema date only ever moves forward, and the
// program's version is written only when it is newer. Returns the comparison of the program's
// version with the stored one.
bool stampVersion(SchemaContext& context, const QString& schemaDate, const QString& storedVersion, int* order)
{
    const QString programVersion = MDL_Program_Version_Text();
    *order = MDL_Compare_Versions(programVersion, storedVersion);
    const QString forward = QStringLiteral("CASE WHEN Date_Up < ? THEN ? ELSE Date_Up END");
    if (*order > 0)
        return context.exec(QStringLiteral("UPDATE Version SET Date_Up = %1, DT_UP = %2, Version = ?")
                                .arg(forward, context.dialect().nowExpression()),
                            {schemaDate, schemaDate, programVersion});
    if (*order == 0)
        return context.exec(QStringLiteral("UPDATE Version SET Date_Up = %1").arg(forward), {schemaDate, schemaDate});
    return true;
}

// Runs the dialect's statements on Con_H for as long as it lives: `begin` now, `end` at the end.
// They only tune the connection, so a failure changes nothing but speed and is not reported.
class AroundWork {
public:
    AroundWork(const QStringList& begin, QStringList end)
        : m_end(std::move(end))
    {
        runAll(begin);
    }
    ~AroundWork() { runAll(m_end); }
    AroundWork(const AroundWork&) = delete;
    AroundWork& operator=(const AroundWork&) = delete;

private:
    static void runAll(const QStringList& statements)
    {
        for (const QString& sql : statements)
            QSqlQuery(Con_H.database()).exec(sql);
    }
    QStringList m_end;
};

// The dated steps run with the foreign key checks the dialect wants off (each step checks its
// keys before it commits).
AroundWork stepsRunning()
{
    return AroundWork(Con_H.dialect().stepsBegin(), Con_H.dialect().stepsEnd());
}

// A database created in this run holds nothing yet, so while its tables and steps are written
// its writes need not wait for the disk; an existing database keeps full syncing.
void buildingNewDatabase(std::optional<AroundWork>& around)
{
    const Dialect& dialect = Con_H.dialect();
    const QStringList schemas{dialect.schemaOf(g_DBName_H, true), dialect.schemaOf(g_DBName, false)};
    around.emplace(dialect.newDatabaseBegin(schemas), dialect.newDatabaseEnd(schemas));
}

bool runStep(SchemaContext& context, const SchemaStep& step)
{
    const QString date = QString::fromLatin1(step.date);
    context.beginStep(date);
    Transaction unit(Con_H);
    const bool done = unit.isActive() && step.run(context) && !context.hasFailed()
                      && context.exec(QStringLiteral("UPDATE Version SET Date_Up = ? WHERE Date_Up < ?"), {date, date})
                      && context.foreignKeysHold() && unit.commit();
    if (!done)
        unit.rollback();
    return done;
}

// Runs every step dated after `storedDate`, each in a unit of its own inside the caller's, and
// stops at the first that fails; `told` then holds the message naming it.
QString runSteps(SchemaContext& context, const std::vector<SchemaStep>& steps, const QString& storedDate, bool* ok,
                 Told& told)
{
    QString reached = storedDate;
    *ok = true;
    for (const SchemaStep& step : steps) {
        const QString date = QString::fromLatin1(step.date);
        if (!(storedDate < date))
            continue;
        if (!runStep(context, step)) {
            told.failure(SchemaUpgradeTexts::StepFailed.arg(date, context.failedObject(), reached));
            *ok = false;
            break;
        }
        reached = date;
    }
    told.notices(context.notices());
    return reached;
}

// Takes the schema lock on Con_H (waiting while another process holds it); false after a
// failure, which `told` then holds.
bool beginUnit(SchemaWriteUnit& unit, const Transaction::Turn& turn, Told& told, const QString& sender)
{
    AppError error;
    if (unit.begin(&error)) {
        turn.holdBack();
        return true;
    }
    error.description = SchemaUpgradeTexts::CannotLock.arg(error.description);
    told.error(error, sender);
    return false;
}

// A commit that gave way is no failure to tell while the unit is to run again.
Attempt commitUnit(SchemaWriteUnit& unit, Told& told, const QString& sender, bool lastAttempt)
{
    AppError error;
    if (unit.commit(&error))
        return Attempt::Committed;
    if (unit.gaveWay() && !lastAttempt)
        return Attempt::GaveWay;
    error.description = SchemaUpgradeTexts::CannotCommit.arg(error.description);
    told.error(error, sender);
    return Attempt::Failed;
}

// A unit that failed half-way keeps what it finished; its commit may still give way.
Attempt commitFailedUnit(SchemaWriteUnit& unit, Told& told, const QString& sender, bool lastAttempt)
{
    return commitUnit(unit, told, sender, lastAttempt) == Attempt::GaveWay ? Attempt::GaveWay : Attempt::Failed;
}

// Everything the upgrade writes, under the schema lock. `order` receives the comparison of the
// program's version with the stored one.
Attempt upgradeUnderLock(Told& told, int* order, const Transaction::Turn& turn)
{
    bool isNew = false;
    {
        SchemaContext probe(Con_H, Con_H, Con);
        probe.setReporting(SchemaContext::Reporting::LogOnly);
        isNew = !probe.tableExists("Version") && !probe.hasFailed();
    }
    // Both tune the connection, which they can do only outside a transaction: before the lock.
    // Whether the database is new is seen without the lock; at worst a database another process
    // has just made is finished without waiting for the disk.
    const AroundWork keysOff = stepsRunning();
    std::optional<AroundWork> noSync;
    if (isNew)
        buildingNewDatabase(noSync);
    SchemaWriteUnit unit(Con_H);
    if (!beginUnit(unit, turn, told, kDriverSender))
        return Attempt::Failed;

    SchemaContext context(Con_H, Con_H, Con);
    context.setReporting(SchemaContext::Reporting::LogOnly);
    const bool hasVersion = context.tableExists("Version");
    // Decided under the lock: only the workstation that made the database writes its starting rows.
    bool createdNow = false;
    if (context.hasFailed()) {
        told.failure(SchemaUpgradeTexts::WorkFailed.arg(context.failedObject()));
        return Attempt::Failed;
    }
    if (!hasVersion) {
        if (programHasBaseTables(context)) {
            told.error(failure(SchemaUpgradeTexts::VersionMissing), kDriverSender);
            return Attempt::Failed;
        }
        if (context.hasFailed() || !createNewDatabase(context, StartingRows::With)) {
            told.failure(SchemaUpgradeTexts::WorkFailed.arg(context.hasFailed() ? context.failedObject() : SchemaUpgradeTexts::NewDatabase));
            return Attempt::Failed;
        }
        createdNow = true;
    }
    StoredVersion stored;
    if (!readStoredVersion(stored, told))
        return Attempt::Failed;
    bool stepsDone = false;
    const QString schemaDate = runSteps(context, g_Steps_Override ? *g_Steps_Override : schemaSteps(), stored.date,
                                        &stepsDone, told);
    if (!stepsDone) {
        // The steps that completed stay.
        return commitFailedUnit(unit, told, kSchemaSender, turn.last());
    }
    // What follows is no dated step: its changes need no key check of their own.
    context.beginStep(QString());
    Transaction last(Con_H);
    const bool finished = last.isActive()
                          && (!createdNow || MDL_Insert_Starting_Rows(context, StartingPhase::AfterSteps))
                          && ensureChartTable(context) && ensureCommonFunctions(context) && ensureCatalogueViews(context, schemaDate)
                          && stampVersion(context, schemaDate, stored.version, order) && !context.hasFailed()
                          && last.commit();
    if (!finished) {
        last.rollback();
        told.failure(SchemaUpgradeTexts::WorkFailed.arg(context.failedObject()));
        return commitFailedUnit(unit, told, kDriverSender, turn.last());
    }
    return commitUnit(unit, told, kDriverSender, turn.last());
}

}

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

bool MDL_Is_Schema_Date(const QString& date)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    return form.match(date).hasMatch();
}

QString MDL_Upgrade_Schema_Steps(const std::vector<SchemaStep>& steps, const QString& storedDate, bool* ok)
{
    Told told;
    QString reached;
    const bool allDone = Transaction::againWhileGivingWay([&](const Transaction::Turn& turn) {
        told = Told();
        reached = storedDate;
        const AroundWork keysOff = stepsRunning();
        SchemaWriteUnit unit(Con_H);
        if (!beginUnit(unit, turn, told, kSchemaSender))
            return Attempt::Failed;
        SchemaContext context(Con_H, Con_H, Con);
        context.setReporting(SchemaContext::Reporting::LogOnly);
        bool stepsDone = false;
        reached = runSteps(context, steps, storedDate, &stepsDone, told);
        return stepsDone ? commitUnit(unit, told, kSchemaSender, turn.last())
                         : commitFailedUnit(unit, told, kSchemaSender, turn.last());
    });
    told.tell();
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

namespace {

// Whether the common database has every table and column the start makes when missing, read
// without the schema lock: on SQLite that lock is a write transaction over every attached database,
// whose commit syncs the disk several times even when nothing was written. Tables and columns are
// never dropped, so a start that finds them all has nothing to lock for; after a failure the
// locked unit reads again and reports.
bool commonSchemaComplete()
{
    SchemaContext context(Con, Con_H, Con);
    context.setReporting(SchemaContext::Reporting::LogOnly);
    const QStringList tables = baseTableNames(SchemaDatabase::Common) << QStringLiteral("User_Opr");
    const QHash<QString, QString> kinds = context.objectKinds(tables, SchemaDatabase::Common);
    const bool tablesThere = std::all_of(tables.cbegin(), tables.cend(), [&kinds](const QString& table) {
        return kinds.value(table.toLower()) == QLatin1String("table");
    });
    return tablesThere && !context.hasFailed() && context.columnExists("PUser", "User_Noe_BG", SchemaDatabase::Common)
           && !context.hasFailed();
}

}

// Whether the upgrade after the login has nothing to write, read without the schema lock (see
// commonSchemaComplete): no step dated after the stored date, a program no newer than the stored
// version, and everything the upgrade's last unit makes when missing already there. Steps and
// objects only ever add, so what is read here stays true. `order` receives the comparison of
// the program's version with the stored one. After a failure the locked unit reads again and
// reports.
bool programSchemaCurrent(int* order)
{
    SchemaContext context(Con_H, Con_H, Con);
    context.setReporting(SchemaContext::Reporting::LogOnly);
    if (!context.tableExists("Version") || context.hasFailed())
        return false;
    StoredVersion stored;
    Told unreported;
    if (!readStoredVersion(stored, unreported))
        return false;
    const std::vector<SchemaStep>& steps = g_Steps_Override ? *g_Steps_Override : schemaSteps();
    if (std::any_of(steps.cbegin(), steps.cend(),
                    [&stored](const SchemaStep& step) { return stored.date < QLatin1String(step.date); }))
        return false;
    const int compared = MDL_Compare_Versions(MDL_Program_Version_Text(), stored.version);
    if (compared > 0 || !chartTableComplete(context)
        || !missingCommonFunctions(context).isEmpty()
        || !missingCatalogueViews(context, stored.date).isEmpty() || context.hasFailed())
        return false;
    *order = compared;
    return true;
}

bool MdlUpdate_CreateUserOpr()
{
    if (commonSchemaComplete())
        return true;
    const QString sender = QStringLiteral("MdlUpdate_CreateUserOpr");
    Told told;
    const bool done = Transaction::againWhileGivingWay([&](const Transaction::Turn& turn) {
        told = Told();
        SchemaWriteUnit unit(Con);
        if (!beginUnit(unit, turn, told, sender))
            return Attempt::Failed;
        SchemaContext context(Con, Con_H, Con);
        context.setReporting(SchemaContext::Reporting::LogOnly);
        if (!createMissingCommonTables(context) || !ensureUserLevelColumn(context)
            || !(context.tableExists("User_Opr", SchemaDatabase::Common) || context.createTable(operationLogTable()))
            || context.hasFailed()) {
            told.failure(SchemaUpgradeTexts::WorkFailed.arg(context.failedObject()));
            return Attempt::Failed;
        }
        return commitUnit(unit, told, sender, turn.last());
    });
    told.tell();
    return done;
}

bool MDL_Create_New_Database()
{
    std::optional<AroundWork> noSync;
    buildingNewDatabase(noSync);
    SchemaContext context(Con_H, Con_H, Con);
    context.setReporting(SchemaContext::Reporting::LogOnly);
    const bool done = createNewDatabase(context, StartingRows::Without);
    if (!done) {
        Told told;
        told.failure(SchemaUpgradeTexts::WorkFailed.arg(context.hasFailed() ? context.failedObject() : SchemaUpgradeTexts::NewDatabase));
        told.tell();
    }
    return done;
}

bool MdlUpdate_UpgradeDatabase()
{
    Told told;
    int order = 0;
    const bool done = programSchemaCurrent(&order) || Transaction::againWhileGivingWay([&](const Transaction::Turn& turn) {
        told = Told();
        return upgradeUnderLock(told, &order, turn);
    });
    told.tell();
    if (!done)
        return false;
    // Asked once the lock is given up: the other workstations need not wait for the answer.
    if (order >= 0 || g_Is_Master)
        return true;
    if (MDL_Msgbox(SchemaUpgradeTexts::OlderProgram, MsgKind::WarningQuestion, SchemaUpgradeTexts::OlderProgramTitle) == MsgAnswer::Yes)
        return true;
    MDL_End_Program();
    return false;
}
