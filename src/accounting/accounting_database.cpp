#include "accounting/accounting_database.h"

#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "sql/base_tables.h"
#include "sql/catalogue_views.h"
#include "sql/schema_context.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString Sender = QStringLiteral("MDL_Make_Accounting_Standin");

using T = ColType;
using namespace TableShape;
using DB = SchemaDatabase;

// The work tables the link fills and the stand-in's own record of what it received.
std::vector<TableDef> standinTables()
{
    // The order is the order of making: Sanad stands before Sanad_Dtl and Faktor before FFaktor,
    // which refer to them. Hesab, H_THesab and A_Kala are referred to as well but are not in this
    // list, so it has to follow the base tables.
    return {
        // Voucher lines of the send under way (one table for all workstations).
        makeTable("Tmp_SD", DB::Accounting,
                  {notNull("ID_H", T::Int), notNull("Sharh", T::VarChar, 250), notNull("Bed", T::Money),
                   notNull("Bes", T::Money), nullable("ID_SFH", T::Int), nullable("ID_Pr", T::SmallInt),
                   nullable("ID_Hz", T::SmallInt), nullable("Source", T::TinyInt), nullable("Mach", T::Int),
                   nullable("ID_SA", T::Int)},
                  {}, {}, {reference("FK_SSanad_Hesab", "ID_H", "Hesab", "ID_H")}),
        // Invoice headers and lines of the send under way.
        makeTable("Tmp_Faktor", DB::Accounting,
                  {identity("ID_F"), notNull("Code_F", T::Int), notNull("Date_F", T::VarChar, 10),
                   notNull("SN_F", T::VarChar, 10), notNull("ID_HT", T::Int), notNull("Takhfif_Kol", T::Money),
                   notNull("Matn", T::VarChar, 50), notNull("Noe_F", T::TinyInt), notNull("ID_U", T::SmallInt),
                   notNull("SN", T::Int), nullable("ID_S", T::Int), nullable("ID_Pr", T::SmallInt),
                   nullable("ID_hz", T::SmallInt), nullable("ID_HV", T::SmallInt), nullable("Price_Viz", T::Money)},
                  {"ID_F"}, {}, {reference("FK_Tmp_Faktor_H_THEsab", "ID_HT", "H_THesab", "ID_HT", true, true)}),
        makeTable("Tmp_FFaktor", DB::Accounting,
                  {identity("ID_FF"), notNull("ID_F", T::Int), notNull("ID_K", T::Int), notNull("Num_K", T::Float),
                   notNull("Price", T::Money), notNull("Takhfif", T::Money), notNull("Noe_FF", T::TinyInt),
                   notNull("Price_M", T::Money)},
                  {"ID_FF"}, {}, {reference("FK_Tmp_FFaktor_A_Kala", "ID_K", "A_Kala", "ID_K", true, true)}),
        // Vouchers received, and their lines as they were posted.
        makeTable("Sanad", DB::Accounting,
                  {identity("ID_Sanad"), notNull("Code_S", T::Int), notNull("Date_S", T::VarChar, 10),
                   notNull("Sharh", T::VarChar, 250), notNull("ID_U", T::Int), notNull("Source", T::TinyInt),
                   notNull("Noe_S", T::TinyInt)},
                  {"ID_Sanad"}, {{"IX_Sanad", {"Code_S"}}}),
        makeTable("Sanad_Dtl", DB::Accounting,
                  {identity("ID_SD"), notNull("ID_Sanad", T::Int), notNull("ID_H", T::Int),
                   notNull("Sharh", T::VarChar, 250), notNull("Bed", T::Money), notNull("Bes", T::Money),
                   nullable("ID_SFH", T::Int), nullable("ID_Pr", T::SmallInt), nullable("ID_Hz", T::SmallInt),
                   nullable("Source", T::TinyInt)},
                  {"ID_SD"}, {}, {reference("FK_Sanad_Dtl_Sanad", "ID_Sanad", "Sanad", "ID_Sanad", true, true)}),
        // Goods invoices received: one row per invoice header of a send (ID_Send, and the
        // header's key in the work table), and their lines as they were posted.
        makeTable("Faktor", DB::Accounting,
                  {identity("ID_Faktor"), notNull("ID_Send", T::Int), notNull("ID_F", T::Int), notNull("Code_S", T::Int),
                   notNull("Date_S", T::VarChar, 10), notNull("Sharh", T::VarChar, 100), notNull("ID_U", T::Int),
                   notNull("Date_F", T::VarChar, 10), notNull("ID_HT", T::Int), nullable("ID_Pr", T::SmallInt),
                   nullable("ID_hz", T::SmallInt), notNull("Matn", T::VarChar, 50), nullable("ID_S", T::Int)},
                  {"ID_Faktor"}, {{"IX_Faktor", {"ID_Send", "ID_F"}}}),
        makeTable("FFaktor", DB::Accounting,
                  {identity("ID_FFaktor"), notNull("ID_Faktor", T::Int), notNull("ID_K", T::Int), notNull("Num_K", T::Float),
                   notNull("Price", T::Money), notNull("Takhfif", T::Money), notNull("Noe_FF", T::TinyInt),
                   notNull("Price_M", T::Money)},
                  {"ID_FFaktor"}, {}, {reference("FK_FFaktor_Faktor", "ID_Faktor", "Faktor", "ID_Faktor", true, true)}),
    };
}

