/*
 * Supplies the schema changes dated 1390/08/07 to 1391/12/12 as a list of dated steps, some
 * written in place as lambdas and the longer ones as functions above the list. The table
 * definitions are built on first use and handed to StepContext, which carries out the work and
 * reports failure as false, so that a chain of && stops at the first failing call. Two steps
 * rework stored data: cheque details move from the receipts to lines of their own, and user keys
 * turn into login codes. Both depend on a strict order, since the old values are dropped or
 * overwritten. Other steps rely on tables, columns and functions that earlier dates created.
 */
#include "sql/posting_views.h"
#include "sql/schema_step.h"
#include "sql/step_helpers.h"

using namespace StepHelpers;

// Tables are written with designated initializers; the lists they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace TableShape;
using T = ColType;


// --- Cheque lines ---------------------------------------------------------------------------

const TableDef& chequeLines()
{
    // Function-local static: built on the first call and returned by reference from then on. The
    // column is spelled ID_K_Setn here although K_SetN has ID_K_SetN, and the foreign key below
    // has to repeat the spelling used in this table. Deleting a receipt deletes its lines through
    // the cascade on Code_Ch.
    static const TableDef table{
        .name = "K_Check_Dtl",
        .columns = {identity("ID_Check"),
                    notNull("Code_Ch", T::Int),
                    notNull("Price", T::Int),
                    notNull("ID_K_Setn", T::SmallInt),
                    notNull("SN_Ch", T::VarChar, 15),
                    notNull("Date_SC", T::VarChar, 10),
                    notNull("Hesab_Ch", T::VarChar, 22),
                    notNull("Bank_Ch", T::VarChar, 50),
                    notNull("Matn", T::VarChar, 50),
                    notNull("Horof", T::VarChar, 100)},
        .primaryKey = {"ID_Check"},
        .foreignKeys = {{.name = "FK_K_Check_Dtl_K_Check", .columns = {"Code_Ch"}, .referencedTable = "K_Check",
                         .referencedColumns = {"Code_Ch"}, .cascadeDelete = true},
                        {.name = "FK_K_Check_Dtl_K_SetN", .columns = {"ID_K_Setn"}, .referencedTable = "K_SetN",
                         .referencedColumns = {"ID_K_SetN"}, .cascadeUpdate = true}},
    };
    return table;
}

// "%1 cheque receipts got no cheque line; the receipts were left as they were."
constexpr const char* kChequesNotMoved = "%1 رسيد چك سطر چك پيدا نكرد؛ رسيدها دست نخورده ماند.";

// Each receipt keeps its cheque as its one line. A receipt saved without the amount in words
// gets an empty one, since the line requires it; any other row the line refuses fails the copy,
// and the step stops before the receipt's columns are dropped.
bool moveChequesToLines(StepContext& c)
{
    // ID_Check is left out of the column list because the identity column numbers the lines
    // itself. The two lists pair by position, so ID_K_SetN of the receipt lands in ID_K_Setn of
    // the line.
    const bool copied =
        c.exec(QStringLiteral("INSERT INTO K_Check_Dtl (ID_K_Setn, Code_Ch, Price, SN_Ch, Date_SC, Hesab_Ch, Bank_Ch, Matn, Horof) "
                              "SELECT ID_K_SetN, Code_Ch, Price, SN_Ch, Date_SC, Hesab_Ch, Bank_Ch, Matn, COALESCE(Horof, '') "
                              "FROM K_Check"));
    if (!copied)
        return false;
    // Counts the receipts that have no line after the copy. Zero is the only result that lets the
    // step go on, and an empty K_Check gives zero as well.
    const QVariant missing = c.value(QStringLiteral(
        "SELECT COUNT(*) FROM K_Check C WHERE NOT EXISTS (SELECT 1 FROM K_Check_Dtl D WHERE D.Code_Ch = C.Code_Ch)"));
    // An invalid value means that the count could not be read, which is not the same as a count of
    // zero, so the step stops here too.
    if (!missing.isValid())
        return false;
    // Failing here keeps the details in the receipts, because the caller drops the columns only
    // after this function returns true.
    if (missing.toLongLong() > 0)
        return c.fail(QString::fromUtf8(kChequesNotMoved).arg(missing.toLongLong()));
    return true;
}

