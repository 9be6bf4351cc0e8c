#include "sql/schema_upgrade.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/transaction.h"
#include "core/version.h"
#include "db/dialect.h"
#include "db/table_def.h"
#include "sql/base_tables.h"
#include "sql/database_functions.h"
#include "sql/posting_views.h"
#include "sql/schema_context.h"
#include "sql/starting_rows.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <optional>

using namespace TableShape;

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
    for (const TableDef& table : baseTables())
        if (table.database == SchemaDatabase::Program && context.tableExists(table.name))
            return true;
    return false;
}

enum class StartingRows { Without, With };

// A new program database: the tables, views and functions it starts with, and the first
// version row, so that every dated step then runs. The starting rows of its base tables go in
// with them, so that the steps bring them forward as they bring an older database's rows.
bool createNewDatabase(SchemaContext& context, StartingRows startingRows)
{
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
    done = done && MDL_Create_Base_Views(context)
           && (startingRows == StartingRows::Without || MDL_Insert_Starting_Rows(context, StartingPhase::Base))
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
    const int order = MDL_Compare_Versions(programVersion, storedVersion);
    if (order > 0)
        return runSql(Con_H,
                      QStringLiteral("UPDATE Version SET Date_Up = ?, DT_UP = %1, Version = ?")
                          .arg(Con_H.dialect().nowExpression()),
                      {schemaDate, programVersion});
    if (order == 0)
        return runSql(Con_H, QStringLiteral("UPDATE Version SET Date_Up = ?"), {schemaDate});
    if (g_Is_Master)
        return true;
    if (MDL_Msgbox(Texts::OlderProgram, MsgKind::WarningQuestion, Texts::OlderProgramTitle) == MsgAnswer::Yes)
        return true;
    MDL_End_Program();
    return false;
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
    const bool done = step.run(context) && !context.hasFailed()
                      && context.exec(QStringLiteral("UPDATE Version SET Date_Up = ?"), {date})
                      && context.foreignKeysHold() && unit.commit();
    if (!done)
        unit.rollback();
    return done;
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
    QString reached = storedDate;
    bool allDone = true;
    {
        const AroundWork keysOff = stepsRunning();
        SchemaContext context(Con_H, Con_H, Con);
        for (const SchemaStep& step : steps) {
            const QString date = QString::fromLatin1(step.date);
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
    const bool done = createMissingCommonTables(context) && ensureUserLevelColumn(context)
                      && (context.tableExists("User_Opr", SchemaDatabase::Common)
                          || context.createTable(operationLogTable()))
                      && !context.hasFailed() && unit.commit();
    if (!done)
        unit.rollback();
    return done;
}

bool MDL_Create_New_Database()
{
    std::optional<AroundWork> noSync;
    buildingNewDatabase(noSync);
    SchemaContext context(Con_H, Con_H, Con);
    return createNewDatabase(context, StartingRows::Without);
}

bool MdlUpdate_UpgradeDatabase()
{
    std::optional<AroundWork> noSync;
    bool createdNow = false;
    {
        SchemaContext context(Con_H, Con_H, Con);
        const bool hasVersion = context.tableExists("Version");
        if (context.hasFailed())
            return false;
        if (!hasVersion) {
            if (programHasBaseTables(context)) {
                report(Texts::VersionMissing);
                return false;
            }
            buildingNewDatabase(noSync);
            if (context.hasFailed() || !createNewDatabase(context, StartingRows::With))
                return false;
            createdNow = true;
        }
    }
    StoredVersion stored;
    if (!readStoredVersion(stored))
        return false;
    bool stepsDone = false;
    const QString schemaDate = MDL_Upgrade_Schema(stored.date, &stepsDone);
    if (!stepsDone || (createdNow && !addStartingRowsAfterSteps()))
        return false;
    if (!ensureChartTable())
        return false;
    return stampVersion(schemaDate, stored.version);
}