// Gives false in every case, so that a function answering bool can report and refuse in one return
// statement. Save_Faktor, which answers with a QVariant, drops the result.
bool fail(const QString& description, const QString& sender = Sender)
{
    MDL_Error_Handler(g_Active_Form, AppError{ErrorNumber::Fail, description, ErrorKind::Other}, sender);
    return false;
}

// What the program's records name, each as (table, code column, the SELECT of the codes on the
// program database). Codes stored as text and as numbers both reach the accounting side as text.
struct NamedCodes {
    const char* table;
    const char* column;
    // The column must come out as Code, for the filling reads C.Code; in a UNION the first SELECT
    // gives the name, so the alias stands only there. Nulls may be among the codes, as the filling
    // leaves them out.
    const char* select;
};

// Hesab and H_Sarfasl_H get their codes here independently of each other; which account belongs
// under which heading is written afterwards, when the headings have their ID_SFH.
const NamedCodes kAccounts[] = {
    {"Hesab", "Code_H",
     "SELECT CAST(Code_H AS VARCHAR(25)) AS Code FROM K_SetN UNION SELECT CAST(Code_H AS VARCHAR(25)) FROM B_Kelvash "
     "UNION SELECT CAST(Code_H AS VARCHAR(25)) FROM K_Tahsildar UNION SELECT CAST(Code_Hz AS VARCHAR(25)) FROM K_Tahsildar "
     "UNION SELECT CAST(Code_H_KT AS VARCHAR(25)) FROM K_Setting UNION SELECT CAST(Code_H_KH AS VARCHAR(25)) FROM K_Setting"},
    {"H_Sarfasl_H", "Code_SF",
     "SELECT CAST(Code_SF AS VARCHAR(10)) AS Code FROM K_SetN UNION SELECT CAST(Code_SFH AS VARCHAR(10)) FROM B_Kelvash "
     "UNION SELECT CAST(Code_SF AS VARCHAR(10)) FROM K_Tahsildar UNION SELECT CAST(Code_SFz AS VARCHAR(10)) FROM K_Tahsildar "
     "UNION SELECT CAST(Code_SF_KT AS VARCHAR(10)) FROM K_Setting UNION SELECT CAST(Code_SF_KH AS VARCHAR(10)) FROM K_Setting"},
    {"H_Project", "Code_Pr", "SELECT Code_Pr AS Code FROM K_SetN UNION SELECT Code_Pr FROM K_SetK"},
    {"H_Hazine", "Code_Hz", "SELECT Code_Hz AS Code FROM K_SetN UNION SELECT Code_Hz FROM K_SetK"},
    {"H_THesab", "Code_HT", "SELECT Code_HT AS Code FROM K_SetK"},
};

// Where each kind of document keeps its number, and the key its procedure returns.
struct NumberedDocuments {
    const char* table;
    // For vouchers this is the table's own key, one row each. For invoices it is ID_Send, which
    // all the invoices of one send share, and not the row key ID_Faktor.
    const char* key;
};

NumberedDocuments numbered(AccountingDocument kind)
{
    // Whatever is not a voucher counts as an invoice, so a third kind added to the enum would be
    // looked up in Faktor until it has a case here.
    return kind == AccountingDocument::Voucher ? NumberedDocuments{"Sanad", "ID_Sanad"} : NumberedDocuments{"Faktor", "ID_Send"};
}

}

QString MDL_Accounting_Table(const Connection& con, const QString& database, const QString& table)
{
    // True when the connection is open on the named database itself and not merely seeing it
    // beside its own. Case does not count: e_rq_12 and E_RQ_12 are one database. The dialect needs
    // this to choose the schema name, and the name goes into the SQL text because a table cannot
    // be a bound value.
    const bool own = database.compare(con.databaseName(), Qt::CaseInsensitive) == 0;
    return con.dialect().qualified(con.dialect().schemaOf(database, own), table);
}