// The cheque view still reads the receipt's own cheque columns; it moves to the lines before
// those columns go (PostgreSQL refuses to drop a column a view reads). The income heading's
// foreign key goes with its column.
bool dropReceiptChequeColumns(StepContext& c)
{
    if (!MDL_Create_Posting_View(c, PostingView::Checks))
        return false;
    // These values now live in K_Check_Dtl, and once dropped they cannot be read from the receipt
    // again, so moveChequesToLines must have succeeded before. Matn was copied as well but is not
    // in this list: the receipt keeps its own.
    for (const char* column : {"ID_K_SetN", "SN_Ch", "Date_SC", "Hesab_Ch", "Bank_Ch", "Price", "Horof"}) {
        if (!c.dropColumn("K_Check", column))
            return false;
    }
    return true;
}

// --- Service orders -------------------------------------------------------------------------

const TableDef& serviceOrders()
{
    // Code_K and Code_KM are nullable because an order names a general or a participating
    // benefactor, and a foreign key lets the NULL of the other one pass.
    static const TableDef table{
        .name = "KT_Khadamat",
        .columns = {notNull("Code_KTH", T::Int),
                    notNull("Date_KTH", T::VarChar, 10),
                    notNull("ID_K_SetN", T::SmallInt),
                    nullable("Code_K", T::Int),
                    nullable("Code_KM", T::Int),
                    notNull("Babat", T::VarChar, 50),
                    notNull("ID_U", T::SmallInt),
                    notNull("ID_SH", T::SmallInt),
                    notNull("BGN", T::TinyInt)},
        .primaryKey = {"Code_KTH"},
        .unique = {{.name = "IX_KT_Khadamat", .columns = {"Code_KTH"}}},
        .foreignKeys = {{.name = "FK_KT_Khadamat_K_Velmar", .columns = {"Code_K"}, .referencedTable = "K_Velmar",
                         .referencedColumns = {"Code_K"}, .cascadeUpdate = true},
                        {.name = "FK_KT_Khadamat_K_Velmar_M", .columns = {"Code_KM"}, .referencedTable = "K_Velmar_M",
                         .referencedColumns = {"Code_KM"}},
                        {.name = "FK_KT_Khadamat_K_SetN", .columns = {"ID_K_SetN"}, .referencedTable = "K_SetN",
                         .referencedColumns = {"ID_K_SetN"}}},
    };
    return table;
}

// The entries that order lines point at through Code_KTHS. The codes are not identity values, so
// whoever inserts an entry has to supply its number.
const TableDef& serviceCatalogue()
{
    static const TableDef table{
        .name = "KT_Sharh",
        .columns = {notNull("Code_KTHS", T::Int),
                    notNull("Name_KTHS", T::VarChar, 50)},
        .primaryKey = {"Code_KTHS"},
    };
    return table;
}

const TableDef& serviceOrderLines()
{
    // Deleting an order removes its lines, and a changed order code is carried into them. The key
    // to KT_Sharh passes on changed codes only; it asks for no cascade on delete, so removing a
    // catalogue entry is not meant to take order lines with it.
    static const TableDef table{
        .name = "KT_Khadamat_Dtl",
        .columns = {identity("ID_KK"),
                    notNull("Code_KTH", T::Int),
                    notNull("Code_KTHS", T::Int),
                    notNull("Sharh", T::VarChar, 100),
                    notNull("Price", T::Money),
                    notNull("num", T::SmallInt)},
        .primaryKey = {"ID_KK"},
        .foreignKeys = {{.name = "FK_KT_Khadamat_Dtl_KT_Khadamat", .columns = {"Code_KTH"}, .referencedTable = "KT_Khadamat",
                         .referencedColumns = {"Code_KTH"}, .cascadeUpdate = true, .cascadeDelete = true},
                        {.name = "FK_KH_KKhadamat_KT_Sharh", .columns = {"Code_KTHS"}, .referencedTable = "KT_Sharh",
                         .referencedColumns = {"Code_KTHS"}, .cascadeUpdate = true}},
    };
    return table;
}

const TableDef& serviceOrderPayments()
{
    // Unlike the order lines, payments ask for no cascade on delete: an order's payments are not
    // meant to vanish along with it. A changed Code_KTH still reaches them.
    static const TableDef table{
        .name = "KTH_Pardakht",
        .columns = {notNull("Code_TPH", T::Int),
                    notNull("Date_TPH", T::VarChar, 10),
                    notNull("Price", T::Int),
                    notNull("Code_SN", T::SmallInt),
                    notNull("Code_KTH", T::Int),
                    notNull("Matn", T::VarChar, 100),
                    notNull("BGN", T::TinyInt),
                    notNull("ID_U", T::SmallInt),
                    notNull("Horof", T::VarChar, 100)},
        .primaryKey = {"Code_TPH"},
        .foreignKeys = {{.name = "FK_KTH_Pardakht_B_Kelvash", .columns = {"Code_SN"}, .referencedTable = "B_Kelvash",
                         .referencedColumns = {"Code_SN"}, .cascadeUpdate = true},
                        {.name = "FK_KTH_Pardakht_KT_Khadamat", .columns = {"Code_KTH"}, .referencedTable = "KT_Khadamat",
                         .referencedColumns = {"Code_KTH"}, .cascadeUpdate = true}},
    };
    return table;
}

// --- Recruiters -----------------------------------------------------------------------------

const TableDef& recruiters()
{
    // The key is a plain number and not an identity, which lets addRecruiterColumns insert the
    // institution under the fixed number 1. The unique index keeps two recruiters from having the
    // same name.
    static const TableDef table{
        .name = "K_Jazb",
        .columns = {notNull("ID_K_Jazb", T::SmallInt),
                    notNull("Name_K_Jazb", T::VarChar, 50)},
        .primaryKey = {"ID_K_Jazb"},
        .unique = {{.name = "IX_K_Jazb", .columns = {"Name_K_Jazb"}}},
    };
    return table;
}

// The institution itself, the recruiter of every benefactor registered before recruiters were.
constexpr const char* kInstitution = "موسسه";

bool addRecruiterColumns(StepContext& c)
{
    // Nullable at first, as the existing rows have no recruiter yet; the end of the chain below
    // tightens both columns.
    for (const char* table : {"K_Velmar", "K_Velmar_M"}) {
        if (!c.addColumn(table, nullable("ID_K_Jazb", T::SmallInt)))
            return false;
    }
    // The foreign keys can be added at once because the new columns still hold NULL. Recruiter 1
    // has to be inserted before the rows are set to 1, or the keys would refuse the update. NOT
    // NULL comes last, when no row is without a recruiter.
    return c.createTable(recruiters())
        && c.addForeignKey("K_Velmar", {.name = "FK_K_Velmar_K_Jazb", .columns = {"ID_K_Jazb"}, .referencedTable = "K_Jazb",
                                        .referencedColumns = {"ID_K_Jazb"}, .cascadeUpdate = true})
        && c.addForeignKey("K_Velmar_M", {.name = "FK_K_Velmar_M_K_Jazb", .columns = {"ID_K_Jazb"}, .referencedTable = "K_Jazb",
                                          .referencedColumns = {"ID_K_Jazb"}, .cascadeUpdate = true})
        && c.exec(QStringLiteral("INSERT INTO K_Jazb (ID_K_Jazb, Name_K_Jazb) VALUES (?, ?)"), {1, QString::fromUtf8(kInstitution)})
        && setEveryRow(c, "K_Velmar", {{"ID_K_Jazb", 1}})
        && setEveryRow(c, "K_Velmar_M", {{"ID_K_Jazb", 1}})
        && c.alterColumn("K_Velmar", notNull("ID_K_Jazb", T::SmallInt))
        && c.alterColumn("K_Velmar_M", notNull("ID_K_Jazb", T::SmallInt));
}

// --- Posting texts --------------------------------------------------------------------------

// "wreath order " and "settlement of wreath order ", each with its trailing blank.
constexpr const char* kWreathOrderText = "سفارش تاج گل ";
constexpr const char* kWreathSettlementText = "تسويه سفارش تاج گل ";
// "service order " and "cheque received from benefactors ".
constexpr const char* kServiceOrderText = "سفارش خدمات ";
constexpr const char* kChequeText = "دريافت چك از ولمارين ";

// --- User codes -----------------------------------------------------------------------------

// The tables whose ID_U changes from the user's row key to the user's login code, each with the
// key that names its rows.
constexpr std::pair<const char*, const char*> kUserCodeTables[] = {
    {"B_Naghd", "Code_N"},      {"A_Faktor", "Code_F"},       {"K_D_Ghabz", "ID_K_D_Ghabz"},
    {"KT_Pardakht", "Code_TP"}, {"KTH_Pardakht", "Code_TPH"}, {"K_Bedehi", "Code_B"}};

// "The user code of these rows was not converted: the common user table has no user of their
// number, so they keep it."
constexpr const char* kUnconvertedUsers =
    "كد كاربر اين رديف ها تبديل نشد، چون كاربري با اين شماره در جدول كاربران نيست و شماره قبلي در آنها مانده است:";