bool MDL_Accounting_Reachable(Connection& con, const QString& database)
{
    if (!con.isOpen())
        return false;
    QSqlQuery probe(con.database());
    // The condition lets no row through, so the probe costs nothing on a large table, yet it fails
    // if the database or the table is absent. It runs on a bare QSqlQuery and reports nothing,
    // since absence is an ordinary answer here. On PostgreSQL a failed statement spoils the
    // transaction it runs in, so probe before a unit of work begins, not inside it.
    return probe.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 0")
                          .arg(MDL_Accounting_Table(con, database, QStringLiteral("Hesab"))));
}

bool MDL_Make_Accounting_Standin(int period)
{
    // Checked before a name is built from the period, so that no database is opened or created for
    // a bad one: 0 and 100 are refused, 1 and 99 pass.
    if (period < 1 || period > MaxAccountingPeriod)
        return fail(QStringLiteral("accounting period %1 is not 1 to %2").arg(period).arg(MaxAccountingPeriod));
    const QString name = MDL_Accounting_Database(period);
    const OpenResult opened = MDL_Open_On_Engine(ConH, name, true);
    if (!opened.ok) {
        // Handed on as it came instead of through fail(), which would replace its number and kind
        // with general ones.
        MDL_Error_Handler(g_Active_Form, opened.error, Sender);
        return false;
    }
    SchemaContext context(ConH, Con_H, Con, Sender);
    // The base tables go first because the work tables refer to some of them.
    std::vector<TableDef> tables = accountingBaseTables();
    for (TableDef& table : standinTables())
        tables.push_back(std::move(table));
    // A table already there is passed over, so the making can be repeated. The first failure ends
    // it, as later tables may refer to the one that is lacking.
    for (const TableDef& table : tables)
        if (!context.tableExists(table.name, DB::Accounting) && !context.createTable(table))
            return false;
    for (const QString& view : MDL_Catalogue_View_Names()) {
        // Kept in a variable of its own: constData() points into this array, which must live until
        // createView has returned.
        const QByteArray viewName = view.toLatin1();
        // Any object that already bears the name, of whatever kind, keeps the view from being
        // made.
        if (context.objectKind(view, DB::Accounting).isEmpty()
            && !context.createView(viewName.constData(), MDL_Catalogue_View_Select(view, g_DBName_H, false),
                                   DB::Accounting))
            return false;
    }
    // tableExists and objectKind cannot say through their results that a look-up failed, so the
    // context is asked at the end.
    return !context.hasFailed();
}