// A row whose user has no row in the common user table keeps its value: converting the others
// must not depend on it (one such row would otherwise leave the whole table unconverted). The
// rows kept are named, since their old number would read as another user's code.
bool convertUserCodes(StepContext& c)
{
    // The columns are made SmallInt in a loop of their own, before any value changes. K_Bedehi was
    // created with ID_U as TinyInt, which could not hold a login code beyond that type's range.
    for (const auto& [table, key] : kUserCodeTables) {
        if (!c.alterColumn(table, notNull("ID_U", T::SmallInt)))
            return false;
    }
    // Collects the kept rows of all the tables, so that one notice at the end can name them
    // together.
    QStringList unconverted;
    for (const auto& [table, key] : kUserCodeTables) {
        // The outer ID_U needs the table name in front. Without it the name would resolve to
        // P.ID_U inside the subquery, the comparison would hold for any user with a key, and no
        // row would be reported as unmatched.
        const QString user = QStringLiteral("SELECT 1 FROM %1 P WHERE P.ID_U = %2.ID_U").arg(commonTable(c, "PUser"),
                                                                                           QLatin1String(table));
        // Has to run before the update of the same table. Afterwards ID_U holds login codes, and
        // comparing those with the user keys would name the wrong rows.
        if (!c.describeRows(table, QStringLiteral("NOT EXISTS (%1)").arg(user), {QLatin1String(key)},
                            {QStringLiteral("ID_U")}, unconverted))
            return false;
        // For a user with ID_U 3 and Code_U 12, rows holding 3 become 12, while a row holding 40
        // with no such user stays 40. Without the WHERE clause that row would be set to NULL,
        // which the column refuses. The statement must run only once per table: a second run would
        // take the new 12 for a user key and convert it again.
        const QString sql = QStringLiteral(
            "UPDATE %1 SET ID_U = (SELECT P.Code_U FROM %2 P WHERE P.ID_U = %1.ID_U) "
            "WHERE EXISTS (SELECT 1 FROM %2 P WHERE P.ID_U = %1.ID_U)").arg(QLatin1String(table), commonTable(c, "PUser"));
        if (!c.exec(sql))
            return false;
    }
    // Kept rows are reported but do not fail the step, and the notice is left out when there are
    // none.
    if (!unconverted.isEmpty())
        c.notice(QString::fromUtf8(kUnconvertedUsers), unconverted);
    return true;
}

}

std::vector<SchemaStep> schemaSteps1390To1391()
{
    return {
        {"1390/08/07", [](StepContext& c) {
             // The line table must exist before the copy, and the columns go only after the copy
             // has been checked.
             return c.createTable(chequeLines()) && moveChequesToLines(c) && dropReceiptChequeColumns(c);
         }},
        {"1390/08/10", [](StepContext& c) {
             // The order lines reference both the orders and the catalogue, and the payments
             // reference the orders, so these two tables come after the ones they point at.
             return c.createTable(serviceOrders()) && c.createTable(serviceCatalogue())
                 && c.createTable(serviceOrderLines()) && c.createTable(serviceOrderPayments());
         }},
        {"1390/08/17", [](StepContext& c) { return MDL_Create_Posting_View(c, PostingView::Checks); }},
        {"1390/08/25", [](StepContext& c) {
             // Only the two texts get start values here; the columns Code_H_KT and Code_SF_KT are
             // added without one. The four posting views are created last, when the new settings
             // columns exist.
             return addColumns(c, "K_Setting",
                               {nullable("Code_H_KT", T::VarChar, 25),
                                nullable("Code_SF_KT", T::Int),
                                nullable("Sharh_KT", T::VarChar, 50),
                                nullable("Sharh_KTP", T::VarChar, 50)})
                 && setEveryRow(c, "K_Setting", {{"Sharh_KT", QString::fromUtf8(kWreathOrderText)},
                                                 {"Sharh_KTP", QString::fromUtf8(kWreathSettlementText)}})
                 && createViews(c, {PostingView::Marasem, PostingView::Barghasht, PostingView::Vosol, PostingView::Pardakht});
         }},
        {"1390/09/13", [](StepContext& c) {
             // Code_TJ is nullable, so messages already stored need no order. For those that have
             // one the cascade is strict: deleting a row of KT_Marasem deletes its rows in
             // SMS_Send too.
             return c.alterColumn("K_Setting", nullable("TOP_Select", T::Int))
                 && c.addColumn("SMS_Send", nullable("Code_TJ", T::Int))
                 && c.addForeignKey("SMS_Send", {.name = "FK_SMS_Send_KT_Marasem", .columns = {"Code_TJ"},
                                                 .referencedTable = "KT_Marasem", .referencedColumns = {"Code_TJ"},
                                                 .cascadeUpdate = true, .cascadeDelete = true});
         }},
        {"1390/09/17", addRecruiterColumns},
        // The voucher procedure is program code; its narrower description needs nothing of the
        // database.
        {"1390/09/18", [](StepContext&) { return true; }},
        {"1390/09/21", [](StepContext& c) {
             // As on 1390/08/25, the columns are added before setEveryRow writes the two texts,
             // and the code columns get no start value.
             return addColumns(c, "K_Setting",
                               {nullable("Code_H_KTH", T::VarChar, 25),
                                nullable("Code_SF_KTH", T::Int),
                                nullable("Sharh_KTH", T::VarChar, 50),
                                nullable("Sharh_Check", T::VarChar, 50)})
                 && setEveryRow(c, "K_Setting", {{"Sharh_KTH", QString::fromUtf8(kServiceOrderText)},
                                                 {"Sharh_Check", QString::fromUtf8(kChequeText)}});
         }},
        {"1390/12/01", [](StepContext& c) { return c.installFunction("KT_Mande"); }},
        {"1390/12/15", [](StepContext& c) {
             // The old views are removed first so that the new ones can be created under free
             // names. The list passed to createViews is the same as on 1390/08/25.
             return dropObjects(c, {"V_H_Marasem", "V_H_Barghasht", "V_H_Vosol", "V_H_Pardakht"})
                 && createViews(c, {PostingView::Marasem, PostingView::Barghasht, PostingView::Vosol, PostingView::Pardakht});
         }},
        {"1391/03/17", [](StepContext& c) {
             // Both columns are nullable and stay so. Pledges already stored have NULL in Code_KT
             // and therefore pass the new foreign key.
             return addColumns(c, "K_Bedehi",
                               {nullable("Code_KT", T::SmallInt), nullable("Date_KT", T::VarChar, 10)})
                 && c.addForeignKey("K_Bedehi", {.name = "FK_K_Bedehi_K_Tahsildar", .columns = {"Code_KT"},
                                                 .referencedTable = "K_Tahsildar", .referencedColumns = {"Code_KT"},
                                                 .cascadeUpdate = true});
         }},
        {"1391/04/05", convertUserCodes},
        {"1391/05/08", [](StepContext& c) {
             // Column and start value go through one helper call here, instead of addColumn
             // followed by setEveryRow as in the step of 1391/09/30.
             return addFilledColumn(c, "K_KM_Ghabz", nullable("Babat", T::VarChar, 50), emptyText());
         }},
        {"1391/05/09", [](StepContext& c) {
             return addFilledColumn(c, "K_KM_Ghabz", nullable("Fish", T::BigInt), 0);
         }},
        {"1391/05/15", [](StepContext& c) {
             // PUser lives in the common database, so the database has to be named in the call.
             // The four columns are changed one at a time, and the first failure ends the step
             // with the later ones untouched.
             for (const char* column : {"EN_M", "EN_K", "EN_R", "EN_S"}) {
                 if (!c.alterColumn("PUser", {.name = column, .type = T::VarChar, .length = 150}, SchemaDatabase::Common))
                     return false;
             }
             return true;
         }},
        {"1391/06/25", [](StepContext& c) {
             // Both columns are added before the single setEveryRow call, which writes to the two
             // of them together.
             return addColumns(c, "K_Setting",
                               {nullable("SMS_KG", T::TinyInt), nullable("SMS_Matn_KG", T::NVarChar, 500)})
                 && setEveryRow(c, "K_Setting", {{"SMS_Matn_KG", emptyText()}, {"SMS_KG", 0}});
         }},
        {"1391/09/05", [](StepContext& c) {
             // The outer Jens is the function and the inner one the column of K_Velmar_M with the
             // same name. The function was installed by the steps of 1390/03/28 and 1390/05/01, so
             // this step cannot run ahead of them.
             return c.createView("KM_Onvan", QStringLiteral("SELECT Code_KM, Jens(Jens) AS Onvan FROM K_Velmar_M"));
         }},
        {"1391/09/20", [](StepContext& c) { return installFunctions(c, {"Get_VahedKala", "Get_NameKala"}); }},
        {"1391/09/30", [](StepContext& c) {
             return c.addColumn("K_Bedehi", nullable("Matn2", T::VarChar, 50))
                 && setEveryRow(c, "K_Bedehi", {{"Matn2", emptyText()}});
         }},
        // Get_AH_Harf calls the other three, so they are installed before it.
        {"1391/12/12", [](StepContext& c) {
             // Get_AH_Harf is dropped first because it depends on the other three, the reverse of
             // the order in which they are installed. If the drop fails, nothing is installed and
             // the step reports failure.
             return dropObjects(c, {"Get_AH_Harf", "Get_AH_Dah", "Get_AH_Yek", "Get_AH_Sad"})
                 && installFunctions(c, {"Get_AH_Dah", "Get_AH_Sad", "Get_AH_Yek", "Get_AH_Harf"});
         }},
    };
}