bool MDL_Fill_Accounting_Standin(const QString& database)
{
    const auto table = [&](const char* name) { return MDL_Accounting_Table(Con_H, database, QLatin1String(name)); };
    // All the steps form one unit on Con_H; the first that gives false ends it, and the steps
    // after it do not run. Later steps read what earlier ones inserted, so their order matters.
    return MDL_Run_In_Transaction(Con_H, QStringLiteral("MDL_Fill_Accounting_Standin"), {database}, [&] {
        for (const NamedCodes& codes : kAccounts) {
            // Only codes not yet there are inserted, so a second run adds nothing. If K_SetK holds
            // Code_HT 7, 7 and null, H_THesab gets one row, 7: DISTINCT drops the repeat, which
            // that SELECT, having no UNION, would let through. The other columns are left unset,
            // which is why party names are given in a step of their own.
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT DISTINCT C.Code FROM (%3) C "
                                               "WHERE C.Code IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %1 X WHERE X.%2 = C.Code)")
                                    .arg(table(codes.table), QLatin1String(codes.column), QLatin1String(codes.select));
            if (!MDL_Command_Recordset(Con_H, sql, true))
                return false;
        }
        // Party accounts carry a name the preview of goods invoices shows.
        if (!MDL_Command_Recordset(Con_H, QStringLiteral("UPDATE %1 SET Name_HT = 'حساب ' || CAST(Code_HT AS VARCHAR(12)) "
                                                         "WHERE Name_HT IS NULL").arg(table("H_THesab")), true))
            return false;
        // Each account under the heading the program's records give it.
        const QString headings = QStringLiteral(
            "INSERT INTO %1 (ID_SFH, Code_SF, Code_H) SELECT DISTINCT S.ID_SFH, S.Code_SF, P.Code_H FROM ("
            "SELECT CAST(Code_H AS VARCHAR(25)) AS Code_H, CAST(Code_SF AS VARCHAR(10)) AS Code_SF FROM K_SetN "
            "UNION SELECT CAST(Code_H AS VARCHAR(25)), CAST(Code_SFH AS VARCHAR(10)) FROM B_Kelvash "
            "UNION SELECT CAST(Code_H AS VARCHAR(25)), CAST(Code_SF AS VARCHAR(10)) FROM K_Tahsildar "
            "UNION SELECT CAST(Code_Hz AS VARCHAR(25)), CAST(Code_SFz AS VARCHAR(10)) FROM K_Tahsildar) P "
            "INNER JOIN %2 S ON S.Code_SF = P.Code_SF "
            "WHERE P.Code_H IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %1 X WHERE X.Code_SF = P.Code_SF AND X.Code_H = P.Code_H)")
                                     .arg(table("H_Sarfasl_Hesab"), table("H_Sarfasl_H"));
        // The pair of heading and account is what counts: an account used under headings 5 and 6
        // gets two rows. The inner join supplies ID_SFH and drops a pair whose heading is null or
        // not in H_Sarfasl_H, so the headings must have been inserted above.
        if (!MDL_Command_Recordset(Con_H, headings, true))
            return false;
        // The goods of the program's catalogue, with their units and groups.
        for (const char* copied : {"A_T_Vahed", "A_TAnbar", "A_SathGroh", "A_Groh", "A_Kala"}) {
            // The QByteArray makes this a comparison of text; two plain char pointers would
            // compare addresses. ID_K is what remains for A_Kala, so a table added to the loop
            // needs a branch of its own.
            const QString key = QString::fromLatin1(copied == QByteArray("A_T_Vahed") ? "ID_VH"
                                                    : copied == QByteArray("A_TAnbar") ? "ID_AN"
                                                    : copied == QByteArray("A_SathGroh") ? "ID_SG"
                                                    : copied == QByteArray("A_Groh") ? "ID_G" : "ID_K");
            QSqlQuery columns(Con_H.database());
            QStringList names;
            // Reads no rows, only the column names of the program's table. Naming them in the
            // INSERT lets the two tables differ in column order, but each column must exist on the
            // accounting side too or the copy fails.
            if (!columns.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QLatin1String(copied))))
                return fail(columns.lastError().text(), QStringLiteral("MDL_Fill_Accounting_Standin"));
            for (int i = 0; i < columns.record().count(); ++i)
                names << columns.record().fieldName(i);
            const QString list = names.join(QStringLiteral(", "));
            // The keys are copied as they are, so references among the copied tables still fit.
            // Only the key is compared: goods with ID_K 12 already there stay as they are, even if
            // the program's row has changed since.
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 P WHERE NOT EXISTS "
                                               "(SELECT 1 FROM %1 X WHERE X.%4 = P.%4)")
                                    .arg(table(copied), list, QLatin1String(copied), key);
            if (!MDL_Command_Recordset(Con_H, sql, true))
                return false;
        }
        return true;
    });
}

// Goes from number to header row to key to lines, as the lines carry the header's key. A failure
// after the header leaves that row written, so the caller must roll its unit back on an invalid
// result.
QVariant New_Sanad(Connection& con, const QString& database, qint64 number, const QString& date,
                   const QString& description, qint32 user, int source, int kind)
{
    const auto table = [&](const char* name) { return MDL_Accounting_Table(con, database, QLatin1String(name)); };
    if (number <= 0) {
        // One above the highest number, not the first gap: after 1, 2 and 7 comes 8, and an empty
        // table gives 1. A given number is used unchecked; MDL_Accounting_Number_Taken answers
        // whether it is free.
        number = MDL_Find_Data(con, QStringLiteral("SELECT COALESCE(MAX(Code_S), 0) + 1 FROM %1").arg(table("Sanad")))
                     .toLongLong();
        // A failed read converts to 0 and is caught here, before anything is written.
        if (number <= 0)
            return {};
    }
    if (!MDL_Command_Recordset(con, QStringLiteral("INSERT INTO %1 (Code_S, Date_S, Sharh, ID_U, Source, Noe_S) "
                                                   "VALUES (?, ?, ?, ?, ?, ?)").arg(table("Sanad")),
                               true, {number, date, description, user, source, kind}))
        return {};
    // Reads back the key the insert has just been given. Should several vouchers bear the number,
    // the highest key is the newest.
    const QVariant voucher = MDL_Find_Data(con, QStringLiteral("SELECT MAX(ID_Sanad) FROM %1 WHERE Code_S = ?").arg(table("Sanad")),
                                           {number});
    if (!voucher.isValid())
        return {};
    // Takes every row of Tmp_SD with no condition, so at this point the table must hold the lines
    // of this send and no others. Mach and ID_SA are not carried over.
    if (!MDL_Command_Recordset(con, QStringLiteral("INSERT INTO %1 (ID_Sanad, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source) "
                                                   "SELECT ?, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source FROM %2")
                                   .arg(table("Sanad_Dtl"), table("Tmp_SD")),
                               true, {voucher}))
        return {};
    return voucher;
}

QVariant Save_Faktor(Connection& con, const QString& database, const QString& suffix, qint64 number,
                     const QString& description, const QString& date, qint32 user)
{
    // Checked before any statement runs, so a refused suffix leaves the tables untouched.
    if (suffix != QLatin1String(StandinInvoiceSuffix)) {
        fail(QStringLiteral("the accounting database %1 has no procedure Save_Faktor%2").arg(database, suffix),
             QStringLiteral("Save_Faktor"));
        return {};
    }
    const auto table = [&](const char* name) { return MDL_Accounting_Table(con, database, QLatin1String(name)); };
    if (number <= 0) {
        // Counted over Faktor alone, so a voucher and an invoice send may both bear number 8.
        number = MDL_Find_Data(con, QStringLiteral("SELECT COALESCE(MAX(Code_S), 0) + 1 FROM %1").arg(table("Faktor")))
                     .toLongLong();
        if (number <= 0)
            return {};
    }
    // One key for the whole send, which is why it is worked out here and is no identity column:
    // three invoices sent together get three ID_Faktor values but the same ID_Send.
    const QVariant send = MDL_Find_Data(con, QStringLiteral("SELECT COALESCE(MAX(ID_Send), 0) + 1 FROM %1").arg(table("Faktor")));
    if (!send.isValid())
        return {};
    // Headers go first, because each line finds its new ID_Faktor through them. With send 3, a
    // line of ID_F 5 joins the row having ID_Send 3 and ID_F 5; ID_F alone would not do, as an
    // earlier send may have used 5 too. A line without a header is dropped by the join. If the
    // headers fail, the lines are not tried.
    if (!MDL_Command_Recordset(con, QStringLiteral("INSERT INTO %1 (ID_Send, ID_F, Code_S, Date_S, Sharh, ID_U, Date_F, ID_HT, "
                                                   "ID_Pr, ID_hz, Matn, ID_S) SELECT ?, ID_F, ?, ?, ?, ?, Date_F, ID_HT, ID_Pr, "
                                                   "ID_hz, Matn, ID_S FROM %2")
                                   .arg(table("Faktor"), table("Tmp_Faktor")),
                               true, {send, number, date, description, user})
        || !MDL_Command_Recordset(con, QStringLiteral("INSERT INTO %1 (ID_Faktor, ID_K, Num_K, Price, Takhfif, Noe_FF, Price_M) "
                                                      "SELECT H.ID_Faktor, L.ID_K, L.Num_K, L.Price, L.Takhfif, L.Noe_FF, L.Price_M "
                                                      "FROM %2 L INNER JOIN %3 H ON H.ID_Send = ? AND H.ID_F = L.ID_F")
                                      .arg(table("FFaktor"), table("Tmp_FFaktor"), table("Faktor")),
                                  true, {send}))
        return {};
    return send;
}

// Three answers, so test for a value first: a bare if on the result asks whether the read
// succeeded, not whether the number is taken.
std::optional<bool> MDL_Accounting_Number_Taken(Connection& con, const QString& database, AccountingDocument kind,
                                                qint64 number)
{
    if (number <= 0)
        return false;
    // COUNT gives a row even when nothing matches, so a number not found reads as 0 and cannot be
    // mistaken for a failed read.
    const QVariant held = MDL_Find_Data(con, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Code_S = ?")
                                                 .arg(MDL_Accounting_Table(con, database, QLatin1String(numbered(kind).table))),
                                        {number});
    if (!held.isValid())
        return std::nullopt;
    return held.toLongLong() > 0;
}

qint64 MDL_Accounting_Number_Of(Connection& con, const QString& database, AccountingDocument kind, const QVariant& key)
{
    const NumberedDocuments documents = numbered(kind);
    // MAX folds the rows of a send, which all bear the same Code_S, into one value. A key that is
    // not there gives null and so 0, just as a failed read does.
    return MDL_Find_Data(con, QStringLiteral("SELECT MAX(Code_S) FROM %1 WHERE %2 = ?")
                                  .arg(MDL_Accounting_Table(con, database, QLatin1String(documents.table)),
                                       QLatin1String(documents.key)),
                         {key})
        .toLongLong();
}
